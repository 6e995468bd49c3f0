// The gun's fire requests and the bullets it fires, at the fixed step with real 2D physics.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "Time.h"
#include "audio/AudioOutput.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/BulletTemplates.h"
#include "shooter2d/Explosion.h"
#include "shooter2d/Gun.h"

namespace {

using fightertest::Level;
using fightertest::Vec2;
using fightertest::Vec3;
using Shooter2D::BulletController;
using Shooter2D::Gun;
using Shooter2D::Player2DManager;

Gun& GunOf(Player2DManager& gunner) {
    return *gunner.gameObject().GetComponentInChildren<Gun>();
}

// Requests raised at chosen times (frames of 10 ms) against the shots that came.
TEST(Gun, FiresEachRequestOnceTheIntervalAllowsAndTimeRunsAndNeverPastThirtyRounds) {
    struct Row {
        const char* what;
        std::vector<double> requests;  // seconds after the gun was made
        std::vector<double> shots;
        double pauseFrom = -1.0, pauseUntil = -1.0;  // time scale 0 in between (real seconds)
    };
    std::vector<double> thirtyOne, thirty;
    for (int i = 0; i < 31; ++i) thirtyOne.push_back(0.2 + 0.2 * i);
    thirty.assign(thirtyOne.begin(), thirtyOne.end() - 1);
    const Row rows[] = {
        {"two requests 0.1 s apart: two shots 0.15 s apart", {0.2, 0.3}, {0.2, 0.35}},
        {"a request right after the gun is made waits for the interval", {0.05}, {0.15}},
        {"a request raised again before it fired is one shot", {0.05, 0.1}, {0.15}},
        {"the 31st request of a life fires nothing", thirtyOne, thirty},
        {"a request while paused fires on resume", {0.4}, {0.6}, 0.3, 0.6},
    };
    for (const Row& row : rows) {
        Level level;
        Player2DManager& gunner = level.Gunner("me", 0.0f, true);
        Gun& gun = GunOf(gunner);
        const int soundsBefore = level.world.audio().playCount("shot");
        std::size_t next = 0;
        double real = 0.0;
        for (int frame = 0; frame < 700; ++frame) {
            const bool paused = real >= row.pauseFrom - 1e-6 && real < row.pauseUntil - 1e-6;
            level.world.time().SetTimeScale(paused ? 0.0f : 1.0f);
            if (next < row.requests.size() && real >= row.requests[next] - 1e-6) {
                gun.m_Shoot = true;
                ++next;
            }
            level.world.Frame(0.01f);
            real += 0.01;
        }
        ASSERT_EQ(level.sent.shotTimes.size(), row.shots.size()) << row.what;
        const double pause = row.pauseUntil - row.pauseFrom;
        for (std::size_t i = 0; i < row.shots.size(); ++i) {
            // Shots come in the frame that starts at the shot's time; the clock stands still
            // while paused.
            const double expected = row.shots[i] + 0.01 - (row.pauseFrom >= 0.0 ? pause : 0.0);
            EXPECT_NEAR(level.sent.shotTimes[i], expected, 0.011) << row.what << ", shot " << i;
        }
        EXPECT_EQ(gun.GetAmmo(), 30 - static_cast<int>(row.shots.size())) << row.what;
        EXPECT_EQ(level.world.audio().playCount("shot") - soundsBefore,
                  static_cast<int>(row.shots.size()))
            << row.what << ": a request with no rounds left makes no sound";
    }
}

// A bullet fired along +x at y = 0.7 from x = -6, already at `speed`, across a gunner at x = 0
// whose box (0.7 wide, from y = 0.6) and foot circle (radius 0.4) it crosses.
struct Crossing {
    Level level;
    Player2DManager& target;
    BulletController* bullet = nullptr;
    engine::Ref<engine::GameObject> bulletObject;

