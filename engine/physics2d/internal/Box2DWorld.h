#pragma once
// Private to engine/physics2d (it includes Box2D, which games never see): the Box2D world
// behind PhysicsWorld2D and the records that tie its components to bodies and fixtures.
//
// Components register in Awake and leave in OnDestroy; everything else is read lazily. Before
// each step (and before a cast) Sync drops what was destroyed, creates and updates bodies and
// fixtures from the components' fields, and teleports bodies whose transform code moved.
// After the step the bodies' poses go back to their transforms and the trigger pairs update.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Math.h"
#include "physics2d/Collider2D.h"
#include "physics2d/RaycastHit2D.h"
#include "physics2d/Rigidbody2D.h"
#include "physics2d/internal/ColliderShape.h"
#include "physics2d/internal/TriggerPairs.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace engine::detail {

class Box2DWorld;

/// One Box2D body and the transform it follows.
struct BodyPose {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    /// The body as last set or read: position and angle in radians.
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    /// The transform's rotation apart from `angle` (see PlanarPose.h).
    Quat facing = IdentityRotation();
    /// The transform's world pose as last read or written; a difference means code moved it.
    Vec3 seenPosition{0.0f};
    Quat seenRotation = IdentityRotation();
};

struct RigidbodyEntry2D {
    Box2DWorld* owner = nullptr;
    const Rigidbody2D* component = nullptr;
    std::weak_ptr<const Component> alive;
    BodyPose pose;
    // The component's settings as last given to the body.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    float mass = 1.0f;
    bool massStale = true;
    bool reportedBadMass = false;
    bool enabled = true;
    /// Where MovePosition asked to be after the next step, and the velocity to restore then.
    std::optional<b2Vec2> moveTarget;
    std::optional<b2Vec2> velocityBeforeMove;
};

struct ColliderEntry2D {
    Box2DWorld* owner = nullptr;
    const Collider2D* component = nullptr;
    std::weak_ptr<const Component> alive;
    /// Registration order; callbacks and equal hits follow it.
    std::uint64_t serial = 0;
    /// The body it belongs to; null when static, on `ownBody`.
    RigidbodyEntry2D* rigidbody = nullptr;
    std::uint64_t attachmentVersion = 0;  // of the world's rigidbodies, when last looked up
    const Transform* seenParent = nullptr;
    BodyPose ownBody;
    b2Fixture* fixture = nullptr;
    ShapeInputs inputs;  // what `fixture` was made from
    ColliderShape shape;
    bool reportedBadShape = false;
};

/// The record behind a fixture.
inline ColliderEntry2D& EntryOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderEntry2D*>(fixture.GetUserData().pointer);
}

class Box2DWorld {
  public:
    /// Registers the physics components the scene already holds (survivors of the last scene).
    explicit Box2DWorld(World& world);
    ~Box2DWorld();
    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;

    /// The component's record, made on first call; later calls give the same one.
    std::shared_ptr<RigidbodyEntry2D> Register(const Rigidbody2D& component);
    std::shared_ptr<ColliderEntry2D> Register(const Collider2D& component);
    /// Takes the record's body or fixture out of the world at once.
    void Unregister(RigidbodyEntry2D& entry);
    void Unregister(ColliderEntry2D& entry);

    /// The entry's body, up to date with what changed since the last step: what a call on a
    /// Rigidbody2D works on.
    b2Body& Prepare(RigidbodyEntry2D& entry);

    void Step(float seconds);
    /// `synced`: first reads what code moved or made since the last step.
    RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask, bool synced = true);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

  private:
    void Sync(float seconds);
    void RemoveDestroyed();
    void EnsureBody(RigidbodyEntry2D& entry);
    void SyncRigidbody(RigidbodyEntry2D& entry, float seconds);
    void ApplySettings(RigidbodyEntry2D& entry);
    void ApplyMass(RigidbodyEntry2D& entry);
    void SyncCollider(ColliderEntry2D& entry);
    RigidbodyEntry2D* FindRigidbodyFor(ColliderEntry2D& entry);
    ShapeInputs InputsFor(const ColliderEntry2D& entry, const BodyPose& body) const;
    void RebuildFixture(ColliderEntry2D& entry, BodyPose& body, const ShapeInputs& inputs);
    void DestroyFixture(ColliderEntry2D& entry);
    void DestroyBody(BodyPose& pose);
    void FinishStep();

    // Transform <-> body, in BodyPoseSync.cpp.
    void CreateBody(BodyPose& pose, GameObject& object, b2BodyType type);
    /// Teleports the body when code moved its transform; true when it did.
    bool ReadTransform(BodyPose& pose);
    void WriteTransform(BodyPose& pose);

    b2World physics_;
    std::vector<std::shared_ptr<RigidbodyEntry2D>> rigidbodies_;
    std::vector<std::shared_ptr<ColliderEntry2D>> colliders_;
    std::uint64_t nextSerial_ = 1;
    /// Changes whenever a rigidbody comes or goes, so colliders look up their body again.
    std::uint64_t rigidbodiesVersion_ = 1;
    /// A component came or went since the last Sync.
    bool structureChanged_ = false;
    TriggerPairs triggers_;
};

}  // namespace engine::detail
