#include "sdl/SdlAudioOutput.h"

#include "audio/AudioClip.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput(bool openDevice) {
    if (!openDevice) {
        status_ = "no audio device requested";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;  // about 23 ms: short enough for a click to feel immediate
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the channel count may differ from the request. SDL converts rate and format itself, so
    // Callback can rely on floats at the clips' sample rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        status_ = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    channels_ = obtained.channels;
    status_ = std::string("audio on ") + SDL_GetCurrentAudioDriver();
    // A device opens paused, so the callback first runs after channels_ holds the real count.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback, so the mixer outlives every use of it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Start(std::shared_ptr<const AudioClip> clip, float volume) {
    CountPlay(clip->name());
    if (device_ != 0) mixer_.Play(std::move(clip), volume);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto channels = static_cast<std::size_t>(output->channels_);
    // With two channels a frame is 8 bytes, so 8192 bytes make 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * channels);
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, output->channels_);
}

}  // namespace engine
