#include "shooter2d/LevelBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "shooter2d/LevelGeometry.h"

namespace Shooter2D {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Picture;
using engine::Vec2;

const Color kSkyTop = Color::Rgb(84, 142, 204);
const Color kSkyHorizon = Color::Rgb(252, 214, 168);
const Color kSun = Color::Rgb(255, 240, 196);
const Color kFarHills = Color::Rgb(148, 156, 198);
const Color kNearHills = Color::Rgb(104, 146, 124);
const Color kCloud = Color::Rgb(255, 252, 246);
const Color kCloudShade = Color::Rgb(226, 222, 236);

// How far the backdrop reaches past the level's bounds on every side, so that no edge of it
// shows even while the camera eases back inside them.
constexpr float kMargin = 4.0f;

void AddSprite(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size,
               std::shared_ptr<const Picture> picture, int order) {
    AddLevelSprite(parent, name, centre, size, order).sprite = std::move(picture);
}

std::shared_ptr<const Picture> SkyPicture() {
    constexpr int kHeight = 256;
    auto picture = std::make_shared<Picture>(4, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Eased so the warm band stays low near the horizon.
        const float t = std::pow(static_cast<float>(y) / (kHeight - 1), 2.2f);
        picture->FillRect({0.0f, static_cast<float>(y)}, {4.0f, static_cast<float>(y + 1)},
                          engine::Lerp(kSkyTop, kSkyHorizon, t));
    }
    return picture;
}

std::shared_ptr<const Picture> SunPicture() {
    constexpr float kSize = 128.0f;
    auto picture = std::make_shared<Picture>(128, 128);
    const Vec2 centre{kSize / 2.0f, kSize / 2.0f};
    // Many faint discs, each smaller: a glow that fades outward without visible rings.
    for (int ring = 0; ring < 16; ++ring) {
        Color glow = kSun;
        glow.a = 0.035f;
        picture->FillCircle(centre, kSize / 2.0f - static_cast<float>(ring) * 2.0f, glow);
    }
    picture->FillCircle(centre, kSize * 0.22f, kSun);
    return picture;
}

// A rolling ridge: each column is filled from a sum of gentle waves down to the bottom, its
// top pixel covered in part so the edge stays smooth.
std::shared_ptr<const Picture> HillsPicture(Color colour, float phase) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 256;
    auto picture = std::make_shared<Picture>(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        const float u = static_cast<float>(x) / kWidth * 6.2832f;
        const float wave = 0.6f + 0.18f * std::sin(u * 2.0f + phase) +
                           0.12f * std::sin(u * 4.7f + phase * 1.9f) +
                           0.05f * std::sin(u * 11.3f + phase * 0.7f);
        const float top = (1.0f - std::clamp(wave, 0.05f, 0.98f)) * kHeight;
        for (int y = static_cast<int>(top); y < kHeight; ++y) {
            Color c = colour;
            c.a = std::clamp(static_cast<float>(y + 1) - top, 0.0f, 1.0f);
            picture->SetPixel(x, y, c);
        }
    }
    return picture;
}

std::shared_ptr<const Picture> CloudPicture() {
    auto picture = std::make_shared<Picture>(256, 112);
    struct Puff {
        Vec2 centre;
        float radius;
    };
    constexpr std::array<Puff, 5> kPuffs{{
        {{60.0f, 72.0f}, 34.0f},
        {{108.0f, 52.0f}, 44.0f},
        {{160.0f, 60.0f}, 38.0f},
        {{202.0f, 76.0f}, 28.0f},
        {{130.0f, 80.0f}, 30.0f},
    }};
    // A shade under each puff, then the puffs a little higher: a soft underside.
    for (const Puff& puff : kPuffs)
        picture->FillCircle(puff.centre + Vec2{0.0f, 4.0f}, puff.radius, kCloudShade);
    for (const Puff& puff : kPuffs) picture->FillCircle(puff.centre, puff.radius - 2.0f, kCloud);
    return picture;
}

}  // namespace

engine::SpriteRenderer& AddLevelSprite(GameObject& parent, const std::string& name,
                                       Vec2 localCentre, Vec2 size, int order) {
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    object.transform().localPosition = {localCentre.x, localCentre.y, 0.0f};
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.size = size;
    sprite.sortingOrder = order;
    return sprite;
}

void BuildBackdrop(GameObject& parent) {
    using Level::kBounds;
    const Vec2 size = kBounds.Size() + Vec2{2.0f * kMargin, 2.0f * kMargin};
    AddSprite(parent, "Sky", kBounds.Centre(), size, SkyPicture(), LevelOrder::kSky);
    AddSprite(parent, "Sun", {6.5f, 7.4f}, {3.4f, 3.4f}, SunPicture(), LevelOrder::kSun);

    // The hills' feet hide behind the ground; the far ridge rises higher and paler.
    const float width = size.x;
    AddSprite(parent, "FarHills", {kBounds.Centre().x, 3.2f}, {width, 8.0f},
              HillsPicture(kFarHills, 0.6f), LevelOrder::kFarHills);
    AddSprite(parent, "NearHills", {kBounds.Centre().x, 1.6f}, {width, 4.8f},
              HillsPicture(kNearHills, 2.4f), LevelOrder::kNearHills);

    struct CloudPlace {
        Vec2 centre;
        float width;
    };
    constexpr std::array<CloudPlace, 6> kClouds{{
        {{-17.0f, 11.5f}, 5.0f},
        {{-8.5f, 9.0f}, 3.6f},
        {{-1.0f, 12.5f}, 5.6f},
        {{5.5f, 8.6f}, 3.2f},
        {{13.0f, 12.0f}, 4.6f},
        {{19.0f, 9.4f}, 3.8f},
    }};
    const std::shared_ptr<const Picture> cloud = CloudPicture();
    int n = 0;
    for (const CloudPlace& place : kClouds)
        AddSprite(parent, "Cloud" + std::to_string(n++), place.centre,
                  {place.width, place.width * 112.0f / 256.0f}, cloud, LevelOrder::kClouds);
}

}  // namespace Shooter2D
