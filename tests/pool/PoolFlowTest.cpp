// The pool scene on one device over loopback, with the server played by the test: server
// messages go straight to the network manager's handlers, and what the device sends lands on a
// socket that stands in for the server. The host's role is played by marking its endpoint as
// running the server half.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FrameLoop.h"
#include "Loopback.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "Wire.h"
#include "World.h"
#include "WorldReading.h"
#include "automation/Probe.h"
#include "input/Input.h"
#include "log/Log.h"
#include "pool/CueController.h"
#include "pool/NetworkBall.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameManager.h"
#include "pool/PoolNetworkManager.h"
#include "pool/PoolScene.h"
#include "pool/SnookerBallController.h"
#include "pool/StrikeForce.h"
#include "pool/TableBalls.h"
#include "ui/UiSystem.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Wire;

const IPEndPoint kServer{testsupport::kLoopback, 45310};
constexpr const char* kMe = "me";
constexpr const char* kOther = "other";

class PoolDevice {
  public:
    explicit PoolDevice(bool host) : network_("lo") {
        engine::Log::SetQuiet(true);
        world.BeginBuild();
        Pool::BuildPoolScene(world);
        manager = world.FindObjectOfType<Pool::PoolNetworkManager>();
        manager->serverPort = inbox.port();
        world.EndBuild();
        world.Frame(testsupport::kFrame);
        game = Pool::PoolGameManager::instance.get();
        screens = Pool::PoolCanvasManager::instance.get();
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] {
            return manager->udpClient->udpSocketState == UDPSocketState::CONNECTED;
        }));
        if (host) manager->udpClient->serverRunning = true;
        Deliver("PONG:pong!!!:pool");
        manager->myId = kMe;
    }
    ~PoolDevice() {
        manager->udpClient->serverRunning = false;
        engine::Log::SetQuiet(false);
    }

    void Deliver(std::string_view text) {
        UDPEvent event(std::string(CallbackNameOf(text)), text);
        event.receivedFrom = kServer;
        const std::string_view name = event.name;
        if (name == "PONG") manager->OnPrintPongMsg(event);
        if (name == "JOIN_SUCCESS") manager->OnJoinGame(event);
        if (name == "START_GAME") manager->OnStartGame(event);
        if (name == "CHANGE_TURN") manager->OnChangeTurn(event);
        if (name == "UPDATE_CUE_FORCE") manager->OnUpdateCueForce(event);
        if (name == "UPDATE_DESTROY_BALL") manager->OnDestroyBall(event);
        if (name == "GAME_OVER") manager->OnGameOver(event);
        if (name == "USER_DISCONNECTED") manager->OnUserDisconnected(event);
    }
    /// Sends each text `copies` times from the server's endpoint to the client half and runs
    /// frames until the device has dispatched them all (a PONG sent last marks the end).
    void SendByWire(const std::vector<const char*>& texts, int copies) {
        if (!serverSocket_.IsOpen()) serverSocket_ = UdpSocket::Bind(kServer, {});
        const IPEndPoint client{testsupport::kLoopback,
                                static_cast<std::uint16_t>(manager->udpClient->clientPort)};
        auto send = [&](std::string_view text) {
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            serverSocket_.SendTo(bytes, client);
        };
        for (const char* text : texts)
            for (int copy = 0; copy < copies; ++copy) send(text);
        const int pongs = log.Count("receive pong");
        send("PONG:pong!!!:pool");
        EXPECT_TRUE(
            testsupport::FrameUntil(world, [&] { return log.Count("receive pong") > pongs; }));
        world.Frame(testsupport::kFrame);
    }
    /// What a player and the log can tell of the device's game.
    std::string Snapshot() {
        std::string text;
        for (const char* name : {"pool.myTurn", "pool.group", "pool.ballsOnTable",
                                 "pool.currentMenu", "pool.shotRunning"})
            text += std::string(name) + "=" + Value(name) + " ";
        for (const char* name : {"txtFooter", "messageText", "alertDialogText"})
            text += std::string(name) + "=" + Text(name) + " ";
        for (const char* line : {"at rest", "dropped", "no strike", "game is runing"})
            text += std::string(line) + " x" + std::to_string(log.CountContaining(line)) + " ";
        text += "mirrors=" + std::to_string(world.FindObjectsOfType<Pool::NetworkBall>().size());
        text += " balls=" +
                std::to_string(world.FindObjectsOfType<Pool::SnookerBallController>().size());
        return text;
    }
    void StartAs(std::string_view group) {
        if (group == "solid") Deliver("JOIN_SUCCESS:player joined!");
        Deliver("START_GAME:starting game for 2 players connected!");
        world.Frame(testsupport::kFrame);
    }
    /// The next message this device sent, discovery aside.
    std::string NextSent() {
        const std::optional<testsupport::Delivery> next = inbox.NextExcept("PING", 2000ms);
        return next ? next->text : std::string("(nothing)");
    }
    /// Keeps what the device sent so far, so the socket's buffer never overflows.
    void Drain(std::chrono::milliseconds wait = 1ms) {
        while (const std::optional<testsupport::Delivery> next = inbox.NextExcept("PING", wait))
            sentLog.push_back(next->text);
    }
    std::string Text(std::string_view name) const { return testsupport::TextIn(world, name); }
    static std::string Value(std::string_view name) {
        return engine::Probe::Get(name).value_or("(not published)");
    }
    Pool::CueController* Cue() const {
        engine::GameObject* cue = game->cue.get();
        return cue ? cue->GetComponent<Pool::CueController>() : nullptr;
    }
    /// Runs frames of simulated time until `done`, at most `seconds`.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            world.Frame(0.02f);
            Drain();
            if (done()) return true;
        }
        return false;
    }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    Wire inbox;
    std::vector<std::string> sentLog;
    Pool::PoolNetworkManager* manager = nullptr;
    Pool::PoolGameManager* game = nullptr;
    Pool::PoolCanvasManager* screens = nullptr;

  private:
    UdpSocket serverSocket_;
};

