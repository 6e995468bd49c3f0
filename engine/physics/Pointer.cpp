// Presses on 3D colliders, once per frame after the frame's work: the main camera's ray through
// the pointer names the collider, unless a UI widget lies under the pointer (widgets take it
// first). The pressed object hears OnMouseDown, then OnMouseDrag each later frame while the
// pointer is held, then OnMouseUp on release, wherever the pointer is by then.
#include <exception>
#include <string>

#include "GameObject.h"
#include "Time.h"
#include "World.h"
#include "input/Input.h"
#include "log/Log.h"
#include "physics/WorldImpl.h"
#include "render/Camera.h"
#include "ui/UiSystem.h"

namespace engine {
namespace {

// Calls one hook on each live, enabled component of the object. A std::exception is logged and the
// loop goes on, so one failing handler does not silence the components after it.
template <class Call>
void Tell(GameObject* object, const char* hook, Call call) {
    if (!object || object->destroyed()) return;
    // Handlers may change the list. The count taken here leaves out components they add, and the
    // second bound in the loop keeps the index in range when they remove some.
    const size_t count = object->components().size();
    for (size_t i = 0; i < count && i < object->components().size(); ++i) {
        if (object->destroyed()) return;
        // The copied pointer keeps the component alive through its own handler, even if that
        // handler takes it off the object.
        const std::shared_ptr<Component> component = object->components()[i];
        if (component->destroyed() || !component->enabled) continue;
        try {
            call(*component);
        } catch (const std::exception& e) {
            Log::Error(std::string(hook) + " failed on " + object->name + ": " + e.what());
        }
    }
}

template <class Call>
void TellBoth(const bullet::PointerPress& press, const char* hook, Call call) {
    Tell(press.colliderObject.get(), hook, call);
    GameObject* body = press.bodyObject.get();
    // A collider on a child object is heard by both objects; when the collider sits on the body's
    // own object, this test prevents a second call.
    if (body != press.colliderObject.get()) Tell(body, hook, call);
}

}  // namespace

// Works through the frame's events first, then sends drags. A press made in frame 10 and released
// in frame 12 gives down in 10, drag in 11 and only up in 12, because the release erases the entry
// before the drag loop.
void PhysicsWorld3D::Impl::ProcessPointer() {
    const long long frame = Time::frameCount();
    for (const PointerEvent& e : Input::pointerEvents()) {
        const PointerEventData data{e.position, e.pointerId};
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                // Leaving the switch here stores no press, so the later release of this pointer
                // finds nothing and is not reported either.
                if (UiSystem::HitTest(world, e.position)) break;
                const Camera* camera = Camera::main();
                if (!camera) break;
                const Ray ray = camera->ScreenPointToRay(e.position);
                RaycastHit hit;
                if (!Raycast(ray.origin, ray.direction, Physics::kInfinity,
                             LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
                             &hit, nullptr))
                    break;
                bullet::PointerPress press;
                press.colliderObject = hit.gameObject;
                press.bodyObject = hit.rigidbody ? &hit.rigidbody->gameObject() : nullptr;
                press.position = e.position;
                press.frame = frame;
                presses[e.pointerId] = press;
                TellBoth(press, "OnMouseDown", [&](Component& c) { c.OnMouseDown(data); });
                break;
            }
            case PointerEvent::Kind::Up: {
                const auto found = presses.find(e.pointerId);
                if (found == presses.end()) break;
                // Copied and erased before the handlers run, so the press is already over for them
                // and no reference into the map is held.
                const bullet::PointerPress press = found->second;
                presses.erase(found);
                TellBoth(press, "OnMouseUp", [&](Component& c) { c.OnMouseUp(data); });
                break;
            }
            case PointerEvent::Kind::Move: {
                const auto found = presses.find(e.pointerId);
                // Only the position is noted, so several moves in one frame lead to a single drag
                // at the last of them.
                if (found != presses.end()) found->second.position = e.position;
                break;
            }
        }
    }
    for (auto it = presses.begin(); it != presses.end();) {
        const bullet::PointerPress& press = it->second;
        // The press ends only when both objects are gone; while one remains, it still hears drags.
        if (!press.colliderObject && !press.bodyObject) {
            it = presses.erase(it);  // the pressed object is gone
            continue;
        }
        if (press.frame != frame) {
            const PointerEventData data{press.position, it->first};
            TellBoth(press, "OnMouseDrag", [&](Component& c) { c.OnMouseDrag(data); });
        }
        ++it;
    }
}

}  // namespace engine
