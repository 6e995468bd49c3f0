// The brawler's sounds: each one there, of its own name, audible, below clipping, of a length
// that suits what it marks, and the same clip every time it is asked for.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "SoundChecks.h"
#include "brawler/BrawlerSounds.h"

namespace {

using GangFighter::BrawlerSounds;

TEST(BrawlerSounds, EachSoundIsMadeOnceAudibleBelowClippingAndAsLongAsItsMoment) {
    using Pick = const BrawlerSounds::Clip& (BrawlerSounds::*)() const;
    struct Kind {
        const char* name;
        Pick pick;
        float shortest, longest;  // seconds
    };
    // Swings and thumps come several a second in a fight and stay short; the fall may ring.
    const Kind kinds[] = {
        {"brawler.punch", &BrawlerSounds::Punch, 0.08f, 0.3f},
        {"brawler.kick", &BrawlerSounds::Kick, 0.1f, 0.4f},
        {"brawler.hit", &BrawlerSounds::Hit, 0.05f, 0.3f},
        {"brawler.knockout", &BrawlerSounds::KnockOut, 0.3f, 1.0f},
        {"brawler.footstep", &BrawlerSounds::Footstep, 0.02f, 0.15f},
        {"brawler.click", &BrawlerSounds::Click, 0.02f, 0.1f},
    };
    const BrawlerSounds& sounds = BrawlerSounds::Get();
    std::set<const engine::AudioClip*> distinct;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const BrawlerSounds::Clip& clip = (sounds.*kind.pick)();
        soundcheck::ExpectFits(clip, kind.name, kind.shortest, kind.longest);
        EXPECT_EQ(&(BrawlerSounds::Get().*kind.pick)(), &clip) << "made once";
        distinct.insert(clip.get());
    }
    EXPECT_EQ(distinct.size(), std::size(kinds));
    // The swing fades in and out instead of starting or stopping with a click.
    for (const BrawlerSounds::Clip* swing : {&sounds.Punch(), &sounds.Kick()}) {
        const auto& s = (*swing)->samples();
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

}  // namespace
