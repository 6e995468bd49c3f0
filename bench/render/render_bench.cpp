// Frame cost of drawing, offscreen at 1280x720 on whatever GL the machine has: the launcher,
// a UI-only menu frame, and a lit scene of 500 meshes with 50 text labels. Prints per-frame
// milliseconds (median and 99th percentile) and the draw calls of one frame.
//   render_bench [frames per scene, default 300]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchScenes.h"
#include "OffscreenPlatform.h"
#include "World.h"
#include "launcher/LauncherScene.h"

namespace {

struct Result {
    std::string scene;
    double medianMs = 0.0;
    double p99Ms = 0.0;
    engine::gl::FrameStats stats;
};

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

Result Measure(engine::SdlPlatform& platform, const std::string& name,
               const std::function<void(engine::World&)>& build, int frames) {
    engine::World world;
    build(world);
    world.Frame(0.016f);
    // The first frames upload meshes, glyphs and pictures; they are not what a frame costs.
    for (int i = 0; i < 5; ++i) platform.Render(world);
    platform.FinishFrame();

    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        platform.Render(world);
        platform.FinishFrame();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return {name, Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.99),
            platform.lastFrameStats()};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const std::unique_ptr<engine::SdlPlatform> platform =
        renderbench::MakeOffscreenPlatform("render_bench");
    if (!platform) return 0;

    const std::vector<Result> results = {
        Measure(*platform, "launcher", lanarcade::BuildLauncherScene, frames),
        Measure(*platform, "menu (UI only)", engine::bench::BuildMenuScene, frames),
        Measure(
            *platform, "500 lit meshes + 50 labels",
            [](engine::World& world) { engine::bench::BuildMeshScene(world, 500, 50); }, frames),
    };
    std::printf("%-28s %8s %10s %8s %11s %7s %7s\n", "scene (1280x720)", "frames", "median ms",
                "p99 ms", "draw calls", "quads", "meshes");
    for (const Result& r : results) {
        std::printf("%-28s %8d %10.2f %8.2f %11d %7d %7d\n", r.scene.c_str(), frames, r.medianMs,
                    r.p99Ms, r.stats.drawCalls, r.stats.quads, r.stats.meshInstances);
    }
    return 0;
}
