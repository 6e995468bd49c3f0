/*
 * Turns the sensor contacts left by a physics step into enter and exit callbacks between game
 * objects. Touching fixtures are gathered and sorted, folded into one pair per two objects, and
 * compared with the pairs of the previous update. Contacts are read in full before the first
 * callback runs, so game code never runs in the middle of the walk over Box2D's list. Callbacks
 * may destroy objects, so pairs hold weak pointers that are checked again at each delivery.
 */
#include "physics2d/internal/TriggerPairs.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "GameObject.h"
#include "log/Log.h"
#include "physics2d/internal/Box2DWorld.h"

namespace engine::detail {

void TriggerPairs::Update(b2World& world) {
    CollectTouches(world);
    BuildCurrentPairs();
    // Exits go out before enters, so an object passing straight from one trigger to another leaves
    // the first before it enters the second.
    for (const Pair& pair : previous_) {
        const auto stillTouching = [&](const Pair& p) { return p.Is(pair.first, pair.second); };
        if (std::none_of(current_.begin(), current_.end(), stillTouching))
            Dispatch(pair, Callback::Exit);
    }
    for (const Pair& pair : current_)
        if (pair.isNew) Dispatch(pair, Callback::Enter);
    // Swapping keeps the capacity of both lists, and clearing leaves current_ empty, which
    // BuildCurrentPairs relies on at the next update.
    std::swap(previous_, current_);
    current_.clear();
}

namespace {

// Box2D marks contacts touching from the poses at the start of its step, so a bullet would be
// reported one step late; the overlap is tested again at the poses the step ended with. Every
// pair whose shapes overlap has a contact, since the step ends by finding the new ones.
bool OverlapsNow(b2Contact& contact) {
    b2Fixture& a = *contact.GetFixtureA();
    b2Fixture& b = *contact.GetFixtureB();
    return b2TestOverlap(a.GetShape(), contact.GetChildIndexA(), b.GetShape(),
                         contact.GetChildIndexB(), a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

}  // namespace

void TriggerPairs::CollectTouches(b2World& world) {
    touches_.clear();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // One sensor of the two is enough; contacts between two solid fixtures are left out.
        if (!a->IsSensor() && !b->IsSensor()) continue;
        if (!OverlapsNow(*contact)) continue;
        const ColliderEntry2D& ea = EntryOf(*a);
        const ColliderEntry2D& eb = EntryOf(*b);
        GameObject& oa = ea.component->gameObject();
        GameObject& ob = eb.component->gameObject();
        if (&oa == &ob) continue;
        // The older collider goes first, so serials 7 and 3 are stored as 3 and 7 whichever way
        // round Box2D holds them.
        if (ea.serial < eb.serial) {
            touches_.push_back({ea.serial, eb.serial, &oa, &ob});
        } else {
            touches_.push_back({eb.serial, ea.serial, &ob, &oa});
        }
    }
    // Box2D's contact list is in no order of ours; registration order makes callbacks repeatable.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return std::pair(x.firstSerial, x.secondSerial) < std::pair(y.firstSerial, y.secondSerial);
    });
}

// Several touches between the same two objects become one pair. If a bullet's collider 5 touches a
// character's colliders 2 and 3, the touches (2, 5) and (3, 5) add a single entry, placed by the
// earlier one.
void TriggerPairs::BuildCurrentPairs() {
    for (const Touch& touch : touches_) {
        const auto same = [&](const Pair& p) { return p.Is(touch.first, touch.second); };
        if (std::any_of(current_.begin(), current_.end(), same)) continue;
        const auto known = std::find_if(previous_.begin(), previous_.end(), same);
        if (known != previous_.end()) {
            // Copying the known pair keeps the order of its objects from when they met, even if a
            // different collider now touches first.
            Pair kept = *known;
            kept.isNew = false;
            current_.push_back(std::move(kept));
        } else {
            current_.push_back({touch.first, touch.second, touch.first->weak_from_this(),
                                touch.second->weak_from_this(), true});
        }
    }
}

void TriggerPairs::Dispatch(const Pair& pair, Callback callback) {
    Deliver(pair.keepFirst, pair.keepSecond, callback);
    Deliver(pair.keepSecond, pair.keepFirst, callback);
}

void TriggerPairs::Deliver(const std::weak_ptr<GameObject>& to,
                           const std::weak_ptr<GameObject>& about, Callback callback) {
    // These locks keep both objects in memory while callbacks run, even if one of them is
    // destroyed meanwhile.
    const std::shared_ptr<GameObject> self = to.lock();
    const std::shared_ptr<GameObject> other = about.lock();
    const auto gone = [&] {
        return !self || !other || self->destroyed() || other->destroyed() ||
               !self->activeInHierarchy();
    };
    if (gone()) return;
    const char* name = callback == Callback::Enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    // Components a callback adds wait for the next pair, as the world's passes do.
    const std::size_t count = self->components().size();
    // The starting count leaves out components added meanwhile; the second test guards the index
    // if a callback shortens the list.
    for (std::size_t k = 0; k < count && k < self->components().size(); ++k) {
        // A copy of the pointer, not a reference into the list, keeps the component alive if its
        // own callback removes it.
        const std::shared_ptr<Component> component = self->components()[k];
        if (!component->enabled || component->destroyed()) continue;
        // A standard exception costs only the component that threw it; the next one still gets its
        // call.
        try {
            if (callback == Callback::Enter) {
                component->OnTriggerEnter2D(*other);
            } else {
                component->OnTriggerExit2D(*other);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string(name) + " failed on " + self->name + ": " + e.what());
        }
        if (gone()) return;
    }
}

}  // namespace engine::detail
