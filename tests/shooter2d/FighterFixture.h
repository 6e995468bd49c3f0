#pragma once
// A small level for the gunner's tests, headless at the fixed step with real 2D physics: a
// ground box on "Ground" from x = -20 to 20 with its top at y = 0, the limit markers at x = -18
// and 18, the ground mark at y = -5, and a link that writes down what the pieces send.
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/GunnerTemplates.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/ShooterLayers.h"

namespace fightertest {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kStep = 0.02f;
inline constexpr float kLeftLimit = -18.0f;
inline constexpr float kRightLimit = 18.0f;

// What left through the link, one line each: "POS_AND_ROT <text>", "ANIMATION <trigger>",
// "JUMP", "DAMAGE <id>", "HIT <id>", "SHOT <id>".
struct SentLog {
    std::vector<std::string> lines;
    std::vector<double> shotTimes;

    int Count(std::string_view prefix) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.starts_with(prefix)) ++n;
        return n;
    }
};

struct Level {
    engine::World world;
    SentLog sent;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;

    explicit Level(bool withLimits = true) {
        Shooter2D::DefineShooterLayers();
        engine::GameObject& ground = world.CreateObject("Ground");
        ground.layer = Shooter2D::kGroundLayer;
        ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
        ground.AddComponent<engine::BoxCollider2D>().size = {40.0f, 1.0f};
        engine::GameObject& manager = world.CreateObject("GameManager");
        auto& level = manager.AddComponent<Shooter2D::GameManager>();
        if (withLimits) {
            left = &world.CreateObject("MinX");
            left->transform().localPosition = Vec3(kLeftLimit, 0.0f, 0.0f);
            right = &world.CreateObject("MaxX");
            right->transform().localPosition = Vec3(kRightLimit, 0.0f, 0.0f);
            engine::GameObject& bottom = world.CreateObject("GroundLimit");
            bottom.transform().localPosition = Vec3(0.0f, -5.0f, 0.0f);
            level.minXPoint = left;
            level.maxXPoint = right;
            level.groundLimit = bottom;
        }
        Shooter2D::FighterLink& link = Shooter2D::FighterLink::Of(world);
        link.emitPosAndRot = [this](std::string_view text) {
            sent.lines.push_back("POS_AND_ROT " + std::string(text));
        };
        link.emitAnimation = [this](std::string_view trigger) {
            sent.lines.push_back("ANIMATION " + std::string(trigger));
        };
        link.emitJump = [this] { sent.lines.emplace_back("JUMP"); };
        link.emitPlayerDamage = [this](std::string_view id) {
            sent.lines.push_back("DAMAGE " + std::string(id));
        };
        link.onLocalHit = [this](std::string_view id, Vec2) {
            sent.lines.push_back("HIT " + std::string(id));
        };
        link.onShot = [this](std::string_view id) {
            sent.lines.push_back("SHOT " + std::string(id));
            sent.shotTimes.push_back(world.time().time());
        };
    }

    /// A gunner of avatar 0 standing at x; `local` is this device's own.
    Shooter2D::Player2DManager& Gunner(std::string id, float x, bool local) {
        engine::GameObject& object = world.Instantiate(
            Shooter2D::GunnerTemplate(0, local), Vec3(x, 0.0f, 0.0f), engine::IdentityRotation());
        object.name = id;
        auto& gunner = *object.GetComponent<Shooter2D::Player2DManager>();
        gunner.id = std::move(id);
        gunner.isOnline = true;
        return gunner;
    }

    /// Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }
};

}  // namespace fightertest
