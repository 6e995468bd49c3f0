#pragma once
// Base of every behaviour on a scene object. The world calls the hooks in the frame order:
// fixed steps (FixedUpdate, physics, triggers) -> Update -> due routines -> LateUpdate ->
// deferred destroys -> render. Start runs once, before the component's first Update.
#include <memory>
#include <vector>

#include "Coroutine.h"
#include "Math.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;

/// A pointer (mouse button or finger) over the screen, in screen pixels from the top left.
struct PointerEventData {
    Vec2 position{0.0f, 0.0f};
    int pointerId = 0;
};

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
    virtual void OnTriggerExit2D(GameObject& /*other*/) {}
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // 3D contacts: once when two colliders start touching, once when they part (after the step).
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // A pointer pressed on this object's 3D collider (the main camera's ray hit it first): the
    // press, every later frame while held, and the release.
    virtual void OnMouseDown(const PointerEventData& /*event*/) {}
    virtual void OnMouseDrag(const PointerEventData& /*event*/) {}
    virtual void OnMouseUp(const PointerEventData& /*event*/) {}

    /// The scene object this component sits on; asserts when it sits on none.
    GameObject& gameObject() const;
    Transform& transform() const;
    bool HasGameObject() const { return owner_ != nullptr; }
    /// Whether the component's hooks run: enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    bool enabled = true;

    template <class T>
    T* GetComponent() const;

    /// Starts a timed routine owned by this component; it runs at once until its first wait.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines() { routines_.clear(); }
    /// Resumes the routines that are due; called by the world.
    void RunDueRoutines(double scaledTime, long long frame);

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
    bool finalized_ = false;  // OnDestroy has run
    std::vector<Routine> routines_;
};

}  // namespace engine

// Component::GetComponent is defined in GameObject.h, which every user includes.
