// UDPComponent over real sockets on loopback: both halves, the handler table, the dispatcher
// and the send failures. Every broadcast stays on 127.255.255.255.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DiscoveryMessages.h"
#include "LogSummer.h"
#include "NetTestSupport.h"
#include "UDPComponent.h"
#include "log/Log.h"

namespace {

using namespace nettest;

// Runs UDPComponent over real loopback sockets and checks both halves together with dispatch,
// logging and shutdown. The fixture opens the server half first, because the client half needs the
// port that was chosen for it, and keeps both ports for the tests. Datagrams are received on
// listener threads and queued, and handlers run when the test thread dispatches, so the tests wait
// with DispatchUntil or WaitUntil instead of checking straight after a send. LogCapture records
// the lines written meanwhile, and tests that count lines clear it first when earlier steps have
// written some.
class EndpointTest : public ::testing::Test {
  protected:
    // Port 0 everywhere: the system chooses, so no test running beside this one can take a
    // port between its choice and its bind; serverPort and clientPort hold what was chosen.
    void SetUp() override {
        udp.networkSettings = LoopbackSettings();
        udp.serverPort = 0;
    }

    // StartServer replaces the requested port 0 in udp.serverPort with the bound one, which is
    // copied here. Success is not checked, so a test that depends on it looks at serverRunning
    // itself.
    void StartServerHalf() {
        udp.StartServer();
        serverPort = static_cast<std::uint16_t>(udp.serverPort);
    }

    // The port is known as soon as connect returns, but the state changes to CONNECTED later,
    // hence the wait. A failed ASSERT leaves only this helper and not the calling test. If no
    // server half was started, serverPort is still 0, which is enough for tests that only receive.
    void OpenClientHalf() {
        udp.connect("127.255.255.255", serverPort, 0);
        clientPort = static_cast<std::uint16_t>(udp.clientPort);
        ASSERT_TRUE(WaitUntil([&] { return udp.udpSocketState == UDPSocketState::CONNECTED; }));
    }

    void OpenBothHalves() {
        StartServerHalf();
        ASSERT_TRUE(udp.serverRunning);
        OpenClientHalf();
    }

    /// Whether nothing holds the port: an exclusive bind to it succeeds.
    static bool PortIsFree(std::uint16_t port) {
        // The probing socket is a temporary that closes at the end of its statement, so the check
        // does not keep the port occupied. Address 0 stands for all interfaces, so a holder on any
        // of them makes the bind fail.
        try {
            UdpSocket::Bind({0, port}, {});
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Declared before udp and therefore destroyed after it, so lines written while the endpoint
    // closes are still captured.
    engine::LogCapture log;
    UDPComponent udp;
    std::uint16_t serverPort = 0;
    std::uint16_t clientPort = 0;
};

TEST_F(EndpointTest, OwnClientMessageReachesOwnServerHalfAndTheAnswerComesBack) {
    OpenBothHalves();
    std::vector<UDPEvent> pings;
    std::vector<UDPEvent> pongs;
    // The handler answers from inside the dispatch, using anyIP, which the server half fills with
    // the sender of the datagram.
    udp.On("PING", [&](const UDPEvent& event) {
        pings.push_back(event);
        udp.EmitToClient("PONG:pong!!!", event.anyIP);
    });
    udp.On("PONG", [&](const UDPEvent& event) { pongs.push_back(event); });

    udp.EmitToServer("PING", "ping!!!!");
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !pongs.empty(); }));

    // One send to the loopback broadcast must arrive exactly once.
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].pack, (std::vector<std::string>{"PING", "ping!!!!"}));
    EXPECT_EQ(pings[0].anyIP, (IPEndPoint{kLoopback, clientPort}));
    // Sending stores the destination it used in serverIP, here the broadcast address.
    EXPECT_EQ(udp.serverIP, "127.255.255.255");

    EXPECT_EQ(pongs[0].pack, (std::vector<std::string>{"PONG", "pong!!!"}));
    EXPECT_TRUE(pongs[0].anyIP.IsEmpty());  // the client half records no sender in anyIP
    EXPECT_EQ(pongs[0].receivedFrom, (IPEndPoint{kLoopback, serverPort}));
    // After the PONG this holds the sender of the datagram the client half received, which is the
    // server half's own port. It is read through load().
    EXPECT_EQ(udp.endPoint.load(), (IPEndPoint{kLoopback, serverPort}));
    EXPECT_EQ(udp.udpSocketState, UDPSocketState::CONNECTED);
}

