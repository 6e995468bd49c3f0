// The shooter's sounds: each one there, of its own name, audible, below clipping, of a length
// that suits what it marks, and the same clip every time it is asked for.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SoundChecks.h"
#include "shooter2d/ShooterSounds.h"

namespace {

using Shooter2D::ShooterSounds;

TEST(ShooterSounds, EachSoundIsMadeOnceAudibleBelowClippingAndAsLongAsItsMoment) {
    using Pick = const ShooterSounds::Clip& (ShooterSounds::*)() const;
    struct Kind {
        const char* name;
        Pick pick;
        float shortest, longest;  // seconds
    };
    // Sounds heard many times a second stay short; the round's end may ring out.
    const Kind kinds[] = {
        {"shooter.shot", &ShooterSounds::Shot, 0.05f, 0.3f},
        {"shooter.hit", &ShooterSounds::Hit, 0.03f, 0.2f},
        {"shooter.hurt", &ShooterSounds::Hurt, 0.05f, 0.3f},
        {"shooter.explosion", &ShooterSounds::Explosion, 0.3f, 1.0f},
        {"shooter.jump", &ShooterSounds::Jump, 0.08f, 0.3f},
        {"shooter.win", &ShooterSounds::Win, 0.4f, 2.0f},
        {"shooter.lose", &ShooterSounds::Lose, 0.4f, 2.0f},
        {"shooter.click", &ShooterSounds::Click, 0.02f, 0.1f},
    };
    const ShooterSounds& sounds = ShooterSounds::Get();
    std::set<const engine::AudioClip*> distinct;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ShooterSounds::Clip& clip = (sounds.*kind.pick)();
        soundcheck::ExpectFits(clip, kind.name, kind.shortest, kind.longest);
        EXPECT_EQ(&(ShooterSounds::Get().*kind.pick)(), &clip) << "made once";
        distinct.insert(clip.get());
    }
    EXPECT_EQ(distinct.size(), std::size(kinds));
}

}  // namespace
