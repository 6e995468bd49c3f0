#include "pool/BallTemplates.h"

#include <array>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "physics/Colliders.h"
#include "physics/Rigidbody.h"
#include "pool/BallLabel.h"
#include "pool/NetworkBall.h"
#include "pool/SnookerBallController.h"
#include "pool/TableGeometry.h"
#include "render/MeshRenderer.h"
#include "render/ShapeObject.h"
#include "render/TextMesh.h"

namespace Pool {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;

const std::array<Color, 8> kGroupColours{
    Color::Rgb(246, 244, 236),  // cue ball
    Color::Rgb(250, 196, 20),   // 1 yellow
    Color::Rgb(30, 70, 200),    // 2 blue
    Color::Rgb(214, 32, 36),    // 3 red
    Color::Rgb(110, 40, 150),   // 4 purple
    Color::Rgb(250, 120, 20),   // 5 orange
    Color::Rgb(20, 130, 60),    // 6 green
    Color::Rgb(130, 30, 30),    // 7 maroon
};
const Color kBlack = Color::Rgb(22, 22, 24);
const Color kWhite = Color::Rgb(246, 244, 236);
const Color kNumberInk = Color::Rgb(20, 20, 20);

constexpr float kTriggerScale = 1.15f;

// The ball's look, as children of its root: the coloured sphere, a stripe's white band, and
// the number spot above the ball.
void BuildLook(GameObject& root, int number) {
    engine::World& world = root.world();
    const float d = Table::kBallDiameter;
    engine::CreateShapeObject(world, "Body", MeshShape::Sphere, BallColour(number), {0, 0, 0},
                              {d, d, d}, &root.transform());
    if (IsStripe(number)) {
        // A short cylinder across the ball: from above, a white band over the colour.
        GameObject& band =
            engine::CreateShapeObject(world, "Band", MeshShape::Cylinder, kWhite, {0, 0, 0},
                                      {d * 1.02f, d * 0.16f, d * 1.02f}, &root.transform());
        band.transform().localRotation = engine::Euler(0.0f, 0.0f, 90.0f);
    }
    if (number == 0) return;
    GameObject& spot = world.CreateObject("Number", &root.transform());
    spot.AddComponent<BallLabel>();
    engine::CreateShapeObject(world, "Spot", MeshShape::Cylinder, kWhite, {0, 0, 0},
                              {d * 0.52f, 0.005f, d * 0.52f}, &spot.transform());
    GameObject& text = world.CreateObject("Label", &spot.transform());
    text.transform().localPosition = {0.0f, 0.02f, 0.0f};
    auto& label = text.AddComponent<engine::TextMesh>();
    label.text = std::to_string(number);
    label.color = kNumberInk;
    label.characterSize = number >= 10 ? 0.36f : 0.42f;
}

std::string BallName(int number, const char* cueName) {
    return number == 0 ? std::string(cueName) : "Ball" + std::to_string(number);
}

}  // namespace

Color BallColour(int number) {
    if (number == 8) return kBlack;
    if (number < 0 || number > 15) return kWhite;
    return kGroupColours[static_cast<std::size_t>(number > 8 ? number - 8 : number)];
}

engine::Template RealBallTemplate(int number) {
    return {BallName(number, "CueBall"), [number](GameObject& root) {
                root.name = BallName(number, "CueBall");
                root.tag = Table::kBallTag;
                // Object balls are what the aim sweep meets; the cue ball is the sweep itself.
                if (number != 0) root.layer = Table::kObstacleLayer;
                auto& body = root.AddComponent<engine::Rigidbody>();
                body.mass = Table::kBallMass;
                body.drag = Table::kBallDrag;
                body.angularDrag = Table::kBallAngularDrag;
                body.sleepThreshold = SnookerBallController::kSleepThreshold;
                body.collisionDetection = engine::CollisionDetectionMode::Continuous;
                auto& collider = root.AddComponent<engine::SphereCollider>();
                collider.radius = Table::kBallRadius;
                collider.material = Table::kBallMaterial;
                root.AddComponent<SnookerBallController>().id = number;
                BuildLook(root, number);
            }};
}

engine::Template NetworkBallTemplate(int number) {
    return {BallName(number, "NetCueBall"), [number](GameObject& root) {
                root.name = BallName(number, "NetCueBall");
                root.tag = Table::kBallTag;
                if (number != 0) root.layer = Table::kObstacleLayer;
                auto& body = root.AddComponent<engine::Rigidbody>();
                body.isKinematic = true;
                body.useGravity = false;
                body.mass = Table::kBallMass;
                auto& collider = root.AddComponent<engine::SphereCollider>();
                collider.radius = Table::kBallRadius;
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.radius = Table::kBallRadius * kTriggerScale;
                trigger.isTrigger = true;
                root.AddComponent<NetworkBall>().id = number;
                BuildLook(root, number);
            }};
}

}  // namespace Pool
