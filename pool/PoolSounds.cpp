#include "pool/PoolSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Pool {
namespace {

// The loudness of level k: a quiet touch stays audible, the loudest stays below clipping.
float Volume(int level) {
    return 0.25f + 0.6f * static_cast<float>(level) / (PoolSounds::kLevels - 1);
}

std::string Name(const char* kind, int level) {
    return std::string("pool.") + kind + "." + std::to_string(level);
}

}  // namespace

const PoolSounds& PoolSounds::Get() {
    static const PoolSounds sounds;
    return sounds;
}

PoolSounds::PoolSounds() {
    for (int k = 0; k < kLevels; ++k) {
        const float volume = Volume(k);
        const auto step = static_cast<float>(k);
        // The tip on the cue ball: a woody knock with a crack, a little sharper when hard.
        strike_[static_cast<size_t>(k)] = engine::ClipSynth::Knock(
            Name("strike", k), 620.0f + 40.0f * step, 0.09f, volume, 0.45f);
        // Resin on resin: high, short, almost pure.
        click_[static_cast<size_t>(k)] = engine::ClipSynth::Knock(
            Name("click", k), 2900.0f + 120.0f * step, 0.045f, volume, 0.2f);
        // Rubber under cloth: low and dull.
        thud_[static_cast<size_t>(k)] =
            engine::ClipSynth::Knock(Name("thud", k), 150.0f + 10.0f * step, 0.16f, volume, 0.3f);
    }
    pocket_ = engine::ClipSynth::Knock("pool.pocket", 210.0f, 0.3f, 0.8f, 0.35f);
    win_ = engine::ClipSynth::Win("pool.win");
    loss_ = engine::ClipSynth::Lose("pool.loss");
}

int PoolSounds::Level(float value, float full) {
    if (!(value > 0.0f) || !(full > 0.0f)) return 0;
    const float fraction = std::min(value / full, 1.0f);
    return std::min(kLevels - 1, static_cast<int>(fraction * kLevels));
}

const PoolSounds::Clip& PoolSounds::Strike(float power) const {
    return strike_[static_cast<size_t>(Level(power, kFullPower))];
}

const PoolSounds::Clip& PoolSounds::BallClick(float impactSpeed) const {
    if (!(impactSpeed >= kQuietestImpact)) return silent_;
    return click_[static_cast<size_t>(Level(impactSpeed, kLoudestImpact))];
}

const PoolSounds::Clip& PoolSounds::CushionThud(float impactSpeed) const {
    if (!(impactSpeed >= kQuietestImpact)) return silent_;
    return thud_[static_cast<size_t>(Level(impactSpeed, kLoudestImpact))];
}

}  // namespace Pool
