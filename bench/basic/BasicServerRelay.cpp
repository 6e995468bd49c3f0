#include "BasicServerRelay.h"

#include <memory>
#include <stdexcept>

#include "Component.h"
#include "CubeHost.h"
#include "GameObject.h"
#include "PipeIo.h"
#include "Platform.h"
#include "Runner.h"
#include "World.h"
#include "log/Log.h"

namespace relaybench {
namespace {

// `stop` is set from another thread; the quit it asks for ends the Runner on the main thread,
// at the end of a frame, as a closed window would.
class QuitWhenSet final : public engine::Component {
  public:
    explicit QuitWhenSet(const std::atomic<bool>& stop) : stop_(stop) {}
    void Update() override {
        if (stop_.load(std::memory_order_relaxed)) gameObject().world().RequestQuit();
    }

  private:
    const std::atomic<bool>& stop_;
};

}  // namespace

void RunBasicServerRelay(std::uint16_t port, const std::string& interfaceSelector,
                         const std::atomic<bool>& stop, int readyFd) {
    engine::Log::SetQuiet(true);  // the join lines would cost more than the relays
    engine::World world;
    benchcommon::OpenCubeHost(world, port, interfaceSelector);
    RunHostWorld(world, stop, readyFd);
}

void RunHostWorld(engine::World& world, const std::atomic<bool>& stop, int readyFd) {
    world.CreateObject("BenchStop").AddComponent<QuitWhenSet>(stop);

    engine::HeadlessOptions options;
    options.framesPerSecond = 60;
    const std::unique_ptr<engine::Platform> platform = engine::CreateHeadlessPlatform(options);
    engine::Runner runner(world, *platform);  // no onQuit: a quit request stops it

    if (!benchcommon::SendMark(readyFd, 'r')) throw std::runtime_error("cannot report readiness");
    runner.Run();
    world.EndAll();  // the host's quit steps, as the program runs them when it ends
}

}  // namespace relaybench
