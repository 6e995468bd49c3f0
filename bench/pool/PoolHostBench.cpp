// The pool host's frame while the balls of a full-power break move: the whole pool scene
// (table, game flow, network manager, server) run by the engine's runner on the headless
// platform at 60 frames a second, hosting, with a guest on a loopback socket that joins and
// reads what the server relays to it. Per frame the host steps the table, sends a SEND_BALL_POS
// for every moving ball to its own server, which relays each as UPDATE_BALL_POS to the guest,
// and dispatches what came in. From the strike until the shot has settled it reports the frame
// time (median, p99), the main thread's CPU per frame period (between-frames work included),
// datagrams and bytes relayed a second, and heap allocations per relayed ball datagram.
//
//   pool_host_bench [--breaks N] [--quick]
//
// Everything goes to 127.0.0.1 on the game's own ports: run it where nothing else plays pool
// (the ctest entry runs it in a network namespace of its own). Each break is bounded in frames.
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "Component.h"
#include "GameObject.h"
#include "NetworkSettings.h"
#include "Platform.h"
#include "Runner.h"
#include "UDPComponent.h"
#include "UdpSocket.h"
#include "WakeSignal.h"
#include "World.h"
#include "log/Log.h"
#include "pool/CueController.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameManager.h"
#include "pool/PoolNetworkManager.h"
#include "pool/PoolScene.h"
#include "pool/TableBalls.h"
#include "ui/Widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr int kFramesPerSecond = 60;
constexpr int kMaxSetupFrames = 10 * kFramesPerSecond;  // hosting, joining, the cue in aim
constexpr int kMaxShotFrames = 40 * kFramesPerSecond;   // a break rests well within this
constexpr std::string_view kBallRelay = "UPDATE_BALL_POS:";
constexpr const char* kGuestId = "b2c3d4e5f6a74890b";

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The other device: joins and counts the ball relays it reads, on a thread of its own.
class Guest {
  public:
    Guest() : socket_(UdpSocket::Bind({kLoopback, 0}, {})) {
        reader_ = std::thread([this] { Read(); });
        pthread_getcpuclockid(reader_.native_handle(), &cpuClock_);
    }
    ~Guest() {
        stop_ = true;
        wake_.Signal();
        reader_.join();
    }
    Guest(const Guest&) = delete;
    Guest& operator=(const Guest&) = delete;

    void Join(std::uint16_t serverPort) const {
        const std::string text = std::string("JOIN_GAME:") + kGuestId + ":pool";
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (const std::error_code error =
                socket_.SendTo({bytes, text.size()}, {kLoopback, serverPort})) {
            throw std::runtime_error("guest join to 127.0.0.1:" + std::to_string(serverPort) +
                                     ": " + error.message());
        }
    }
    std::int64_t ballDatagrams() const { return ballDatagrams_.load(); }
    std::int64_t ballBytes() const { return ballBytes_.load(); }
    double cpuSeconds() const { return CpuSeconds(cpuClock_); }

  private:
    void Read() {
        std::vector<std::uint8_t> buffer(2048);
        while (!stop_.load()) {
            if (socket_.WaitReadable(wake_, 200) != UdpSocket::WaitResult::Readable) continue;
            while (const auto datagram = socket_.ReceiveFrom(buffer)) {
                const std::string_view text(reinterpret_cast<const char*>(buffer.data()),
                                            datagram->size);
                if (!text.starts_with(kBallRelay)) continue;
                ballDatagrams_.fetch_add(1);
                ballBytes_.fetch_add(static_cast<std::int64_t>(datagram->size));
            }
        }
    }

    UdpSocket socket_;
    WakeSignal wake_;
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> ballDatagrams_{0};
    std::atomic<std::int64_t> ballBytes_{0};
    std::thread reader_;
    clockid_t cpuClock_{};
};

struct BreakFigures {
    std::vector<double> frameMs;     // World::Frame, strike to settle
    std::vector<double> mainCpuMs;   // the main thread's CPU from one frame start to the next
    double seconds = 0.0;            // wall time of the window
    double processCpuSeconds = 0.0;  // the whole process, the guest's reader taken out
    std::int64_t frames = 0;
    std::int64_t framesWithMotion = 0;  // frames in which some ball sent its position
    std::int64_t ballsSent = 0;         // SEND_BALL_POS the host sent
    std::int64_t ballsRelayed = 0;      // UPDATE_BALL_POS the guest read
    std::int64_t bytesRelayed = 0;
    std::int64_t allocations = 0;
    bool settled = false;
};

// Walks the host through hosting, the guest's join and the break, and times the frames from the
// strike until the shot has settled. Runs in the frame like any behaviour; its own cost is a
// few reads.
class BreakDriver final : public engine::Component {
  public:
    BreakDriver(Guest& guest, BreakFigures& figures) : guest_(guest), figures_(figures) {}

