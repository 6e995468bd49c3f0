#pragma once
// Inside the 3D physics: what PhysicsWorld3D keeps for each body, collider and joint, and the
// Bullet world it steps. Only engine/physics includes this.
//
// Components hold no Bullet state. Each step (and before each cast) the world compares the
// components and their transforms with what it built last and rebuilds or moves only what
// changed; after the step it writes poses and velocities back.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Math.h"
#include "Ref.h"
#include "physics/Colliders.h"
#include "physics/Joints.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"

namespace engine {

class GameObject;
class World;

namespace detail {
// The physics' way into the components' private state.
struct RigidbodyAccess {
    static RigidbodyState& State(Rigidbody& body) { return body.state_; }
};
struct JointAccess {
    static void SetAngle(HingeJoint& joint, float degrees) { joint.angle_ = degrees; }
};
}  // namespace detail

namespace bullet {

struct BodyRecord;
struct ColliderRecord;

// What each Bullet object's user pointer points at.
struct ObjectTag {
    BodyRecord* body = nullptr;          // the body it belongs to (null: static)
    ColliderRecord* collider = nullptr;  // set on a collider's own object; null on a body
};

// Collision groups. Dynamic bodies meet everything; kinematic and static ones meet dynamic
// bodies and triggers; a static trigger reports only bodies.
enum CollisionGroup : int {
    kDynamicGroup = 1 << 6,
    kKinematicGroup = 1 << 7,
    kStaticGroup = 1 << 8,
    kBodyTriggerGroup = 1 << 9,
    kStaticTriggerGroup = 1 << 10,
};
int MaskFor(int group);

// What a collider's shape was built from.
struct ShapeKey {
    ColliderGeometry geometry;
    Vec3 scale{1.0f};
    bool isTrigger = false;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
    Collider* component = nullptr;
    std::uint32_t id = 0;  // order of joining: the stable order of every pass
    bool live = false;     // enabled, active and not destroyed, as of the last sync
    ShapeKey shapeKey;
    std::unique_ptr<btCollisionShape> shape;
    PhysicsMaterial material;
    bool materialSet = false;
    BodyRecord* body = nullptr;                          // the body it is part of; null when static
    btTransform localPose = btTransform::getIdentity();  // in its body's object frame
    btTransform worldPose = btTransform::getIdentity();  // of its own object, as last placed
    std::unique_ptr<btCollisionObject> object;  // own object: static solids and every trigger
    bool objectInWorld = false;
    ObjectTag tag;

    bool isTrigger() const { return shapeKey.isTrigger; }
    bool IsSolidOf(const BodyRecord* b) const { return live && body == b && !isTrigger(); }
};

struct BodyRecord {
    Rigidbody* component = nullptr;
    std::uint32_t id = 0;
    bool live = false;
    bool inWorld = false;
    bool needsRebuild = true;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;                 // child order of the shape
    btTransform principal = btTransform::getIdentity();  // body frame in the object frame
    btVector3 unitInertia{0.4f, 0.4f, 0.4f};             // local inertia for 1 kg
    float innerRadius = 0.0f;
    RigidbodySettings applied;
    bool appliedKinematic = false;
    Vec3 appliedGravity{0.0f};
    float appliedStepSeconds = 0.0f;
    bool settingsApplied = false;
    Vec3 writtenPosition{0.0f};  // the object's pose as the physics last left it
    Quat writtenRotation = IdentityRotation();
    bool movedByCode = false;  // a kinematic move this step
    int depth = 0;
    std::uint32_t generation = 0;  // counts rebuilds, so joints know to take hold again
    ObjectTag tag;
};

struct JointFrameKey {
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f};
    Vec3 secondAxis{0.0f};
    std::uint32_t connectedId = 0;  // the connected body's record; 0: the world
    bool operator==(const JointFrameKey&) const = default;
};

struct JointRecord {
    Joint* component = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::uint32_t ownGeneration = 0;
    std::uint32_t connectedGeneration = 0;
    bool collisionEnabled = false;
    bool hasRest = false;
    JointFrameKey restKey;
    btTransform restInOwn = btTransform::getIdentity();        // the joint frame, own object frame
    btTransform restInConnected = btTransform::getIdentity();  // connected object or world
    Vec3 appliedLimits{0.0f};
    bool limitsApplied = false;
    bool reported = false;  // its set-up error was logged once
};

// Two colliders that touch (or overlap, for a trigger) after a step.
struct ContactSample {
    std::uint64_t key = 0;  // lower id in the high half
    ColliderRecord* first = nullptr;
    ColliderRecord* second = nullptr;
    bool trigger = false;
    bool penetrating = false;
    float deepest = 0.0f;
    Vec3 point{0.0f};
    Vec3 normalTowardFirst{0.0f};
    Vec3 impulseOnFirst{0.0f};
};

struct ContactEvent {
    ContactSample sample;
    bool enter = true;
};

// A pointer press that began on a collider.
struct PointerPress {
    Ref<GameObject> colliderObject;
    Ref<GameObject> bodyObject;
    Vec2 position{0.0f};
    long long frame = 0;
};

// Bullet's world without its speculative contacts: they take the bounce out of a fast ball
// meeting a cushion. Continuous bodies are swept and stopped at the wall instead, and the next
// step's contact bounces them with their full speed.
class SteppedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// Keeps a body's own triggers from reporting the body.
class OwnBodyFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace bullet

struct PhysicsWorld3D::Impl {
    explicit Impl(World& world);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // One fixed step: sync, push, step, write back, report.
    void Step(float seconds);

