// The ping demo on one device, over loopback: hosting, pinging, the alert dialog, the round trip
// shown, the back key and the one-live-object rule of its three classes.
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "Loopback.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "UdpSocket.h"
#include "UtilsClass.h"
#include "World.h"
#include "input/Input.h"
#include "log/Log.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingNetworkManager.h"
#include "ping/PingScene.h"
#include "ping/PingServer.h"
#include "ui/UiSystem.h"

namespace {

using PingServerModule::PingServer;
using testsupport::ClickAt;
using testsupport::FrameUntil;
using testsupport::kLoopback;
using testsupport::LoopbackNetwork;
using testsupport::RunFor;

class PingDemoTest : public ::testing::Test {
  protected:
    explicit PingDemoTest(std::string interfaceSelector = "lo")
        : network_(std::move(interfaceSelector)) {
        engine::Log::SetQuiet(true);
        // One build, as a scene load does: the ports are set before the manager wakes and
        // connects. Port 0: the system chooses, and the endpoint holds its choice.
        world.BeginBuild();
        PingDemo::BuildPingScene(world);
        PingNetworkManager* manager = world.FindObjectOfType<PingNetworkManager>();
        manager->serverPort = 0;
        manager->clientPort = 0;
        world.EndBuild();
        world.Frame(testsupport::kFrame);
        // The client half binds on its own thread; sends before that are ignored.
        if (!Endpoint().noNetwork) {
            // Skipped without a network, where the client half never connects. EXPECT is used
            // because GoogleTest's fatal assertions cannot be used in a constructor.
            EXPECT_TRUE(FrameUntil(
                world, [&] { return Endpoint().udpSocketState == UDPSocketState::CONNECTED; }));
        }
    }
    // Quiet mode is set through a static call and would otherwise carry over into later tests.
    ~PingDemoTest() override { engine::Log::SetQuiet(false); }

    std::string StatusText() const {
        return PingCanvasManager::instance->txtSearchServerStatus->text;
    }
    std::string AlertText() const { return PingCanvasManager::instance->alertDialogText->text; }
    bool AlertShown() const {
        return engine::UiSystem::IsShown(*PingCanvasManager::instance->alertgameDialog);
    }
    UDPComponent& Endpoint() const { return *PingNetworkManager::instance->udpClient; }
    const engine::Button& HostButton() const {
        return *PingCanvasManager::instance->btnCreateServer;
    }
    std::string RoundTripText() const { return PingCanvasManager::instance->txtRoundTrip->text; }
    /// The milliseconds the round-trip line shows, when it shows a number.
    std::optional<long> RoundTripMilliseconds() const {
        // A PONG handled in the frame of its PING reads as under 1 ms.
        if (RoundTripText() == "Last pong: under 1 ms round trip") return 0;
        long milliseconds = 0;
        char rest[32] = {};
        if (std::sscanf(RoundTripText().c_str(), "Last pong: %ld ms round tri%31s", &milliseconds,
                        rest) != 2 ||
            std::string(rest) != "p")
            return std::nullopt;
        return milliseconds;
    }
    double Now() const { return world.time().realtimeSinceStartup(); }

    // Declared before the world, so the chosen interface is in place before the scene is built and
    // stays until the world has been destroyed.
    LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
};

TEST_F(PingDemoTest, SceneStartsWithDialogAndLoadingImageHidden) {
    ASSERT_TRUE(PingCanvasManager::instance);
    EXPECT_FALSE(AlertShown());
    EXPECT_FALSE(PingCanvasManager::instance->loadingImg->activeSelf());
    EXPECT_EQ(PingCanvasManager::instance->currentMenu, 0);
    // The lookup is tested first, so a missing object fails with its name instead of dereferencing
    // null.
    for (const char* name : {"txtSearchServerStatus", "btnCreateServer", "btnPing"})
        EXPECT_TRUE(world.Find(name) && engine::UiSystem::IsShown(*world.Find(name))) << name;
    // The endpoint, the manager and the server share one object.
    engine::GameObject* network = world.Find(PingDemo::kNetworkObject);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(&PingNetworkManager::instance->gameObject(), network);
    EXPECT_EQ(&PingServer::instance->gameObject(), network);
    EXPECT_NE(network->GetComponent<UDPComponent>(), nullptr);
}

TEST_F(PingDemoTest, HostThenPingGetsThePongFromItsOwnServer) {
    EXPECT_TRUE(HostButton().interactable);
    ClickAt(world, "btnCreateServer");
    EXPECT_TRUE(Endpoint().serverRunning);
    EXPECT_EQ(StatusText(), "------- server is running -------");
    EXPECT_FALSE(HostButton().interactable) << "the running server cannot be hosted again";
    EXPECT_EQ(RoundTripText(), "") << "no pong yet";

    // The PING leaves in the click's frame, one frame on from now.
    const double sentAt = Now() + testsupport::kFrame;
    ClickAt(world, "btnPing");
    ASSERT_TRUE(FrameUntil(world, [&] { return AlertShown(); }))
        << "no answer; log has " << log.Lines().size() << " lines";
    const double roundTrip = Now() - sentAt;
    EXPECT_EQ(AlertText(), "Receive pong!!! from server");
    EXPECT_EQ(StatusText(), "------- server is running -------");
    const std::optional<long> shown = RoundTripMilliseconds();
    ASSERT_TRUE(shown) << "the round trip line reads \"" << RoundTripText() << "\"";
    EXPECT_NEAR(static_cast<double>(*shown), roundTrip * 1000.0, 1.0);
    EXPECT_GE(*shown, 1) << "the PONG comes a frame after the PING at the earliest";
    EXPECT_EQ(log.Count("receive ping from game client"), 1);
    EXPECT_EQ(log.Count("[INFO] PONG message sended to connected player"), 1);
    EXPECT_EQ(log.Count("Receive pong from server"), 1);
}

TEST_F(PingDemoTest, PingBeforeHostingAsksToStartTheServerAndSendsNothing) {
    ClickAt(world, "btnPing");
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertText(), "please start the server");

