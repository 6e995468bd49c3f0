/*
 * Builds the playground world in one pass. BuildPlaygroundScene asks for the physics service,
 * places the camera, light and floor, then hands the same world to the builders of the bodies and
 * of the two clip rows. These share no state but the world and place their parts by the z
 * constants of PlaygroundParts.h, so the camera's position and angle have to suit those depths.
 * AddLabel lives here for both clip rows.
 */
#include "testscenes/PlaygroundScene.h"

#include <string>

#include "GameObject.h"
#include "World.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/ShapeObject.h"
#include "render/TextMesh.h"
#include "testscenes/PlaygroundParts.h"
#include "ui/BackKey.h"

namespace lanarcade {
namespace playground {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

const Color kSky = Color::Rgb(34, 44, 62);
const Color kFloor = Color::Rgb(96, 104, 96);
const Color kFloorLine = Color::Rgb(78, 86, 80);

void BuildCameraAndLight(engine::World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, 5.5f, -15.0f};
    // From height 5.5 at 15.5 degrees the middle of the view meets the floor about 5.5 / tan 15.5
    // = 19.8 ahead, near z 4.8: between the humanoid row at z 2 and the backdrop at z 7.
    cameraObject.transform().localRotation = engine::Euler(15.5f, 0.0f, 0.0f);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = kSky;

    GameObject& lightObject = world.CreateObject("Directional Light");
    lightObject.transform().localRotation = engine::Euler(50.0f, 30.0f, 0.0f);
    lightObject.AddComponent<engine::Light>();
}

// A visible floor with lines across, so that where things lie reads, and its collider below.
void BuildFloor(engine::World& world) {
    constexpr float kWidth = 40.0f;
    constexpr float kDepth = 30.0f;
    GameObject& floor = world.CreateObject("Floor");
    engine::CreateShapeObject(world, "Surface", engine::MeshShape::Plane, kFloor,
                              {0.0f, 0.0f, 0.0f}, {kWidth, 1.0f, kDepth}, &floor.transform());
    for (int line = 0; line < 8; ++line) {
        // The lines run from z -12 to z 9, three units apart, inside the floor's -15 to 15.
        const float z = -12.0f + 3.0f * static_cast<float>(line);
        // A box 0.01 high centred at 0.005 rests on the surface and ends just above it, so the two
        // never share a visible plane and flicker.
        engine::CreateShapeObject(world, "Line" + std::to_string(line), engine::MeshShape::Box,
                                  kFloorLine, {0.0f, 0.005f, z}, {kWidth, 0.01f, 0.06f},
                                  &floor.transform());
    }
    GameObject& ground = world.CreateObject("Ground", &floor.transform());
    // The collider is one unit thick, so its centre lies half a unit down to put its top at y 0,
    // level with the visible surface. A change of thickness needs the matching offset, or bodies
    // would float or sink.
    ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
    ground.AddComponent<engine::BoxCollider>().size = {kWidth, 1.0f, kDepth};
}

}  // namespace

void AddLabel(engine::World& world, std::string text, const Vec3& position, Color colour) {
    // The name copies the text, so this has to come before the move into the label below.
    GameObject& object = world.CreateObject("Label " + text);
    object.transform().localPosition = position;
    auto& label = object.AddComponent<engine::TextMesh>();
    label.text = std::move(text);
    label.color = colour;
    label.characterSize = 0.32f;
}

}  // namespace playground

void BuildPlaygroundScene(engine::World& world) {
    // The result is dropped: the call itself matters, and it comes before any collider or
    // rigidbody is added.
    world.services().Get<engine::PhysicsWorld3D>();
    playground::BuildCameraAndLight(world);
    playground::BuildFloor(world);
    playground::DropBodies(world);
    playground::AddHumanoidClipRow(world);
    playground::AddFigure2DClipRow(world);
    world.CreateObject("BackKey").AddComponent<engine::QuitOnBackKey>();
}

}  // namespace lanarcade
