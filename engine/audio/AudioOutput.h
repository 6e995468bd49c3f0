#pragma once
// Where sounds go: the window backend mixes them into the audio device; the headless output
// only counts plays, so tests can hear what the player would.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Starts one play of the clip at the given volume (0..1).
    virtual void Play(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    /// Plays started so far, in all and per clip name.
    int playCount() const { return total_; }
    int playCount(const std::string& clipName) const {
        auto it = perClip_.find(clipName);
        return it == perClip_.end() ? 0 : it->second;
    }

  protected:
    void CountPlay(const std::string& clipName) {
        ++total_;
        ++perClip_[clipName];
    }

  private:
    int total_ = 0;
    std::map<std::string, int> perClip_;
};

/// The output with no device: counts plays and nothing else.
class HeadlessAudioOutput final : public AudioOutput {
  public:
    void Play(std::shared_ptr<const AudioClip> clip, float volume) override;
};

}  // namespace engine
