#include "physics2d/internal/Box2DWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "log/Log.h"

namespace engine::detail {
namespace {

// The solver's passes per step; more buys stiffer stacks at a higher cost.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Every collider's friction (Box2D combines two as their geometric mean); no bounce.
constexpr float kFriction = 0.4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Equal, with a NaN equal to a NaN, so that a bad value is reported once and not every step.
bool Same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool IsGone(const std::weak_ptr<const Component>& alive, const Component* component) {
    return alive.expired() || IsDestroyed(*component);
}

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Mat4(1.0f), t.localScale);
}

}  // namespace

Box2DWorld::Box2DWorld(World& world) : physics_(b2Vec2(0.0f, -9.81f)) {
    for (GameObject* object : world.AllObjects()) {
        for (const auto& component : object->components()) {
            if (const auto* body = dynamic_cast<const Rigidbody2D*>(component.get())) {
                Register(*body);
            } else if (const auto* collider = dynamic_cast<const Collider2D*>(component.get())) {
                Register(*collider);
            }
        }
    }
}

// The Box2D world frees its bodies and fixtures itself; the records go with the vectors.
Box2DWorld::~Box2DWorld() = default;

std::shared_ptr<RigidbodyEntry2D> Box2DWorld::Register(const Rigidbody2D& component) {
    if (auto known = component.entry_.lock(); known && known->owner == this) return known;
    auto entry = std::make_shared<RigidbodyEntry2D>();
    entry->owner = this;
    entry->component = &component;
    entry->alive = component.weak_from_this();
    rigidbodies_.push_back(entry);
    component.entry_ = entry;
    ++rigidbodiesVersion_;
    structureChanged_ = true;
    return entry;
}

std::shared_ptr<ColliderEntry2D> Box2DWorld::Register(const Collider2D& component) {
    if (auto known = component.entry_.lock(); known && known->owner == this) return known;
    auto entry = std::make_shared<ColliderEntry2D>();
    entry->owner = this;
    entry->component = &component;
    entry->alive = component.weak_from_this();
    entry->serial = nextSerial_++;
    colliders_.push_back(entry);
    component.entry_ = entry;
    structureChanged_ = true;
    return entry;
}

void Box2DWorld::Unregister(RigidbodyEntry2D& entry) {
    // Its colliders lose their fixtures with the body; they look for a body again at the next
    // sync (a parent's, or their own static one).
    for (const auto& collider : colliders_) {
        if (collider->rigidbody != &entry) continue;
        DestroyFixture(*collider);
        collider->rigidbody = nullptr;
    }
    DestroyBody(entry.pose);
    ++rigidbodiesVersion_;
    structureChanged_ = true;
    std::erase_if(rigidbodies_, [&](const auto& e) { return e.get() == &entry; });
}

void Box2DWorld::Unregister(ColliderEntry2D& entry) {
    if (entry.rigidbody) entry.rigidbody->massStale = true;
    DestroyFixture(entry);
    DestroyBody(entry.ownBody);
    structureChanged_ = true;
    std::erase_if(colliders_, [&](const auto& e) { return e.get() == &entry; });
}

b2Body& Box2DWorld::Prepare(RigidbodyEntry2D& entry) {
    if (structureChanged_) {
        Sync(0.0f);  // new colliders join first, so a push finds the body's full shape
    } else if (entry.enabled && entry.pose.body) {
        ReadTransform(entry.pose);
    }
    EnsureBody(entry);
    return *entry.pose.body;
}

void Box2DWorld::EnsureBody(RigidbodyEntry2D& entry) {
    if (entry.pose.body) return;
    const Rigidbody2D& component = *entry.component;
    CreateBody(entry.pose, component.gameObject(), ToBox2D(component.bodyType));
    entry.type = component.bodyType;
    ApplySettings(entry);
    ApplyMass(entry);
}

void Box2DWorld::Step(float seconds) {
    Sync(seconds);
    physics_.Step(seconds, kVelocityIterations, kPositionIterations);
    FinishStep();
    triggers_.Update(physics_);
}

Vec2 Box2DWorld::gravity() const {
    const b2Vec2 g = physics_.GetGravity();
    return {g.x, g.y};
}

void Box2DWorld::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Error("PhysicsWorld2D: gravity (" + std::to_string(gravity.x) + ", " +
                   std::to_string(gravity.y) + ") is not finite; kept the old one");
        return;
    }
    physics_.SetGravity({gravity.x, gravity.y});
    for (const auto& entry : rigidbodies_)
        if (entry->pose.body) entry->pose.body->SetAwake(true);
}

