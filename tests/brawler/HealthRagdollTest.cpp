// Health, hit windows and the knock-out with real Bullet bodies: the own count and the
// server's, the window of three hits, the ragdoll that falls, rests and gives the fighter back
// at its hips, and a ragdoll that never outlives its fighter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "audio/AudioOutput.h"
#include "brawler/RagDollManager.h"
#include "figure/Figure.h"
#include "figure/Ragdoll.h"
#include "log/Log.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"
#include "render/ParticleBurst.h"
#include "render/TextMesh.h"
#include "render/WorldBar.h"

namespace {

using engine::Vec3;
using fightertest::Floor;

int Ragdolls(engine::World& world) {
    return static_cast<int>(world.FindObjectsOfType<GangFighter::RagDollManager>().size());
}

TEST(BrawlerHealth, OwnHealthRunsDownByTenThenStartsAgainAndFollowsTheServersSoundCount) {
    Floor floor;
    auto& me = floor.Fighter("me", Vec3(0.0f), true);
    auto& health = Floor::HealthOf(me);
    floor.Steps(2);
    engine::LogCapture log;
    // Hits far apart: each opens a window of its own and none knocks out.
    for (int i = 0; i < 10; ++i) {
        health.TakeDamage();
        floor.Seconds(1.6f);
    }
    const std::vector<std::string> shown = floor.sent.Starting("HEALTH");
    const std::vector<std::string> expected = {
        "HEALTH 90/100", "HEALTH 80/100", "HEALTH 70/100", "HEALTH 60/100", "HEALTH 50/100",
        "HEALTH 40/100", "HEALTH 30/100", "HEALTH 20/100", "HEALTH 10/100", "HEALTH 100/100"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(log.Count("receive damage"), 9);
    EXPECT_EQ(floor.sent.Count("FLASH"), 10);
    EXPECT_EQ(Ragdolls(floor.world), 0);

    // The server's count, when the report carries a sound one; else the own count goes on.
    const struct {
        std::optional<int> server;
        int shown;
    } reports[] = {{70, 70}, {std::nullopt, 60}, {0, 50}, {101, 40},
                   {-5, 30}, {100, 100},         {1, 1},  {std::nullopt, 100}};
    for (const auto& report : reports) {
        SCOPED_TRACE(report.server ? std::to_string(*report.server) : "none");
        floor.sent.Clear();
        health.TakeDamage(report.server);
        floor.Seconds(1.6f);
        EXPECT_EQ(floor.sent.Starting("HEALTH"),
                  std::vector<std::string>{"HEALTH " + std::to_string(report.shown) + "/100"});
        EXPECT_FLOAT_EQ(health.healthBar->fraction(), static_cast<float>(report.shown) / 100.0f);
    }
}

TEST(BrawlerHealth, AnotherFightersHitChangesNoOwnCountButItsBarFollowsTheServer) {
    Floor floor;
    floor.Fighter("me", Vec3(0.0f), true);
    auto& you = floor.Fighter("you", Vec3(2.0f, 0.0f, 0.0f), false);
    auto& health = Floor::HealthOf(you);
    floor.Steps(2);
    health.TakeDamage(80);
    floor.Steps(1);
    EXPECT_EQ(health.health, 100.0f);
    EXPECT_FLOAT_EQ(health.healthBar->fraction(), 0.8f);
    EXPECT_TRUE(health.hitParticles->isPlaying());
    health.TakeDamage(250);  // not a health: the bar stays
    EXPECT_FLOAT_EQ(health.healthBar->fraction(), 0.8f);
    EXPECT_EQ(floor.sent.CountStarting("HEALTH"), 0);
    EXPECT_EQ(floor.sent.Count("FLASH"), 0);
}

TEST(BrawlerHealth, AFightIsHeardSwingThumpAndFallAlike) {
    Floor floor;
    auto& me = floor.Fighter("me", Vec3(0.0f), true);
    auto& you = floor.Fighter("you", Vec3(1.5f, 0.0f, 0.0f), false);
    floor.Steps(2);
    const engine::AudioOutput& audio = floor.world.audio();
    me.EnableKey("punch");
    me.DisableKey("punch");
    floor.Steps(1);
    EXPECT_EQ(audio.playCount("brawler.punch"), 1);
    // Hit while its own swing still sounds: the thump is heard all the same.
    Floor::HealthOf(me).TakeDamage();
    EXPECT_EQ(audio.playCount("brawler.hit"), 1);
    auto& yours = Floor::HealthOf(you);
    for (int i = 0; i < 3; ++i) {
        yours.TakeDamage();
        floor.Seconds(0.3f);
    }
    EXPECT_EQ(audio.playCount("brawler.hit"), 4);
    EXPECT_EQ(audio.playCount("brawler.knockout"), 1);
}

TEST(BrawlerHealth, AThirdHitAfterTheWindowKnocksNobodyOut) {
    Floor floor;
    auto& me = floor.Fighter("me", Vec3(0.0f), true);
    auto& health = Floor::HealthOf(me);
    floor.Steps(2);
    health.TakeDamage();
    floor.Seconds(0.5f);
    health.TakeDamage();
    floor.Seconds(1.1f);  // the window of 1.5 s has closed
    health.TakeDamage();
    floor.Steps(2);
    EXPECT_FALSE(health.onRagdollAnim);
    EXPECT_EQ(health.hitCount, 1.0f) << "the third opened a new window";
    EXPECT_EQ(Ragdolls(floor.world), 0);
}

TEST(BrawlerHealth, ThreeHitsInTheWindowKnockOutUntilTheFighterStandsAtTheRagdollsHips) {
    const struct {
        const char* who;
        bool local;
        int look;
    } cases[] = {{"the own fighter", true, 2}, {"another player's fighter", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Floor floor;
        auto& fighter = floor.Fighter("f", Vec3(1.0f, 0.0f, -2.0f), c.local, c.look);
        auto& health = Floor::HealthOf(fighter);
        floor.Steps(3);
        const Vec3 stood = fighter.transform().position();
        for (int i = 0; i < 3; ++i) {
            health.TakeDamage();
            floor.Steps(5);
        }
        ASSERT_TRUE(health.onRagdollAnim);
        EXPECT_EQ(GangFighter::PlayerHealth::KnockedOutCount(floor.world), 1);
        EXPECT_TRUE(fighter.KnockedOut());
        EXPECT_FALSE(fighter.model->renderersVisible());
        GangFighter::RagDollManager* ragdoll = health.thirdPersonRagDoll.get();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(ragdoll->model->look(), c.look) << "in the fighter's look";
        ASSERT_NE(ragdoll->label.get(), nullptr);
        EXPECT_EQ(ragdoll->label->GetComponent<engine::TextMesh>()->text, "KO");
        EXPECT_EQ(floor.sent.Count("FOLLOW Hips"), c.local ? 1 : 0);
        EXPECT_TRUE(fighter.myRigidbody->isKinematic) << "the hidden body does not fall";
        EXPECT_TRUE(health.capsuleCollider->isTrigger) << "nor stand in the ragdoll's way";
        health.TakeDamage();  // a fourth
        floor.Steps(1);
        EXPECT_EQ(Ragdolls(floor.world), 1);

        // The ragdoll falls and rests; the hidden body stays where it stood.
        std::vector<Vec3> hipsPath;
        while (health.onRagdollAnim) {
            hipsPath.push_back(ragdoll->HipsPosition());
            EXPECT_LT(glm::distance(fighter.transform().position(), stood), 1e-3f);
            floor.Steps(1);
        }
        ASSERT_GT(hipsPath.size(), 25u);
        const Vec3 restHips = hipsPath.back();
        EXPECT_LT(glm::distance(hipsPath[hipsPath.size() - 25], restHips), 0.05f)
            << "it lies still in its last half second";
        EXPECT_LT(restHips.y, 0.4f) << "it lies on the floor";
        EXPECT_LT(glm::distance(Vec3(restHips.x, 0.0f, restHips.z), Vec3(stood.x, 0.0f, stood.z)),
                  1.5f);
        EXPECT_LT(glm::distance(health.tempPosition, restHips), 0.05f);
        // One step after standing up it may have begun to drop the 0.1 onto the floor.
        EXPECT_LT(glm::distance(fighter.transform().position(),
                                health.tempPosition + Vec3(0.0f, 0.1f, 0.0f)),
                  0.03f);
        EXPECT_TRUE(fighter.model->renderersVisible());
        EXPECT_EQ(floor.sent.Count("FOLLOW f"), c.local ? 1 : 0);
        floor.Steps(1);
        EXPECT_EQ(Ragdolls(floor.world), 0);
        EXPECT_FALSE(fighter.myRigidbody->isKinematic);
        EXPECT_FALSE(health.capsuleCollider->isTrigger);
        EXPECT_EQ(GangFighter::PlayerHealth::KnockedOutCount(floor.world), 0);
    }
}

TEST(BrawlerHealth, AFighterDestroyedMidKnockOutTakesItsRagdollWithIt) {
    Floor floor;
    auto& fighter = floor.Fighter("f", Vec3(0.0f), false);
    auto& health = Floor::HealthOf(fighter);
    auto& physics = floor.world.services().Get<engine::PhysicsWorld3D>();
    floor.Steps(2);
    for (int i = 0; i < 3; ++i) health.TakeDamage();
    floor.Seconds(1.0f);
    ASSERT_EQ(Ragdolls(floor.world), 1);
    floor.world.Destroy(fighter.gameObject());
    floor.Steps(2);
    EXPECT_EQ(Ragdolls(floor.world), 0);
    EXPECT_EQ(floor.world.FindObjectOfType<engine::Ragdoll>(), nullptr);
    EXPECT_EQ(physics.bodyCount(), 0u) << "no body is left behind";
    floor.Seconds(3.0f);
    EXPECT_EQ(Ragdolls(floor.world), 0);
}

}  // namespace
