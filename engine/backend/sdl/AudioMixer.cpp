/*
 * Mixes mono clips into an interleaved float buffer. Play appends a voice at position 0, and each
 * Mix adds that voice's next samples to every channel, moves its position on and drops it once its
 * clip has run out. The voice list and the master volume are shared between threads, so each
 * method that touches them holds the mutex.
 */
#include "sdl/AudioMixer.h"

#include <algorithm>

#include "audio/AudioClip.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Play keeps the list at kMaxVoices or fewer, so push_back never has to reallocate while the
    // audio thread may be waiting for the lock.
    voices_.reserve(kMaxVoices);
}

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip || clip->samples().empty()) return;
    const std::lock_guard lock(mutex_);
    // New voices go to the back and removal keeps the order, so the front is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f)});
}

void AudioMixer::SetMasterVolume(float volume) {
    const std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    const std::lock_guard lock(mutex_);
    return masterVolume_;
}

std::size_t AudioMixer::playingVoices() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::Mix(float* output, std::size_t frames, int channels) {
    const auto channelCount = static_cast<std::size_t>(std::max(channels, 1));
    std::fill(output, output + frames * channelCount, 0.0f);
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples();
        const float gain = voice.volume * masterVolume_;
        // Cannot wrap below zero: Play refuses empty clips and finished voices are erased after
        // each mix, so position is below the sample count here. A voice with 100 samples left in a
        // 1024-frame buffer adds 100 and leaves the rest untouched.
        const std::size_t count = std::min(frames, samples.size() - voice.position);
        for (std::size_t frame = 0; frame < count; ++frame) {
            const float sample = samples[voice.position + frame] * gain;
            for (std::size_t channel = 0; channel < channelCount; ++channel) {
                output[frame * channelCount + channel] += sample;
            }
        }
        voice.position += count;
    }
    // Finished voices leave; their clips are released here, which only drops a reference
    // count because the clip's owner (a source or the game) still holds it.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples().size(); });
    // Several loud sounds at once must not wrap around.
    for (std::size_t i = 0; i < frames * channelCount; ++i) {
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
