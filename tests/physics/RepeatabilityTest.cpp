// The same break gives bit-identical balls after 10 s, run after run and at any frame rate,
// and a hard break keeps every ball on the table.
#include <gtest/gtest.h>

#include <array>

#include "PoolBreak.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Final poses, indexed in the order BuildPoolBreak returns the balls, so that the same index means
// the same ball in two runs.
struct Table {
    std::array<Vec3, 16> positions;
    std::array<Quat, 16> rotations;
};

Table BreakFor500Steps(float frameSeconds) {
    engine::World world;
    const auto balls = testsupport::BuildPoolBreak(world);
    // The loop below counts physics steps, not frames, so each run covers the same simulated time:
    // 500 steps take about 600 frames at 60 fps and 1440 at 144. The count is checked between
    // frames, so a frame long enough for several steps could run past 500.
    const auto& physics = *world.services().Find<engine::PhysicsWorld3D>();
    while (physics.stepCount() < 500) world.Frame(frameSeconds);
    // The poses are copied out because the balls belong to the local world, which is gone once
    // this returns.
    Table table;
    for (size_t i = 0; i < balls.size(); ++i) {
        table.positions[i] = balls[i]->transform().position();
        table.rotations[i] = balls[i]->transform().rotation();
    }
    return table;
}

void ExpectIdentical(const Table& a, const Table& b) {
    for (size_t i = 0; i < a.positions.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact float equality: the same bits, not merely close.
        EXPECT_EQ(a.positions[i], b.positions[i]);
        EXPECT_EQ(a.rotations[i], b.rotations[i]);
    }
}

TEST(PoolBreak, IsBitIdenticalRunAfterRunAndAtAnyFrameRate) {
    const Table first = BreakFor500Steps(0.02f);
    {
        SCOPED_TRACE("the same run again");
        ExpectIdentical(first, BreakFor500Steps(0.02f));
    }
    // These frames are shorter than a 0.02 s step, so some of them run no step at all, unlike the
    // baseline's one step per frame.
    for (const float fps : {60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        ExpectIdentical(first, BreakFor500Steps(1.0f / fps));
    }
}

TEST(PoolBreak, KeepsEveryBallOnTheTableAndScattersTheRack) {
    const Table table = BreakFor500Steps(0.02f);
    const float r = testsupport::kBallRadius;
    int moved = 0;
    // This world is never stepped; it only supplies the starting positions to measure movement
    // from.
    engine::World reference;
    const auto start = testsupport::BuildPoolBreak(reference);
    for (size_t i = 0; i < table.positions.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = table.positions[i];
        // A ball touching a cushion has its centre one radius inside the edge; 0.02 allows for
        // slight penetration.
        EXPECT_LT(std::abs(p.x), testsupport::kTableLength * 0.5f - r + 0.02f);
        EXPECT_LT(std::abs(p.z), testsupport::kTableWidth * 0.5f - r + 0.02f);
        EXPECT_NEAR(p.y, r, 0.02f) << "resting on the bed";
        if (glm::distance(p, start[i]->transform().position()) > 1.0f) ++moved;
    }
    EXPECT_GE(moved, 12);
}

}  // namespace
