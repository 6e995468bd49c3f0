// The falling part of the playground: a steady stack, boxes and balls dropped over it so that
// they tumble, and a ragdoll let go above them.
#include <array>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/PoseClips.h"
#include "figure/Ragdoll.h"
#include "physics/Colliders.h"
#include "physics/Rigidbody.h"
#include "render/ShapeObject.h"
#include "testscenes/PlaygroundParts.h"

namespace lanarcade::playground {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

struct DroppedBody {
    MeshShape shape;  // Box or Sphere
    Vec3 position;    // the pile's centre is at x 0, z kPileZ
    Vec3 size;        // a ball takes x as its diameter
    Vec3 turn;        // Euler degrees
    Color colour;
};

const std::array kBodies{
    // A stack that stands, set down gently.
    DroppedBody{MeshShape::Box,
                {-4.2f, 0.45f, 0.0f},
                {0.9f, 0.9f, 0.9f},
                {0, 10, 0},
                Color::Rgb(214, 92, 62)},
    DroppedBody{MeshShape::Box,
                {-4.2f, 1.26f, 0.0f},
                {0.7f, 0.7f, 0.7f},
                {0, 35, 0},
                Color::Rgb(236, 180, 60)},
    DroppedBody{MeshShape::Box,
                {-4.2f, 1.9f, 0.0f},
                {0.55f, 0.55f, 0.55f},
                {0, 60, 0},
                Color::Rgb(90, 170, 220)},
    // Boxes dropped turned, from a height, to tumble.
    DroppedBody{MeshShape::Box,
                {-2.2f, 2.0f, 0.3f},
                {1.0f, 0.5f, 0.7f},
                {25, 40, 10},
                Color::Rgb(120, 200, 110)},
    DroppedBody{MeshShape::Box,
                {-1.9f, 3.4f, 0.2f},
                {0.6f, 0.6f, 0.6f},
                {40, 10, 30},
                Color::Rgb(170, 110, 210)},
    DroppedBody{MeshShape::Box,
                {0.2f, 1.2f, 0.4f},
                {1.4f, 0.4f, 0.9f},
                {0, -20, 0},
                Color::Rgb(60, 140, 150)},
    DroppedBody{MeshShape::Box,
                {0.4f, 2.6f, 0.2f},
                {0.5f, 0.8f, 0.5f},
                {15, 0, 35},
                Color::Rgb(240, 130, 160)},
    DroppedBody{MeshShape::Box,
                {2.9f, 0.6f, 0.5f},
                {1.2f, 1.2f, 1.0f},
                {0, 25, 0},
                Color::Rgb(200, 160, 100)},
    DroppedBody{MeshShape::Box,
                {4.4f, 2.4f, -0.3f},
                {0.6f, 0.35f, 0.6f},
                {30, 50, 20},
                Color::Rgb(230, 220, 90)},
    // Balls of several sizes, some landing on the boxes.
    DroppedBody{MeshShape::Sphere,
                {-3.1f, 4.0f, -0.6f},
                {0.6f, 0.6f, 0.6f},
                {0, 0, 0},
                Color::Rgb(250, 250, 245)},
    DroppedBody{MeshShape::Sphere,
                {-0.8f, 4.4f, 0.5f},
                {0.8f, 0.8f, 0.8f},
                {0, 0, 0},
                Color::Rgb(230, 70, 70)},
    DroppedBody{MeshShape::Sphere,
                {0.6f, 3.6f, -0.4f},
                {0.45f, 0.45f, 0.45f},
                {0, 0, 0},
                Color::Rgb(70, 120, 240)},
    DroppedBody{MeshShape::Sphere,
                {1.6f, 5.0f, 0.0f},
                {0.35f, 0.35f, 0.35f},
                {0, 0, 0},
                Color::Rgb(250, 200, 40)},
    DroppedBody{MeshShape::Sphere,
                {3.3f, 3.8f, 0.2f},
                {0.7f, 0.7f, 0.7f},
                {0, 0, 0},
                Color::Rgb(80, 200, 140)},
    DroppedBody{MeshShape::Sphere,
                {5.0f, 4.6f, 0.6f},
                {0.5f, 0.5f, 0.5f},
                {0, 0, 0},
                Color::Rgb(200, 90, 200)},
};

constexpr float kDensity = 300.0f;  // kilograms a cubic metre: light wood

void AddBody(engine::World& world, const DroppedBody& body, int index) {
    const bool ball = body.shape == MeshShape::Sphere;
    const Vec3 scale = ball ? Vec3(body.size.x) : body.size;
    engine::GameObject& object = engine::CreateShapeObject(
        world, (ball ? "Ball" : "Box") + std::to_string(index), body.shape, body.colour,
        body.position + Vec3(0.0f, 0.0f, kPileZ), scale);
    object.transform().localRotation = engine::Euler(body.turn.x, body.turn.y, body.turn.z);
    auto& rigidbody = object.AddComponent<engine::Rigidbody>();
    if (ball) {
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.material.bounciness = 0.3f;
        collider.material.rollingFriction = 0.1f;  // so that the balls come to rest
        rigidbody.mass = kDensity * 0.52f * scale.x * scale.x * scale.x;
    } else {
        object.AddComponent<engine::BoxCollider>();
        rigidbody.mass = kDensity * scale.x * scale.y * scale.z;
    }
}

// A fighter caught mid-jump, let loose lying over the big box, so that it drapes across it.
void DropRagdoll(engine::World& world) {
    engine::GameObject& fighter = world.CreateObject("RagdollPose");
    fighter.transform().localPosition = {2.0f, 2.3f, kPileZ + 0.5f};
    fighter.transform().localRotation = engine::Euler(0.0f, 200.0f, 70.0f);
    engine::Figure& figure = engine::BuildFigure(fighter, 1);
    figure.ApplyPose(engine::SampleClip(engine::Clip::Jump, 0.45f));
    engine::SpawnRagdoll(world, figure);
    world.Destroy(fighter);
}

}  // namespace

void DropBodies(engine::World& world) {
    int index = 0;
    for (const DroppedBody& body : kBodies) AddBody(world, body, index++);
    DropRagdoll(world);
}

}  // namespace lanarcade::playground
