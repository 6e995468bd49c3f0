#pragma once
// What a poser shows while its animator moves between states: the new state's pose, blended in
// over a short time from whatever was shown when the state changed, so no bone ever jumps.
// PoseT needs a Blend(from, to, weight) beside it.
#include <string>
#include <string_view>

namespace engine {

template <class PoseT>
class CrossFade {
  public:
    explicit CrossFade(float seconds = 0.12f) : fadeSeconds(seconds) {}

    float fadeSeconds;

    /// The pose to show this frame, given the animator's state, its normalized time and the
    /// state's own pose now. Entering a state again counts as a change too (a one-shot state's
    /// time starts over; a looping state's time wraps and does not count).
    const PoseT& Step(std::string_view state, float normalizedTime, bool loops, float seconds,
                      const PoseT& target) {
        const bool restarted = !loops && normalizedTime + 1e-4f < lastTime_;
        const bool changed = !started_ || state != state_ || restarted;
        lastTime_ = normalizedTime;
        if (!started_) {
            // The first pose is shown as it is: there is nothing to fade from.
            started_ = true;
            state_ = state;
            elapsed_ = fadeSeconds;
            shown_ = target;
            return shown_;
        }
        if (changed) {
            state_ = state;
            from_ = shown_;
            elapsed_ = 0.0f;
        } else {
            elapsed_ += seconds;
        }
        const float weight = Weight();
        shown_ = weight >= 1.0f ? target : Blend(from_, target, weight);
        return shown_;
    }

    /// 0 just after a change, 1 once the fade is over.
    float Weight() const {
        if (fadeSeconds <= 0.0f || elapsed_ >= fadeSeconds) return 1.0f;
        const float t = elapsed_ / fadeSeconds;
        return t * t * (3.0f - 2.0f * t);
    }
    const PoseT& shown() const { return shown_; }
    bool fading() const { return Weight() < 1.0f; }

  private:
    bool started_ = false;
    std::string state_;
    float lastTime_ = 0.0f;
    float elapsed_ = 0.0f;
    PoseT from_{};
    PoseT shown_{};
};

}  // namespace engine
