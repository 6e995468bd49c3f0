// The table's physics, headless: a full-power break that spreads the rack, the aim circle against
// the real contact, pockets on the real table, and the weakest strike's roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "Hooks.h"
#include "TableFixture.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/AimSweep.h"
#include "pool/TableGeometry.h"

namespace {

using engine::Vec3;
using pooltest::TableWorld;
namespace T = Pool::Table;

struct BreakEnd {
    std::array<Vec3, 16> positions{};
    std::array<float, 16> travelled{};  // the length of each ball's path
    float highest = 0.0f;               // of any ball's centre
    std::vector<int> pocketed;
    float restSeconds = -1.0f;
};

BreakEnd FullPowerBreak(TableWorld& table) {
    BreakEnd end;
    std::array<Vec3, 16> last{};
    for (int number = 0; number <= 15; ++number)
        last[static_cast<size_t>(number)] = table.Ball(number).transform().position();
    const engine::HookToken track = table.world.AddFrameEndHook([&] {
        for (const auto& [number, ball] : table.table->balls) {
            if (!ball) continue;
            const Vec3 p = ball->transform().position();
            const auto i = static_cast<size_t>(number);
            end.travelled[i] += glm::distance(p, last[i]);
            end.highest = std::max(end.highest, p.y);
            last[i] = p;
        }
    });
    table.Strike({1.0f, 0.0f, 0.004f}, 100.0f);
    end.restSeconds = table.RunUntilRest(15.0f);
    for (int number = 0; number <= 15; ++number)
        if (const auto* ball = table.table->Find(number))
            end.positions[static_cast<size_t>(number)] = ball->transform().position();
    end.pocketed = table.pocketed;
    return end;
}

TEST(PoolTable,
     FullPowerBreakScattersTheRackKeepsEveryBallAndRestsTheSameHoweverLongTheRackWaited) {
    TableWorld first;
    const BreakEnd end = FullPowerBreak(first);
    ASSERT_GE(end.restSeconds, 0.0f) << "the balls were still rolling after 15 s";

    int moved = 0;
    for (int number = 0; number <= 15; ++number) {
        SCOPED_TRACE(number);
        const bool dropped = std::ranges::count(end.pocketed, number) == 1;
        ASSERT_EQ(first.table->Find(number) == nullptr, dropped)
            << "a ball is either on the table or reported dropped, once";
        if (dropped) continue;
        const Vec3 p = end.positions[static_cast<size_t>(number)];
        EXPECT_TRUE(T::OnCloth(p)) << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, T::kBallRadius, 0.02f) << "resting on the cloth";
        for (int other = number + 1; other <= 15; ++other) {
            if (!first.table->Find(other)) continue;
            const Vec3 q = end.positions[static_cast<size_t>(other)];
            EXPECT_GE(glm::distance(p, q), T::kBallDiameter - 0.02f) << "inside ball " << other;
        }
        if (glm::distance(p, T::StartPosition(number)) > 1.0f) ++moved;
    }
    EXPECT_GE(moved + static_cast<int>(end.pocketed.size()), 12) << "the rack scattered";
    EXPECT_LT(end.restSeconds, 12.0f);
    EXPECT_LT(end.highest, T::kBallRadius + 0.5f * T::kBallRadius) << "no ball jumps";
    // Spread over the table: the rack's balls roll far on average, several half the table or
    // more, and most meet a cushion.
    float rackPath = 0.0f;
    int halfTable = 0;
    for (int number = 1; number <= 15; ++number) {
        rackPath += end.travelled[static_cast<size_t>(number)];
        if (end.travelled[static_cast<size_t>(number)] >= T::kHalfLength) ++halfTable;
    }
    EXPECT_GT(rackPath / 15.0f, 0.6f * T::kHalfLength);
    EXPECT_GE(halfTable, 6);
    std::set<int> cushioned;
    for (const Pool::BallImpact& impact : first.impacts)
        if (impact.kind == Pool::BallImpact::Kind::Cushion && impact.ball != 0)
            cushioned.insert(impact.ball);
    EXPECT_GE(cushioned.size(), 8u) << "rack balls that met a cushion";
    EXPECT_EQ(std::ranges::count(end.pocketed, 0), 0) << "the cue ball is never reported";

