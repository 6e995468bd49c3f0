#include "ServerHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameObject.h"
#include "NetworkSettings.h"
#include "RecordChecks.h"
#include "UdpSocket.h"
#include "log/Log.h"

namespace serverfuzz {

ServerHarness::ServerHarness(const ServerTarget& target) : target_(target) {
    engine::Log::SetQuiet(true);
    BuildScene();
}

ServerHarness::~ServerHarness() {
    EndGame();
}

void ServerHarness::Run(std::span<const std::uint8_t> input) {
    if (inputsOnScene_ >= kInputsPerScene) {
        EndGame();
        BuildScene();
    }
    // Counted after a possible rebuild, which resets the counter, so the input about to run is the
    // new scene's first.
    ++inputsOnScene_;
    ForEachDatagram(input, [this](const Control& control, std::span<const std::uint8_t> bytes) {
        Take(control, bytes);
    });
    Drain();
    // What the input made goes with it, so the next one starts as a new game would (and
    // libFuzzer sees no memory kept from one input to the next).
    if (target_.forgetRecords) target_.forgetRecords();
    // Must go together with the records: a stale snapshot would make the next input's first idle
    // frame look like a change to the table.
    previous_.clear();
}

void ServerHarness::BuildScene() {
    world_ = std::make_unique<engine::World>();
    world_->BeginBuild();
    engine::GameObject& object = world_->CreateObject("Network");
    UDPComponent& udp = object.AddComponent<UDPComponent>();
    // This device plays on loopback whatever the environment says: every answer stays there.
    udp.networkSettings = NetworkSettings{};
    udp.networkSettings.interfaceSelector = "lo";
    udp.serverPort = 0;
    udp.clientPort = kOwnClientPort;
    server_ = target_.addServer(object);
    world_->EndBuild();
    udp.StartServer();
    if (!udp.serverRunning) Fail("the server half did not open on a port of the system's choice");
    // Port 0 above only asks the system to choose, so the real port can be compared with the
    // senders' only once the server half is open.
    if (std::any_of(kSenders.begin(), kSenders.end(),
                    [&](const IPEndPoint& sender) { return sender.port == udp.serverPort; }))
        Fail("the system gave the server half port " + std::to_string(udp.serverPort) +
             ", which a fuzz sender uses");
    udp_ = &udp;
    previous_.clear();
    inputsOnScene_ = 0;
}

void ServerHarness::EndGame() {
    if (!world_) return;
    world_->EndAll();
    world_.reset();
}

void ServerHarness::Take(const Control& control, std::span<const std::uint8_t> bytes) {
    // An input may be longer than a UDP datagram can be, so the excess is cut off here.
    std::span<const std::uint8_t> datagram = bytes.first(std::min(bytes.size(), kMaxUdpPayload));
    // An empty datagram has no last byte to repeat. For "ab" the result is "abbb..." up to
    // kMaxUdpPayload. The span then points into stretched_, which must stay unchanged until
    // ReceiveAsServer returns.
    if (control.stretch && !datagram.empty()) {
        stretched_.assign(datagram.begin(), datagram.end());
        stretched_.resize(kMaxUdpPayload, datagram.back());
        datagram = stretched_;
    }
    // DecodeControl masks the sender to 0 to 7, which matches the eight entries of kSenders; a
    // shorter table would be read out of range.
    udp_->ReceiveAsServer(datagram, kSenders[control.sender]);
    for (int frame = 0; frame < control.framesAfter; ++frame) RunFrame();
    if (control.quitAfter) {
        // Quitting drops what is still queued, as on a real host.
        EndGame();
        BuildScene();
    }
}

void ServerHarness::RunFrame() {
    // Taken before the frame, since the drop in this count is the only sign of how many datagrams
    // the frame dispatched.
    const std::size_t pendingBefore = udp_->PendingEventCount();
    world_->Frame(kFrameSeconds);
    CheckAfterFrame(pendingBefore);
}

void ServerHarness::Drain() {
    for (int frames = 0; udp_->PendingEventCount() > 0; ++frames) {
        if (frames == kMaxDrainFrames)
            Fail(std::to_string(udp_->PendingEventCount()) + " datagrams still wait after " +
                 std::to_string(kMaxDrainFrames) + " frames with nothing new arriving");
        RunFrame();
    }
}

void ServerHarness::CheckAfterFrame(std::size_t pendingBefore) {
    const UDPComponent* udp = udp_.get();
    if (!udp) Fail("the endpoint is gone");
    if (!server_) Fail("the server component is gone");
    if (!udp->serverRunning) Fail("the server half closed");

    if (target_.readRecords) target_.readRecords(records_);
    if (const std::string problem = TableProblem(records_, kSenders); !problem.empty())
        Fail(problem);
    if (target_.forgetsSilent) {
        // What the frame forgot on its own is no datagram's doing.
        std::erase_if(previous_, [this](const RecordView& record) {
            return std::find(records_.begin(), records_.end(), record) == records_.end();
        });
    }
    // Nothing else sends to the server half, so the queue shrinks by what the frame dispatched.
    const std::size_t pendingAfter = udp->PendingEventCount();
    if (pendingAfter == pendingBefore && records_ != previous_)
        Fail("a frame that dispatched no datagram changed the records");
    if (pendingAfter + 1 == pendingBefore) {
        const std::string problem =
            StepProblem(previous_, records_, target_.seats, target_.mayEmpty);
        if (!problem.empty()) Fail(problem);
    }
    if (target_.check) {
        if (const std::string problem = target_.check(); !problem.empty()) Fail(problem);
    }
    std::swap(previous_, records_);
}

void ServerHarness::Fail(std::string_view what) const {
    std::fprintf(stderr, "broken invariant in the %.*s server: %.*s\n",
                 static_cast<int>(target_.name.size()), target_.name.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace serverfuzz
