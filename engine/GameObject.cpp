/*
 * Ties components to their object and runs their routines. Attach sets the owner before the world
 * queues Awake, so Awake can already use gameObject(). Activity and scene survival are worked out
 * on each call by walking up the transform parents, so a change high in the tree shows at once
 * below it.
 */
#include "GameObject.h"

#include <cassert>

#include "World.h"

namespace engine {

namespace detail {
bool IsDestroyed(const GameObject& object) {
    return object.destroyed();
}
bool IsDestroyed(const Component& component) {
    return component.destroyed() ||
           (component.HasGameObject() && component.gameObject().destroyed());
}
std::shared_ptr<GameObject> SharedFrom(GameObject& object) {
    return object.shared_from_this();
}
std::shared_ptr<Component> SharedFrom(Component& component) {
    return component.shared_from_this();
}
}  // namespace detail

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject().active_) return false;
    }
    return true;
}

bool GameObject::survivesSceneLoad() const {
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    const Transform* t = &transform_;
    while (t->parent() != nullptr) t = t->parent();
    return t->gameObject().survivor_;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* found = transform_.Find(path);
    return found && !found->gameObject().destroyed() ? &found->gameObject() : nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_.QueueAwake(ref);
}

GameObject& Component::gameObject() const {
    assert(owner_ && "component is not on a scene object");
    return *owner_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

bool Component::IsActiveAndEnabled() const {
    // owner_ is tested before it is used, so a component on no object is simply inactive.
    return enabled && !destroyed_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
    if (routine.Done()) return;
    routine.Resume();
    // A routine that finished without waiting is never stored.
    if (!routine.Done()) routines_.push_back(std::move(routine));
}

void Component::RunDueRoutines(double scaledTime, long long frame) {
    // Index loop: a routine may start another one while it runs.
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].Due(scaledTime, frame)) {
            // Moved out first, since the body may start or stop routines and so reallocate or
            // clear routines_ while it runs. The emptied slot counts as done.
            Routine running = std::move(routines_[i]);
            running.Resume();
            if (destroyed_) return;
            // The slot it was moved from is still empty unless StopAllCoroutines ran inside the
            // routine (which may have started new ones there): then the stopped routine is dropped.
            const bool stopped = i >= routines_.size() || !routines_[i].Done();
            if (!running.Done() && !stopped) routines_[i] = std::move(running);
        }
    }
    // Erased only after the loop, so indexes stay valid during it; emptied slots go together with
    // finished routines.
    std::erase_if(routines_, [](const Routine& r) { return r.Done(); });
}

}  // namespace engine
