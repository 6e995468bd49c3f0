#include "basic/CubeScene.h"

#include <array>
#include <string>

#include "GameObject.h"
#include "Template.h"
#include "UDPComponent.h"
#include "World.h"
#include "basic/BackKey.h"
#include "basic/BasicNetworkManager.h"
#include "basic/BasicServer.h"
#include "basic/CubeManager.h"
#include "basic/GroundCamera.h"
#include "basic/WorldOffset.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ShapeObject.h"
#include "render/TextMesh.h"
#include "ui/Screens.h"

namespace BasicDemo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
namespace ui = engine::ui;

const Color kOwnCubeColour = Color::Rgb(255, 140, 26);
const Color kOtherCubeColour = Color::Rgb(56, 128, 255);
const Color kGroundColour = Color::Rgb(74, 92, 80);
const Color kMarkColour = Color::Rgb(52, 66, 58);
const Color kSpawnPadColour = Color::Rgb(218, 200, 120);
const Color kNoseColour = Color::Rgb(250, 248, 236);
// The sky behind the ground, and a brighter hint that reads over the ground.
const ui::Theme kTheme{.background = Color::Rgb(28, 34, 48), .hint = Color::Rgb(226, 232, 244)};

constexpr float kGroundSize = 20.0f;
constexpr float kMarkSpacing = 4.0f;
// Spawn points use this as their y, which puts a cube's centre half a unit above the ground
// surface at y 0.
constexpr float kCubeHalfHeight = 0.5f;

// The ground's square half size, and how far a camera on a narrow screen must see across.
constexpr float kGroundHalfSize = kGroundSize / 2.0f;
constexpr float kMinHorizontalView = 72.0f;

constexpr const char* kControlsHint =
    "Cubes appear on the pads and the centre ring.   You are orange, others blue.\n"
    "Arrows, WASD or the stick: up and down drive, left and right turn.   Esc leaves.";

// The four pads and the centre ring.
const std::array<Vec3, 5> kSpawnPoints{{
    {-4.0f, kCubeHalfHeight, -4.0f},
    {4.0f, kCubeHalfHeight, -4.0f},
    {-4.0f, kCubeHalfHeight, 4.0f},
    {4.0f, kCubeHalfHeight, 4.0f},
    {0.0f, kCubeHalfHeight, 0.0f},
}};
constexpr std::size_t kCentre = 4;

// A cube with a light nose that sticks out of its forward face above its top, and a stripe
// along its top towards it: the heading shows from above, from behind and from the front.
engine::Template CubeTemplate(std::string name, Color colour, std::string label) {
    return engine::Template{
        name, [colour, label](GameObject& root) {
            engine::World& world = root.world();
            root.AddComponent<engine::MeshRenderer>(MeshShape::Box,
                                                    engine::Material{colour, nullptr, true});
            auto& cube = root.AddComponent<CubeManager>();
            cube.groundHalfSize = kGroundHalfSize;
            cube.halfSize = kCubeHalfHeight;
            engine::CreateShapeObject(world, "Nose", MeshShape::Box, kNoseColour,
                                      {0.0f, 0.42f, 0.62f}, {0.7f, 0.34f, 0.46f},
                                      &root.transform());
            engine::CreateShapeObject(world, "NoseStripe", MeshShape::Box, kNoseColour,
                                      {0.0f, 0.52f, 0.1f}, {0.26f, 0.06f, 0.8f}, &root.transform());
            if (!label.empty()) {
                GameObject& tag = world.CreateObject("Label", &root.transform());
                tag.AddComponent<WorldOffset>().offset = {0.0f, 1.7f, 0.7f};
                auto& text = tag.AddComponent<engine::TextMesh>();
                text.text = label;
                text.color = colour;
                text.characterSize = 0.9f;
            }
        }};
}

