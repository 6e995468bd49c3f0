// A cube player for the LAN soak: it joins the cube game's host, then sends one move 50 times a
// second with its sequence number as the x coordinate, and reads every relay the host sends it.
// Once the flood host has marked the flood's end and the after window has passed it stops
// moving, waits to be told that the host left, and compares the other bot's moves (from that
// bot's own record of them) with the relays that reached it:
//
//   soak_cube_bot --server ADDRESS --id ID --peer ID --out DIR [--host-quits-at SECONDS]
//                 [--after-flood SECONDS] [--late-ms MS] [--max-seconds SECONDS]
//
// In DIR it reads flood.marks (the flood host's "begin MS" and "end MS") and writes ready.ID
// once it plays, moves.ID (its moves and when they left) and figures/bot-ID.txt (what it
// measured, last line PASS or FAIL: why). It exits 0 either way: the flood host judges.
//
// It fails when more than 1 % of the other player's moves were not relayed within the lateness
// limit during or after the flood, when a relay reads as anything but a move, when the host
// announced more players than one per endpoint allows, when it was told that the other player
// left, or that the host left before the host was asked to, or never.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "RelayTally.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "WireMessage.h"
#include "basic/BasicMessages.h"

namespace {

namespace Messages = BasicDemo::Messages;
using soak::NowMs;

constexpr double kTickMs = 20.0;  // 50 moves a second
constexpr double kLossLimitPercent = 1.0;
// The host's own player, the other bot, and one record for the flooding endpoint.
constexpr std::size_t kMaxAnnounced = 3;
constexpr double kJoinRepeatMs = 300.0;
constexpr double kJoinLimitMs = 25'000.0;
constexpr double kPeerFileLimitMs = 15'000.0;
constexpr double kHostLeaveGraceMs = 3'000.0;
constexpr unsigned kBatch = 32;
constexpr std::size_t kBufferSize = 65'536;
constexpr int kReceiveBuffer = 16 << 20;
constexpr double kTrafficBucketMs = 100.0;

struct Options {
    std::string server;
    int port = 3310;
    std::string id;
    std::string peer;
    std::string out;
    double hostQuitsAtSeconds = 32.0;
    double afterFloodSeconds = 5.0;
    double lateMs = 1000.0;
    double maxSeconds = 80.0;
};

std::optional<double> ReadNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            error = "option " + std::string(name) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[i + 1];
        const auto number = [&](double& into) {
            const std::optional<double> read = ReadNumber(value);
            if (!read || *read < 0) error = std::string(name) + " needs a number, not " + value;
            if (read) into = *read;
        };
        if (name == "--server") {
            options.server = value;
        } else if (name == "--id") {
            options.id = value;
        } else if (name == "--peer") {
            options.peer = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--host-quits-at") {
            number(options.hostQuitsAtSeconds);
        } else if (name == "--after-flood") {
            number(options.afterFloodSeconds);
        } else if (name == "--late-ms") {
            number(options.lateMs);
        } else if (name == "--max-seconds") {
            number(options.maxSeconds);
        } else {
            error = "unknown option " + std::string(name);
        }
        if (!error.empty()) return std::nullopt;
    }
    if (options.server.empty() || options.id.empty() || options.peer.empty() ||
        options.out.empty()) {
        error = "give --server, --id, --peer and --out";
        return std::nullopt;
    }
    return options;
}

/// Whether a field reads wholly as `count` numbers joined by ';', nothing before or after.
bool ReadsAsNumbers(std::string_view field, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? field.find(';') : field.size();
        if (end == std::string_view::npos) return false;
        if (!ReadNumber(field.substr(0, end))) return false;
        field.remove_prefix(i + 1 < count ? end + 1 : end);
    }
    return field.empty();
}

class Bot {
  public:
    explicit Bot(Options options) : options_(std::move(options)), startMs_(NowMs()) {}

    int Run();

