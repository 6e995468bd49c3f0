#include "Runner.h"

#include "Platform.h"
#include "World.h"

namespace engine {

long long Runner::Run() {
    running_ = true;
    world_.SetAudio(&platform_.Audio());
    long long frames = 0;
    double last = platform_.Now();
    while (running_) {
        const double start = platform_.Now();
        platform_.PollEvents(world_);
        world_.Frame(static_cast<float>(start - last));
        last = start;
        ++frames;
        if (world_.quitRequested()) {
            world_.ClearQuitRequest();
            if (onQuit) {
                onQuit();
            } else {
                Stop();
            }
        }
        if (!running_) break;
        platform_.Render(world_);
        platform_.WaitForNextFrame(start);
    }
    world_.SetAudio(nullptr);
    return frames;
}

}  // namespace engine
