// The cube: driving by the axes, the reports it sends, and how a turn travels in one number.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CubeTestSupport.h"
#include "DeviceFixture.h"
#include "Transform.h"
#include "UDPEvent.h"
#include "UtilsClass.h"
#include "input/Input.h"

namespace {

using BasicDemo::CubeManager;
using cubetest::DeviceTest;
using cubetest::kFrame;
using cubetest::kSpawnPoint;

constexpr int kFramesPerSecond = 60;
const std::string kOther = "0123456789abcdef0";

float YawOf(const engine::Quat& rotation) {
    const engine::Vec3 forward = rotation * engine::kForward;
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

/// The difference of two headings in degrees, from -180 to 180.
float HeadingDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

class CubeTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        id = JoinThroughStandIn();
        own = manager->CubeOf(id);
        ASSERT_NE(own, nullptr);
        appeared = NextAtServer("POS_AND_ROT:");
        standIn.Take();
    }
    void TearDown() override {
        engine::Input::SetAnalogAxis("Horizontal", std::nullopt);
        engine::Input::SetAnalogAxis("Vertical", std::nullopt);
    }

    /// Holds an axis for one second of frames, then lets go.
    void HoldForOneSecond(const char* axis, float value) {
        engine::Input::SetAnalogAxis(axis, value);
        for (int i = 0; i < kFramesPerSecond; ++i) world.Frame(kFrame);
        engine::Input::SetAnalogAxis(axis, std::nullopt);
    }

    /// Every POS_AND_ROT the stand-in got before the PING the manager sends now.
    std::vector<std::string> ReportsBeforePing() {
        manager->EmitPing();
        NextAtServer("PING:");  // keeps what came before it in `skipped`
        std::vector<std::string> reports;
        for (const std::string& text : skipped)
            if (text.starts_with("POS_AND_ROT:")) reports.push_back(text);
        return reports;
    }

    std::string id;
    CubeManager* own = nullptr;
    std::string appeared;  // the report of the new cube
};

TEST_F(CubeTest, ReportsWhereItStandsOnceWhenItAppears) {
    EXPECT_EQ(appeared, "POS_AND_ROT:" + id + ":2;0.5;-1:0");
    for (int i = 0; i < kFramesPerSecond; ++i) world.Frame(kFrame);
    EXPECT_EQ(ReportsBeforePing(), std::vector<std::string>{});
}

TEST_F(CubeTest, HoldingVerticalForOneSecondDrivesThreeUnitsAndReportsEveryFrame) {
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    CubeManager* other = manager->CubeOf(kOther);

    HoldForOneSecond("Vertical", 1.0f);

    const engine::Vec3 end = own->transform().position();
    EXPECT_NEAR(end.x, kSpawnPoint.x, 1e-4f);
    EXPECT_NEAR(end.y, kSpawnPoint.y, 1e-4f);
    EXPECT_NEAR(end.z, kSpawnPoint.z + 3.0f, 1e-3f);
    EXPECT_EQ(other->transform().position(), kSpawnPoint) << "only the own cube follows the axes";

    const std::vector<std::string> reports = ReportsBeforePing();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kFramesPerSecond));
    float previousZ = kSpawnPoint.z;
    for (const std::string& report : reports) {
        const std::vector<std::string> pack = SplitMessage(report);
        ASSERT_EQ(pack.size(), 4u) << report;
        EXPECT_EQ(pack[1], id);
        const engine::Vec3 at = UtilsClass::StringToVector3(pack[2]);
        EXPECT_GT(at.z, previousZ) << report;
        previousZ = at.z;
        EXPECT_EQ(pack[3], "0");
    }
    EXPECT_NEAR(previousZ, end.z, 1e-4f);
}

TEST_F(CubeTest, HoldingHorizontalForOneSecondTurns150Degrees) {
    HoldForOneSecond("Horizontal", 1.0f);
    EXPECT_NEAR(YawOf(own->transform().rotation()), 150.0f, 0.01f);
    EXPECT_EQ(own->transform().position(), kSpawnPoint);

    const std::vector<std::string> reports = ReportsBeforePing();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kFramesPerSecond));
    const std::string lastY = SplitMessage(reports.back())[3];
    EXPECT_NEAR(UtilsClass::StringToFloat(lastY), std::sin(75.0f * 3.14159265f / 180.0f), 1e-5f);
}

