#pragma once
// The back key as every screen reads it: the key "escape", which Escape and a gamepad's back
// button both feed. Game screens act on it when it is held and more than a pause has passed
// since it last acted; a menu that a game returns to acts only on a press that began while it
// was shown, so a key still held from the game just left does not act twice.
#include "Component.h"

namespace engine {

/// Seconds the back key of a game screen waits after it acted before it acts again.
inline constexpr float kBackKeyPause = 1.0f;

/// Adds this frame's duration to `delay` (the screen's own field) and tells whether the back
/// key is held with more than kBackKeyPause since it last acted. The caller resets `delay`
/// as its screen's rule says.
bool BackKeyHeldAfterPause(float& delay);

/// The back key of a menu: held, and seen released at least once since this watcher began. A
/// press that ended the typing in a field (see UiFocus) does nothing more.
class BackKeyPress {
  public:
    /// Starts watching; a key held now counts only once it has been let go.
    BackKeyPress();
    /// Call once per frame: whether the back key acts this frame (every frame it is held).
    bool Acts();
    /// Call once per frame instead of Acts: whether a press begins this frame, so that a key
    /// held down acts once.
    bool Pressed();

  private:
    bool releasedOnce_ = false;
    bool heldBefore_ = false;
};

/// Quits the application on the back key of a game screen, for scenes without menus.
class QuitOnBackKey : public Component {
  public:
    /// Seconds since the back key last acted.
    float delay = 0.0f;

    void Update() override;
};

}  // namespace engine