  private:
    bool Open();
    void Send(std::string_view text);
    /// Reads what waits, for up to `waitMs`.
    void Receive(double waitMs);
    void Take(std::string_view text, double atMs);
    bool Join();
    void Play();
    void AwaitHostLeave();
    void Report();
    void Fail(const std::string& why) { failures_.push_back(why); }
    std::string Path(const std::string& name) const { return options_.out + "/" + name; }
    double SinceStartMs() const { return NowMs() - startMs_; }

    Options options_;
    double startMs_;
    UdpSocket socket_;
    sockaddr_in server_{};
    std::vector<std::array<char, kBufferSize>> buffers_ =
        std::vector<std::array<char, kBufferSize>>(kBatch);
    std::string message_;

    bool joined_ = false;
    bool peerSeen_ = false;
    bool played_ = false;  // the moves are over
    std::optional<double> hostLeftMs_;
    std::vector<double> sentMs_;                   // when each of this bot's moves left
    std::map<std::uint64_t, double> peerArrival_;  // the other player's moves: first relay
    std::int64_t duplicates_ = 0;
    std::int64_t notMoves_ = 0;  // relays that did not read as a move
    std::uint64_t notMoveBytes_ = 0;
    std::set<std::string> announced_;  // players the host announced
    std::optional<soak::FloodMarks> marks_;
    struct Traffic {
        std::uint64_t datagrams = 0;
        std::uint64_t bytes = 0;
    };
    std::map<std::int64_t, Traffic> traffic_;  // what the host sent, by arrival time
    std::vector<std::string> failures_;
    std::vector<std::string> notes_;
};

bool Bot::Open() {
    try {
        socket_ = UdpSocket::Bind({0, 0}, {});
    } catch (const std::system_error& e) {
        Fail(std::string("cannot open a socket: ") + e.what());
        return false;
    }
    // Room for the host's relays while this bot is busy sending.
    const int fd = socket_.fd();
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &kReceiveBuffer, sizeof kReceiveBuffer) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    server_.sin_family = AF_INET;
    server_.sin_port = htons(static_cast<std::uint16_t>(options_.port));
    return inet_pton(AF_INET, options_.server.c_str(), &server_.sin_addr) == 1;
}

void Bot::Send(std::string_view text) {
    sendto(socket_.fd(), text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&server_),
           sizeof server_);
}

void Bot::Receive(double waitMs) {
    std::vector<std::array<char, kBufferSize>>& buffers = buffers_;
    std::array<iovec, kBatch> vectors{};
    std::array<mmsghdr, kBatch> headers{};
    std::array<sockaddr_in, kBatch> senders{};
    pollfd readable{socket_.fd(), POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(std::max(0.0, waitMs))) <= 0) return;
    for (;;) {
        for (unsigned i = 0; i < kBatch; ++i) {
            vectors[i] = {buffers[i].data(), kBufferSize};
            headers[i] = {};
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_name = &senders[i];
            headers[i].msg_hdr.msg_namelen = sizeof senders[i];
        }
        const int got = recvmmsg(socket_.fd(), headers.data(), kBatch, MSG_DONTWAIT, nullptr);
        if (got <= 0) return;
        const double now = NowMs();
        for (int i = 0; i < got; ++i) {
            // Only the host's server speaks to this bot.
            if (senders[i].sin_addr.s_addr != server_.sin_addr.s_addr ||
                senders[i].sin_port != server_.sin_port) {
                continue;
            }
            Take({buffers[i].data(), headers[i].msg_len}, now);
        }
    }
}

