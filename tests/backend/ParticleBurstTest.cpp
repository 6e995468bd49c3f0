// A particle burst plays out in world time and ends by itself.
#include <gtest/gtest.h>

#include "World.h"
#include "render/ParticleBurst.h"

namespace engine {
namespace {

// Steps a burst by hand with fixed frame times and checks its particles, with no drawing involved.
// Play fills the particle list at once at the object's position, and later world.Frame calls move
// the particles and age them until the burst stops. The other tests cover the age curves and the
// start on Awake.
TEST(ParticleBurstTest, BurstFliesOutFallsAndEndsAfterItsLifetime) {
    World world;
    GameObject& object = world.CreateObject("Sparks");
    object.transform().localPosition = {0, 2, 0};
    ParticleBurst& burst = object.AddComponent<ParticleBurst>();
    burst.count = 30;
    burst.lifetime = 0.5f;
    world.Frame(0.016f);
    EXPECT_FALSE(burst.isPlaying());

    burst.Play();
    ASSERT_EQ(burst.particles().size(), 30u);
    for (const auto& particle : burst.particles()) EXPECT_EQ(particle.position, Vec3(0, 2, 0));
    world.Frame(0.1f);
    float spread = 0.0f;
    for (const auto& particle : burst.particles()) {
        spread = std::max(spread, glm::length(particle.position - Vec3(0, 2, 0)));
    }
    EXPECT_GT(spread, 0.1f);
    // With the frame above this makes 0.6 seconds in total, past the lifetime of 0.5.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(ParticleBurstTest, ColourAndSizeFollowAge) {
    ParticleBurst burst;
    burst.lifetime = 1.0f;
    burst.startSize = 0.2f;
    burst.endSize = 0.0f;
    EXPECT_FLOAT_EQ(burst.SizeAt(0.5f), 0.1f);
    // An age beyond the lifetime has to clamp to the end size; plain interpolation would give 0.2
    // - 0.6 = -0.4.
    EXPECT_FLOAT_EQ(burst.SizeAt(3.0f), 0.0f);
    EXPECT_EQ(burst.ColorAt(0.0f), burst.startColor);
    const Color end = burst.ColorAt(1.0f);
    EXPECT_NEAR(end.g, burst.endColor.g, 1e-6f);
    EXPECT_NEAR(end.a, burst.endColor.a, 1e-6f);
}

TEST(ParticleBurstTest, PlayOnAwakeStartsWhenTheObjectIsBuilt) {
    World world;
    world.BeginBuild();  // as a template builds its objects: Awake waits for the settings
    GameObject& object = world.CreateObject("Dust");
    ParticleBurst& burst = object.AddComponent<ParticleBurst>();
    burst.playOnAwake = true;
    world.EndBuild();
    // No world.Frame has run, so EndBuild itself must have triggered Awake.
    EXPECT_TRUE(burst.isPlaying());
}

}  // namespace
}  // namespace engine
