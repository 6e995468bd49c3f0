#pragma once
// What every game's sound tests ask of a clip made in code: its name, a length that suits its
// moment, audible and below clipping.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "audio/AudioClip.h"

namespace soundcheck {

inline float Peak(const std::shared_ptr<const engine::AudioClip>& clip) {
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

/// The clip is there, named `name`, from `shortest` to `longest` seconds long, audible and
/// below clipping.
inline void ExpectFits(const std::shared_ptr<const engine::AudioClip>& clip, std::string_view name,
                       float shortest, float longest) {
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GE(clip->length(), shortest);
    EXPECT_LE(clip->length(), longest);
    EXPECT_GT(Peak(clip), 0.1f);
    EXPECT_LE(Peak(clip), 1.0f);
}

}  // namespace soundcheck
