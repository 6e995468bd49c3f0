#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

// Sums the clips that are playing into the device's buffer. Play runs on the main thread and
// Mix on the audio thread, so both take the lock; Mix neither allocates nor blocks for long.
class AudioMixer {
  public:
    static constexpr std::size_t kMaxVoices = 32;

    AudioMixer();

    // Starts one play; when every voice is busy the oldest one gives way.
    void Play(std::shared_ptr<const AudioClip> clip, float volume);
    // 0..1, applied to everything.
    void SetMasterVolume(float volume);
    float masterVolume() const;
    std::size_t playingVoices() const;

    // Fills `frames` frames of `channels` interleaved floats (the mono clips go to every channel).
    void Mix(float* output, std::size_t frames, int channels);

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        float volume = 1.0f;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
