#include "audio/AudioSource.h"

#include <algorithm>

#include "World.h"
#include "audio/AudioOutput.h"

namespace engine {

void AudioSource::Play() {
    PlayOneShot(clip, 1.0f);
}

// The source's own world; one not on an object yet plays in the active world.
World& AudioSource::world() const {
    return HasGameObject() ? gameObject().world() : World::Current();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    World& w = world();
    const double now = w.time().realtimeSinceStartup();
    playingUntil_ = std::max(playingUntil_, now + oneShot->length());
    w.audio().Play(std::move(oneShot), volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    return world().time().realtimeSinceStartup() < playingUntil_;
}

}  // namespace engine