    void Start() override {
        engine::World& world = gameObject().world();
        frameStart_ = world.AddFrameStartHook([this] { OnFrameStart(); });
        frameEnd_ = world.AddFrameEndHook([this] { OnFrameEnd(); });
        Pool::TableBalls& table = world.services().Get<Pool::TableBalls>();
        sceneBallMoved_ = table.ballMoved;
        table.ballMoved = [this](int ball, const engine::Vec3& position,
                                 const engine::Quat& rotation) {
            ++sentThisFrame_;
            if (sceneBallMoved_) sceneBallMoved_(ball, position, rotation);
        };
    }

    void Update() override {
        Pool::PoolNetworkManager* network = Pool::PoolNetworkManager::instance.get();
        Pool::PoolGameManager* game = Pool::PoolGameManager::instance.get();
        if (!network || !game) return Fail("the scene has no network manager or game flow");
        ++phaseFrames_;
        switch (phase_) {
            case Phase::Host:
                network->EmitJoinGame();
                Next(Phase::HostJoined);
                break;
            case Phase::HostJoined:
                if (network->isHost() && network->inGame()) {
                    guest_.Join(static_cast<std::uint16_t>(network->serverPort));
                    Next(Phase::Aim);
                }
                break;
            case Phase::Aim:
                if (CueInAim(*game)) {
                    Pool::PoolCanvasManager* screens = Pool::PoolCanvasManager::instance.get();
                    engine::Slider* power = screens ? screens->powerSlider.get() : nullptr;
                    if (!power) return Fail("the game screen has no power bar");
                    power->SetValue(0.0f);  // pulled all the way down: full power
                    game->ReleaseCueStrike();
                    Next(Phase::Shot);
                    BeginWindow();
                }
                break;
            case Phase::Shot:
                if (!game->shotRunning() && phaseFrames_ > 1) {
                    figures_.settled = true;
                    EndWindow();
                    return Quit();
                }
                if (phaseFrames_ > kMaxShotFrames) {
                    EndWindow();
                    return Fail("the break did not settle within " +
                                std::to_string(kMaxShotFrames) + " frames");
                }
                break;
            case Phase::Done:
                break;
        }
        if (phase_ != Phase::Shot && phaseFrames_ > kMaxSetupFrames)
            Fail("the game did not reach the break within " + std::to_string(kMaxSetupFrames) +
                 " frames");
    }

    const std::string& failure() const { return failure_; }

  private:
    enum class Phase { Host, HostJoined, Aim, Shot, Done };

    static bool CueInAim(const Pool::PoolGameManager& game) {
        const engine::GameObject* cue = game.cue.get();
        const Pool::CueController* controller =
            cue ? cue->GetComponent<Pool::CueController>() : nullptr;
        return controller && controller->GetState() == "aim";
    }
    void Next(Phase phase) {
        phase_ = phase;
        phaseFrames_ = 0;
    }
    void Fail(const std::string& why) {
        if (failure_.empty()) failure_ = why;
        Quit();
    }
    void Quit() {
        phase_ = Phase::Done;
        gameObject().world().RequestQuit();
    }

    void BeginWindow() {
        measuring_ = true;
        windowStart_ = Clock::now();
        processCpuStart_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        guestCpuStart_ = guest_.cpuSeconds();
        relayedStart_ = guest_.ballDatagrams();
        bytesStart_ = guest_.ballBytes();
        allocationsStart_ = HeapAllocations();
    }
    void EndWindow() {
        if (!measuring_) return;
        measuring_ = false;
        figures_.allocations = HeapAllocations() - allocationsStart_;
        figures_.seconds = std::chrono::duration<double>(Clock::now() - windowStart_).count();
        figures_.processCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart_ -
                                     (guest_.cpuSeconds() - guestCpuStart_);
        // The last relays of the window may still be on their way.
        const auto until = Clock::now() + std::chrono::milliseconds(200);
        std::int64_t relayed = guest_.ballDatagrams();
        while (Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::int64_t now = guest_.ballDatagrams();
            if (now == relayed && relayed - relayedStart_ >= figures_.ballsSent) break;
            relayed = now;
        }
        figures_.ballsRelayed = guest_.ballDatagrams() - relayedStart_;
        figures_.bytesRelayed = guest_.ballBytes() - bytesStart_;
    }

    void OnFrameStart() {
        const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (measuring_ && lastFrameCpu_ > 0.0)
            figures_.mainCpuMs.push_back((cpu - lastFrameCpu_) * 1e3);
        lastFrameCpu_ = cpu;
        frameBegan_ = Clock::now();
        sentThisFrame_ = 0;
    }
    void OnFrameEnd() {
        if (!measuring_) return;
        figures_.frameMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - frameBegan_).count());
        ++figures_.frames;
        figures_.ballsSent += sentThisFrame_;
        if (sentThisFrame_ > 0) ++figures_.framesWithMotion;
    }

    Guest& guest_;
    BreakFigures& figures_;
    engine::HookToken frameStart_;
    engine::HookToken frameEnd_;
    std::function<void(int, const engine::Vec3&, const engine::Quat&)> sceneBallMoved_;
    Phase phase_ = Phase::Host;
    int phaseFrames_ = 0;
    int sentThisFrame_ = 0;
    bool measuring_ = false;
    Clock::time_point frameBegan_;
    Clock::time_point windowStart_;
    double lastFrameCpu_ = 0.0;
    double processCpuStart_ = 0.0;
    double guestCpuStart_ = 0.0;
    std::int64_t relayedStart_ = 0;
    std::int64_t bytesStart_ = 0;
    std::int64_t allocationsStart_ = 0;
    std::string failure_;
};