void Bot::Take(std::string_view text, double atMs) {
    // Sorted into the flood's time once its marks are known.
    Traffic& traffic = traffic_[static_cast<std::int64_t>(atMs / kTrafficBucketMs)];
    ++traffic.datagrams;
    traffic.bytes += text.size();
    const std::vector<std::string> pieces = SplitMessage(text);
    const std::string& name = pieces[0];
    if (name == Messages::kJoinSuccess.name) {
        if (pieces.size() > 1 && pieces[1] == options_.id) joined_ = true;
    } else if (name == Messages::kSpawnPlayer.name) {
        if (pieces.size() > 1) {
            // While the host quits, the flood comes again from another endpoint.
            if (!played_) announced_.insert(pieces[1]);
            if (pieces[1] == options_.peer) peerSeen_ = true;
        }
    } else if (name == Messages::kUpdatePosAndRot.name) {
        const bool isMove =
            pieces.size() == 4 && ReadsAsNumbers(pieces[2], 3) && ReadsAsNumbers(pieces[3], 1);
        if (!isMove) {
            ++notMoves_;
            notMoveBytes_ += text.size();
            return;
        }
        if (pieces[1] != options_.peer) return;
        const std::string_view position = pieces[2];
        std::uint64_t sequence = 0;
        const auto [end, error] =
            std::from_chars(position.data(), position.data() + position.size(), sequence);
        if (error != std::errc() || *end != ';') return;
        if (!peerArrival_.emplace(sequence, atMs).second) ++duplicates_;
    } else if (name == Messages::kUserDisconnected.name && pieces.size() > 2) {
        const bool hostLeft = Wire::ReadHostFlag(pieces[2]).value_or(false);
        if (pieces[1] == options_.peer && !hostLeft) {
            Fail("the host said the other player (" + options_.peer + ") left, which it never did");
        }
        if (hostLeft && !hostLeftMs_) hostLeftMs_ = atMs;
        if (pieces[1] == options_.id) Fail("the host said this player left, which it never did");
    }
}

bool Bot::Join() {
    Wire::BuildMessage(message_, Messages::kJoinGame, options_.id, Messages::kGameTag);
    double nextJoin = 0.0;
    while (SinceStartMs() < kJoinLimitMs && !(joined_ && peerSeen_)) {
        if (!joined_ && SinceStartMs() >= nextJoin) {
            Send(message_);
            nextJoin = SinceStartMs() + kJoinRepeatMs;
        }
        Receive(50.0);
    }
    if (!joined_) {
        Fail("no JOIN_SUCCESS from " + options_.server + " in " +
             std::to_string(static_cast<int>(kJoinLimitMs / 1000)) + " s");
        return false;
    }
    if (!peerSeen_) {
        Fail("the host never announced the other player " + options_.peer);
        return false;
    }
    std::ofstream(Path("ready." + options_.id)) << "ready\n";
    return true;
}

void Bot::Play() {
    const double firstTick = NowMs();
    double nextMarksCheck = 0.0;
    const double limitMs = options_.maxSeconds * 1000.0;
    for (std::uint64_t sequence = 0;; ++sequence) {
        const double tickMs = firstTick + static_cast<double>(sequence) * kTickMs;
        while (NowMs() < tickMs) Receive(tickMs - NowMs());
        if (NowMs() >= nextMarksCheck) {
            if (!marks_) marks_ = soak::ReadFloodMarks(Path("flood.marks"));
            nextMarksCheck = NowMs() + 200.0;
        }
        if (marks_ && NowMs() >= marks_->endMs + options_.afterFloodSeconds * 1000.0) break;
        if (SinceStartMs() > limitMs) {
            Fail("the flood host never marked the flood's end within " +
                 std::to_string(static_cast<int>(options_.maxSeconds)) + " s");
            break;
        }
        const std::string position = std::to_string(sequence) + ";0.5;0";
        Wire::BuildMessage(message_, Messages::kPosAndRot, options_.id, position, "0");
        sentMs_.push_back(NowMs());
        Send(message_);
    }
    played_ = true;
}

void Bot::AwaitHostLeave() {
    const double untilMs = (options_.hostQuitsAtSeconds * 1000.0) + kHostLeaveGraceMs;
    while (!hostLeftMs_ && SinceStartMs() < untilMs) Receive(50.0);
    if (!hostLeftMs_) {
        Fail("never told that the host left (waited until " +
             std::to_string(static_cast<int>(untilMs / 1000)) + " s)");
        return;
    }
    const double asked = startMs_ + options_.hostQuitsAtSeconds * 1000.0;
    char text[160];
    std::snprintf(text, sizeof text, "told the host left %.2f s after it was asked to quit",
                  (*hostLeftMs_ - asked) / 1000.0);
    notes_.push_back(text);
    if (marks_ && *hostLeftMs_ < marks_->endMs + options_.afterFloodSeconds * 1000.0) {
        Fail("told that the host left while the game was still on (forged?)");
    }
}