TEST_F(EndpointTest, ServerAddressSettingSendsToThatAddressInsteadOfBroadcasting) {
    // Makes the interface choice fail, so the message can arrive only if serverAddress is used
    // without asking for a broadcast address.
    udp.networkSettings.interfaceSelector = "no-such-interface0";  // no broadcast address at all
    udp.networkSettings.serverAddress = "127.0.0.1";
    OpenBothHalves();
    std::vector<UDPEvent> joins;
    udp.On("JOIN_GAME", [&](const UDPEvent& event) { joins.push_back(event); });

    udp.EmitToServer("JOIN_GAME", "0123456789abcdef0");
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !joins.empty(); }));
    EXPECT_EQ(joins[0].pack[1], "0123456789abcdef0");
    EXPECT_EQ(udp.serverIP, "127.0.0.1");
}

TEST_F(EndpointTest, HandlersRunByNameInRegistrationOrderPastAFailingOne) {
    OpenBothHalves();
    std::vector<std::string> ran;
    udp.On("ORDER", [&](const UDPEvent& e) { ran.push_back("first " + e.pack[1]); });
    udp.On("ORDER", [&](const UDPEvent&) { throw std::runtime_error("handler failed"); });
    // An int is not a std::exception, so this covers a failure without a message text; the
    // dispatcher must survive it as well.
    udp.On("ORDER", [&](const UDPEvent&) { throw 42; });
    udp.On("ORDER", [&](const UDPEvent& e) { ran.push_back("last " + e.pack[1]); });
    udp.On("OTHER", [&](const UDPEvent& e) { ran.push_back("other " + e.pack[1]); });
    // Four ORDER registrations give three warnings: the first one is silent, and so is the single
    // OTHER.
    EXPECT_EQ(log.Count("you already defined a key called ORDER"), 3);
    EXPECT_EQ(log.Count("please create e new key with other name"), 3);
    // Drops the registration warnings so that the total below counts only what the dispatch
    // writes.
    log.Clear();

    udp.EmitToServer("NOBODY", "dropped");
    udp.EmitToServer("ORDER", "1");
    udp.EmitToServer("OTHER", "2");
    udp.EmitToServer("ORDER", "3");
    // Five entries are due: two from each of the two ORDER messages and one from OTHER.
    ASSERT_TRUE(DispatchUntil(udp, [&] { return ran.size() == 5; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"first 1", "last 1", "other 2", "first 3", "last 3"}));
    // Each failure is one tagged error line naming the message and its sender, with the reason
    // when it has one; an unknown name is dropped without a line.
    const std::string from =
        "the ORDER handler failed on a datagram from 127.0.0.1:" + std::to_string(clientPort) +
        ": ";
    // Two ORDER messages meet one handler of each failing kind, which makes two lines per kind and
    // four in total. That total also shows that NOBODY wrote none.
    EXPECT_EQ(log.Count("[UDPComponent] " + from + "handler failed"), 2);
    EXPECT_EQ(log.Count("[UDPComponent] " + from + "a failure that names no reason"), 2);
    EXPECT_EQ(log.Lines().size(), 4u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

// Update must take its batch once at the start. If it kept reading the queue until it was empty,
// handlers that send to their own server half could hold a frame indefinitely.
TEST_F(EndpointTest, EventsQueuedDuringDispatchWaitForTheNextFrame) {
    OpenBothHalves();
    int frame = 0;
    int frameOfA = -1;
    int frameOfB = -1;
    udp.On("A", [&](const UDPEvent&) {
        frameOfA = frame;
        udp.EmitToServer("B", "");
        // Hold this frame until B sits in the queue.
        EXPECT_TRUE(WaitUntil([&] { return udp.PendingEventCount() > 0; }));
    });
    udp.On("B", [&](const UDPEvent&) { frameOfB = frame; });

    udp.EmitToServer("A", "");
    ASSERT_TRUE(WaitUntil([&] {
        // Counted up before Update, so both handlers read the number of the frame they run in.
        ++frame;
        udp.Update();
        return frameOfB >= 0;
    }));
    EXPECT_EQ(frameOfB, frameOfA + 1);
}

TEST_F(EndpointTest, SendBeforeTheClientHalfIsBoundSendsNothing) {
    UDPComponent fresh;
    fresh.EmitToServer("PING", "ping!!!!");  // never connected
    EXPECT_EQ(fresh.udpSocketState, UDPSocketState::DISCONNECTED);

    // Holds the port until the end of the test, so the client half cannot bind to it.
    const UdpSocket holder = UdpSocket::Bind({0, 0}, {});  // the port is taken
    clientPort = holder.LocalPort();
    udp.connect("127.255.255.255", serverPort, clientPort);
    // The failed bind is not thrown to the caller of connect; it shows up as a log line that names
    // the port.
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("client half:"); }));
    EXPECT_TRUE(log.Contains(std::to_string(clientPort)));
    // Removes the bind failure, so the check for an empty log below concerns the ignored send
    // alone.
    log.Clear();

    udp.EmitToServer("PING", "ping!!!!");
    EXPECT_EQ(udp.udpSocketState, UDPSocketState::DISCONNECTED);
    EXPECT_TRUE(log.Lines().empty()) << "an ignored send wrote a line";
}

