#include "brawler/Magnet.h"

namespace GangFighter {

void Magnet::Update() {
    const engine::GameObject* player = localPlayerTarget.get();
    const engine::GameObject* anchor = cameraToTarget.get();
    if (player == nullptr || anchor == nullptr) return;
    const engine::Transform& axes = player->transform();
    transform().SetPosition(anchor->transform().position() + axes.forward() * offset.z +
                            axes.up() * offset.y + axes.right() * offset.x);
}

}  // namespace GangFighter