void BuildGround(engine::World& world) {
    GameObject& ground = world.CreateObject("Ground");
    engine::Transform* parent = &ground.transform();
    engine::CreateShapeObject(world, "Surface", MeshShape::Plane, kGroundColour, {0, 0, 0},
                              {kGroundSize, 1.0f, kGroundSize}, parent);
    // Grid lines every few units, so that movement reads against the ground.
    const float half = kGroundSize / 2.0f;
    int line = 0;
    for (float at = -half; at <= half + 0.01f; at += kMarkSpacing, ++line) {
        engine::CreateShapeObject(world, "MarkX" + std::to_string(line), MeshShape::Box,
                                  kMarkColour, {0.0f, 0.01f, at}, {kGroundSize, 0.02f, 0.08f},
                                  parent);
        engine::CreateShapeObject(world, "MarkZ" + std::to_string(line), MeshShape::Box,
                                  kMarkColour, {at, 0.01f, 0.0f}, {0.08f, 0.02f, kGroundSize},
                                  parent);
    }
    // The centre is a spawn place too: a ring in the pads' colour.
    engine::CreateShapeObject(world, "Centre", MeshShape::Cylinder, kSpawnPadColour,
                              {0.0f, 0.03f, 0.0f}, {1.6f, 0.01f, 1.6f}, parent);
    engine::CreateShapeObject(world, "CentreHole", MeshShape::Cylinder, kGroundColour,
                              {0.0f, 0.04f, 0.0f}, {0.9f, 0.01f, 0.9f}, parent);
    for (std::size_t i = 0; i < kCentre; ++i) {
        const Vec3& point = kSpawnPoints[i];
        engine::CreateShapeObject(world, "SpawnPoint" + std::to_string(i + 1), MeshShape::Cylinder,
                                  kSpawnPadColour, {point.x, 0.03f, point.z}, {1.6f, 0.01f, 1.6f},
                                  parent);
    }
}

void BuildCameraAndLight(engine::World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<GroundCamera>();
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.minHorizontalFieldOfView = kMinHorizontalView;  // the ground's sides stay in sight
    camera.backgroundColor = kTheme.background;

    GameObject& lightObject = world.CreateObject("Directional Light");
    lightObject.transform().localRotation = engine::Euler(50.0f, -30.0f, 0.0f);
    lightObject.AddComponent<engine::Light>();
}

// The controls at the bottom, and at the top what the device is doing while it has no cube.
// Upright, both wrap within the narrow screen.
engine::Text& BuildHintAndStatus(engine::World& world) {
    GameObject& canvas = ui::MakeCanvas(world, "HintCanvas");
    ui::Layout(ui::MakeHint(canvas, kTheme, kControlsHint, 21, "ControlsHint"))
        .Place({0.5f, 1.0f}, {1260, 60}, {0, -8})
        .PlaceUpright({0.5f, 1.0f}, {520, 150}, {0, -12});
    GameObject& status = ui::MakeStatusLine(canvas, kTheme, "txtStatus", "", 28);
    ui::Layout(status)
        .Place({0.5f, 0.0f}, {1200, 44}, {0, 16})
        .PlaceUpright({0.5f, 0.0f}, {520, 84}, {0, 20});
    return *status.GetComponent<engine::Text>();
}

}  // namespace

void BuildCubeScene(engine::World& world) {
    // Awake waits for the end of the build, so the manager's fields are set when it runs.
    world.BeginBuild();
    BuildGround(world);
    BuildCameraAndLight(world);
    engine::Text& status = BuildHintAndStatus(world);
    world.CreateObject("BackKey").AddComponent<BackKey>();

    // Created under the shared constant, so code that looks the object up by name must use
    // kNetworkObject as well.
    GameObject& network = world.CreateObject(kNetworkObject);
    network.AddComponent<UDPComponent>();
    auto& manager = network.AddComponent<BasicNetworkManager>();
    manager.serverPort = kServerPort;
    manager.cubeTemplates = {CubeTemplate("OwnCube", kOwnCubeColour, "you"),
                             CubeTemplate("OtherCube", kOtherCubeColour, "")};
    manager.spawnPoints.assign(kSpawnPoints.begin(), kSpawnPoints.end());
    // The manager keeps only a pointer to the text, which is why the canvas is built earlier in
    // this function.
    manager.txtStatus = &status;
    network.AddComponent<BasicServer>();
    // Must stay last: components may wake from here on, and the manager's fields have to be filled
    // by then.
    world.EndBuild();
}

}  // namespace BasicDemo
