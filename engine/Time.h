#pragma once
// The engine clock. Each world has its own and advances it once per frame; fixed steps are
// 0.02 s of scaled time. `Time` reads the clock of the active world (see World::Current).

namespace engine {

/// One world's clock.
class Clock {
  public:
    /// Scaled duration of the current frame, in seconds (the fixed step inside FixedUpdate).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Unscaled duration of the current frame.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// The fixed physics step, 0.02 s.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    /// Scaled seconds since the world began (the step's time inside FixedUpdate).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Real seconds the world's frames have covered.
    double realtimeSinceStartup() const { return realtime_; }
    /// Frames completed so far.
    long long frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    /// Below 0 reads as 0 (paused).
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // --- driven by the world ---
    /// Starts a frame of `realSeconds` of wall time, of which at most `maxSimulatedSeconds`
    /// are simulated (so a stall does not run hundreds of steps).
    void BeginFrame(float realSeconds, float maxSimulatedSeconds);
    /// Enters the next fixed step that the accumulated scaled time asks for; false when none is
    /// due.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    void EndFrame() { ++frameCount_; }

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long long frameCount_ = 0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
};

/// The active world's clock, as the games read it.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