TEST_F(EndpointTest, SendAfterDisconnectLeavesFromTheClientPortAgain) {
    OpenBothHalves();
    std::vector<UDPEvent> leaves;
    udp.On("disconnect", [&](const UDPEvent& event) { leaves.push_back(event); });

    udp.disconnect();
    EXPECT_EQ(udp.udpSocketState, UDPSocketState::CONNECTED);  // disconnect keeps the state
    // The client socket was closed by the call above, so this send has to open one again on the
    // same port. The leave message depends on it, because the server recognises the sender by
    // address and port.
    udp.EmitToServer("disconnect", "0123456789abcdef0:true");
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !leaves.empty(); }));
    EXPECT_EQ(leaves[0].pack,
              (std::vector<std::string>{"disconnect", "0123456789abcdef0", "true"}));
    // Proves the port: a socket on a newly chosen port would arrive with a different sender.
    EXPECT_EQ(leaves[0].anyIP, (IPEndPoint{kLoopback, clientPort}));
}

// Each row sends twice and expects one line, so a game that emits every frame does not fill the
// log with one lasting failure. The level differs by kind: a missing or unreadable address is
// Info, while a send refused by the system goes out as StdOut.
TEST_F(EndpointTest, FailedSendIsLoggedOnceAndLeavesTheClientHalfReady) {
    struct Case {
        const char* label;
        NetworkSettings settings;
        std::string fieldText;
        engine::LogLevel level;
        const char* fragment;
    };
    NetworkSettings noAddress;
    noAddress.interfaceSelector = "no-such-interface0";
    NetworkSettings badServer = LoopbackSettings();
    badServer.serverAddress = "not-an-address";
    // The last row uses 70,000 characters because a UDP datagram over IPv4 carries at most 65,507
    // bytes, so the system refuses it.
    const Case cases[] = {
        {"no address of the local network", noAddress, "x", engine::LogLevel::Info,
         "\"Invalid Response From JNI\""},
        {"a server address that is none", badServer, "x", engine::LogLevel::Info,
         "\"not-an-address\""},
        {"a datagram too large to send", LoopbackSettings(), std::string(70000, 'x'),
         engine::LogLevel::StdOut, "127.255.255.255"},
    };
    OpenBothHalves();
    std::vector<std::string> arrived;
    udp.On("OK", [&](const UDPEvent& event) { arrived.push_back(event.pack[1]); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        // Settings are changed while the client half stays open, so they must be read at each send
        // and not just in connect.
        udp.networkSettings = c.settings;
        udp.EmitToServer("FAIL", c.fieldText);
        EXPECT_EQ(udp.udpSocketState, UDPSocketState::CONNECTED);
        udp.EmitToServer("FAIL", c.fieldText);
        EXPECT_EQ(udp.udpSocketState, UDPSocketState::CONNECTED);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << "the same failure was logged more than once";
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_NE(lines[0].text.find(c.fragment), std::string::npos) << lines[0].text;

        // Restores working settings and proves with a delivered message that the failures did not
        // break the socket.
        udp.networkSettings = LoopbackSettings();
        udp.EmitToServer("OK", c.label);
        ASSERT_TRUE(DispatchUntil(udp, [&] { return !arrived.empty(); }));
        EXPECT_EQ(arrived.back(), c.label);
        // Emptied so that the next row waits for its own message instead of finding this one.
        arrived.clear();
    }
}

// The server half opens once per component. serverRunning and udpServerState part ways after
// closing: the first stays true because the device did host, while the second tells whether the
// socket is open.
TEST_F(EndpointTest, ServerHalfOpensOnceAndNotAgainAfterClosing) {
    EXPECT_EQ(udp.GetServerStatus(), "DISCONNECTED");
    StartServerHalf();
    EXPECT_TRUE(udp.serverRunning);
    EXPECT_EQ(udp.GetServerStatus(), "CONNECTED");
    EXPECT_FALSE(PortIsFree(serverPort));
    // Taken with the listener already running, so the second StartServer must leave the count
    // unchanged.
    const int threadsWithServer = ThreadCount();

    udp.StartServer();  // does nothing
    EXPECT_EQ(ThreadCount(), threadsWithServer);
    Peer peer;
    std::vector<UDPEvent> seen;
    udp.On("HELLO", [&](const UDPEvent& event) { seen.push_back(event); });
    // Shows that the repeated StartServer left the first socket working, not merely that it added
    // no thread.
    peer.Send("HELLO:1", serverPort);
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !seen.empty(); }));

    udp.CloseServer();
    EXPECT_EQ(udp.udpServerState, UDPServerState::DISCONNECTED);
    EXPECT_TRUE(PortIsFree(serverPort));
    EXPECT_TRUE(udp.serverRunning);  // this device hosted this game; its leave message says so

    udp.StartServer();  // a closed server half stays closed
    EXPECT_TRUE(PortIsFree(serverPort));
    EXPECT_EQ(udp.udpServerState, UDPServerState::DISCONNECTED);
}

