#include "RelayProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <thread>

#include "AllocationCounter.h"
#include "BasicServerRelay.h"
#include "CpuAffinity.h"
#include "PipeIo.h"
#include "ProcessMemory.h"
#include "ReferenceRelays.h"
#include "RelayProtocol.h"
#include "TestAddresses.h"
#include "UdpSocket.h"

namespace relaybench {
namespace {

using benchcommon::ReadAll;
using benchcommon::SendMark;

constexpr int kReadyTimeoutMs = 5000;

double CpuSecondsOfProcess() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RunRelay(RelayKind kind, const sockaddr_in& address, std::size_t maxPlayers,
              const std::atomic<bool>& stop, int report) {
    switch (kind) {
        case RelayKind::BasicServer:
            RunBasicServerRelay(ntohs(address.sin_port),
                                IsLoopback(address) ? "lo" : AddressText(address), stop, report);
            break;
        case RelayKind::Batching:
            RunBatchingRelay(address, maxPlayers, stop, report);
            break;
        case RelayKind::Naive:
            RunNaiveRelay(address, maxPlayers, stop, report);
            break;
    }
}

// The child: answers the parent's window marks on a thread of its own while the relay runs.
[[noreturn]] void RunChild(const std::string& name, const RelayRun& run, int cpu, int control,
                           int report) {
    // A parent that catches quit signals must not lend its handlers: the child ends when the
    // control pipe closes, or at once on a signal.
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) std::signal(signalNumber, SIG_DFL);
    // Pinned before the marks thread exists, because a new thread inherits the CPU mask of the one
    // that creates it.
    benchcommon::PinToCpu(cpu);

    std::atomic<bool> stop{false};
    std::thread marks([&] {
        RelayUsage start;
        char mark = 0;
        while (ReadAll(control, &mark, 1)) {
            if (mark == 'b') {
                start.cpuSeconds = CpuSecondsOfProcess();
                start.allocations = HeapAllocations();
            } else if (mark == 'e') {
                RelayUsage used;
                used.cpuSeconds = CpuSecondsOfProcess() - start.cpuSeconds;
                used.allocations = HeapAllocations() - start.allocations;
                if (write(report, &used, sizeof used) != sizeof used) break;
            }
        }
        stop = true;  // the parent closed the pipe or went away
    });
    int status = 0;
    try {
        run(stop, report);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s relay: %s\n", name.c_str(), e.what());
        status = 1;
    }
    if (status != 0) _exit(status);  // the parent sees the report pipe close
    marks.join();
    _exit(0);
}

}  // namespace

std::uint16_t FreeUdpPort() {
    return UdpSocket::Bind({0, 0}, {}).LocalPort();
}

RelayProcess::RelayProcess(RelayKind kind, const sockaddr_in& address, std::size_t maxPlayers,
                           int cpu)
    : RelayProcess(
          RelayName(kind),
          [kind, address, maxPlayers](const std::atomic<bool>& stop, int readyFd) {
              RunRelay(kind, address, maxPlayers, stop, readyFd);
          },
          address, cpu) {}

RelayProcess::RelayProcess(std::string name, RelayRun run, const sockaddr_in& address, int cpu)
    : address_(address), cpu_(cpu) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        close(toChild[1]);
        close(fromChild[0]);
        RunChild(name, run, cpu, toChild[0], fromChild[1]);
    }
    close(toChild[0]);
    close(fromChild[1]);
    control_ = OwnedFd(toChild[1]);
    report_ = OwnedFd(fromChild[0]);

    char mark = 0;
    if (!ReadAll(report_.get(), &mark, 1, kReadyTimeoutMs) || mark != 'r') {
        Stop();
        throw std::runtime_error(name + " relay did not start on " + EndpointText(address));
    }
}

RelayProcess::~RelayProcess() {
    Stop();
}

void RelayProcess::Stop() {
    // Closing the control pipe is the child's signal to end.
    control_.reset();
    report_.reset();
    // The check and the reset of pid_ let Stop run twice without waiting on a reaped pid.
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string RelayProcess::Describe() const {
    return "pid " + std::to_string(pid_) + " on CPU " + std::to_string(cpu_) + ", " +
           EndpointText(address_);
}

void RelayProcess::BeginWindow() {
    if (!SendMark(control_.get(), 'b')) throw std::runtime_error("the relay went away");
}

RelayUsage RelayProcess::EndWindow() {
    RelayUsage used;
    if (!SendMark(control_.get(), 'e') || !ReadAll(report_.get(), &used, sizeof used))
        throw std::runtime_error("the relay went away");
    if (const auto memory = benchcommon::ReadProcessMemory(pid_)) {
        used.rssKb = memory->rssKb;
        used.hwmKb = memory->hwmKb;
    }
    return used;
}

}  // namespace relaybench
