#pragma once
// Makes the notification animation visible: moves the panel in from beyond the right edge
// and out again, following the Animator's state and its normalized time.
#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace engine {
class Animator;
}

class NotificationSlide : public engine::Component {
  public:
    static constexpr const char* kHidden = "Hidden";
    static constexpr const char* kOpening = "Opening";
    static constexpr const char* kShown = "Shown";
    static constexpr const char* kClosing = "Closing";
    static constexpr float kSlideSeconds = 0.35f;

    /// The states and transitions of a notification panel: Hidden -Open-> Opening -> Shown
    /// -Close-> Closing -> Hidden; Open while closing and Close while opening turn back.
    static void AddNotificationStates(engine::Animator& animator);

    /// How far right of its shown place the panel waits, in reference pixels.
    float slideDistance = 520.0f;
    /// What the panel shows; hidden while the panel is fully out.
    engine::Ref<engine::GameObject> content;

    /// 0 fully out, 1 fully in, eased.
    float shownFraction() const { return shownFraction_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply();

    engine::Vec2 shownOffsetMin_{0.0f};
    engine::Vec2 shownOffsetMax_{0.0f};
    float shownFraction_ = 0.0f;
};