void Box2DWorld::Sync(float seconds) {
    RemoveDestroyed();
    // Index loops: finding a collider's body may register a rigidbody that has not woken yet.
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) SyncRigidbody(*rigidbodies_[i], seconds);
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i)
        if (rigidbodies_[i]->massStale) ApplyMass(*rigidbodies_[i]);
    structureChanged_ = false;
}

void Box2DWorld::RemoveDestroyed() {
    // Destroyed objects leave the simulation at once, though their storage stays to the end
    // of the frame and their OnDestroy comes later.
    for (std::size_t i = rigidbodies_.size(); i-- > 0;) {
        RigidbodyEntry2D& entry = *rigidbodies_[i];
        if (IsGone(entry.alive, entry.component)) Unregister(entry);
    }
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        ColliderEntry2D& entry = *colliders_[i];
        if (IsGone(entry.alive, entry.component)) Unregister(entry);
    }
}

void Box2DWorld::SyncRigidbody(RigidbodyEntry2D& entry, float seconds) {
    const Rigidbody2D& component = *entry.component;
    EnsureBody(entry);
    b2Body& body = *entry.pose.body;
    const bool live = component.IsActiveAndEnabled();
    if (live != entry.enabled) {
        body.SetEnabled(live);
        entry.enabled = live;
    }
    if (!live) return;
    ApplySettings(entry);
    ReadTransform(entry.pose);
    if (!entry.moveTarget || seconds <= 0.0f) return;
    if (entry.type == RigidbodyType2D::Static) {
        body.SetTransform(*entry.moveTarget, body.GetAngle());
        entry.moveTarget.reset();
        WriteTransform(entry.pose);
        return;
    }
    // Moving by velocity for one step lets the body push what is in its way; FinishStep then
    // puts it exactly on the target and gives back its own velocity.
    entry.velocityBeforeMove = body.GetLinearVelocity();
    body.SetLinearVelocity((1.0f / seconds) * (*entry.moveTarget - body.GetPosition()));
}

void Box2DWorld::ApplySettings(RigidbodyEntry2D& entry) {
    const Rigidbody2D& component = *entry.component;
    b2Body& body = *entry.pose.body;
    if (component.bodyType != entry.type) {
        body.SetType(ToBox2D(component.bodyType));
        entry.type = component.bodyType;
        entry.massStale = true;
    }
    if (!Same(component.gravityScale, entry.gravityScale)) {
        entry.gravityScale = component.gravityScale;
        if (std::isfinite(component.gravityScale)) {
            body.SetGravityScale(component.gravityScale);
            body.SetAwake(true);
        } else {
            Log::Error("Rigidbody2D on " + component.gameObject().name + ": gravityScale " +
                       std::to_string(component.gravityScale) + " is not finite; kept " +
                       std::to_string(body.GetGravityScale()));
        }
    }
    if (component.fixedRotation != entry.fixedRotation) {
        body.SetFixedRotation(component.fixedRotation);
        entry.fixedRotation = component.fixedRotation;
        entry.massStale = true;
    }
    if (!Same(component.mass, entry.mass)) {
        entry.mass = component.mass;
        entry.massStale = true;
    }
}

void Box2DWorld::ApplyMass(RigidbodyEntry2D& entry) {
    entry.massStale = false;
    b2Body& body = *entry.pose.body;
    if (entry.type != RigidbodyType2D::Dynamic) return;
    float mass = entry.mass;
    const bool bad = !(mass > 0.0f) || !std::isfinite(mass);
    if (bad && !entry.reportedBadMass)
        Log::Error("Rigidbody2D on " + entry.component->gameObject().name + ": mass " +
                   std::to_string(mass) + " must be above 0; using 1");
    entry.reportedBadMass = bad;
    if (bad) mass = 1.0f;
    // The colliders give the centre of mass and the spread of the mass; the body's mass
    // scales them, so a body weighs what it says whatever the size of its shapes.
    b2MassData data{};
    body.ResetMassData();
    if (body.GetFixtureList() != nullptr) {
        body.GetMassData(&data);
        if (data.mass > 0.0f) data.I *= mass / data.mass;
    }
    data.mass = mass;
    body.SetMassData(&data);
}

