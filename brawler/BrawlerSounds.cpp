#include "brawler/BrawlerSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace GangFighter {
namespace {

constexpr float kPi = 3.14159265f;

// A whoosh: noise that swells and fades while a low-pass opens and closes again, so it sweeps
// through the air. Longer and darker for a kick.
BrawlerSounds::Clip Swing(std::string name, float seconds, float brightest, float volume) {
    const int count = static_cast<int>(seconds * engine::AudioClip::kSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(count));
    std::uint32_t seed = 0x2545F491u;
    float low = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        seed = seed * 1664525u + 1013904223u;
        const float noise =
            static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        const float swell = std::sin(kPi * t);
        const float cutoff = 0.02f + brightest * swell * swell;  // one-pole coefficient
        low += cutoff * (noise - low);
        samples[static_cast<std::size_t>(i)] = low * swell * swell;
        peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(i)]));
    }
    if (peak > 0.0f)
        for (float& s : samples) s *= volume / peak;
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples));
}

}  // namespace

const BrawlerSounds& BrawlerSounds::Get() {
    static const BrawlerSounds sounds;
    return sounds;
}

BrawlerSounds::BrawlerSounds()
    : punch_(Swing("brawler.punch", 0.16f, 0.35f, 0.5f)),
      kick_(Swing("brawler.kick", 0.24f, 0.22f, 0.55f)),
      // A dull blow to the body.
      hit_(engine::ClipSynth::Knock("brawler.hit", 120.0f, 0.16f, 0.85f, 0.55f)),
      // Someone heavy hits the floor.
      knockOut_(engine::ClipSynth::Knock("brawler.knockout", 55.0f, 0.5f, 0.9f, 0.4f)),
      footstep_(engine::ClipSynth::Knock("brawler.footstep", 180.0f, 0.06f, 0.35f, 0.7f)),
      click_(engine::ClipSynth::Click("brawler.click")) {}

}  // namespace GangFighter
