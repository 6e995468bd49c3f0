#pragma once
// What the fighters tell the rest of the scene: the network calls (the scene points them at
// GangFighter::NetworkManager) and this device's own effects (health display, camera target,
// damage flash). A scene service, so every piece of one scene finds the same link; an unset
// call does nothing.
#include <functional>
#include <string_view>

#include "Math.h"
#include "World.h"

namespace engine {
class Transform;
}

namespace GangFighter {

class BrawlerLink {
  public:
    explicit BrawlerLink(engine::World& /*world*/) {}
    /// The scene's link, made empty on first use.
    static BrawlerLink& Of(engine::World& world) { return world.services().Get<BrawlerLink>(); }

    /// POS_AND_ROT of the own fighter.
    std::function<void(const engine::Vec3& position, const engine::Quat& rotation)> emitPosAndRot;
    /// ANIMATION of the own fighter with a command.
    std::function<void(std::string_view command)> emitAnimation;
    /// PHISICS_DAMAGE: the own fighter's hit test found `targetId` in reach.
    std::function<void(std::string_view attackerId, std::string_view targetId)> emitDamage;
    /// The own fighter's health changed (slider and "HP 90 / 100").
    std::function<void(int health, int maxHealth)> showOwnHealth;
    /// The own fighter was hit (red flash).
    std::function<void()> onOwnHit;
    /// The game camera follows `target` (the own fighter, or its ragdoll's hips meanwhile).
    std::function<void(engine::Transform& target)> followTarget;

    void EmitPosAndRot(const engine::Vec3& position, const engine::Quat& rotation) const {
        if (emitPosAndRot) emitPosAndRot(position, rotation);
    }
    void EmitAnimation(std::string_view command) const {
        if (emitAnimation) emitAnimation(command);
    }
    void EmitDamage(std::string_view attackerId, std::string_view targetId) const {
        if (emitDamage) emitDamage(attackerId, targetId);
    }
    void ShowOwnHealth(int health, int maxHealth) const {
        if (showOwnHealth) showOwnHealth(health, maxHealth);
    }
    void OwnHit() const {
        if (onOwnHit) onOwnHit();
    }
    void FollowTarget(engine::Transform& target) const {
        if (followTarget) followTarget(target);
    }
};

}  // namespace GangFighter
