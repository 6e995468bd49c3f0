#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "audio/AudioClip.h"

namespace engine::ClipSynth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

size_t SampleCount(float seconds) {
    return static_cast<size_t>(seconds * static_cast<float>(AudioClip::kSampleRate));
}

// Deterministic noise, so a clip sounds the same on every run.
float Noise(uint32_t& seed) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on each platform. The
    // caller keeps the seed between samples.
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly; dividing by 2^24 and rescaling gives
    // values from -1 up to just below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

// Rises in a straight line to 1 during the attack, so a note starts without a click, then decays.
// One length after the attack it is down to e^-5, about 0.007.
float Envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::exp(-5.0f * (t - attack) / length);
}

void AddNote(std::vector<float>& out, float startSeconds, float hertz, float seconds, float gain) {
    const size_t start = SampleCount(startSeconds);
    const size_t count = SampleCount(seconds);
    // Grows the buffer but never shrinks it, and samples are added below, so overlapping notes
    // mix.
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float tone =
            std::sin(kTwoPi * hertz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hertz * t);
        out[start + i] += gain * Envelope(t, 0.005f, seconds) * tone;
    }
}

}  // namespace

std::shared_ptr<const AudioClip> Tone(std::string name, float hertz, float seconds, float volume) {
    std::vector<float> samples(SampleCount(seconds));
    // Short tones get a shorter fade so both fades fit: 0.02 s gives 0.005 s at each end.
    const float fade = std::min(0.01f, seconds / 4.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float edge = std::min({1.0f, t / fade, (seconds - t) / fade});
        samples[i] = volume * edge * std::sin(kTwoPi * hertz * t);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Click(std::string name) {
    std::vector<float> samples(SampleCount(0.05f));
    uint32_t seed = 7;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        samples[i] =
            0.5f * std::exp(-90.0f * t) * (std::sin(kTwoPi * 1800.0f * t) + 0.4f * Noise(seed));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Win(std::string name) {
    std::vector<float> samples;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.12 s apart but last 0.25 s, so neighbours overlap. The last starts at 0.36 s
    // and rings for 0.6 s, for 0.96 s in all.
    for (int k = 0; k < 4; ++k)
        AddNote(samples, 0.12f * static_cast<float>(k), notes[k], k == 3 ? 0.6f : 0.25f, 0.3f);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Lose(std::string name) {
    const float seconds = 0.7f;
    std::vector<float> samples(SampleCount(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float hertz = 440.0f * std::pow(0.5f, t / seconds * 1.5f);
        // The pitch changes with each sample, from 440 Hz to about 156 Hz, so phase is summed step
        // by step; hertz times t would give a different slide.
        phase += kTwoPi * hertz / AudioClip::kSampleRate;
        samples[i] = 0.35f * (1.0f - t / seconds) * std::sin(phase);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Hit(std::string name) {
    std::vector<float> samples(SampleCount(0.18f));
    uint32_t seed = 11;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // The pitch heard is the slope of the phase, 120 - 400t, so it falls from 120 Hz to 48 Hz
        // over the 0.18 s.
        samples[i] = 0.6f * std::exp(-25.0f * t) *
                     (0.7f * std::sin(kTwoPi * (120.0f - 200.0f * t) * t) + 0.3f * Noise(seed));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Shot(std::string name) {
    std::vector<float> samples(SampleCount(0.22f));
    uint32_t seed = 23;
    float low = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // A low-pass filter: each sample moves a quarter of the way to the new noise value, which
        // dulls the hiss.
        low += 0.25f * (Noise(seed) - low);
        samples[i] = 0.7f * std::exp(-18.0f * t) * low;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Chime(std::string name) {
    std::vector<float> samples;
    AddNote(samples, 0.0f, 880.0f, 0.35f, 0.25f);
    // Starts while the first note still sounds and ends the clip at 0.62 s.
    AddNote(samples, 0.12f, 1318.5f, 0.5f, 0.2f);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Knock(std::string name, float hertz, float seconds, float volume,
                                       float noise) {
    std::vector<float> samples(SampleCount(seconds));
    uint32_t seed = 31;
    const float decay = 7.0f / seconds;  // about -60 dB by the end
    const float burst = std::clamp(noise, 0.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // A short attack keeps the start from snapping; the noise dies ten times faster.
        const float attack = std::min(1.0f, t / 0.0008f);
        const float tone =
            std::sin(kTwoPi * hertz * t) + 0.25f * std::sin(kTwoPi * 2.7f * hertz * t);
        const float body = (1.0f - burst) * std::exp(-decay * t) * tone;
        const float crack = burst * std::exp(-10.0f * decay * t) * Noise(seed);
        samples[i] = volume * attack * (body + crack);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine::ClipSynth
