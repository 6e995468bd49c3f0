#include "audio/AudioSource.h"

#include <algorithm>

#include "Time.h"
#include "World.h"
#include "audio/AudioOutput.h"

namespace engine {

void HeadlessAudioOutput::Play(std::shared_ptr<const AudioClip> clip, float /*volume*/) {
    if (clip) CountPlay(clip->name());
}

void AudioSource::Play() {
    PlayOneShot(clip, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    const double now = Time::realtimeSinceStartup();
    playingUntil_ = std::max(playingUntil_, now + oneShot->length());
    World::Current().audio().Play(std::move(oneShot), volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    return Time::realtimeSinceStartup() < playingUntil_;
}

}  // namespace engine
