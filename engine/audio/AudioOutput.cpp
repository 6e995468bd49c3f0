#include "audio/AudioOutput.h"

#include <algorithm>
#include <utility>

#include "audio/AudioClip.h"

namespace engine {

void AudioOutput::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip || !effectsOn_) return;
    Start(std::move(clip), volume);
}

void AudioOutput::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMasterVolume(masterVolume_);
}

void HeadlessAudioOutput::Start(std::shared_ptr<const AudioClip> clip, float /*volume*/) {
    CountPlay(clip->name());
}

}  // namespace engine