BreakFigures RunBreak() {
    Guest guest;
    BreakFigures figures;
    std::string failure;
    {
        engine::World world;
        Pool::BuildPoolScene(world);
        world.BeginBuild();
        auto& driver = world.CreateObject("BenchDriver").AddComponent<BreakDriver>(guest, figures);
        world.EndBuild();

        engine::HeadlessOptions options;
        options.framesPerSecond = kFramesPerSecond;
        const std::unique_ptr<engine::Platform> platform = engine::CreateHeadlessPlatform(options);
        engine::Runner runner(world, *platform);
        runner.Run();
        failure = driver.failure();
        world.EndAll();
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return figures;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

struct Options {
    int breaks = 3;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--quick") {
            options.breaks = 1;
        } else if (argument == "--breaks" && i + 1 < argc) {
            options.breaks = std::atoi(argv[++i]);
            if (options.breaks < 1 || options.breaks > 20)
                throw std::runtime_error("--breaks takes 1 to 20, got " + std::string(argv[i]));
        } else {
            throw std::runtime_error("unknown argument \"" + std::string(argument) +
                                     "\"; usage: pool_host_bench [--breaks N] [--quick]");
        }
    }
    return options;
}

void Report(const std::vector<BreakFigures>& runs) {
    BreakFigures all;
    for (const BreakFigures& run : runs) {
        all.frameMs.insert(all.frameMs.end(), run.frameMs.begin(), run.frameMs.end());
        all.mainCpuMs.insert(all.mainCpuMs.end(), run.mainCpuMs.begin(), run.mainCpuMs.end());
        all.seconds += run.seconds;
        all.processCpuSeconds += run.processCpuSeconds;
        all.frames += run.frames;
        all.framesWithMotion += run.framesWithMotion;
        all.ballsSent += run.ballsSent;
        all.ballsRelayed += run.ballsRelayed;
        all.bytesRelayed += run.bytesRelayed;
        all.allocations += run.allocations;
    }
    const double relayed = static_cast<double>(std::max<std::int64_t>(all.ballsRelayed, 1));
    std::printf(
        "pool host, full-power break to rest, %zu break(s), %lld frames (%lld with "
        "moving balls) in %.2f s\n",
        runs.size(), static_cast<long long>(all.frames),
        static_cast<long long>(all.framesWithMotion), all.seconds);
    std::printf("  frame (World::Frame)      median %.3f ms  p99 %.3f ms  max %.3f ms\n",
                Percentile(all.frameMs, 0.5), Percentile(all.frameMs, 0.99),
                Percentile(all.frameMs, 1.0));
    std::printf("  main thread CPU / period  median %.3f ms  p99 %.3f ms\n",
                Percentile(all.mainCpuMs, 0.5), Percentile(all.mainCpuMs, 0.99));
    std::printf(
        "  process CPU               %.3f ms per frame (guest's reader taken out)\n",
        all.frames > 0 ? all.processCpuSeconds * 1e3 / static_cast<double>(all.frames) : 0.0);
    std::printf("  SEND_BALL_POS sent        %lld (%.0f a second)\n",
                static_cast<long long>(all.ballsSent),
                static_cast<double>(all.ballsSent) / all.seconds);
    std::printf(
        "  UPDATE_BALL_POS relayed   %lld (%.0f datagrams, %.0f bytes a second; %.1f "
        "bytes each)\n",
        static_cast<long long>(all.ballsRelayed),
        static_cast<double>(all.ballsRelayed) / all.seconds,
        static_cast<double>(all.bytesRelayed) / all.seconds,
        static_cast<double>(all.bytesRelayed) / relayed);
    std::printf(
        "  heap allocations          %lld (%.3f per relayed ball datagram, %.2f per "
        "frame)\n",
        static_cast<long long>(all.allocations), static_cast<double>(all.allocations) / relayed,
        all.frames > 0 ? static_cast<double>(all.allocations) / static_cast<double>(all.frames)
                       : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        NetworkSettings settings;
        settings.interfaceSelector = "lo";  // only loopback: this device is 127.0.0.1
        NetworkSettings::SetProcessDefault(settings);
        engine::Log::SetQuiet(true);
        std::vector<BreakFigures> runs;
        for (int i = 0; i < options.breaks; ++i) {
            runs.push_back(RunBreak());
            if (runs.back().ballsRelayed == 0)
                throw std::runtime_error("the guest read no ball relays during the break");
        }
        Report(runs);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pool_host_bench: %s\n", e.what());
        return 1;
    }
}
