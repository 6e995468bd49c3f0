// Positions and rotations as every game reads a peer's text: wholly the numbers claimed, and a
// rotation a body can take.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PoseText.h"

namespace {

TEST(PoseText, ReadsWhatAPeerWroteAndRefusesTheRest) {
    EXPECT_EQ(PoseText::ReadPosition("1,5;-2;0,25"), glm::vec3(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(PoseText::ReadPosition("1;2;3;4"), std::nullopt);
    EXPECT_EQ(PoseText::ReadPosition("NaN;2;3"), std::nullopt);
    EXPECT_EQ(PoseText::ReadRotation("0;0;0;2"), glm::quat(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(PoseText::ReadRotation("0;0;inf;1"), std::nullopt);
    EXPECT_NE(PoseText::PositionProblem("1;2"), "");
    EXPECT_EQ(PoseText::RotationProblem("0;0;0;1"), "");
}

TEST(PoseText, NormalisedRotationsTurnABodyOrAreRefused) {
    struct Case {
        std::string text;
        std::optional<glm::quat> rotation;  // w, x, y, z
    };
    const Case cases[] = {
        {"0;0;0;1", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
        {"0;0;0;-4", glm::quat(-1.0f, 0.0f, 0.0f, 0.0f)},
        {"0;3;0;4", glm::quat(0.8f, 0.0f, 0.6f, 0.0f)},
        {"0;3e38;0;3e38", glm::quat(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f)},
        {"1e-30;0;0;0", std::nullopt},  // no direction to speak of
        {"0;0;0;0", std::nullopt},
        {"0;0;0", std::nullopt},
        {"0;0;NaN;1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<glm::quat> read = PoseText::ReadNormalisedRotation(c.text);
        ASSERT_EQ(read.has_value(), c.rotation.has_value());
        if (!read) continue;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*read)[i], (*c.rotation)[i], 1e-6f);
    }
}

}  // namespace