// A failed opening is not final, in contrast to CloseServer: once the port is free, the same
// component can try again and succeed.
TEST_F(EndpointTest, StartServerOnATakenPortSaysSoAndLeavesServerRunningFalse) {
    {
        // Lives until the closing brace of this block, which releases the port for the second
        // attempt.
        const UdpSocket holder = UdpSocket::Bind({0, 0}, {});
        serverPort = holder.LocalPort();
        udp.serverPort = serverPort;
        udp.StartServer();
        EXPECT_FALSE(udp.serverRunning);
        EXPECT_EQ(udp.udpServerState, UDPServerState::DISCONNECTED);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find("StartServer"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(std::to_string(serverPort)), std::string::npos);
    }
    udp.StartServer();  // the port is free again: this time it opens
    EXPECT_TRUE(udp.serverRunning);
    EXPECT_FALSE(PortIsFree(serverPort));
}

TEST_F(EndpointTest, ClosingReturnsAndLeavesNoThreadRunning) {
    std::thread([] {}).join();  // a sanitizer starts its helper thread with the first thread
    // Baseline for the rest of the test; it must be read after the helper thread above has been
    // triggered, or that thread would look like a leak.
    const int before = ThreadCount();
    OpenBothHalves();
    // Each half runs one listener thread of its own.
    EXPECT_EQ(ThreadCount(), before + 2);
    udp.disconnect();  // wakes the client listener blocked in its wait
    udp.CloseServer();
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == before; }));

    {
        UDPComponent quitting;
        quitting.networkSettings = LoopbackSettings();
        quitting.serverPort = 0;
        quitting.StartServer();
        quitting.connect("127.255.255.255", quitting.serverPort, 0);
        ASSERT_TRUE(
            WaitUntil([&] { return quitting.udpSocketState == UDPSocketState::CONNECTED; }));
        quitting.OnApplicationQuit();
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == before; }));

        // Nothing closes this one by hand and the test does not wait for CONNECTED, so the
        // destructor may run while the client half is still opening.
        UDPComponent destroyed;  // the destructor closes what is still open
        destroyed.serverPort = 0;
        destroyed.StartServer();
        destroyed.connect("127.255.255.255", destroyed.serverPort, 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == before; }));
}

// Steps run at quit only if the server half was opened, in time to use its socket, and not a
// second time when quit is called again.
TEST_F(EndpointTest, StepsBeforeTheServerClosesRunOnceAtQuitWhileItIsOpen) {
    Peer peer;
    int ran = 0;
    const auto addSteps = [&](UDPComponent& endpoint) {
        endpoint.BeforeServerCloses([&] {
            ++ran;
            endpoint.EmitToClient("BYE:host", peer.endpoint());  // the socket is still there
        });
        // Placed between the two counting steps, so a failure that stopped the sequence would
        // leave ran at 1.
        endpoint.BeforeServerCloses([] { throw std::runtime_error("step failed"); });
        endpoint.BeforeServerCloses([&] { ++ran; });
    };

    addSteps(udp);
    udp.OnApplicationQuit();  // never hosted: nothing to say
    EXPECT_EQ(ran, 0);

    UDPComponent host;
    host.serverPort = 0;
    addSteps(host);
    host.StartServer();
    host.OnApplicationQuit();
    // Two of the three steps count up; the throwing one leaves one log line instead.
    EXPECT_EQ(ran, 2) << "a failing step stops neither the others nor the closing";
    // The farewell leaves through EmitToClient, which needs the server socket, so its arrival
    // proves that the steps run before closing.
    EXPECT_EQ(peer.Receive(), "BYE:host");
    EXPECT_EQ(log.CountContaining("step failed"), 1);
    EXPECT_TRUE(PortIsFree(static_cast<std::uint16_t>(host.serverPort)));

    host.OnApplicationQuit();
    EXPECT_EQ(ran, 2);
}