// What each server message leaves on a device: turn, group, footer, table and screen.
struct FlowCase {
    const char* what;
    bool host;
    const char* group;  // as START_GAME finds it
    std::vector<const char*> then;
    const char* myTurn;
    const char* groupAfter;
    const char* footerOrMessage;  // the footer, or the timed message after an end
    int ballsOnTable;
    int currentMenu;
};

class PoolFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PoolFlowTest, ServerMessagesMoveTheGame) {
    const FlowCase& c = GetParam();
    PoolDevice device(c.host);
    device.StartAs(c.group);
    for (const char* message : c.then) device.Deliver(message);
    device.world.Frame(testsupport::kFrame);
    EXPECT_EQ(PoolDevice::Value("pool.myTurn"), c.myTurn);
    EXPECT_EQ(PoolDevice::Value("pool.group"), c.groupAfter);
    EXPECT_EQ(PoolDevice::Value("pool.ballsOnTable"), std::to_string(c.ballsOnTable));
    EXPECT_EQ(PoolDevice::Value("pool.currentMenu"), std::to_string(c.currentMenu));
    const std::string shown =
        c.currentMenu == 1 ? device.Text("txtFooter")
                           : device.Text("messageText") + "|" + device.Text("alertDialogText");
    EXPECT_NE(shown.find(c.footerOrMessage), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolFlowTest,
    ::testing::Values(
        FlowCase{"solid_host_breaks", true, "solid", {}, "true", "solids", "Your move", 15, 1},
        FlowCase{
            "stripe_mirror_waits", false, "stripe", {}, "false", "stripes", "Opponent move", 15, 1},
        FlowCase{"turn_comes_to_me",
                 false,
                 "stripe",
                 {"CHANGE_TURN:me"},
                 "true",
                 "stripes",
                 "Your move",
                 15,
                 1},
        FlowCase{"turn_goes_over",
                 true,
                 "solid",
                 {"CHANGE_TURN:other"},
                 "false",
                 "solids",
                 "Opponent move",
                 15,
                 1},
        FlowCase{"pocket_on_the_mirror",
                 false,
                 "stripe",
                 {"UPDATE_DESTROY_BALL:3:1:0", "UPDATE_DESTROY_BALL:abc:1:0"},
                 "false",
                 "stripes",
                 "Opponent move",
                 14,
                 1},
        FlowCase{"my_group_wins",
                 false,
                 "stripe",
                 {"GAME_OVER:stripe"},
                 "false",
                 "none",
                 "YOU WIN!!!",
                 0,
                 0},
        FlowCase{"other_group_wins",
                 true,
                 "solid",
                 {"GAME_OVER:stripe"},
                 "false",
                 "none",
                 "YOU LOSE :(",
                 0,
                 0},
        FlowCase{"host_left",
                 false,
                 "stripe",
                 {"USER_DISCONNECTED:other:true"},
                 "false",
                 "none",
                 "The host left the table",
                 0,
                 0},
        FlowCase{"opponent_left",
                 true,
                 "solid",
                 {"USER_DISCONNECTED:other:false"},
                 "false",
                 "none",
                 "Your opponent left the table",
                 0,
                 0},
        FlowCase{"bad_host_flag_changes_nothing",
                 true,
                 "solid",
                 {"USER_DISCONNECTED:other:maybe"},
                 "true",
                 "solids",
                 "Your move",
                 15,
                 1}),
    [](const auto& param) { return std::string(param.param.what); });

// Over a lossy network the server sends its one-off messages in copies: a device that gets
// every message twice ends where a device that gets each once does.
struct CopyCase {
    const char* what;
    bool host;
    std::vector<const char*> messages;
};

class PoolCopiesTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PoolCopiesTest, ACopyChangesNothing) {
    const CopyCase& c = GetParam();
    std::string once;
    {
        PoolDevice device(c.host);
        const std::string before = device.Snapshot();
        device.SendByWire(c.messages, 1);
        once = device.Snapshot();
        ASSERT_NE(once, before) << "the messages reached the device";
    }
    PoolDevice device(c.host);
    device.SendByWire(c.messages, 2);
    EXPECT_EQ(device.Snapshot(), once);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PoolCopiesTest,
    ::testing::Values(
        CopyCase{
            "start_on_the_mirror", false, {"START_GAME:starting game for 2 players connected!"}},
        CopyCase{
            "join_and_start_on_the_host",
            true,
            {"JOIN_SUCCESS:player joined!", "START_GAME:starting game for 2 players connected!"}},
        CopyCase{"turn_to_me",
                 false,
                 {"START_GAME:starting game for 2 players connected!", "CHANGE_TURN:me"}},
        CopyCase{"turn_over_on_the_host",
                 true,
                 {"JOIN_SUCCESS:player joined!",
                  "START_GAME:starting game for 2 players connected!", "CHANGE_TURN:other"}},
        CopyCase{
            "pocket_on_the_mirror",
            false,
            {"START_GAME:starting game for 2 players connected!", "UPDATE_DESTROY_BALL:3:1:0"}},
        CopyCase{"force_on_the_host",
                 true,
                 {"START_GAME:starting game for 2 players connected!", "UPDATE_CUE_FORCE:50"}},
        CopyCase{"win",
                 false,
                 {"START_GAME:starting game for 2 players connected!", "GAME_OVER:stripe"}},
        CopyCase{"watcher_sees_the_winner", false, {"GAME_OVER:solid"}},
        CopyCase{
            "opponent_left",
            true,
            {"JOIN_SUCCESS:player joined!", "START_GAME:starting game for 2 players connected!",
             "USER_DISCONNECTED:other:false"}},
        CopyCase{
            "host_left",
            false,
            {"START_GAME:starting game for 2 players connected!", "USER_DISCONNECTED:other:true"}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(PoolFlowEnd, WatcherSeesTheWinningGroupNotALoss) {
    PoolDevice device(false);
    device.Deliver("GAME_OVER:solid");
    device.world.Frame(testsupport::kFrame);
    EXPECT_EQ(device.Text("messageText"), "Solids win");
    EXPECT_EQ(PoolDevice::Value("pool.group"), "none");
}

TEST(PoolFlowEnd, TheNextGameStartsOnAClearTable) {
    PoolDevice device(true);
    device.StartAs("solid");
    device.Deliver("USER_DISCONNECTED:other:false");
    device.StartAs("solid");
    EXPECT_EQ(PoolDevice::Value("pool.ballsOnTable"), "15");
    EXPECT_EQ(device.world.FindObjectsOfType<Pool::SnookerBallController>().size(), 16u);
}

// The strike path on the host: the opponent's force strikes once, while it has the turn and no
// shot runs; the settled shot reports every ball before it asks for the next turn.
TEST(PoolStrike, OneStrikePerShotThenEveryBallThenTheTurn) {
    PoolDevice device(true);
    device.StartAs("stripe");  // the host plays stripes: the force comes from the other device
    std::vector<std::pair<int, bool>> reports;  // ball, and whether the turn was asked for yet
    device.game->balls->ballMoved = [&](int ball, const engine::Vec3&, const engine::Quat&) {
        reports.emplace_back(ball, device.log.Count("change turn sended") > 0);
    };
    device.Deliver("UPDATE_CUE_FORCE:inf");
    EXPECT_EQ(PoolDevice::Value("pool.shotRunning"), "false");
    device.Deliver("UPDATE_CUE_FORCE:0");    // the softest: the wire keeps every report
    device.Deliver("UPDATE_CUE_FORCE:100");  // a second force of the same shot
    EXPECT_EQ(PoolDevice::Value("pool.shotRunning"), "true");
    EXPECT_NEAR(device.game->force, Pool::kMinForce, 1e-3f);
    ASSERT_TRUE(device.RunUntil([&] { return !device.game->shotRunning(); }, 30.0f));
    // The motion of the shot, then one report per ball at rest, then the turn, watched at the
    // table.
    EXPECT_EQ(device.log.Count("change turn sended"), 1);
    std::vector<int> beforeTurn;
    for (const auto& [ball, turnSent] : reports)
        if (!turnSent) beforeTurn.push_back(ball);
    ASSERT_GE(beforeTurn.size(), 16u);
    const std::set<int> last(beforeTurn.end() - 16, beforeTurn.end());
    EXPECT_EQ(last.size(), 16u) << "one report per ball on the table";
}

TEST(PoolStrike, ReleaseWithoutACueIsReportedAndNothingElse) {
    PoolDevice device(false);
    device.StartAs("stripe");
    EXPECT_THROW(device.game->ReleaseCueStrike(), std::exception);
    EXPECT_EQ(PoolDevice::Value("pool.shotRunning"), "false");
}

// The cue turns about the cue ball by keys (finer with shift) and keeps its distance.
TEST(PoolCue, KeysTurnTheCueAboutTheCueBall) {
    PoolDevice device(true);
    device.StartAs("solid");
    Pool::CueController* cue = device.Cue();
    ASSERT_NE(cue, nullptr);
    ASSERT_EQ(cue->GetState(), "aim");
    const engine::Vec3 ball = device.game->balls->cueBall->transform().position();
    struct KeyCase {
        const char* key;
        bool fine;
        float degreesPerFrame;
    };
    for (const KeyCase& k : {KeyCase{"right", false, 0.5f}, KeyCase{"left", false, -0.5f},
                             KeyCase{"right", true, 0.1f}}) {
        SCOPED_TRACE(std::string(k.key) + (k.fine ? " fine" : ""));
        const engine::Vec3 before = cue->transform().position() - ball;
        engine::Input::SetKey("left shift", k.fine);
        engine::Input::SetKey(k.key, true);
        for (int i = 0; i < 10; ++i) device.world.Frame(testsupport::kFrame);
        engine::Input::SetKey(k.key, false);
        engine::Input::SetKey("left shift", false);
        const engine::Vec3 after = cue->transform().position() - ball;
        const float turned = glm::degrees(std::atan2(before.z * after.x - before.x * after.z,
                                                     before.x * after.x + before.z * after.z));
        EXPECT_NEAR(turned, 10 * k.degreesPerFrame, 0.3f);
        EXPECT_NEAR(glm::length(engine::Vec2(after.x, after.z)), 32.0f, 1e-3f);
    }
    // The opponent hears of each turn.
    bool reported = false;
    for (std::string sent = device.NextSent(); sent != "(nothing)"; sent = device.NextSent())
        if (sent.rfind("SEND_POS_AND_ROT:me:", 0) == 0) reported = true;
    EXPECT_TRUE(reported);
}

// The game screen by keys and the gamepad alone, on the host: each hold is one key (or a stick
// axis at a value) held for some frames and let go, one after the other.
struct Hold {
    const char* key;  // or the axis "Horizontal" / "Vertical", pushed to `axis`
    int frames;
    float axis = 0.0f;
};

struct KeyCase {
    const char* what;
    bool myTurn;
    bool questionFirst;  // the concede question is open before the keys
    std::vector<Hold> holds;
    float barShown;     // the power bar's value after the keys (it rests at 100)
    float strikePower;  // the power the strike was made with, or -1 for none
    bool questionOpen;
    float turnDegrees;  // the cue's turn about the cue ball, clockwise from above
};

class PoolKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PoolKeysTest, KeysAndPadPlayTheGameScreen) {
    const KeyCase& c = GetParam();
    PoolDevice device(true);
    device.StartAs(c.myTurn ? "solid" : "stripe");
    device.game->forceAmplitude = -1.0f;
    if (c.questionFirst) {
        device.screens->OpenConcedeDialog();
        device.world.Frame(testsupport::kFrame);
    }
    const engine::Vec3 ball = device.game->balls->cueBall->transform().position();
    const engine::GameObject* cueObject = device.game->cue.get();
    const engine::Vec3 before =
        cueObject ? cueObject->transform().position() - ball : engine::Vec3(0.0f);
    for (const Hold& hold : c.holds) {
        const std::string_view key = hold.key;
        const bool axis = key == "Horizontal" || key == "Vertical";
        if (axis) {
            engine::Input::SetAnalogAxis(key, hold.axis);
        } else {
            engine::Input::SetKey(key, true);
        }
        for (int i = 0; i < hold.frames; ++i) device.world.Frame(testsupport::kFrame);
        if (axis) {
            engine::Input::SetAnalogAxis(key, std::nullopt);
        } else {
            engine::Input::SetKey(key, false);
        }
        device.world.Frame(testsupport::kFrame);
    }
    device.world.Frame(testsupport::kFrame);

    EXPECT_NEAR(device.screens->PowerValue(), c.barShown, 0.5f);
    const bool struck = c.strikePower >= 0.0f;
    EXPECT_EQ(PoolDevice::Value("pool.shotRunning"), struck ? "true" : "false");
    if (struck) {
        EXPECT_NEAR(device.game->forceAmplitude,
                    Pool::StrikeForce(c.strikePower, Pool::kCueOffsetDistance).forceAmplitude,
                    Pool::kMaxForce / 100.0f);
    }
    EXPECT_EQ(device.screens->concedeDialog->activeSelf(), c.questionOpen);
    if (!struck && cueObject) {
        const engine::Vec3 after = cueObject->transform().position() - ball;
        const float turned = glm::degrees(std::atan2(before.z * after.x - before.x * after.z,
                                                     before.x * after.x + before.z * after.z));
        EXPECT_NEAR(turned, c.turnDegrees, 0.3f);
    }
    device.Drain();
    for (const std::string& sent : device.sentLog)
        EXPECT_NE(sent.rfind("UPDATE_GAME_OVER", 0), 0u) << "the question only asks";
}

// At 60 frames a second a held key moves the bar by one a frame, and turns the cue by 0.5°.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolKeysTest,
    ::testing::Values(
        KeyCase{"RightArrowTurnsClockwise", true, false, {{"right", 10}}, 100, -1, false, 5},
        KeyCase{"ATurnsTheOtherWay", true, false, {{"a", 10}}, 100, -1, false, -5},
        KeyCase{"HalfStickTurnsHalfAsFast",
                true,
                false,
                {{"Horizontal", 10, 0.5f}},
                100,
                -1,
                false,
                2.5f},
        KeyCase{"DownPullsTheBar", true, false, {{"down", 30}}, 70, -1, false, 0},
        KeyCase{"SPullsAndWLetsBack", true, false, {{"s", 40}, {"w", 10}}, 70, -1, false, 0},
        KeyCase{"StickPullsInProportion", true, false, {{"Vertical", 20, -0.5f}}, 90, -1, false, 0},
        KeyCase{"TheBarStopsAtItsEnds", true, false, {{"up", 10}, {"down", 130}}, 0, -1, false, 0},
        KeyCase{"SpaceStrikesWithThePowerShown",
                true,
                false,
                {{"down", 30}, {"space", 1}},
                100,
                30,
                false,
                0},
        KeyCase{"ReturnStrikesAtRest", true, false, {{"return", 1}}, 100, 0, false, 0},
        KeyCase{"SouthButtonStrikes",
                true,
                false,
                {{"Vertical", 60, -1.0f}, {"joystick button 0", 1}},
                100,
                60,
                false,
                0},
        KeyCase{"CAsksToConcede", true, false, {{"c", 1}}, 100, -1, true, 0},
        KeyCase{"NorthButtonAsks", true, false, {{"joystick button 3", 1}}, 100, -1, true, 0},
        KeyCase{"ShoulderAsks", true, false, {{"joystick button 4", 1}}, 100, -1, true, 0},
        KeyCase{"TheQuestionTakesTheKeys",
                true,
                true,
                {{"down", 30}, {"Horizontal", 10, 1.0f}, {"space", 1}},
                100,
                -1,
                false,  // Space answered it
                0},
        KeyCase{"TheKeyThatAnswersDoesNotStrikeButTheNextDoes",
                true,
                true,
                {{"return", 1}, {"down", 30}, {"space", 1}},
                100,
                30,
                false,
                0},
        KeyCase{"NotMyTurnTheCueAndBarStay",
                false,
                false,
                {{"down", 30}, {"right", 10}, {"space", 1}},
                100,
                -1,
                false,
                0},
        KeyCase{"NotMyTurnConcedeStillAsks", false, false, {{"c", 1}}, 100, -1, true, 0}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
