// The relay benchmark's own guards: which addresses it may send to, and the control lines
// between the players' host and the relays' host.
#include <sys/socket.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ControlChannel.h"
#include "OwnedFd.h"
#include "TestAddresses.h"

namespace relaybench {
namespace {

// LAN_SUBNET as a test host has it, put back as it was afterwards.
class SubnetVariable {
  public:
    explicit SubnetVariable(const char* value) {
        if (const char* old = std::getenv("LAN_SUBNET")) before_ = old;
        if (value) {
            setenv("LAN_SUBNET", value, 1);
        } else {
            unsetenv("LAN_SUBNET");
        }
    }
    ~SubnetVariable() {
        if (before_) {
            setenv("LAN_SUBNET", before_->c_str(), 1);
        } else {
            unsetenv("LAN_SUBNET");
        }
    }
    SubnetVariable(const SubnetVariable&) = delete;
    SubnetVariable& operator=(const SubnetVariable&) = delete;

  private:
    std::optional<std::string> before_;
};

TEST(TestAddresses, ReadsOnlyWholeAddressAndPort) {
    const auto endpoint = ParseEndpoint("10.77.0.1:3350");
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(EndpointText(*endpoint), "10.77.0.1:3350");
    for (const char* bad : {"localhost:3350", "10.77.0.1", "10.77.0.1:", "10.77.0.1:0",
                            "10.77.0.1:65536", "10.77.0.1:33x", "10.77.0:3350", ":3350"}) {
        EXPECT_FALSE(ParseEndpoint(bad)) << bad;
    }
}

TEST(TestAddresses, SendsOnlyToLoopbackOrTheTestSubnet) {
    struct Case {
        const char* endpoint;
        const char* subnet;   // LAN_SUBNET, or none
        const char* refusal;  // a part of the reason, or none when it may send
    };
    // Run without an interface on 10.254.253.0/24 (the test's own namespace has only lo).
    const Case cases[] = {
        {"127.0.0.1:3350", nullptr, nullptr},
        {"127.9.8.7:1", "10.77.0", nullptr},
        {"10.77.0.1:3350", nullptr, "LAN_SUBNET is not set"},
        {"10.77.0.1:3350", "", "LAN_SUBNET is not set"},
        {"8.8.8.8:53", "8.8.8", "not a private /24"},
        {"10.77.0.1:3350", "10.77", "not a private /24"},
        {"10.77.1.1:3350", "10.77.0", "not on the test subnet 10.77.0.0/24"},
        {"192.168.1.1:3350", "10.77.0", "not on the test subnet"},
        {"10.254.253.1:3350", "10.254.253", "no interface of this host"},
    };
    for (const Case& c : cases) {
        const SubnetVariable subnet(c.subnet);
        const auto endpoint = ParseEndpoint(c.endpoint);
        ASSERT_TRUE(endpoint) << c.endpoint;
        const std::string refused = RefusedDestination(*endpoint);
        const std::string label =
            std::string(c.endpoint) + " with LAN_SUBNET=" + (c.subnet ? c.subnet : "(unset)");
        if (c.refusal) {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << label << ": " << refused;
        } else {
            EXPECT_EQ(refused, "") << label;
        }
    }
}

// A connected pair: the channel on one end, raw writes on the other.
class ControlChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        channel_.emplace(OwnedFd(ends[0]));
        peer_ = OwnedFd(ends[1]);
    }
    void Write(const std::string& bytes) {
        ASSERT_EQ(send(peer_.get(), bytes.data(), bytes.size(), 0),
                  static_cast<ssize_t>(bytes.size()));
    }

    std::optional<ControlChannel> channel_;
    OwnedFd peer_;
};

TEST_F(ControlChannelTest, GivesLinesWhateverPiecesTheyCameIn) {
    Write("begin\nend\nusa");
    std::string line;
    ASSERT_EQ(channel_->Receive(line, 1000), ControlChannel::Got::Line);
    EXPECT_EQ(line, "begin");
    ASSERT_EQ(channel_->Receive(line, 1000), ControlChannel::Got::Line);
    EXPECT_EQ(line, "end");
    // Half a line is kept through a wait that times out.
    EXPECT_EQ(channel_->Receive(line, 20), ControlChannel::Got::TimedOut);
    Write("ge 0.5 3 2048 2100\n");
    ASSERT_EQ(channel_->Receive(line, 1000), ControlChannel::Got::Line);
    EXPECT_EQ(line, "usage 0.5 3 2048 2100");
}

TEST_F(ControlChannelTest, SendsLinesTheOtherEndReads) {
    ASSERT_TRUE(channel_->Send("start basic 16"));
    char buffer[64] = {};
    const ssize_t got = recv(peer_.get(), buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "start basic 16\n");
}

TEST_F(ControlChannelTest, EndsWhenTheOtherEndClosesMidLine) {
    Write("half a line");
    peer_.reset();
    std::string line;
    EXPECT_EQ(channel_->Receive(line, 1000), ControlChannel::Got::Closed);
}

TEST_F(ControlChannelTest, EndsAtALineThatNeverEnds) {
    Write(std::string(4096, 'x'));
    std::string line;
    EXPECT_EQ(channel_->Receive(line, 1000), ControlChannel::Got::Closed);
}

TEST_F(ControlChannelTest, SendFailsOnceTheOtherEndIsGone) {
    peer_.reset();
    EXPECT_FALSE(channel_->Send("end"));  // no SIGPIPE either
}

}  // namespace
}  // namespace relaybench