TEST_F(EndpointTest, ConnectAgainReplacesTheClientHalf) {
    OpenClientHalf();
    const int threads = ThreadCount();
    udp.connect("127.255.255.255", serverPort, 0);
    const auto secondPort = static_cast<std::uint16_t>(udp.clientPort);
    ASSERT_NE(secondPort, 0);
    ASSERT_TRUE(WaitUntil([&] { return udp.udpSocketState == UDPSocketState::CONNECTED; }));
    EXPECT_FALSE(PortIsFree(secondPort));
    // The old port becoming free shows that the first client socket was really closed, not just
    // forgotten.
    EXPECT_TRUE(WaitUntil([&] { return PortIsFree(clientPort); }));
    // An equal count means that the first listener ended and one new listener took its place.
    EXPECT_EQ(ThreadCount(), threads);

    Peer peer;
    std::vector<UDPEvent> seen;
    udp.On("HI", [&](const UDPEvent& event) { seen.push_back(event); });
    // Sent straight to the new port, so its arrival shows that the replacement listener is
    // receiving.
    peer.Send("HI:again", secondPort);
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !seen.empty(); }));
}

TEST_F(EndpointTest, PortZeroLetsTheSystemChooseAndTheEndpointKnowsItsChoice) {
    UDPComponent chosen;
    chosen.networkSettings = LoopbackSettings();
    chosen.serverPort = 0;
    chosen.StartServer();
    ASSERT_TRUE(chosen.serverRunning);
    ASSERT_NE(chosen.serverPort, 0);
    chosen.connect("127.255.255.255", chosen.serverPort, 0);
    ASSERT_NE(chosen.clientPort, 0);
    ASSERT_TRUE(WaitUntil([&] { return chosen.udpSocketState == UDPSocketState::CONNECTED; }));

    std::vector<UDPEvent> pings;
    chosen.On("PING", [&](const UDPEvent& event) { pings.push_back(event); });
    chosen.EmitToServer("PING", "ping!!!!");
    ASSERT_TRUE(DispatchUntil(chosen, [&] { return !pings.empty(); }));
    // The port stored in the component must be the one datagrams really leave from; a stored 0 or
    // a stale value would differ here.
    EXPECT_EQ(pings[0].anyIP.port, chosen.clientPort);
}

TEST_F(EndpointTest, ServerHalfReadsAnyDatagramAsAsciiWithItsSender) {
    StartServerHalf();
    std::vector<UDPEvent> seen;
    const auto record = [&](const UDPEvent& event) { seen.push_back(event); };
    udp.On("NAME", record);
    udp.On("", record);  // an empty datagram reads as the empty name
    udp.On("BIG", record);

    std::string big = "BIG:";
    // Fills the message up to the largest UDP payload with all byte values in turn, starting after
    // the four characters "BIG:". The high bytes exercise the "?" replacement, and ":" becomes ";"
    // so that the text stays in two pieces.
    for (std::size_t i = big.size(); i < kMaxUdpPayload; ++i) {
        const auto c = static_cast<char>(i % 256);
        big += c == ':' ? ';' : c;  // one field: no message has hundreds
    }
    Peer peer;
    peer.Send("NAME:Jos\xC3\xA9", serverPort);
    peer.Send("", serverPort);
    peer.Send(big, serverPort);
    ASSERT_TRUE(DispatchUntil(udp, [&] { return seen.size() == 3; }));

    // The two UTF-8 bytes of "é" become two question marks, because the server half reads byte by
    // byte.
    EXPECT_EQ(seen[0].pack, (std::vector<std::string>{"NAME", "Jos??"}));
    EXPECT_EQ(seen[0].anyIP, peer.endpoint());
    EXPECT_EQ(seen[1].name, "");
    EXPECT_EQ(seen[2].name, "BIG");
    std::size_t length = 0;
    for (const std::string& piece : seen[2].pack) {
        length += piece.size();
        for (const char c : piece) ASSERT_LE(static_cast<unsigned char>(c), 127);
    }
    // One byte gives one character, so the pieces plus the colons between them must add up to the
    // full payload; a truncated read would fall short.
    EXPECT_EQ(length + seen[2].pack.size() - 1, kMaxUdpPayload);
}

