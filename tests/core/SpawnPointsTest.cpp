// A joiner that came in on top of another fighter moves to the freest spawn point; one with
// room stays where it is.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpawnPoints.h"

namespace {

// Four corners of a square, as the brawler's arena has them.
const std::vector<glm::vec3> kCorners{{-8, 0, -7}, {8, 0, -7}, {-8, 0, 9}, {8, 0, 9}};

struct StepCase {
    std::string what;
    glm::vec3 own;
    glm::vec3 arrived;
    std::vector<glm::vec3> others;  // besides `arrived`
    std::optional<glm::vec3> expected;
};

class StepAsideTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepAsideTest, MovesOnlyAFighterStandingInAnother) {
    const StepCase& c = GetParam();
    std::vector<glm::vec3> standing = c.others;
    standing.push_back(c.arrived);
    const std::optional<glm::vec3> to =
        SpawnPoints::StepAside(c.own, c.arrived, kCorners, standing);
    ASSERT_EQ(to.has_value(), c.expected.has_value());
    if (to) {
        EXPECT_EQ(*to, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepAsideTest,
    ::testing::Values(
        StepCase{
            "OnTopGoesToTheFarthestCorner", {-8, 0, -7}, {-8, 0.05f, -7}, {}, glm::vec3{8, 0, 9}},
        // Heights do not count: a fighter mid-jump above the point stands there all the same.
        StepCase{"AJumperAboveCounts", {-8, 0, -7}, {-8, 1.5f, -7.5f}, {}, glm::vec3{8, 0, 9}},
        StepCase{"AwayFromEveryoneElseToo",
                 {-8, 0, -7},
                 {-8, 0, -7},
                 {{8, 0, 9}, {-8, 0, 9}},
                 glm::vec3{8, 0, -7}},
        StepCase{"ANeighbourWithRoomStays", {-8, 0, -7}, {-6.7f, 0, -7}, {}, std::nullopt},
        // Every corner taken: the place it has is as good as any, so it stays.
        StepCase{"NowhereFreerStays",
                 {-8, 0, -7},
                 {-8, 0, -7},
                 {{8, 0, -7}, {-8, 0, 9}, {8, 0, 9}},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return param.param.what; });

TEST(SpawnPointsTest, FreestWithoutPointsOrFighters) {
    EXPECT_EQ(SpawnPoints::Freest({}, kCorners), std::nullopt);
    EXPECT_EQ(SpawnPoints::Freest(kCorners, {}), std::optional<std::size_t>(0));
}

}  // namespace