    // Sync.cpp: what changed in the components and transforms since the last look.
    void Sync();
    void SyncCollider(bullet::ColliderRecord& c);
    void PlaceOwnObject(bullet::ColliderRecord& c, const btTransform& pose);
    void RemoveOwnObject(bullet::ColliderRecord& c);
    void FollowTransform(bullet::BodyRecord& b);
    bullet::BodyRecord* LiveBodyOf(const GameObject& object) const;
    bullet::ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) const;

    // Bodies.cpp: building a body and moving it.
    void RebuildBody(bullet::BodyRecord& b);
    void DetachBody(bullet::BodyRecord& b);
    void ApplySettings(bullet::BodyRecord& b);
    void ApplyPending(bullet::BodyRecord& b, float seconds);
    void WriteBack();

    // JointSync.cpp
    void SyncJoints();
    void ApplyLimits(bullet::JointRecord& j);
    void ReleaseConstraint(bullet::JointRecord& j);
    void ReleaseConstraintsOf(const bullet::BodyRecord& b);
    void ReadJointAngles();

    // Contacts.cpp
    void CollectContacts();
    void DispatchContacts();
    void ForgetPairsOf(const bullet::ColliderRecord& c);

    // Queries.cpp
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit, const GameObject* ignore);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                    const GameObject* ignore);

    // Pointer.cpp
    void ProcessPointer();

    World& world;
    Vec3 gravity = Physics::kDefaultGravity;
    float stepSeconds = 0.02f;  // of the step being run (damping depends on it)
    long long steps = 0;
    std::uint32_t nextId = 1;

    // Declared in the order Bullet needs them built; destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bullet::SteppedWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    bullet::OwnBodyFilter ownBodyFilter;
    btEmptyShape emptyShape;  // the shape of a body without solid colliders

    std::vector<std::unique_ptr<bullet::BodyRecord>> bodies;
    std::vector<std::unique_ptr<bullet::ColliderRecord>> colliders;
    std::vector<std::unique_ptr<bullet::JointRecord>> joints;
    std::unordered_map<const GameObject*, bullet::BodyRecord*> bodyByObject;
    std::vector<bullet::BodyRecord*> writeOrder;  // parents before children
    bool writeOrderStale = true;

    std::vector<bullet::ContactSample> touching;  // after the last step, by key
    std::vector<bullet::ContactSample> samples;   // scratch
    std::vector<bullet::ContactSample> nextTouching;
    std::vector<bullet::ContactEvent> events;

    std::map<int, bullet::PointerPress> presses;  // by pointer id
};

}  // namespace engine
