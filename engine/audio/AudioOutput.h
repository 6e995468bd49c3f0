#pragma once
// Where sounds go: the window backend mixes them into the audio device; the headless output
// only counts plays, so tests can hear what the player would. The player's settings reach
// every sound here: a master volume over all of them, and sound effects on or off.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Starts one play of the clip at the given volume (0..1); nothing while sound effects
    /// are off (every sound the games make is an effect).
    void Play(std::shared_ptr<const AudioClip> clip, float volume);
    /// The gain over every sound, 0..1 (values outside are clamped); sounds already playing
    /// follow it too.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void SetEffectsOn(bool on) { effectsOn_ = on; }
    bool effectsOn() const { return effectsOn_; }
    /// Plays started so far, in all and per clip name.
    int playCount() const { return total_; }
    int playCount(const std::string& clipName) const {
        auto it = perClip_.find(clipName);
        return it == perClip_.end() ? 0 : it->second;
    }

  protected:
    /// Starts a play that is to be heard (the clip is never null).
    virtual void Start(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    /// Passes a new master volume to the device, if any.
    virtual void ApplyMasterVolume(float /*volume*/) {}
    void CountPlay(const std::string& clipName) {
        ++total_;
        ++perClip_[clipName];
    }

  private:
    float masterVolume_ = 1.0f;
    bool effectsOn_ = true;
    int total_ = 0;
    std::map<std::string, int> perClip_;
};

/// The output with no device: counts plays and nothing else.
class HeadlessAudioOutput final : public AudioOutput {
  protected:
    void Start(std::shared_ptr<const AudioClip> clip, float volume) override;
};

}  // namespace engine
