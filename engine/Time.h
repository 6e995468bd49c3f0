#pragma once
// The engine clock. The world advances it once per frame; fixed steps are 0.02 s of scaled time.

namespace engine {

class Time {
  public:
    /// Scaled duration of the current frame, in seconds (the fixed step inside FixedUpdate).
    static float deltaTime();
    /// Unscaled duration of the current frame.
    static float unscaledDeltaTime();
    /// The fixed physics step, 0.02 s.
    static float fixedDeltaTime();
    /// Scaled seconds since the program started.
    static double time();
    /// Real seconds since the program started.
    static double realtimeSinceStartup();
    /// Frames completed so far.
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);

    // Driven by the world.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        double time = 0.0;
        double fixedTime = 0.0;
        double realtime = 0.0;
        long long frameCount = 0;
        float timeScale = 1.0f;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
