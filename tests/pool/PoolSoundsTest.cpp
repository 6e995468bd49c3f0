// The pool sounds: which level a power or an impact picks, silence below the quietest impact,
// louder clips for harder hits, and one clip per level made once.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "SoundChecks.h"
#include "pool/PoolSounds.h"

namespace {

using Pool::PoolSounds;

using soundcheck::Peak;

TEST(PoolSounds, LevelsCoverTheRangeAndClampWhatLiesOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, full;
        int level;
    };
    const Case cases[] = {
        {0, 100, 0},   {19.9f, 100, 0}, {20, 100, 1},   {50, 100, 2},  {79.9f, 100, 3},
        {80, 100, 4},  {100, 100, 4},   {1e9f, 100, 4}, {inf, 100, 4}, {-5, 100, 0},
        {nan, 100, 0}, {50, 0, 0},      {15, 30, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PoolSounds::Level(c.value, c.full), c.level) << c.value << " of " << c.full;
}

TEST(PoolSounds, EachKindGrowsLouderWithItsLevelAndStaysSilentBelowTheQuietest) {
    const PoolSounds& sounds = PoolSounds::Get();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Pick = const PoolSounds::Clip& (PoolSounds::*)(float) const;
    struct Kind {
        const char* name;
        Pick pick;
        float full;
        bool silentBelow;
    };
    const Kind kinds[] = {
        {"strike", &PoolSounds::Strike, PoolSounds::kFullPower, false},
        {"click", &PoolSounds::BallClick, PoolSounds::kLoudestImpact, true},
        {"thud", &PoolSounds::CushionThud, PoolSounds::kLoudestImpact, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        float last = 0.0f;
        for (int k = 0; k < PoolSounds::kLevels; ++k) {
            const float value = kind.full * (static_cast<float>(k) + 0.5f) / PoolSounds::kLevels;
            const PoolSounds::Clip& clip = (sounds.*kind.pick)(value);
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->name(), std::string("pool.") + kind.name + "." + std::to_string(k));
            EXPECT_GT(Peak(clip), last) << "level " << k;
            EXPECT_LE(Peak(clip), 1.0f);
            last = Peak(clip);
            // The same clip every time: nothing is made on the hot path.
            EXPECT_EQ(&(sounds.*kind.pick)(value), &clip);
        }
        for (float quiet : {0.0f, PoolSounds::kQuietestImpact * 0.9f, -3.0f, nan})
            EXPECT_EQ((sounds.*kind.pick)(quiet) == nullptr, kind.silentBelow) << quiet;
    }
    for (const PoolSounds::Clip* clip : {&sounds.PocketDrop(), &sounds.Win(), &sounds.Loss()}) {
        ASSERT_NE(*clip, nullptr);
        EXPECT_GT((*clip)->length(), 0.1f);
        EXPECT_LE(Peak(*clip), 1.0f);
    }
}

}  // namespace
