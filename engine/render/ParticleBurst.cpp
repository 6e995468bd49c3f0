/*
 * Throws out particles from the object's position and moves them in world space, so they do not
 * follow the object afterwards. Play appends particles, Update ages, moves and removes them, and
 * SizeAt and ColorAt derive a particle's look from its age alone.
 */
#include "render/ParticleBurst.h"

#include <algorithm>

#include "Time.h"
#include "Transform.h"

namespace engine {

void ParticleBurst::Awake() {
    if (playOnAwake) Play();
}

float ParticleBurst::NextRandom() {
    // xorshift32: cheap, and the same burst every run makes screenshots repeatable.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The remainder 0..20000 maps to -1..1: 15000 gives 0.5.
    return static_cast<float>(randomState_ % 20001u) / 10000.0f - 1.0f;
}

void ParticleBurst::Play() {
    const Vec3 origin = transform().position();
    // Without the clamp a negative count would turn into a huge unsigned size.
    particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Vec3 direction(NextRandom(), NextRandom(), NextRandom());
        const float length = glm::length(direction);
        // A near-zero vector has no usable direction to normalise.
        direction = length > 0.001f ? direction / length : kUp;
        // Spreads the speeds over half to full: 1.5 to 3 for speed 3.
        const float speedScale = 0.5f + 0.5f * (NextRandom() * 0.5f + 0.5f);
        particles_.push_back({origin, direction * speed * speedScale, 0.0f});
    }
}

void ParticleBurst::Update() {
    const float step = Time::deltaTime();
    for (Particle& particle : particles_) {
        particle.velocity += gravity * step;
        particle.position += particle.velocity * step;
        particle.age += step;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

float ParticleBurst::SizeAt(float age) const {
    // A lifetime of zero would divide by zero, so it shows the end state.
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

Color ParticleBurst::ColorAt(float age) const {
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    return Lerp(startColor, endColor, t);
}

}  // namespace engine