    Crossing(bool localBullet, bool targetLocal, float speed, const char* targetTag = nullptr)
        : target(level.Gunner("target", 0.0f, targetLocal)) {
        if (targetTag) target.gameObject().tag = targetTag;
        level.Steps(10);
        engine::GameObject& aim = level.world.CreateObject("Aim");
        engine::GameObject& made = level.world.Instantiate(
            Shooter2D::BulletTemplate(), Vec3(-6.0f, 0.7f, 0.0f), engine::IdentityRotation());
        bulletObject = made;
        bullet = made.GetComponent<BulletController>();
        bullet->isLocalBullet = localBullet;
        bullet->shooterID = "shooter";
        bullet->Shoot(&aim);
        made.GetComponent<engine::Rigidbody2D>()->SetVelocity({speed, 0.0f});
    }
    int Explosions() const {
        return static_cast<int>(level.world.FindObjectsOfType<Shooter2D::Explosion>().size());
    }
};

TEST(Bullet, EndsOnWhatItMayHitAtAnySpeedReportingAtMostOneHit) {
    struct Row {
        const char* what;
        bool localBullet;
        bool targetLocal;
        const char* targetTag;  // null: the template's
        std::vector<float> speeds;
        int damage;  // DAMAGE "target" lines
        bool ends;
    };
    const std::vector<float> speeds = {10.0f, 60.0f, 150.0f, 400.0f};
    const Row rows[] = {
        {"this device's bullet on the other player's gunner", true, false, nullptr, speeds, 1,
         true},
        {"this device's bullet through its own gunner", true, true, nullptr, speeds, 0, false},
        {"the other player's bullet on this device's gunner", false, true, nullptr, speeds, 0,
         true},
        {"the other player's bullet through the other player's gunner", false, false, nullptr,
         speeds, 0, false},
        {"any bullet on an obstacle", true, false, "Obstacle", speeds, 0, true},
    };
    for (const Row& row : rows) {
        for (float speed : row.speeds) {
            Crossing c(row.localBullet, row.targetLocal, speed, row.targetTag);
            c.level.Steps(1);
            for (int step = 0; step < 150 && c.bulletObject; ++step) {
                if (c.bulletObject->transform().position().x > 3.0f) break;  // well past it
                c.level.Steps(1);
            }
            const std::string what = std::string(row.what) + " at " + std::to_string(speed);
            EXPECT_EQ(c.level.sent.Count("DAMAGE target"), row.damage) << what;
            EXPECT_EQ(c.level.sent.Count("HIT target"), row.damage) << what;
            EXPECT_EQ(c.level.sent.Count("DAMAGE"), row.damage) << what;
            EXPECT_EQ(!c.bulletObject, row.ends) << what;
            if (row.ends) {
                EXPECT_EQ(c.Explosions(), 1) << what;
                c.level.Steps(30);
                EXPECT_EQ(c.Explosions(), 0) << what << ": the burst goes after half a second";
            }
        }
    }
}

TEST(Bullet, KeepsTheDirectionItWasFiredInWhenItsShooterTurns) {
    Level level;
    Player2DManager& shooter = level.Gunner("me", -10.0f, true);
    level.Steps(10);
    Gun& gun = GunOf(shooter);
    gun.m_Shoot = true;
    level.Steps(1);
    auto bullets = level.world.FindObjectsOfType<BulletController>();
    ASSERT_EQ(bullets.size(), 1u);
    engine::Ref<BulletController> bullet = bullets.front();
    const float height = bullet->transform().position().y;
    EXPECT_NEAR(bullet->heading().x, 1.0f, 1e-4f);

    shooter.EnableKey("left");  // turns round and runs the other way
    float lastX = bullet->transform().position().x;
    for (int step = 0; step < 20 && bullet; ++step) {
        level.Steps(1);
        if (!bullet) break;
        EXPECT_GT(bullet->transform().position().x, lastX) << "step " << step;
        lastX = bullet->transform().position().x;
        EXPECT_NEAR(bullet->transform().position().y, height, 1e-4f);
    }
    EXPECT_LT(shooter.transform().right().x, 0.0f) << "the shooter faces left";
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->GetComponent<engine::Rigidbody2D>()->velocity().x, 15.0f);
}

// A bullet that touches nothing: past a limit marker, below the ground mark or, in a level
// without marks, after three seconds, it goes without an explosion and without a word.
TEST(Bullet, ThatHitsNothingEndsSilently) {
    struct Row {
        const char* what;
        bool withLimits;
        Vec3 from;
        float aimDegrees;   // the aiming marker's turn about z
        float alive, gone;  // seconds in flight at which it still flies and is gone
    };
    const Row rows[] = {
        {"past the right marker", true, {10.0f, 3.0f, 0.0f}, 0.0f, 0.3f, 0.5f},
        {"past the left marker", true, {-10.0f, 3.0f, 0.0f}, 180.0f, 0.3f, 0.5f},
        {"below the ground mark, through the ground", true, {0.0f, 3.0f, 0.0f}, -90.0f, 0.3f, 0.5f},
        {"after three seconds", false, {0.0f, 3.0f, 0.0f}, 0.0f, 2.9f, 3.05f},
    };
    for (const Row& row : rows) {
        Level level(row.withLimits);
        engine::GameObject& aim = level.world.CreateObject("Aim");
        aim.transform().localRotation = engine::AngleAxis(row.aimDegrees, engine::kForward);
        engine::GameObject& made = level.world.Instantiate(Shooter2D::BulletTemplate(), row.from,
                                                           engine::IdentityRotation());
        engine::Ref<engine::GameObject> bullet = made;
        made.GetComponent<BulletController>()->isLocalBullet = true;
        made.GetComponent<BulletController>()->Shoot(&aim);
        level.Steps(static_cast<int>(std::lround(row.alive / fightertest::kStep)));
        EXPECT_TRUE(bullet) << row.what;
        level.Steps(static_cast<int>(std::lround((row.gone - row.alive) / fightertest::kStep)));
        EXPECT_FALSE(bullet) << row.what;
        EXPECT_TRUE(level.world.FindObjectsOfType<Shooter2D::Explosion>().empty()) << row.what;
        EXPECT_TRUE(level.sent.lines.empty()) << row.what;
    }
}

}  // namespace
