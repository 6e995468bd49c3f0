#pragma once

#include <vector>

#include "gl/GlyphAtlas.h"
#include "gl/QuadBatch.h"
#include "gl/TextLayoutCache.h"
#include "gl/TextureCache.h"

namespace engine {
class Canvas;
class GameObject;
class World;
struct Rect;
}  // namespace engine

namespace engine::gl {

// Draws the screen canvases over the scene, widget by widget in the UI's own draw order:
// panels and images, texts, slider bars and input fields with their caret, and last the focus
// ring.
class UiRenderer {
  public:
    UiRenderer(TextureCache& textures, GlyphAtlas& atlas, TextLayoutCache& layouts,
               QuadBatch& quads);

    void Render(const World& world, int width, int height);

  private:
    void DrawWidget(const GameObject& widget, const Canvas& canvas);
    // The ring around the widget with the keyboard and gamepad focus.
    void DrawFocusRing(const World& world, const std::vector<GameObject*>& order);
    void DrawSlider(const GameObject& widget, const Rect& rect, float scale);
    void DrawText(const GameObject& widget, const Rect& rect, float scale);

    TextureCache& textures_;
    GlyphAtlas& atlas_;
    TextLayoutCache& layouts_;
    QuadBatch& quads_;
    float frameHeight_ = 0.0f;
};

}  // namespace engine::gl