TEST_F(EndpointTest, DropsDatagramsOfMoreFieldsThanAnyMessageWithOneLine) {
    StartServerHalf();
    LogSummer::Reset();  // no earlier test's second still summing
    log.Clear();
    // Only the number of pieces is kept, as that is all the checks compare.
    std::vector<std::size_t> pieceCounts;
    const auto record = [&](const UDPEvent& event) { pieceCounts.push_back(event.pack.size()); };
    // A message of colons alone has the empty name, so any such datagram that slipped through
    // would be recorded by this handler.
    udp.On("", record);
    udp.On("MANY", record);

    Peer peer;
    const std::string colons(kMaxUdpPayload, ':');  // 65,508 empty pieces
    for (int i = 0; i < 30; ++i) peer.Send(colons, serverPort);
    // One colon fewer than the limit gives exactly kMaxPieces pieces, the largest message still
    // accepted. It is sent last, so its arrival shows that the listener is past the 30 oversized
    // ones.
    peer.Send("MANY" + std::string(UDPEvent::kMaxPieces - 1, ':'), serverPort);
    ASSERT_TRUE(DispatchUntil(udp, [&] { return !pieceCounts.empty(); }));

    EXPECT_EQ(pieceCounts, std::vector<std::size_t>{UDPEvent::kMaxPieces});
    EXPECT_LE(log.CountContaining("more than 256 fields"), 10)
        << "the rest of the second's drops are summed, not written one by one";
}

TEST_F(EndpointTest, ClientHalfSkipsEmptyDatagramsAndReplacesInvalidUtf8) {
    OpenClientHalf();
    std::vector<UDPEvent> seen;
    const auto record = [&](const UDPEvent& event) { seen.push_back(event); };
    // Registered to catch the empty datagram if it were delivered. It is sent first, so it would
    // then appear at seen[0].
    udp.On("", record);
    udp.On("BAD", record);
    udp.On("\xC3\xA9", record);

    Peer peer;
    peer.Send("", clientPort);
    // FF and FE can start no UTF-8 sequence, so each becomes its own U+FFFD and the "ok" behind
    // them survives.
    peer.Send("BAD:\xFF\xFEok", clientPort);
    peer.Send("\xC3\xA9:\xC3\xBC", clientPort);
    ASSERT_TRUE(DispatchUntil(udp, [&] { return seen.size() >= 2; }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pack, (std::vector<std::string>{"BAD", "\xEF\xBF\xBD\xEF\xBF\xBDok"}));
    EXPECT_TRUE(seen[0].anyIP.IsEmpty());
    EXPECT_EQ(seen[0].receivedFrom, peer.endpoint());
    EXPECT_EQ(seen[1].pack, (std::vector<std::string>{"\xC3\xA9", "\xC3\xBC"}));
    // Follows the latest datagram received by the client half, here from the peer and not from a
    // server half.
    EXPECT_EQ(udp.endPoint.load(), peer.endpoint());
}

TEST_F(EndpointTest, EmitToClientWritesAsciiAndReportsFailures) {
    // No server half is open yet, so the message is not sent and the call reports that instead of
    // throwing.
    udp.EmitToClient("PONG:pong!!!", IPEndPoint{kLoopback, 1});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("the server half is not open"), std::string::npos);
    log.Clear();

    udp.StartServer();
    Peer peer;
    udp.EmitToClient("SCORE:Jos\xC3\xA9", peer.endpoint());
    EXPECT_EQ(peer.Receive(), "SCORE:Jos?");
    // The byte overload sends its input as it is, without the ASCII conversion that the text
    // overload applies.
    const std::vector<std::uint8_t> bytes = {'O', 'K'};
    udp.EmitToClient(bytes, peer.endpoint());
    EXPECT_EQ(peer.Receive(), "OK");

    udp.EmitToClient("PONG:pong!!!", IPEndPoint{});  // a client-half event's empty sender
    // The log was cleared before the successful sends, so a single line also shows that those
    // wrote nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("0.0.0.0:0"), std::string::npos);
}

