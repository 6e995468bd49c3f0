// The clip rows of the playground: every humanoid clip and every 2D figure clip side by side,
// each figure driven by its animator through the triggers the games set.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "GameObject.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/Figure2D.h"
#include "figure/Figure2DClips.h"
#include "figure/FigureAnimator.h"
#include "figure/FigureLooks.h"
#include "figure/PoseClips.h"
#include "render/MeshRenderer.h"
#include "render/ShapeObject.h"
#include "testscenes/ClipLoop.h"
#include "testscenes/PlaygroundParts.h"

namespace lanarcade::playground {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHumanoidSpacing = 1.75f;
constexpr float kFigure2DSpacing = 3.2f;
constexpr float kFigure2DScale = 1.5f;
constexpr float kFigure2DFeet = 2.7f;  // height of the 2D figures' ground on the backdrop
const Color kLabel = Color::Rgb(240, 242, 248);
const Color kBackdrop = Color::Rgb(118, 148, 180);
const Color kBackdropGround = Color::Rgb(104, 128, 96);

// The x of item `index` of `count`, centred on 0.
float RowX(std::size_t index, std::size_t count, float spacing) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spacing;
}

template <class Triggers>
std::string TriggerOf(const Triggers& triggers, std::string_view state) {
    const auto it = std::find_if(triggers.begin(), triggers.end(),
                                 [&](const auto& t) { return t.state == state; });
    if (it == triggers.end())
        throw std::logic_error("no animator trigger enters the state \"" + std::string(state) +
                               "\"");
    return std::string(it->trigger);
}

void KeepPlaying(engine::GameObject& figure, std::string_view state, std::string trigger) {
    auto& loop = figure.AddComponent<ClipLoop>();
    loop.state = std::string(state);
    loop.trigger = std::move(trigger);
}

// The shooter's five colourings, and a sixth of our own so that no two figures match.
engine::Figure2DColors Colouring(std::size_t index) {
    if (index < static_cast<std::size_t>(engine::kFigure2DPaletteCount))
        return engine::Figure2DPalette(static_cast<int>(index));
    return {Color::Rgb(150, 104, 76), Color::Rgb(130, 70, 190), Color::Rgb(220, 220, 214),
            Color::Rgb(40, 40, 44), Color::Rgb(240, 200, 110)};
}

// A flat upright panel facing the camera, unlit so that it shows its own colour (the screenshot
// check looks for the backdrop's).
void AddPanel(engine::World& world, std::string name, Color colour, const Vec3& centre,
              engine::Vec2 size) {
    engine::CreateShapeObject(world, std::move(name), engine::MeshShape::Quad, colour, centre,
                              {size.x, size.y, 1.0f})
        .GetComponent<engine::MeshRenderer>()
        ->material.lit = false;
}

}  // namespace

void AddHumanoidClipRow(engine::World& world) {
    const auto& clips = engine::AllClips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const engine::ClipInfo& clip = clips[i];
        const float x = RowX(i, clips.size(), kHumanoidSpacing);
        engine::GameObject& root = world.CreateObject("Humanoid " + std::string(clip.name));
        root.transform().localPosition = {x, 0.0f, kHumanoidRowZ};
        // Turned part way to the camera, so that limbs swinging forwards show.
        root.transform().localRotation = engine::AngleAxis(215.0f, engine::kUp);
        engine::BuildHumanoid(root, static_cast<int>(i) % engine::FigureLookCount());
        KeepPlaying(root, clip.name, TriggerOf(engine::FigureTriggers(), clip.name));
        AddLabel(world, std::string(clip.name), {x, 2.3f, kHumanoidRowZ}, kLabel);
    }
}

void AddFigure2DClipRow(engine::World& world) {
    AddPanel(world, "Backdrop", kBackdrop, {0.0f, 3.0f, kBackdropZ}, {24.0f, 6.0f});
    AddPanel(world, "BackdropGround", kBackdropGround,
             {0.0f, kFigure2DFeet - 0.2f, kBackdropZ - 0.01f}, {24.0f, 0.4f});

    const auto& clips = engine::AllClips2D();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const engine::Clip2DInfo& clip = clips[i];
        const float x = RowX(i, clips.size(), kFigure2DSpacing);
        engine::GameObject& root = world.CreateObject("Figure2D " + std::string(clip.name));
        root.transform().localPosition = {x, kFigure2DFeet, kBackdropZ - 0.05f};
        root.transform().localScale = Vec3(kFigure2DScale);
        engine::BuildShooterFigure(root, Colouring(i));
        KeepPlaying(root, clip.name, TriggerOf(engine::Figure2DTriggers(), clip.name));
        AddLabel(world, std::string(clip.name), {x, kFigure2DFeet + 2.3f, kBackdropZ - 0.1f},
                 kLabel);
    }
}

}  // namespace lanarcade::playground
