#pragma once
// A small floor for the fighter's tests, headless at the fixed step with real Bullet bodies: a
// 40 x 40 floor with its top at y = 0, the scene's on-screen stick (unless a picture is
// taken), and a link that writes
// down what the fighters tell the network and the own screen.
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "brawler/BrawlerLink.h"
#include "brawler/FighterRoster.h"
#include "brawler/FighterTemplates.h"
#include "brawler/PlayerController.h"
#include "brawler/PlayerHealth.h"
#include "controls/OnScreenStick.h"
#include "input/Input.h"
#include "physics/Colliders.h"
#include "ui/UiBuilder.h"

namespace fightertest {

using engine::Vec3;

inline constexpr float kStep = 0.02f;

// What left through the link, one line each: "POS_AND_ROT", "ANIMATION <command>",
// "DAMAGE <attacker> <target>", "HEALTH <health>/<max>", "FLASH", "FOLLOW <object name>".
struct SentLog {
    std::vector<std::string> lines;
    std::vector<double> times;

    int Count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    int CountStarting(std::string_view prefix) const {
        int n = 0;
        for (const std::string& l : lines) n += l.starts_with(prefix) ? 1 : 0;
        return n;
    }
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& l : lines)
            if (l.starts_with(prefix)) found.push_back(l);
        return found;
    }
    void Clear() {
        lines.clear();
        times.clear();
    }
};

struct Floor {
    engine::World world;
    SentLog sent;
    engine::OnScreenStick* stick = nullptr;

    explicit Floor(bool withStick = true) {
        engine::GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
        if (withStick) {
            engine::GameObject& canvas = engine::ui::MakeCanvas(world, "Canvas");
            stick = engine::MakeOnScreenStick(canvas, std::string(GangFighter::kStickName))
                        .GetComponent<engine::OnScreenStick>();
        }
        GangFighter::BrawlerLink& link = GangFighter::BrawlerLink::Of(world);
        link.emitPosAndRot = [this](const Vec3&, const engine::Quat&) { Note("POS_AND_ROT"); };
        link.emitAnimation = [this](std::string_view command) {
            Note("ANIMATION " + std::string(command));
        };
        link.emitDamage = [this](std::string_view attacker, std::string_view target) {
            Note("DAMAGE " + std::string(attacker) + " " + std::string(target));
        };
        link.showOwnHealth = [this](int health, int maxHealth) {
            Note("HEALTH " + std::to_string(health) + "/" + std::to_string(maxHealth));
        };
        link.onOwnHit = [this] { Note("FLASH"); };
        link.followTarget = [this](engine::Transform& target) {
            Note("FOLLOW " + target.gameObject().name);
        };
    }

    void Note(std::string line) {
        sent.lines.push_back(std::move(line));
        sent.times.push_back(world.time().time());
    }

    /// A fighter standing at `at`, entered in the roster; `local` is this device's own.
    GangFighter::PlayerController& Fighter(const std::string& id, Vec3 at, bool local,
                                           int look = 0) {
        engine::GameObject& object =
            world.Instantiate(GangFighter::FighterTemplate(), at, engine::IdentityRotation());
        object.name = id;
        auto& fighter = *object.GetComponent<GangFighter::PlayerController>();
        fighter.id = id;
        fighter.isLocalPlayer = local;
        fighter.isOnline = true;
        fighter.Set3DName(id);
        fighter.SetUpCharacter(look);
        GangFighter::FighterRoster::Of(world).Add(id, fighter);
        return fighter;
    }

    static GangFighter::PlayerHealth& HealthOf(GangFighter::PlayerController& fighter) {
        return *fighter.GetComponent<GangFighter::PlayerHealth>();
    }

    /// Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
};

}  // namespace fightertest
