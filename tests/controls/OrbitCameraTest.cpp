// The orbit camera: it goes round its centre at its distance and height, turning at its speed,
// and always looks at the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "controls/OrbitCamera.h"

namespace {

using engine::Vec3;

TEST(OrbitCamera, CirclesItsCentreAtItsDistanceAndHeightLookingAtIt) {
    engine::World world;
    engine::GameObject& camera = world.CreateObject("LobbyCamera");
    auto& orbit = camera.AddComponent<engine::OrbitCamera>();
    orbit.centre = {2.0f, 1.0f, -3.0f};
    orbit.radius = 10.0f;
    orbit.height = 5.0f;
    orbit.degreesPerSecond = 9.0f;
    orbit.angle = 0.0f;
    orbit.Place();
    // At 0 degrees it stands on the -z side.
    const Vec3 start = camera.transform().position();
    EXPECT_NEAR(glm::distance(start, Vec3(2.0f, 6.0f, -13.0f)), 0.0f, 1e-4f);

    for (int second = 1; second <= 10; ++second) {
        for (int frame = 0; frame < 10; ++frame) world.Frame(0.1f);
        SCOPED_TRACE(second);
        EXPECT_NEAR(orbit.angle, 9.0f * static_cast<float>(second), 1e-3f);
        const Vec3 at = camera.transform().position();
        EXPECT_NEAR(at.y, 6.0f, 1e-4f);
        EXPECT_NEAR(std::hypot(at.x - 2.0f, at.z + 3.0f), 10.0f, 1e-4f);
        const Vec3 toCentre = glm::normalize(orbit.centre - at);
        EXPECT_NEAR(glm::dot(camera.transform().forward(), toCentre), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(camera.transform().right(), Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f)
            << "level, never rolled";
    }
    // A quarter turn on it looks along +x, from the -x side.
    EXPECT_LT(camera.transform().position().x, orbit.centre.x - 9.0f);
}

}  // namespace