TEST_F(EndpointTest, EmitToClientsSendsToEachAndReportsEachFailedDestination) {
    std::vector<IPEndPoint> to;
    to.push_back({kLoopback, 1});
    to.push_back({kLoopback, 2});
    // With the server half closed, every destination gets its own line, not one line for the whole
    // call.
    udp.EmitToClients("RELAY:x", to);
    EXPECT_EQ(log.CountContaining("the server half is not open"), 2);
    EXPECT_EQ(log.CountContaining("EmitToClient to 127.0.0.1:2 failed"), 1);
    log.Clear();

    udp.StartServer();
    // More peers than one system call takes, with destinations that fail (port 0) first, in
    // the middle of a batch, where a batch ends and last.
    std::vector<Peer> peers(UdpSocket::kMaxBatch + 6);
    // Index 0 is the first destination and peers.size() + 3 the last, since the list holds all
    // peers plus these four. A send that stops at the first failure, or loses its place after one,
    // would leave later peers without the message.
    const std::vector<std::size_t> failingAt = {0, 30, UdpSocket::kMaxBatch, peers.size() + 3};
    to.clear();
    // Each failing destination gets its own address, so the log lines can be matched to them one
    // by one.
    std::uint32_t badAddress = kLoopback + 1;  // 127.0.0.2, 127.0.0.3, ...
    auto nextPeer = peers.begin();
    while (to.size() < peers.size() + failingAt.size()) {
        const bool fails =
            std::find(failingAt.begin(), failingAt.end(), to.size()) != failingAt.end();
        // nextPeer advances only at working positions. There are exactly peers.size() of those, so
        // it reaches the end and is not dereferenced beyond it.
        to.push_back(fails ? IPEndPoint{badAddress++, 0} : (nextPeer++)->endpoint());
    }
    udp.EmitToClients("RELAY:Jos\xC3\xA9", to);
    for (Peer& peer : peers) {
        EXPECT_EQ(peer.Receive(), "RELAY:Jos?");
        // The first Receive has taken the expected copy. A second one would mean that part of a
        // batch was sent again after a failure.
        EXPECT_EQ(peer.Receive(0ms), std::nullopt) << "a destination got two copies";
    }
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), failingAt.size());
    // The lines must come in list order, so line k names 127.0.0.(2 + k).
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].level, engine::LogLevel::Error);
        EXPECT_NE(
            lines[k].text.find("EmitToClient to " + IPv4Text(kLoopback + 1 + k) + ":0 failed"),
            std::string::npos)
            << lines[k].text;
    }
    log.Clear();

    const std::vector<std::uint8_t> bytes = {'O', 'K'};
    // Position 0 is a failing destination, so entries 1 and 2 of the list are the first two peers.
    udp.EmitToClients(bytes, std::span(to).subspan(1, 2));
    EXPECT_EQ(peers[0].Receive(), "OK");
    EXPECT_EQ(peers[1].Receive(), "OK");
    // An empty list is accepted: nothing is sent and no line is written.
    udp.EmitToClients(bytes, {});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EndpointTest, BurstsArriveWholeInOrderWithTheirSenders) {
    StartServerHalf();
    std::vector<UDPEvent> seen;
    udp.On("SEQ", [&](const UDPEvent& event) { seen.push_back(event); });
    udp.On("", [&](const UDPEvent& event) { seen.push_back(event); });
    Peer first;
    Peer second;
    // Rounds of more datagrams than one receive call takes, each dispatched before the next,
    // so that later rounds are read into events that earlier ones left behind. Messages of
    // different lengths alternate, so that a refilled event that kept a piece too many shows.
    constexpr int kRounds = 4;
    // Four rounds of 150 make 600 messages, which the two peers send in turn.
    constexpr int kPerRound = 150;
    std::vector<std::string> sent;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPerRound; ++i) {
            const int n = round * kPerRound + i;
            std::string text = "SEQ:" + std::to_string(n);
            // Every third message gets two further pieces, four in total, so short and long
            // messages follow each other in recycled events.
            if (n % 3 == 1) text += ":a long piece beyond any short string:" + std::string(40, 'x');
            // Overrides the line above where both apply: 7 leaves remainder 1 by 3, but message 7
            // is still sent empty.
            if (n % 50 == 7) text.clear();
            (n % 2 == 0 ? first : second).Send(text, serverPort);
            sent.push_back(text);
        }
        // Waiting here keeps the unread backlog to one round and lets spent events return before
        // the next one.
        ASSERT_TRUE(DispatchUntil(udp, [&] { return seen.size() == sent.size(); }))
            << "round " << round << ": " << seen.size() << " of " << sent.size();
    }
    for (std::size_t n = 0; n < sent.size(); ++n) {
        SCOPED_TRACE(sent[n]);
        // The expected pieces come from a fresh split, so a piece left over from an earlier
        // message makes the sizes differ.
        EXPECT_EQ(seen[n].pack, SplitMessage(sent[n]));
        EXPECT_EQ(seen[n].name, sent[n].empty() ? "" : "SEQ");
        const IPEndPoint sender = (n % 2 == 0 ? first : second).endpoint();
        EXPECT_EQ(seen[n].anyIP, sender);
        EXPECT_EQ(seen[n].receivedFrom, sender);
    }
}

