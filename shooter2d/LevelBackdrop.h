#pragma once
// What lies behind the level's solid pieces: a sky that fades to a warm horizon, a sun, far and
// near hills and a few clouds, in layers that grow darker and more saturated as they come
// closer. It only draws; nothing in it collides.
#include <string>

#include "Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Shooter2D {

/// Sorting orders of the level's drawing, back to front; all below 0 (the gunners' order).
namespace LevelOrder {
inline constexpr int kSky = -100;
inline constexpr int kSun = -95;
inline constexpr int kFarHills = -90;
inline constexpr int kClouds = -85;
inline constexpr int kNearHills = -80;
inline constexpr int kOutline = -30;
inline constexpr int kBody = -29;
inline constexpr int kTrim = -28;
inline constexpr int kCrate = -27;
inline constexpr int kPost = -26;
}  // namespace LevelOrder

/// A new child of `parent` at a local place drawing a sprite of that size and order; the caller
/// gives it a picture or a colour.
engine::SpriteRenderer& AddLevelSprite(engine::GameObject& parent, const std::string& name,
                                       engine::Vec2 localCentre, engine::Vec2 size, int order);

/// Adds the backdrop's objects under `parent`, covering the level's bounds.
void BuildBackdrop(engine::GameObject& parent);

}  // namespace Shooter2D
