#include "pool/TableBuilder.h"

#include <string>

#include "GameObject.h"
#include "World.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/PocketsController.h"
#include "pool/TableGeometry.h"
#include "render/ShapeObject.h"

namespace Pool {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using namespace Table;

const Color kClothColour = Color::Rgb(18, 112, 64);
const Color kCushionColour = Color::Rgb(14, 92, 52);
const Color kRailColour = Color::Rgb(112, 64, 32);
const Color kPocketColour = Color::Rgb(12, 12, 12);
const Color kSpotColour = Color::Rgb(200, 222, 206);

// Everything the table takes beyond the cloth: cushions, then the rails.
constexpr float kFrame = kCushionThickness + kRailWidth;
constexpr float kOuterX = kHalfLength + kFrame;
constexpr float kOuterZ = kHalfWidth + kFrame;

struct Box {
    Vec3 min;
    Vec3 max;
};

GameObject& MakeBox(GameObject& parent, const std::string& name, const Box& box,
                    const engine::PhysicsMaterial& material, const Color* look) {
    engine::World& world = parent.world();
    const Vec3 centre = (box.min + box.max) * 0.5f;
    const Vec3 size = box.max - box.min;
    GameObject& object = world.CreateObject(name, &parent.transform());
    object.transform().localPosition = centre;
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.material = material;
    if (look)
        engine::CreateShapeObject(world, name + "Look", MeshShape::Box, *look, {0, 0, 0}, size,
                                  &object.transform());
    return object;
}

// The bed: a slab from the cloth down to the catch floor, whole but for the six holes. One box
// under the middle of the cloth, and on each long side the pieces around its three holes.
void BuildBed(GameObject& table) {
    const float bottom = -kBedDepth;
    int n = 0;
    const auto bed = [&](float x0, float x1, float z0, float z1) {
        MakeBox(table, "Bed" + std::to_string(n++), {{x0, bottom, z0}, {x1, 0.0f, z1}},
                kClothMaterial, nullptr);
    };
    const float inner = kHalfWidth - kCornerHoleInside;
    bed(-kOuterX, kOuterX, -inner, inner);
    for (const float side : {-1.0f, 1.0f}) {
        // Bounds across the side's band, from the cloth inward to the outer edge.
        const auto band = [&](float x0, float x1, float from, float to) {
            const float a = side * from;
            const float b = side * to;
            bed(x0, x1, std::min(a, b), std::max(a, b));
        };
        const float cornerOut = kHalfWidth + kCornerHoleOutside;
        const float sideIn = kHalfWidth - kSideHoleInside;
        const float sideOut = kHalfWidth + kSideHoleOutside;
        const float cornerX0 = kHalfLength - kCornerHoleInside;
        const float cornerX1 = kHalfLength + kCornerHoleOutside;
        band(-kOuterX, -cornerX1, inner, kOuterZ);
        band(-cornerX1, -cornerX0, cornerOut, kOuterZ);
        band(-cornerX0, -kSideHoleHalfLength, inner, kOuterZ);
        band(-kSideHoleHalfLength, kSideHoleHalfLength, inner, sideIn);
        band(-kSideHoleHalfLength, kSideHoleHalfLength, sideOut, kOuterZ);
        band(kSideHoleHalfLength, cornerX0, inner, kOuterZ);
        band(cornerX0, cornerX1, cornerOut, kOuterZ);
        band(cornerX1, kOuterX, inner, kOuterZ);
    }
    // What dropped rests on the catch floor, in its hole.
    MakeBox(table, "CatchFloor", {{-kOuterX, bottom - 1.0f, -kOuterZ}, {kOuterX, bottom, kOuterZ}},
            kClothMaterial, nullptr);
}

void BuildCushions(GameObject& table) {
    int n = 0;
    const auto cushion = [&](const Box& box) {
        GameObject& c =
            MakeBox(table, "Cushion" + std::to_string(n++), box, kCushionMaterial, &kCushionColour);
        c.tag = kCushionTag;
        c.layer = kObstacleLayer;
    };
    const float h = kCushionHeight;
    const float t = kCushionThickness;
    const float x0 = kSideHoleHalfLength;
    const float x1 = kHalfLength - kCornerHoleInside;
    const float z1 = kHalfWidth - kCornerHoleInside;
    for (const float side : {-1.0f, 1.0f}) {
        const float zNear = side > 0 ? kHalfWidth : -kHalfWidth - t;
        cushion({{-x1, 0.0f, zNear}, {-x0, h, zNear + t}});
        cushion({{x0, 0.0f, zNear}, {x1, h, zNear + t}});
        const float xNear = side > 0 ? kHalfLength : -kHalfLength - t;
        cushion({{xNear, 0.0f, -z1}, {xNear + t, h, z1}});
    }
}

void BuildRails(GameObject& table) {
    const float inX = kHalfLength + kCushionThickness;
    const float inZ = kHalfWidth + kCushionThickness;
    int n = 0;
    const auto rail = [&](const Box& box) {
        MakeBox(table, "Rail" + std::to_string(n++), box, kCushionMaterial, &kRailColour).tag =
            "Rail";
    };
    rail({{-kOuterX, 0.0f, inZ}, {kOuterX, kRailHeight, kOuterZ}});
    rail({{-kOuterX, 0.0f, -kOuterZ}, {kOuterX, kRailHeight, -inZ}});
    rail({{inX, 0.0f, -inZ}, {kOuterX, kRailHeight, inZ}});
    rail({{-kOuterX, 0.0f, -inZ}, {-inX, kRailHeight, inZ}});
}

void BuildLook(GameObject& table) {
    engine::World& world = table.world();
    engine::Transform* parent = &table.transform();
    engine::CreateShapeObject(
        world, "Cloth", MeshShape::Plane, kClothColour, {0, 0, 0},
        {kClothLength + 2.0f * kCushionThickness, 1.0f, kClothWidth + 2.0f * kCushionThickness},
        parent);
    for (std::size_t i = 0; i < kHoles.size(); ++i) {
        const HoleBounds& hole = kHoles[i];
        const float size = std::min(hole.maxX - hole.minX, hole.maxZ - hole.minZ);
        engine::CreateShapeObject(world, "PocketMouth" + std::to_string(i), MeshShape::Cylinder,
                                  kPocketColour, hole.Centre(0.004f), {size, 0.002f, size}, parent);
    }
    for (const Vec3& spot : {kCueBallSpot, kRackApex})
        engine::CreateShapeObject(world, spot.x < 0 ? "HeadSpot" : "FootSpot", MeshShape::Cylinder,
                                  kSpotColour, {spot.x, 0.003f, spot.z}, {0.25f, 0.002f, 0.25f},
                                  parent);
}

}  // namespace

GameObject& BuildTable(engine::World& world) {
    DefineLayers();
    world.services().Get<engine::PhysicsWorld3D>().SetGravity(kGravity);
    GameObject& table = world.CreateObject("PoolTable");
    BuildBed(table);
    BuildCushions(table);
    BuildRails(table);
    BuildLook(table);
    for (int i = 0; i < static_cast<int>(kHoles.size()); ++i) {
        GameObject& pocket = world.CreateObject("Pocket" + std::to_string(i), &table.transform());
        pocket.transform().localPosition = PocketPoint(i);
        pocket.AddComponent<PocketsController>().maxDistance = kPocketMaxDistance;
    }
    return table;
}

}  // namespace Pool
