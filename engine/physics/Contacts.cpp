// After each step: which pairs of colliders started or stopped touching (overlapping, for a
// trigger), and the callbacks on both sides. A pair is reported once when it starts and once
// when it ends; nothing is reported to or about an object destroyed earlier in the step.
#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "physics/BulletMath.h"
#include "physics/Collision.h"
#include "physics/WorldImpl.h"

namespace engine {

using bullet::ColliderRecord;
using bullet::ContactEvent;
using bullet::ContactSample;

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

bool ByKey(const ContactSample& a, const ContactSample& b) {
    return a.key < b.key;
}

// Calls `call` on every enabled component of `receiver` while both objects stand. Index loop:
// a callback may add components (they hear the next pair) or destroy either object.
template <class Call>
void Deliver(const char* hook, GameObject& receiver, const GameObject& other, Call call) {
    const size_t count = receiver.components().size();
    for (size_t i = 0; i < count && i < receiver.components().size(); ++i) {
        if (receiver.destroyed() || other.destroyed()) return;
        const std::shared_ptr<Component> component = receiver.components()[i];
        if (component->destroyed() || !component->enabled) continue;
        try {
            call(*component);
        } catch (const std::exception& e) {
            Log::Error(std::string(hook) + " failed on " + receiver.name + ": " + e.what());
        }
    }
}

// The objects that hear about a collider: its own, and its body's when that is another.
struct Receivers {
    GameObject* own = nullptr;
    GameObject* body = nullptr;
};

Receivers ReceiversOf(const ColliderRecord& c) {
    GameObject& own = c.component->gameObject();
    GameObject* body = c.body ? &c.body->component->gameObject() : nullptr;
    return {&own, body == &own ? nullptr : body};
}

void Report(const ContactEvent& e, const ColliderRecord& self, const ColliderRecord& other,
            float towardSelf) {
    GameObject& otherObject = other.component->gameObject();
    const Receivers receivers = ReceiversOf(self);
    const auto toEach = [&](auto call, const char* hook) {
        for (GameObject* receiver : {receivers.own, receivers.body})
            if (receiver) Deliver(hook, *receiver, otherObject, call);
    };
    if (e.sample.trigger) {
        if (e.enter) {
            toEach([&](Component& c) { c.OnTriggerEnter(otherObject); }, "OnTriggerEnter");
        } else {
            toEach([&](Component& c) { c.OnTriggerExit(otherObject); }, "OnTriggerExit");
        }
        return;
    }
    Collision collision;
    collision.gameObject = &otherObject;
    collision.collider = other.component;
    collision.rigidbody = other.body ? other.body->component : nullptr;
    collision.thisCollider = self.component;
    collision.point = e.sample.point;
    collision.normal = e.sample.normalTowardFirst * towardSelf;
    collision.impulse = e.enter ? e.sample.impulseOnFirst * towardSelf : Vec3(0.0f);
    if (e.enter) {
        toEach([&](Component& c) { c.OnCollisionEnter(collision); }, "OnCollisionEnter");
    } else {
        toEach([&](Component& c) { c.OnCollisionExit(collision); }, "OnCollisionExit");
    }
}

}  // namespace

void PhysicsWorld3D::Impl::CollectContacts() {
    samples.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        // One manifold holds one pair of shapes: its first point names the compounds' children.
        const btManifoldPoint& head = m.getContactPoint(0);
        ColliderRecord* a = ColliderAt(m.getBody0(), head.m_index0);
        ColliderRecord* b = ColliderAt(m.getBody1(), head.m_index1);
        if (!a || !b || a == b || !a->live || !b->live) continue;
        ContactSample s;
        s.trigger = !m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse();
        s.deepest = std::numeric_limits<float>::max();
        btVector3 impulseOnA(0, 0, 0);
        btVector3 normalTowardA(0, 0, 0);
        btVector3 point(0, 0, 0);
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            impulseOnA += p.m_normalWorldOnB * p.getAppliedImpulse();
            if (p.getDistance() < s.deepest) {
                s.deepest = p.getDistance();
                point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                normalTowardA = p.m_normalWorldOnB;
            }
        }
        s.penetrating = s.trigger ? s.deepest < 0.0f : s.deepest <= 0.0f;
        const bool aFirst = a->id < b->id;
        const float sign = aFirst ? 1.0f : -1.0f;
        s.key = PairKey(a->id, b->id);
        s.first = aFirst ? a : b;
        s.second = aFirst ? b : a;
        s.point = bullet::ToVec3(point);
        s.normalTowardFirst = bullet::ToVec3(normalTowardA) * sign;
        s.impulseOnFirst = bullet::ToVec3(impulseOnA) * sign;
        samples.push_back(s);
    }
    std::sort(samples.begin(), samples.end(), ByKey);
    // Two manifolds of one pair (rare) count as one contact.
    size_t kept = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (kept > 0 && samples[kept - 1].key == samples[i].key) {
            ContactSample& into = samples[kept - 1];
            into.penetrating |= samples[i].penetrating;
            into.impulseOnFirst += samples[i].impulseOnFirst;
            if (samples[i].deepest < into.deepest) {
                into.deepest = samples[i].deepest;
                into.point = samples[i].point;
                into.normalTowardFirst = samples[i].normalTowardFirst;
            }
        } else {
            samples[kept++] = samples[i];
        }
    }
    samples.resize(kept);

    // Walk this step's pairs beside last step's, both by key. A trigger overlaps while some
    // point lies inside it; a contact starts when the shapes meet and lasts while Bullet keeps
    // points for the pair, so a resting body does not flicker in and out.
    events.clear();
    nextTouching.clear();
    const auto enter = [&](const ContactSample& s) {
        if (!s.penetrating) return;
        nextTouching.push_back(s);
        events.push_back({s, true});
    };
    const auto leave = [&](const ContactSample& t) {
        if (t.first->live && t.second->live) events.push_back({t, false});
    };
    size_t i = 0;
    size_t j = 0;
    while (i < samples.size() || j < touching.size()) {
        if (j == touching.size() || (i < samples.size() && samples[i].key < touching[j].key)) {
            enter(samples[i++]);
        } else if (i == samples.size() || touching[j].key < samples[i].key) {
            leave(touching[j++]);
        } else {
            const ContactSample& now = samples[i++];
            const ContactSample& before = touching[j++];
            if (now.trigger != before.trigger) {
                leave(before);
                enter(now);
            } else if (!now.trigger || now.penetrating) {
                nextTouching.push_back(now);
            } else {
                leave(before);
            }
        }
    }
    touching.swap(nextTouching);
}

void PhysicsWorld3D::Impl::DispatchContacts() {
    for (const ContactEvent& e : events) {
        if (!e.sample.first) continue;  // its collider left during the callbacks
        const ColliderRecord& first = *e.sample.first;
        const ColliderRecord& second = *e.sample.second;
        if (detail::IsDestroyed(*first.component) || detail::IsDestroyed(*second.component))
            continue;
        Report(e, first, second, 1.0f);
        if (detail::IsDestroyed(*first.component) || detail::IsDestroyed(*second.component))
            continue;
        Report(e, second, first, -1.0f);
    }
    events.clear();
}

void PhysicsWorld3D::Impl::ForgetPairsOf(const ColliderRecord& c) {
    std::erase_if(touching,
                  [&](const ContactSample& s) { return s.first == &c || s.second == &c; });
    for (ContactEvent& e : events)
        if (e.sample.first == &c || e.sample.second == &c)
            e.sample.first = e.sample.second = nullptr;
}

}  // namespace engine