TEST_F(CubeTest, AStillCubeSendsNothing) {
    for (int i = 0; i < kFramesPerSecond; ++i) world.Frame(kFrame);
    EXPECT_EQ(ReportsBeforePing(), std::vector<std::string>{});
    EXPECT_EQ(own->transform().position(), kSpawnPoint);
}

// The ground's edge stops the own cube, as it stops a player's eye: driving on into it leaves
// the cube standing half its size inside, and what it reports is where it stands.
TEST_F(CubeTest, TheGroundsEdgeStopsTheCube) {
    struct Case {
        const char* what;
        float turn;   // Horizontal held for one second first: 150 degrees at full
        float drive;  // then Vertical, held for three seconds: nine units at full
        engine::Vec3 expected;
    };
    // Ground of half size 3 about the origin, the cube of half size 0.5: the spawn point
    // (2, -1) lies inside, every edge 0.5 to 3.5 units away from it.
    const Case cases[] = {
        {"forward into the far edge", 0.0f, 1.0f, {2.0f, 0.5f, 2.5f}},
        {"backward into the near edge", 0.0f, -1.0f, {2.0f, 0.5f, -2.5f}},
        {"turned right, into the right edge", 0.6f, 1.0f, {2.5f, 0.5f, -1.0f}},
        {"turned left, into the left edge", -0.6f, 1.0f, {-2.5f, 0.5f, -1.0f}},
    };
    own->groundHalfSize = 3.0f;
    own->halfSize = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        own->transform().SetPosition(kSpawnPoint);
        own->transform().SetRotation(engine::IdentityRotation());
        HoldForOneSecond("Horizontal", c.turn);
        engine::Input::SetAnalogAxis("Vertical", c.drive);
        for (int i = 0; i < 3 * kFramesPerSecond; ++i) world.Frame(kFrame);
        engine::Input::SetAnalogAxis("Vertical", std::nullopt);

        const engine::Vec3 end = own->transform().position();
        EXPECT_NEAR(end.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(end.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(end.z, c.expected.z, 1e-3f);
        const std::vector<std::string> reports = ReportsBeforePing();
        ASSERT_FALSE(reports.empty());
        const engine::Vec3 reported = UtilsClass::StringToVector3(SplitMessage(reports.back())[2]);
        EXPECT_NEAR(reported.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(reported.z, c.expected.z, 1e-3f);
    }
}

// A turn travels as one number, the y of the rotation's quaternion; the mirror of the cube on
// another device must end up turned the same, also past half a turn, where the driving
// device's quaternion has a negative w.
TEST_F(CubeTest, AMirroredCubeIsTurnedTheSameAsTheOriginal) {
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    CubeManager* mirror = manager->CubeOf(kOther);
    engine::GameObject& driver = world.CreateObject("Driver");
    for (const float turn :
         {0.0f, 30.0f, 120.0f, 179.0f, 181.0f, 250.0f, 359.0f, -45.0f, -200.0f, 725.0f}) {
        SCOPED_TRACE("turned by " + std::to_string(turn));
        driver.transform().localRotation = engine::IdentityRotation();
        // Turned in small steps, as the cube turns frame by frame.
        for (int step = 0; step < 100; ++step) driver.transform().Rotate(engine::kUp, turn / 100);
        const float y = CubeManager::ReportedRotationY(driver.transform().rotation());
        manager->OnUpdatePosAndRot(FromServer("UPDATE_POS_AND_ROT:" + kOther +
                                              ":0;0.5;0:" + UtilsClass::FloatToString(y)));
        EXPECT_NEAR(HeadingDifference(YawOf(mirror->transform().rotation()),
                                      YawOf(driver.transform().rotation())),
                    0.0f, 0.05f);
        EXPECT_NEAR(glm::length(mirror->transform().rotation()), 1.0f, 1e-5f);
    }
}

}  // namespace
