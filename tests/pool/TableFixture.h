#pragma once
// The real pool table and its sixteen balls in a world of their own, headless and without a
// network: strikes as the game flow gives them, and what the table reports, kept for the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"
#include "pool/SnookerBallController.h"
#include "pool/StrikeForce.h"
#include "pool/TableBalls.h"
#include "pool/TableBuilder.h"

namespace pooltest {

inline constexpr float kStep = 0.02f;

class TableWorld {
  public:
    TableWorld() {
        world.BeginBuild();
        Pool::BuildTable(world);
        table = &world.services().Get<Pool::TableBalls>();
        table->SpawnAll();
        marker = &world.CreateObject("StrikeLine");
        world.EndBuild();
        table->gameStarted = [] { return true; };
        table->ballPocketed = [this](int number) { pocketed.push_back(number); };
        table->impact = [this](const Pool::BallImpact& impact) { impacts.push_back(impact); };
        table->ballMoved = [this](int number, const engine::Vec3&, const engine::Quat&) {
            ++motionReports[number];
        };
        world.Frame(kStep);  // the balls wake and settle on the cloth
    }

    engine::GameObject& Ball(int number) const {
        Pool::SnookerBallController* ball = table->Find(number);
        EXPECT_NE(ball, nullptr) << "ball " << number << " is not on the table";
        return ball->gameObject();
    }
    engine::Rigidbody& Body(int number) const {
        return *Ball(number).GetComponent<engine::Rigidbody>();
    }
    /// Takes every ball off the table but those listed.
    void KeepOnly(std::initializer_list<int> keep) {
        for (int number = 0; number <= 15; ++number) {
            if (std::find(keep.begin(), keep.end(), number) != keep.end()) continue;
            world.Destroy(Ball(number));
            table->balls.erase(number);
        }
        world.Frame(kStep);
    }
    void Place(int number, const engine::Vec3& at) {
        Ball(number).transform().SetPosition(at);
        Body(number).SetVelocity(engine::Vec3(0.0f));
        Body(number).WakeUp();
    }

    /// Strikes the cue ball along `direction` with the power pulled (0 to 100), the cue at
    /// its resting distance: the marker looks back along the strike, as the cue's does.
    void Strike(const engine::Vec3& direction, float power) {
        marker->transform().SetRotation(Pool::StrikeLineRotation(direction));
        const Pool::StrikeResult strike = Pool::StrikeForce(power, Pool::kCueOffsetDistance);
        table->Find(0)->Strike(*marker, strike.force);
    }

    /// Runs fixed-step frames until every ball on the table has stopped, or `seconds` pass;
    /// the simulated seconds it took, or a negative number when they never stopped.
    float RunUntilRest(float seconds) {
        world.Frame(kStep);  // the strike's step
        for (float t = kStep; t <= seconds; t += kStep) {
            world.Frame(kStep);
            if (table->AllStopped()) return t;
        }
        return -1.0f;
    }

    engine::World world;
    Pool::TableBalls* table = nullptr;
    engine::GameObject* marker = nullptr;
    std::vector<int> pocketed;
    std::vector<Pool::BallImpact> impacts;
    std::map<int, int> motionReports;
};

}  // namespace pooltest
