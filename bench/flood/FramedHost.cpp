#include "FramedHost.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CpuAffinity.h"
#include "CubeHost.h"
#include "PipeIo.h"
#include "World.h"

namespace floodbench {
namespace {

using benchcommon::ReadAll;
using benchcommon::SendMark;
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr int kReadyTimeoutMs = 5000;
constexpr int kReportTimeoutMs = 5000;
constexpr auto kStopGrace = std::chrono::seconds(2);
constexpr std::size_t kMaxFrames = 60 * 600;  // ten minutes of frames, kept in a ring

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kilobytes = 0.0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kilobytes) return kilobytes / 1024.0;
        status.ignore(1 << 10, '\n');
    }
    return 0.0;
}

/// The frames the child has timed: written by its main thread, read by its marks thread.
struct FrameLog {
    std::vector<float> millis = std::vector<float>(kMaxFrames, 0.0f);
    std::atomic<std::size_t> count{0};
    std::atomic<std::int64_t> runningSinceNs{0};  // 0 between frames

    FrameFigures Since(std::size_t first) const {
        const std::size_t last = count.load(std::memory_order_acquire);
        std::vector<double> window;
        for (std::size_t i = std::max(first, last > kMaxFrames ? last - kMaxFrames : 0); i < last;
             ++i) {
            window.push_back(millis[i % kMaxFrames]);
        }
        if (const std::int64_t since = runningSinceNs.load(); since != 0) {
            window.push_back(static_cast<double>(NowNs() - since) / 1e6);
        }
        FrameFigures figures;
        figures.frames = static_cast<std::int64_t>(window.size());
        figures.peakRssMb = PeakRssMb();
        if (window.empty()) return figures;
        std::sort(window.begin(), window.end());
        const auto at = [&](double fraction) {
            return window[static_cast<std::size_t>(fraction *
                                                   static_cast<double>(window.size() - 1))];
        };
        figures.p50Ms = at(0.50);
        figures.p99Ms = at(0.99);
        figures.maxMs = window.back();
        return figures;
    }
};

[[noreturn]] void RunChild(std::uint16_t port, int cpu, int control, int report, int log) {
    benchcommon::PinToCpu(cpu);
    dup2(log, STDERR_FILENO);
    dup2(log, STDOUT_FILENO);
    close(log);

    static FrameLog frames;
    std::atomic<bool> stop{false};
    std::thread marks([&] {
        std::size_t first = 0;
        char mark = 0;
        while (read(control, &mark, 1) == 1) {
            if (mark == 'b') first = frames.count.load(std::memory_order_acquire);
            if (mark == 'e') {
                const FrameFigures figures = frames.Since(first);
                if (write(report, &figures, sizeof figures) != sizeof figures) break;
            }
        }
        stop = true;  // the parent closed the pipe or went away
    });

    int status = 0;
    try {
        engine::World world;
        benchcommon::OpenCubeHost(world, port);
        if (!SendMark(report, 'r')) throw std::runtime_error("cannot report readiness");

        auto next = Clock::now();
        while (!stop.load(std::memory_order_relaxed)) {
            const auto start = Clock::now();
            frames.runningSinceNs = NowNs();
            world.Frame(1.0f / 60.0f);
            const auto end = Clock::now();
            const std::size_t n = frames.count.load(std::memory_order_relaxed);
            frames.millis[n % kMaxFrames] =
                std::chrono::duration<float, std::milli>(end - start).count();
            frames.runningSinceNs = 0;
            frames.count.store(n + 1, std::memory_order_release);
            // A late frame is followed at once; the lost time is not made up with a burst.
            next = std::max(next + kFrame, end);
            std::this_thread::sleep_until(next);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "flood bench host: %s\n", e.what());
        status = 1;
    }
    if (status != 0) _exit(status);  // the parent sees the report pipe close
    marks.join();
    _exit(0);
}

}  // namespace

FramedHost::FramedHost(std::uint16_t port, int cpu) {
    int toChild[2];
    int fromChild[2];
    int logPipe[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0 ||
        pipe2(logPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        close(toChild[1]);
        close(fromChild[0]);
        close(logPipe[0]);
        RunChild(port, cpu, toChild[0], fromChild[1], logPipe[1]);
    }
    close(toChild[0]);
    close(fromChild[1]);
    close(logPipe[1]);
    control_ = relaybench::OwnedFd(toChild[1]);
    report_ = relaybench::OwnedFd(fromChild[0]);
    log_ = relaybench::OwnedFd(logPipe[0]);
    logReader_ = std::jthread([this] {
        std::vector<char> buffer(1 << 20);
        ssize_t got = 0;
        while ((got = read(log_.get(), buffer.data(), buffer.size())) > 0 ||
               (got < 0 && errno == EINTR)) {
            if (got > 0) logBytes_ += static_cast<std::uint64_t>(got);
        }
    });

    char mark = 0;
    if (!ReadAll(report_.get(), &mark, 1, kReadyTimeoutMs) || mark != 'r') {
        Stop();
        throw std::runtime_error("the host did not start on port " + std::to_string(port));
    }
}

FramedHost::~FramedHost() {
    Stop();
}

void FramedHost::Stop() {
    control_.reset();  // the child's signal to end after its current frame
    if (pid_ > 0) {
        // A host stuck in one long frame is not waited for.
        const auto deadline = Clock::now() + kStopGrace;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    pid_ = -1;
    report_.reset();
    if (logReader_.joinable()) logReader_.join();  // the child's end of the log pipe is closed
    log_.reset();
}

void FramedHost::BeginWindow() {
    if (!SendMark(control_.get(), 'b')) throw std::runtime_error("the host went away");
}

FrameFigures FramedHost::EndWindow() {
    FrameFigures figures;
    if (!SendMark(control_.get(), 'e') ||
        !ReadAll(report_.get(), &figures, sizeof figures, kReportTimeoutMs)) {
        throw std::runtime_error("the host did not report its frames");
    }
    return figures;
}

}  // namespace floodbench