    // Hosting now would hear a PING that had been sent: none was.
    ClickAt(world, "btnCloseAlert");
    ClickAt(world, "btnCreateServer");
    // Gives a PING sent by mistake time to arrive and be logged; checking at once would prove
    // nothing.
    RunFor(world, 0.2f);
    EXPECT_EQ(log.Count("receive ping from game client"), 0);
}

TEST_F(PingDemoTest, AlertDialogBlocksTheScreenBelowUntilClosed) {
    ClickAt(world, "btnPing");
    ASSERT_TRUE(AlertShown());

    // The host button lies under the dialog's shade: pressing it there does nothing.
    const engine::Vec2 hostButton =
        world.Find("btnCreateServer")->GetComponent<engine::RectTransform>()->screenRect().center();
    // Press and release are both queued at the button's centre before the single frame that
    // handles them, so whatever lies on top there receives the click.
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, hostButton});
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, hostButton});
    world.Frame(testsupport::kFrame);
    EXPECT_FALSE(Endpoint().serverRunning);

    ClickAt(world, "btnCloseAlert");
    EXPECT_FALSE(AlertShown());
    // The same button works once the dialog is gone, which shows that the dialog, not the button,
    // stopped the first press.
    ClickAt(world, "btnCreateServer");
    EXPECT_TRUE(Endpoint().serverRunning);
}

TEST_F(PingDemoTest, PongWithoutItsTextIsDroppedWithOneLine) {
    // Another device answers with a bare PONG straight to this device's client port.
    const UdpSocket peer = UdpSocket::Bind({kLoopback, 0}, {});
    // The scene asked for port 0; after connecting, the field holds the port the system chose.
    const auto clientPort = static_cast<std::uint16_t>(Endpoint().clientPort);
    // SendTo returns an error that tests true on failure, so false means the datagram was sent.
    ASSERT_FALSE(peer.SendTo(BytesOf("PONG"), {kLoopback, clientPort}));

    ASSERT_TRUE(FrameUntil(world, [&] { return log.Contains("dropped a PONG without its text"); }));
    // The wait above ends at the first matching line; this checks that there is no second one.
    EXPECT_EQ(log.CountContaining("dropped a PONG without its text"), 1);
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(log.Count("Receive pong from server"), 0);
}

// Each PONG is timed from the PING it answers; a PONG nobody asked for shows no time.
TEST_F(PingDemoTest, RoundTripTimesEachPongFromItsOwnPing) {
    ClickAt(world, "btnCreateServer");
    const UdpSocket peer = UdpSocket::Bind({kLoopback, 0}, {});
    const auto clientPort = static_cast<std::uint16_t>(Endpoint().clientPort);
    ASSERT_FALSE(peer.SendTo(BytesOf("PONG:pong!!!:ping"), {kLoopback, clientPort}));
    ASSERT_TRUE(FrameUntil(world, [&] { return AlertShown(); }));
    EXPECT_EQ(RoundTripText(), "") << "a PONG without a PING has no round trip";
    ClickAt(world, "btnCloseAlert");

    for (int ping = 1; ping <= 2; ++ping) {
        SCOPED_TRACE("ping " + std::to_string(ping));
        const double sentAt = Now() + testsupport::kFrame;
        ClickAt(world, "btnPing");
        ASSERT_TRUE(FrameUntil(world, [&] { return AlertShown(); }));
        const std::optional<long> shown = RoundTripMilliseconds();
        ASSERT_TRUE(shown) << RoundTripText();
        EXPECT_NEAR(static_cast<double>(*shown), (Now() - sentAt) * 1000.0, 1.0);
        ClickAt(world, "btnCloseAlert");
        RunFor(world, 0.5f);  // the next round trip is timed afresh, not from the first PING
    }
}

