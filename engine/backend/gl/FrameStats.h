#pragma once

namespace engine::gl {

// What one frame cost the GPU side, for benchmarks and the debug overlay.
struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;
};

}  // namespace engine::gl