// Both listeners draw on the same spent events, so an event filled by one half can be refilled by
// the other. The rounds alternate between the halves to make that happen in both directions.
TEST_F(EndpointTest, RecycledEventsKeepNothingOfTheirLastMessage) {
    OpenBothHalves();
    std::vector<UDPEvent> seen;
    udp.On("LONG", [&](const UDPEvent& event) { seen.push_back(event); });
    udp.On("SHORT", [&](const UDPEvent& event) { seen.push_back(event); });
    Peer peer;
    // Server-half events, with senders and many pieces, come back to the client half's
    // listener, which must leave anyIP empty; and the other way round.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        for (int i = 0; i < 20; ++i)
            peer.Send("LONG:1:2:3:4:5:6:7:8:9:0123456789abcdefghij", serverPort);
        ASSERT_TRUE(DispatchUntil(udp, [&] { return seen.size() == 20; }));
        EXPECT_EQ(seen.back().anyIP, peer.endpoint());
        // The name, the nine digits and the long last field make 11 pieces, which the single-piece
        // SHORT messages must then shed.
        EXPECT_EQ(seen.back().pack.size(), 11u);

        seen.clear();
        for (int i = 0; i < 20; ++i) peer.Send("SHORT", clientPort);
        ASSERT_TRUE(DispatchUntil(udp, [&] { return seen.size() == 20; }));
        for (const UDPEvent& event : seen) {
            EXPECT_EQ(event.pack, std::vector<std::string>{"SHORT"});
            // The event may have held the peer's address in its previous use; the client half has
            // to clear it, because handlers take an empty anyIP to mean "no sender to answer".
            EXPECT_TRUE(event.anyIP.IsEmpty());
            EXPECT_EQ(event.receivedFrom, peer.endpoint());
            EXPECT_TRUE(event.byteArray.empty());
        }
    }
}

TEST_F(EndpointTest, AnswerPingAnswersThisGamesAndUntaggedPingsOfASenderOnly) {
    OpenBothHalves();
    std::vector<PingAnswer> answers;
    // AnswerPing both sends the PONG and returns what it decided, so the table can check the
    // refusals too.
    udp.On("PING",
           [&](const UDPEvent& event) { answers.push_back(AnswerPing(udp, event, "tictac")); });
    struct Case {
        const char* ping;
        bool toServerHalf;  // else to the client half, which records no sender
        PingAnswer answer;
    };
    // A ping without a tag is answered, one with another game's tag is not, and one that came
    // through the client half has no address to answer.
    const Case cases[] = {
        {"PING:ping!!!!", true, PingAnswer::Answered},  // a peer that speaks the plain message
        {"PING:ping!!!!:tictac", true, PingAnswer::Answered},
        {"PING:ping!!!!:cubes", true, PingAnswer::OtherGame},
        {"PING:ping!!!!", false, PingAnswer::NoSender},
    };
    Peer peer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ping);
        // One at a time: the two halves listen on threads of their own.
        const std::size_t before = answers.size();
        peer.Send(c.ping, c.toServerHalf ? serverPort : clientPort);
        // Waiting for the count to grow by one ties each result to its row.
        ASSERT_TRUE(DispatchUntil(udp, [&] { return answers.size() == before + 1; }));
        EXPECT_EQ(answers.back(), c.answer);
        if (c.answer == PingAnswer::Answered) {
            // The answer carries this game's tag even when the ping had none.
            EXPECT_EQ(peer.Receive(), "PONG:pong!!!:tictac");
        }
    }
    // Allows a late datagram 100 ms to show up: a PONG sent for one of the refused pings would
    // arrive here.
    EXPECT_EQ(peer.Receive(100ms), std::nullopt);
    // Two of the four rows are answered, and the refused ones must not write this line.
    EXPECT_EQ(log.Count("[INFO] PONG message sended to connected player"), 2);
}

TEST_F(EndpointTest, GetServerIPTellsWhetherTheDeviceHasANetwork) {
    // The call returns the address and also updates noNetwork and serverIP, so the three have to
    // agree.
    EXPECT_EQ(udp.GetServerIP(), "127.255.255.255");
    EXPECT_FALSE(udp.noNetwork);
    EXPECT_EQ(udp.serverIP, "127.255.255.255");
    EXPECT_EQ(udp.GetIP(), "127.255.255.255");

    udp.networkSettings.interfaceSelector = "no-such-interface0";
    // Losing the network must also clear the address stored by the earlier call, or later code
    // would go on using a stale one.
    EXPECT_EQ(udp.GetServerIP(), "");
    EXPECT_TRUE(udp.noNetwork);
    EXPECT_EQ(udp.serverIP, "");
}

}  // namespace