    // Heard: ball on ball and ball on cushion, each with a speed.
    const auto kinds = [&](Pool::BallImpact::Kind kind) {
        return std::ranges::count_if(first.impacts, [&](const Pool::BallImpact& i) {
            return i.kind == kind && i.speed > 0.0f;
        });
    };
    EXPECT_GT(kinds(Pool::BallImpact::Kind::Ball), 10);
    EXPECT_GT(kinds(Pool::BallImpact::Kind::Cushion), 0);
    // Every ball that moved told the network so, and the settled table is told once more.
    for (int number = 0; number <= 15; ++number) {
        if (end.positions[static_cast<size_t>(number)] != T::StartPosition(number)) {
            EXPECT_GT(first.motionReports[number], 0) << number;
        }
    }
    first.motionReports.clear();
    first.table->ReportAll();
    EXPECT_EQ(first.motionReports.size(), 16u - end.pocketed.size());

    // Again, after the rack has waited two seconds: a break plays the same however long the
    // table waited for it.
    TableWorld second;
    for (int frame = 0; frame < 100; ++frame) second.world.Frame(0.02f);
    const BreakEnd again = FullPowerBreak(second);
    EXPECT_EQ(again.pocketed, end.pocketed);
    EXPECT_EQ(again.restSeconds, end.restSeconds);
    for (size_t i = 0; i < end.positions.size(); ++i)
        EXPECT_EQ(again.positions[i], end.positions[i]);
}

