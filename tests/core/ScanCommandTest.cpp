// `lanarcade scan` against a responder on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "ScanCommand.h"
#include "WakeSignal.h"
#include "log/Log.h"

namespace {

using namespace nettest;

// A server that answers every untagged PING with the games' PONG, on its own thread, on a port
// the system chose: with its game's tag, or none (a peer that speaks only the plain messages).
class PongResponder {
  public:
    // Binding to port 0 lets the system pick a free port, which port() reports afterwards. The
    // thread starts answering before the constructor returns.
    explicit PongResponder(std::string pong)
        : socket_(UdpSocket::Bind({0, 0}, {})),
          pong_(std::move(pong)),
          thread_([this] { Run(); }) {}
    // The signal ends the unlimited wait in Run, and the join must come before the members go: the
    // thread uses them, and destroying a joinable std::thread terminates the program.
    ~PongResponder() {
        wake_.Signal();
        thread_.join();
    }
    std::uint16_t port() const { return socket_.LocalPort(); }
    int pings() const { return pings_; }

  private:
    // Answers on the responder's own thread until the wake signal. The wait has no time limit, so
    // without that signal the loop would not end.
    void Run() {
        std::vector<std::uint8_t> buffer(kMaxUdpPayload + 1);
        while (socket_.WaitReadable(wake_, -1) != UdpSocket::WaitResult::Woken) {
            const auto datagram = socket_.ReceiveFrom(buffer);
            // A readable socket may still yield no datagram; the loop then simply waits again.
            if (!datagram) continue;
            // The whole text must match, so a PING with a game's tag after it is neither counted
            // nor answered.
            if (std::string(buffer.begin(), buffer.begin() + static_cast<long>(datagram->size)) !=
                "PING:ping!!!!")
                continue;
            ++pings_;
            socket_.SendTo(BytesOf(pong_), datagram->sender);
        }
    }

    UdpSocket socket_;
    std::string pong_;
    WakeSignal wake_;
    // Atomic because the test thread reads it while Run may be counting.
    std::atomic<int> pings_{0};
    // Declared last: members are built in declaration order, so the socket, text, signal and
    // counter all exist before Run starts.
    std::thread thread_;
};

lanarcade::ScanOptions LoopbackScan(double seconds, std::uint16_t serverPort) {
    lanarcade::ScanOptions options;
    options.seconds = seconds;
    options.serverPort = serverPort;
    // The scan takes client port 0 as "draw a game port", so it gets a fixed free one.
    options.clientPort = FreeUdpPort();
    options.network = LoopbackSettings();
    return options;
}

// Keeps what the command printed for its user and leaves out captured lines of other levels.
std::vector<std::string> StandardOutput(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::StdOut) lines.push_back(line.text);
    }
    return lines;
}

TEST(ScanCommand, ListsEachAnsweringServerOnceWithItsGameAndRoundTrip) {
    struct Case {
        const char* pong;
        const char* listedAs;
    };
    for (const Case& c :
         {Case{"PONG:pong!!!:tictac", "game tictac"}, Case{"PONG:pong!!!", "game unknown"}}) {
        SCOPED_TRACE(c.pong);
        engine::LogCapture log;
        PongResponder responder(c.pong);
        const std::uint16_t serverPort = responder.port();

        EXPECT_EQ(lanarcade::RunScanCommand(LoopbackScan(1.5, serverPort)), 0);

        // A scan of 1.5 seconds has room for pings at about 0 and 1 second; a third would be due
        // at 2. Both are answered, yet the server must be listed once.
        EXPECT_EQ(responder.pings(), 2);  // one untagged PING a second
        const std::string expected =
            "  127.0.0.1:" + std::to_string(serverPort) + "  " + c.listedAs + "  round trip ";
        int listed = 0;
        for (const std::string& line : StandardOutput(log)) {
            // The round trip differs from run to run, so only the text around the number is
            // compared.
            if (line.starts_with(expected) && line.ends_with(" ms")) ++listed;
            EXPECT_NE(line, "no server answered");
        }
        EXPECT_EQ(listed, 1);
    }
}

// A scan that finds nobody is still a success: it returns 0 and says so in its last line.
TEST(ScanCommand, SaysSoWhenNoServerAnswers) {
    engine::LogCapture log;
    EXPECT_EQ(lanarcade::RunScanCommand(LoopbackScan(0.2, FreeUdpPort())), 0);
    const auto lines = StandardOutput(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "no server answered");
}

// A network that cannot be used returns 1, unlike a scan without answers, and prints a single line
// that names the interface asked for.
TEST(ScanCommand, FailsWithAClearMessageWithoutANetwork) {
    engine::LogCapture log;
    lanarcade::ScanOptions options = LoopbackScan(0.2, FreeUdpPort());
    options.network.interfaceSelector = "no-such-interface0";
    EXPECT_EQ(lanarcade::RunScanCommand(options), 1);
    const auto lines = StandardOutput(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no network"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no-such-interface0"), std::string::npos) << lines[0];
}

}  // namespace
