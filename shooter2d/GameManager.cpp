#include "shooter2d/GameManager.h"

#include "SingleInstance.h"

namespace Shooter2D {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() {
    engine::ClaimSingleInstance(instance, *this);
}

bool GameManager::OutsideLevel(engine::Vec2 point) const {
    if (const engine::GameObject* left = minXPoint.get())
        if (point.x < left->transform().position().x) return true;
    if (const engine::GameObject* right = maxXPoint.get())
        if (point.x > right->transform().position().x) return true;
    if (const engine::GameObject* ground = groundLimit.get())
        if (point.y < ground->transform().position().y) return true;
    return false;
}

}  // namespace Shooter2D