void Box2DWorld::SyncCollider(ColliderEntry2D& entry) {
    if (!entry.component->IsActiveAndEnabled()) {
        if (entry.fixture && entry.rigidbody) entry.rigidbody->massStale = true;
        DestroyFixture(entry);
        return;
    }
    RigidbodyEntry2D* const rigidbody = FindRigidbodyFor(entry);
    BodyPose* pose = nullptr;
    if (rigidbody) {
        EnsureBody(*rigidbody);
        pose = &rigidbody->pose;
        DestroyBody(entry.ownBody);
    } else {
        pose = &entry.ownBody;
        if (!pose->body) {
            CreateBody(*pose, entry.component->gameObject(), b2_staticBody);
        } else {
            ReadTransform(*pose);
        }
    }
    const ShapeInputs inputs = InputsFor(entry, *pose);
    if (inputs == entry.inputs) {
        if (entry.reportedBadShape) return;  // still no shape to make
        if (entry.fixture && entry.fixture->GetBody() == pose->body) return;
    }
    RebuildFixture(entry, *pose, inputs);
}

RigidbodyEntry2D* Box2DWorld::FindRigidbodyFor(ColliderEntry2D& entry) {
    const Transform& own = entry.component->transform();
    if (entry.attachmentVersion == rigidbodiesVersion_ && entry.seenParent == own.parent())
        return entry.rigidbody;
    RigidbodyEntry2D* found = nullptr;
    for (const Transform* t = &own; t != nullptr && !found; t = t->parent())
        if (const Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>())
            found = Register(*body).get();
    if (found != entry.rigidbody) {
        if (entry.rigidbody) entry.rigidbody->massStale = true;
        DestroyFixture(entry);
        entry.rigidbody = found;
    }
    entry.attachmentVersion = rigidbodiesVersion_;
    entry.seenParent = own.parent();
    return found;
}

ShapeInputs Box2DWorld::InputsFor(const ColliderEntry2D& entry, const BodyPose& body) const {
    ShapeInputs inputs;
    inputs.geometry = entry.component->geometry();
    inputs.isTrigger = entry.component->isTrigger;
    inputs.facing = body.facing;
    const Transform& bodyTransform = body.object->transform();
    inputs.scale = bodyTransform.lossyScale();
    // A collider on a child sits where the child's local poses up to the body's object put it.
    for (const Transform* t = &entry.component->transform(); t && t != &bodyTransform;
         t = t->parent())
        inputs.relative = LocalMatrix(*t) * inputs.relative;
    return inputs;
}

void Box2DWorld::RebuildFixture(ColliderEntry2D& entry, BodyPose& body, const ShapeInputs& inputs) {
    ColliderShape shape;
    std::string problem;
    const bool built = shape.Build(inputs, problem);
    entry.inputs = inputs;
    if (!built) {
        if (!entry.reportedBadShape)
            Log::Error(entry.component->gameObject().name + ": collider left out, " + problem);
        entry.reportedBadShape = true;
        if (entry.fixture && entry.rigidbody) entry.rigidbody->massStale = true;
        DestroyFixture(entry);
        return;
    }
    entry.reportedBadShape = false;
    const bool sameBody = entry.fixture && entry.fixture->GetBody() == body.body;
    if (sameBody && shape.SameAs(entry.shape)) {
        // Turning a symmetric shape around gives the same shape: keep the fixture and its
        // contacts, so a character facing the other way does not leave and re-enter triggers.
        entry.fixture->SetSensor(inputs.isTrigger);
        return;
    }
    DestroyFixture(entry);
    entry.shape = shape;
    b2FixtureDef def;
    def.shape = &entry.shape.shape();
    def.density = 1.0f;  // ApplyMass scales it to the body's mass
    def.friction = kFriction;
    def.isSensor = inputs.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
    entry.fixture = body.body->CreateFixture(&def);
    if (entry.rigidbody) entry.rigidbody->massStale = true;
}

void Box2DWorld::DestroyFixture(ColliderEntry2D& entry) {
    if (!entry.fixture) return;
    entry.fixture->GetBody()->DestroyFixture(entry.fixture);
    entry.fixture = nullptr;
}

void Box2DWorld::DestroyBody(BodyPose& pose) {
    if (!pose.body) return;
    physics_.DestroyBody(pose.body);
    pose.body = nullptr;
}

void Box2DWorld::FinishStep() {
    for (const auto& entry : rigidbodies_) {
        if (!entry->enabled || !entry->pose.body) continue;
        b2Body& body = *entry->pose.body;
        if (entry->velocityBeforeMove) {
            body.SetTransform(*entry->moveTarget, body.GetAngle());
            body.SetLinearVelocity(*entry->velocityBeforeMove);
            entry->velocityBeforeMove.reset();
            entry->moveTarget.reset();
        }
        if (entry->type != RigidbodyType2D::Static) WriteTransform(entry->pose);
    }
}

}  // namespace engine::detail