TEST_F(PingDemoTest, QuitLogsHowLongTheRunLasted) {
    RunFor(world, 1.5f);
    // Only lines written while the world ends should be searched below.
    log.Clear();
    world.EndAll();
    const std::string prefix = "Application ending after ";
    const std::string suffix = " seconds";
    std::string line;
    for (const engine::LogCapture::Line& l : log.Lines())
        if (l.text.starts_with(prefix)) line = l.text;
    ASSERT_FALSE(line.empty());
    ASSERT_TRUE(line.ends_with(suffix)) << line;
    // Cuts out the text between prefix and suffix. With \"1.52\" the line has 25 + 4 + 8 = 37
    // characters, and 37 - 25 - 8 leaves the 4 of the number.
    const std::string number =
        line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    // A lower bound only, because the fixture ran frames of its own before the 1.5 seconds.
    EXPECT_GE(UtilsClass::StringToFloat(number), 1.5f) << line;
}

// A device without a network never opens its client half: hosting works, but pings stay home.
class PingWithoutNetworkTest : public PingDemoTest {
  protected:
    // The selector matches no interface, so the endpoint reports noNetwork and the base
    // constructor does not wait for a connection.
    PingWithoutNetworkTest() : PingDemoTest("no-such-interface") {}
};

TEST_F(PingWithoutNetworkTest, HostCanStartButItsPingIsNotSent) {
    EXPECT_TRUE(Endpoint().noNetwork);
    ClickAt(world, "btnCreateServer");
    ASSERT_TRUE(Endpoint().serverRunning);
    ClickAt(world, "btnPing");
    RunFor(world, 0.3f);
    EXPECT_EQ(Endpoint().udpSocketState, UDPSocketState::DISCONNECTED);
    EXPECT_EQ(log.Count("receive ping from game client"), 0);
    // Neither dialog may appear: the server is running, so there is no request to start it, and no
    // PONG can come back.
    EXPECT_FALSE(AlertShown());
}

// The back key, held from the scene's start for a given time.
struct BackKeyCase {
    const char* what;
    float heldFor;
    bool quits;
};

// The parameter comes through WithParamInterface because PingDemoTest already derives from
// testing::Test; TestWithParam would add a second Test base.
class PingBackKeyTest : public PingDemoTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(PingBackKeyTest, ActsOnlyAfterTheFirstSecond) {
    engine::Input::SetKey("escape", true);
    // Steps of 0.05 seconds make 17 frames for 0.85 and 24 for 1.2. The shorter case leaves 0.15
    // seconds below the limit for the frames the fixture has already run.
    RunFor(world, GetParam().heldFor, 0.05f);
    EXPECT_EQ(engine::Application::quitRequested(), GetParam().quits);
    // Key state is static, so a key left down would still be held when the next test starts.
    engine::Input::SetKey("escape", false);
}

INSTANTIATE_TEST_SUITE_P(Held, PingBackKeyTest,
                         ::testing::Values(BackKeyCase{"WithinTheFirstSecond", 0.85f, false},
                                           BackKeyCase{"PastTheFirstSecond", 1.2f, true}),
                         [](const ::testing::TestParamInfo<BackKeyCase>& param) {
                             // The text becomes part of the test's name, so each must be unique
                             // and made of letters, digits or underscores.
                             return param.param.what;
                         });

TEST_F(PingDemoTest, BackKeyPressedLateQuitsAtOnce) {
    // Puts the scene well past its first second, so a single frame with the key down is enough to
    // quit.
    RunFor(world, 2.0f);
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::Input::SetKey("escape", true);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Input::SetKey("escape", false);
}

// A second object of each class destroys its own scene object; the first stays the instance.
TEST_F(PingDemoTest, SecondObjectOfEachClassDestroysItself) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        void (*add)(engine::GameObject&);
        engine::GameObject* (*instanceObject)();
    };
    const Case cases[] = {
        {"PingNetworkManager",
         [](engine::GameObject& o) {
             o.AddComponent<UDPComponent>();
             o.AddComponent<PingNetworkManager>();
         },
         [] { return &PingNetworkManager::instance->gameObject(); }},
        {"PingServer",
         [](engine::GameObject& o) {
             o.AddComponent<UDPComponent>();
             o.AddComponent<PingServer>();
         },
         [] { return &PingServer::instance->gameObject(); }},
        {"PingCanvasManager", [](engine::GameObject& o) { o.AddComponent<PingCanvasManager>(); },
         [] { return &PingCanvasManager::instance->gameObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* first = c.instanceObject();
        // A Ref tests false once its object is destroyed, which a raw pointer could not tell. No
        // frame runs before the check, so the object must destroy itself while the component is
        // being added.
        engine::Ref<engine::GameObject> second = world.CreateObject(std::string("Second") + c.what);
        c.add(*second);
        EXPECT_FALSE(second) << "the second object should have destroyed itself";
        EXPECT_EQ(c.instanceObject(), first);
        EXPECT_FALSE(first->destroyed());
    }
    // The first manager still works: its server answers.
    ClickAt(world, "btnCreateServer");
    ClickAt(world, "btnPing");
    ASSERT_TRUE(FrameUntil(world, [&] { return AlertShown(); }));
    EXPECT_EQ(AlertText(), "Receive pong!!! from server");
}

}  // namespace
