#pragma once
// What the gunners, guns and bullets tell the rest of the scene: the network calls (the scene
// points them at ShooterNetworkManager) and this device's own effects of a hit or a shot. A
// scene service, so every piece of one scene finds the same link; an unset call does nothing.
#include <functional>
#include <string_view>

#include "Math.h"
#include "World.h"

namespace Shooter2D {

class FighterLink {
  public:
    explicit FighterLink(engine::World& /*world*/) {}

    /// The scene's link, made empty on first use.
    static FighterLink& Of(engine::World& world) { return world.services().Get<FighterLink>(); }

    /// POS_AND_ROT: id, position and rotation joined by ':'.
    std::function<void(std::string_view text)> emitPosAndRot;
    /// ANIMATION of the local character with a trigger name.
    std::function<void(std::string_view trigger)> emitAnimation;
    /// JUMP of the local character.
    std::function<void()> emitJump;
    /// DAMAGE for the player the local bullet hit.
    std::function<void(std::string_view targetId)> emitPlayerDamage;
    /// The local bullet hit `targetId` at `where` (hit sound and marker on this device).
    std::function<void(std::string_view targetId, engine::Vec2 where)> onLocalHit;
    /// A gun of the character `shooterId` fired (after its own shot sound).
    std::function<void(std::string_view shooterId)> onShot;

    void EmitPosAndRot(std::string_view text) const {
        if (emitPosAndRot) emitPosAndRot(text);
    }
    void EmitAnimation(std::string_view trigger) const {
        if (emitAnimation) emitAnimation(trigger);
    }
    void EmitJump() const {
        if (emitJump) emitJump();
    }
    void EmitPlayerDamage(std::string_view targetId) const {
        if (emitPlayerDamage) emitPlayerDamage(targetId);
    }
    void LocalHit(std::string_view targetId, engine::Vec2 where) const {
        if (onLocalHit) onLocalHit(targetId, where);
    }
    void Shot(std::string_view shooterId) const {
        if (onShot) onShot(shooterId);
    }
};

}  // namespace Shooter2D