void Bot::Report() {
    if (!soak::WriteMoves(Path("moves." + options_.id), sentMs_)) {
        Fail("cannot write " + Path("moves." + options_.id));
    }
    std::optional<std::vector<double>> peerSent;
    const double untilMs = NowMs() + kPeerFileLimitMs;
    while (!(peerSent = soak::ReadMoves(Path("moves." + options_.peer))) && NowMs() < untilMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Receive(0.0);
    }

    std::ostringstream out;
    out << "cube player " << options_.id << ", relays of player " << options_.peer << "'s moves"
        << " (late: over " << options_.lateMs << " ms):\n";
    if (peerSent && marks_) {
        const soak::RelayFigures figures = soak::TallyRelays(
            *peerSent, peerArrival_, *marks_, options_.afterFloodSeconds * 1000.0, options_.lateMs);
        out << "  before the flood: " << soak::DescribeWindow(figures.before) << "\n"
            << "  during the flood: " << soak::DescribeWindow(figures.during) << "\n"
            << "  after the flood:  " << soak::DescribeWindow(figures.after) << "\n";
        if (figures.during.sent == 0 || figures.after.sent == 0) {
            Fail("the other player sent no moves during or after the flood");
        }
        if (figures.during.LossPercent() >= kLossLimitPercent) {
            Fail("lost " + std::to_string(figures.during.LossPercent()) + " % during the flood");
        }
        if (figures.after.LossPercent() >= kLossLimitPercent) {
            Fail("lost " + std::to_string(figures.after.LossPercent()) + " % after the flood");
        }
    } else if (!peerSent) {
        Fail("no record of the other player's moves (" + Path("moves." + options_.peer) + ")");
    }
    Traffic inFlood;
    for (const auto& [bucket, traffic] : traffic_) {
        const double at = static_cast<double>(bucket) * kTrafficBucketMs;
        if (marks_ && at >= marks_->beginMs && at < marks_->endMs) {
            inFlood.datagrams += traffic.datagrams;
            inFlood.bytes += traffic.bytes;
        }
    }
    char traffic[200];
    std::snprintf(traffic, sizeof traffic,
                  "  from the host while the flood ran: %llu datagrams, %.1f MB; %zu players "
                  "announced while the bots moved\n",
                  static_cast<unsigned long long>(inFlood.datagrams),
                  static_cast<double>(inFlood.bytes) / 1e6, announced_.size());
    out << traffic;
    out << "  relays that were not a move: " << notMoves_ << " (" << notMoveBytes_ / 1000
        << " kB); repeated relays: " << duplicates_ << "\n";
    if (notMoves_ > 0) Fail("the host relayed " + std::to_string(notMoves_) + " non-moves");
    if (announced_.size() > kMaxAnnounced) {
        Fail("the host announced " + std::to_string(announced_.size()) + " players (at most " +
             std::to_string(kMaxAnnounced) +
             ": its own, the other bot's and one of the flooding endpoint)");
    }
    for (const std::string& note : notes_) out << "  " << note << "\n";
    if (failures_.empty()) {
        out << "PASS\n";
    } else {
        for (const std::string& why : failures_) out << "FAIL: " << why << "\n";
    }

    mkdir(Path("figures").c_str(), 0755);
    std::ofstream(Path("figures/bot-" + options_.id + ".txt")) << out.str();
    std::fputs(out.str().c_str(), stdout);
}

int Bot::Run() {
    // What an earlier run left in the folder is not this run's.
    for (const std::string& stale :
         {"ready." + options_.id, "moves." + options_.id, "figures/bot-" + options_.id + ".txt"}) {
        std::remove(Path(stale).c_str());
    }
    if (!Open()) {
        Fail("cannot reach the host " + options_.server);
    } else if (Join()) {
        Play();
        AwaitHostLeave();
    }
    Report();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "soak_cube_bot: %s\n", error.c_str());
        return 2;
    }
    return Bot(std::move(*options)).Run();
}
