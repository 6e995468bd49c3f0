#include <gtest/gtest.h>

#include "shooter2d/Gunners.h"

namespace {

TEST(Gunners, AvatarFieldIsOneDigitFromZeroToFour) {
    struct Case {
        const char* text;
        std::optional<int> index;
    };
    const Case cases[] = {{"0", 0},
                          {"4", 4},
                          {"5", std::nullopt},
                          {"", std::nullopt},
                          {"01", std::nullopt},
                          {"-1", std::nullopt},
                          {" 1", std::nullopt},
                          {"a", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Shooter2D::ReadAvatarIndex(c.text), c.index) << c.text;
}

}  // namespace