TEST(PoolTable, AimCircleLiesWhereTheStruckCueBallFirstTouchesTheObjectBall) {
    struct Shot {
        const char* name;
        Vec3 object;  // where the object ball stands
        Vec3 aim;     // the strike's direction from the cue ball
        float power;
    };
    const Shot shots[] = {
        {"straight", {0.0f, T::kBallRadius, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f},
        {"thin cut", {0.0f, T::kBallRadius, 0.0f}, {1.0f, 0.0f, 0.075f}, 20.0f},
        {"back toward the head", {-20.0f, T::kBallRadius, 4.0f}, {-7.3f, 0.0f, 4.5f}, 30.0f},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        TableWorld table;
        table.KeepOnly({0, 1});
        table.Place(1, shot.object);
        table.world.Frame(pooltest::kStep);
        const Vec3 start = table.Ball(0).transform().position();
        auto& physics = *table.world.services().Find<engine::PhysicsWorld3D>();
        const auto aim = Pool::SweepAim(physics, start, shot.aim, T::kBallRadius);
        ASSERT_TRUE(aim.has_value());
        ASSERT_EQ(aim->object, &table.Ball(1));

        // The cue ball's path, step by step, until the two touch.
        Vec3 before = start;
        Vec3 last = start;
        bool touched = false;
        const engine::HookToken track = table.world.AddFrameEndHook([&] {
            if (touched) return;
            before = last;
            last = table.Ball(0).transform().position();
            touched = !table.impacts.empty();
        });
        table.Strike(shot.aim, shot.power);
        for (int i = 0; i < 500 && !touched; ++i) table.world.Frame(pooltest::kStep);
        ASSERT_TRUE(touched) << "the cue ball never reached the object ball";
        ASSERT_EQ(table.impacts.front().other, 1);
        // Along the path the ball really took, the point one diameter from the object ball.
        const Vec3 way = glm::normalize(before - start);
        const Vec3 off = before - shot.object;
        const float b = glm::dot(off, way);
        const float c = glm::dot(off, off) - T::kBallDiameter * T::kBallDiameter;
        ASSERT_GE(b * b - c, 0.0f) << "the path misses the object ball";
        const Vec3 touch = before + way * (-b - std::sqrt(b * b - c));
        EXPECT_LT(glm::distance(aim->centre, touch), 0.1f)
            << "aim " << aim->centre.x << ", " << aim->centre.z << " touch " << touch.x << ", "
            << touch.z;
    }
}

TEST(PoolTable, BallsRolledIntoPocketsDropAndAreReportedOnce) {
    TableWorld table;
    table.KeepOnly({0, 1, 2, 3});
    // Ball 1 rolls into the far right corner; 2 and 3 are placed over two holes at once.
    const Vec3 corner = T::kHoles[3].Centre(T::kBallRadius);
    table.Place(1, {corner.x - 6.0f, T::kBallRadius, corner.z - 6.0f});
    table.Body(1).SetVelocity(glm::normalize(Vec3(1.0f, 0.0f, 1.0f)) * 12.0f);
    for (int i = 0; i < 200 && table.pocketed.empty(); ++i) table.world.Frame(pooltest::kStep);
    ASSERT_EQ(table.pocketed, std::vector<int>{1});
    EXPECT_EQ(table.table->Find(1), nullptr);

    table.Place(2, T::kHoles[4].Centre(T::kBallRadius));
    table.Place(3, T::kHoles[0].Centre(T::kBallRadius));
    for (int i = 0; i < 100 && table.pocketed.size() < 3; ++i) table.world.Frame(pooltest::kStep);
    std::ranges::sort(table.pocketed);
    EXPECT_EQ(table.pocketed, (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 20; ++i) table.world.Frame(pooltest::kStep);
    EXPECT_EQ(table.pocketed.size(), 3u) << "each is told once";
    EXPECT_EQ(table.table->balls.size(), 1u);
}

TEST(PoolTable, DroppedCueBallComesBackToItsSpotOrJustBehindABallOnIt) {
    struct Case {
        const char* name;
        bool spotTaken;
    };
    for (const Case c : {Case{"free spot", false}, Case{"a ball on the spot", true}}) {
        SCOPED_TRACE(c.name);
        TableWorld table;
        table.KeepOnly({0, 1});
        if (c.spotTaken) table.Place(1, T::kCueBallSpot);
        table.Place(0, T::kHoles[1].Centre(T::kBallRadius));
        bool back = false;
        for (int i = 0; i < 100 && !back; ++i) {
            table.world.Frame(pooltest::kStep);
            back =
                glm::distance(table.Ball(0).transform().position(), T::kHoles[1].Centre(0)) > 5.0f;
        }
        ASSERT_TRUE(back) << "the cue ball stayed in the pocket";
        const Vec3 at = table.Ball(0).transform().position();
        EXPECT_TRUE(table.pocketed.empty()) << "a dropped cue ball is never reported";
        if (c.spotTaken) {
            EXPECT_LT(at.x, T::kCueBallSpot.x);
            EXPECT_GE(glm::distance(at, table.Ball(1).transform().position()),
                      T::kBallDiameter - 0.02f);
        } else {
            EXPECT_NEAR(at.x, T::kCueBallSpot.x, 0.05f);
            EXPECT_NEAR(at.z, T::kCueBallSpot.z, 0.05f);
        }
    }
}

TEST(PoolTable, WeakestStrikeRollsTheCueBallAboutAQuarterOfTheTable) {
    TableWorld table;
    table.KeepOnly({0});
    const Vec3 start = table.Ball(0).transform().position();
    table.Strike({1.0f, 0.0f, 0.0f}, 0.0f);
    ASSERT_GE(table.RunUntilRest(15.0f), 0.0f);
    const float rolled = glm::distance(table.Ball(0).transform().position(), start);
    EXPECT_GT(rolled, 0.2f * T::kClothLength);
    EXPECT_LT(rolled, 0.3f * T::kClothLength);
}

}  // namespace
