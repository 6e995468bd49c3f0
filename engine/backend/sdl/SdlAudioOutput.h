#pragma once

#include <string>

#include <SDL.h>

#include "audio/AudioOutput.h"
#include "sdl/AudioMixer.h"

namespace engine {

// Plays clips through the default audio device. With no device (none present, or none
// wanted) it still counts plays, so the program runs the same without sound.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Tries to open a device when `openDevice`; `status` tells what happened.
    explicit SdlAudioOutput(bool openDevice);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // Clips still sounding (none without a device).
    std::size_t playingVoices() const { return mixer_.playingVoices(); }
    const std::string& status() const { return status_; }

  protected:
    void Start(std::shared_ptr<const AudioClip> clip, float volume) override;
    void ApplyMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 2;
    bool subsystemStarted_ = false;
    std::string status_;
};

}  // namespace engine
