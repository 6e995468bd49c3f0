#include "shooter2d/LevelBuilder.h"

#include <memory>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "shooter2d/LevelBackdrop.h"
#include "shooter2d/ShooterLayers.h"

namespace Shooter2D {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Level::Box;

const Color kOutline = Color::Rgb(38, 30, 40);
const Color kSoil = Color::Rgb(124, 84, 58);
const Color kGrass = Color::Rgb(92, 150, 70);
const Color kGrassLip = Color::Rgb(150, 196, 96);
const Color kStone = Color::Rgb(112, 118, 146);
const Color kStoneTop = Color::Rgb(176, 182, 204);
const Color kWood = Color::Rgb(206, 142, 70);
const Color kWoodDark = Color::Rgb(150, 94, 46);
const Color kPostLight = Color::Rgb(244, 238, 226);
const Color kPostStripe = Color::Rgb(206, 56, 52);

constexpr float kOutlineWidth = 0.07f;

void AddRect(GameObject& parent, const std::string& name, Vec2 localCentre, Vec2 size, Color colour,
             int order) {
    AddLevelSprite(parent, name, localCentre, size, order).color = colour;
}

// A static box of the level: a collider on "Ground" tagged as an obstacle, drawn as an
// outlined body whose top `trim` units show in the trim colour.
GameObject& MakeSolid(GameObject& parent, const std::string& name, const Box& box, Color body,
                      Color trim, float trimHeight) {
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    const Vec2 centre = box.Centre();
    const Vec2 size = box.Size();
    object.transform().localPosition = {centre.x, centre.y, 0.0f};
    object.layer = kGroundLayer;
    object.tag = kObstacleTag;
    object.AddComponent<engine::BoxCollider2D>().size = size;

    AddRect(object, name + "Outline", {0.0f, 0.0f}, size + Vec2{2.0f * kOutlineWidth}, kOutline,
            LevelOrder::kOutline);
    AddRect(object, name + "Body", {0.0f, 0.0f}, size, body, LevelOrder::kBody);
    AddRect(object, name + "Trim", {0.0f, (size.y - trimHeight) * 0.5f}, {size.x, trimHeight}, trim,
            LevelOrder::kTrim);
    return object;
}

std::shared_ptr<const engine::Picture> CratePicture() {
    constexpr float kSize = 96.0f;
    auto picture = std::make_shared<engine::Picture>(96, 96);
    picture->FillRoundedRect({0.0f, 0.0f}, {kSize, kSize}, 6.0f, kOutline);
    picture->FillRoundedRect({5.0f, 5.0f}, {kSize - 5.0f, kSize - 5.0f}, 3.0f, kWoodDark);
    picture->FillRect({16.0f, 16.0f}, {kSize - 16.0f, kSize - 16.0f}, kWood);
    // Plank seams across the face, and a brace from corner to corner.
    for (const float y : {36.0f, 58.0f})
        picture->FillRect({16.0f, y}, {kSize - 16.0f, y + 2.0f}, kWoodDark);
    picture->DrawLine({20.0f, kSize - 20.0f}, {kSize - 20.0f, 20.0f}, 11.0f, kOutline);
    picture->DrawLine({20.0f, kSize - 20.0f}, {kSize - 20.0f, 20.0f}, 7.0f, kWoodDark);
    return picture;
}

GameObject& MakeCrate(GameObject& parent, const std::string& name, const Box& box,
                      std::shared_ptr<const engine::Picture> picture) {
    GameObject& crate = parent.world().CreateObject(name, &parent.transform());
    const Vec2 centre = box.Centre();
    crate.transform().localPosition = {centre.x, centre.y, 0.0f};
    crate.layer = kGroundLayer;
    crate.tag = kObstacleTag;
    crate.AddComponent<engine::BoxCollider2D>().size = box.Size();
    auto& sprite = crate.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = std::move(picture);
    sprite.size = box.Size();
    sprite.sortingOrder = LevelOrder::kCrate;
    return crate;
}

// A striped post with a pennant at a limit marker's x; it only shows where the marker is.
void MakePost(GameObject& parent, const std::string& name, float x, float pennantSide) {
    constexpr float kHeight = 3.0f;
    constexpr float kWidth = 0.22f;
    constexpr int kStripes = 6;
    GameObject& post = parent.world().CreateObject(name, &parent.transform());
    post.transform().localPosition = {x, Level::kGroundTop, 0.0f};
    AddRect(post, name + "Outline", {0.0f, kHeight * 0.5f},
            {kWidth + 2.0f * kOutlineWidth, kHeight + kOutlineWidth}, kOutline,
            LevelOrder::kOutline);
    for (int i = 0; i < kStripes; ++i) {
        const float step = kHeight / kStripes;
        AddRect(post, name + "Stripe" + std::to_string(i),
                {0.0f, step * (static_cast<float>(i) + 0.5f)}, {kWidth, step},
                i % 2 == 0 ? kPostStripe : kPostLight, LevelOrder::kPost);
    }
    const Vec2 pennant{pennantSide * 0.45f, kHeight - 0.3f};
    AddRect(post, name + "PennantOutline", pennant, {0.8f, 0.5f}, kOutline, LevelOrder::kPost);
    AddRect(post, name + "Pennant", pennant,
            {0.8f - 2.0f * kOutlineWidth, 0.5f - 2.0f * kOutlineWidth}, kPostStripe,
            LevelOrder::kPost + 1);
}

GameObject& MakeMarker(GameObject& parent, const std::string& name, Vec2 place) {
    GameObject& marker = parent.world().CreateObject(name, &parent.transform());
    marker.transform().localPosition = {place.x, place.y, 0.0f};
    return marker;
}

}  // namespace

ShooterLevel BuildLevel(engine::World& world) {
    DefineShooterLayers();
    ShooterLevel level;
    GameObject& root = world.CreateObject("ShooterLevel");
    level.root = root;
    level.bounds = Level::kBounds;
    BuildBackdrop(root);

    level.ground = MakeSolid(root, "Ground", Level::kGround, kSoil, kGrass, 0.45f);
    // A light lip along the grass's edge.
    AddRect(*level.ground, "GroundLip", {0.0f, Level::kGround.Size().y * 0.5f - 0.05f},
            {Level::kGround.Size().x, 0.1f}, kGrassLip, LevelOrder::kTrim + 1);

    int n = 0;
    for (const Box& box : Level::kPlatforms)
        level.platforms.emplace_back(
            MakeSolid(root, "Platform" + std::to_string(n++), box, kStone, kStoneTop, 0.1f));

    const auto crate = CratePicture();
    n = 0;
    for (const Box& box : Level::kCrates)
        level.crates.emplace_back(MakeCrate(root, "Crate" + std::to_string(n++), box, crate));

    MakePost(root, "LimitPostLeft", Level::kMinX, 1.0f);
    MakePost(root, "LimitPostRight", Level::kMaxX, -1.0f);
    const float markerHeight = Level::kGroundTop + Level::kShotHeight;
    level.minXPoint = MakeMarker(root, "MinXPoint", {Level::kMinX, markerHeight});
    level.maxXPoint = MakeMarker(root, "MaxXPoint", {Level::kMaxX, markerHeight});

    n = 0;
    for (const Vec2& place : Level::kSpawnPoints)
        level.spawnPoints.emplace_back(MakeMarker(root, "SpawnPoint" + std::to_string(n++), place));
    return level;
}

}  // namespace Shooter2D
