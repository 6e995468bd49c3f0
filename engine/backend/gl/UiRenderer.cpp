#include "gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "GameObject.h"
#include "World.h"
#include "gl/TextQuads.h"
#include "render/Font.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiFocus.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace engine::gl {
namespace {

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Accent of the focus ring, the focused field's ring and the slider's filled part.
const Color kFocusColor = Color::Rgb(86, 156, 255);

// Horizontal and vertical position of an anchor, 0 (left/top) .. 1 (right/bottom).
glm::vec2 AnchorFractions(TextAnchor anchor) {
    // Relies on the enum running row by row, left to right and top to bottom. Index 5 gives 5 % 3
    // = 2 and 5 / 3 = 1, so (1.0, 0.5): right edge, middle height.
    const auto index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

// Null when the widget has no RectTransform or that has no canvas. Render skips such widgets,
// which is why DrawWidget can use the RectTransform without checking it.
Canvas* OwningCanvas(const GameObject& widget) {
    const RectTransform* rect = widget.GetComponent<RectTransform>();
    return rect != nullptr ? rect->canvas() : nullptr;
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, GlyphAtlas& atlas, TextLayoutCache& layouts,
                       QuadBatch& quads)
    : textures_(textures), atlas_(atlas), layouts_(layouts), quads_(quads) {}

void UiRenderer::Render(const World& world, int width, int height) {
    frameHeight_ = static_cast<float>(height);
    // Screen pixels, y down, as the UI lays itself out.
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    quads_.Begin(projection, atlas_.texture());
    const std::vector<GameObject*> order = UiSystem::DrawOrder(world);
    for (const GameObject* widget : order) {
        if (const Canvas* canvas = OwningCanvas(*widget)) DrawWidget(*widget, *canvas);
    }
    DrawFocusRing(world, order);
    quads_.Flush();
}

void UiRenderer::DrawWidget(const GameObject& widget, const Canvas& canvas) {
    const Rect rect = widget.GetComponent<RectTransform>()->screenRect();
    const float scale = canvas.scaleFactor();
    const glm::vec2 min(rect.x, rect.y);
    const glm::vec2 max(rect.x + rect.width, rect.y + rect.height);
    if (const InputField* field = widget.GetComponent<InputField>(); field && field->focused()) {
        // A ring around the field that has the keyboard.
        const glm::vec2 ring(3.0f * scale);
        // The ring goes in before the image, so the image hides all but its 3-unit rim. Its radius
        // is the box's radius plus the rim, which keeps both curves concentric: a corner radius of
        // 8 at scale 2 gives 8 * 2 + 6 = 22.
        const Image* box = widget.GetComponent<Image>();
        const float radius = (box != nullptr ? box->cornerRadius : 0.0f) * scale + ring.x;
        quads_.AddRect(min - ring, max + ring, glm::vec2(0.0f), glm::vec2(1.0f),
                       ToVec4(kFocusColor), QuadFill::RoundedRect, 0, radius);
    }
    if (const Image* image = widget.GetComponent<Image>(); image && image->enabled) {
        // A picture takes precedence over rounded corners, and cornerRadius is then not used. A
        // plain box with zero alpha adds no quad.
        if (image->picture) {
            quads_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(image->color),
                           QuadFill::Picture, textures_.Get(image->picture));
        } else if (image->cornerRadius > 0.0f) {
            quads_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(image->color),
                           QuadFill::RoundedRect, 0, image->cornerRadius * scale);
        } else if (image->color.a > 0.0f) {
            quads_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(image->color),
                           QuadFill::Solid);
        }
    }
    if (widget.GetComponent<Slider>() != nullptr) DrawSlider(widget, rect, scale);
    if (const Text* text = widget.GetComponent<Text>(); text && text->enabled) {
        DrawText(widget, rect, scale);
    }
}

void UiRenderer::DrawFocusRing(const World& world, const std::vector<GameObject*>& order) {
    const Selectable* focused = UiSystem::Focused(world);
    if (focused == nullptr || !UiSystem::IsShown(focused->gameObject())) return;
    const Canvas* canvas = OwningCanvas(focused->gameObject());
    if (canvas == nullptr) return;
    // A widget that an overlay covered during this frame hands its focus on with the next.
    if (!UiFocus::CanFocus(*focused, order)) return;
    const Rect rect = focused->GetComponent<RectTransform>()->screenRect();
    // Four bars just outside the rectangle, over everything, so no widget hides the ring.
    const float width = std::max(2.0f, std::round(3.0f * canvas->scaleFactor()));
    const glm::vec2 inner(rect.x, rect.y);
    const glm::vec2 outer = inner - glm::vec2(width);
    const glm::vec2 innerMax(rect.x + rect.width, rect.y + rect.height);
    const glm::vec2 outerMax = innerMax + glm::vec2(width);
    const glm::vec4 colour = ToVec4(kFocusColor);
    const auto bar = [&](glm::vec2 min, glm::vec2 max) {
        quads_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), colour, QuadFill::Solid);
    };
    bar(outer, {outerMax.x, inner.y});
    bar({outer.x, innerMax.y}, outerMax);
    bar({outer.x, inner.y}, {inner.x, innerMax.y});
    bar({innerMax.x, inner.y}, {outerMax.x, innerMax.y});
}

void UiRenderer::DrawSlider(const GameObject& widget, const Rect& rect, float scale) {
    const Slider& slider = *widget.GetComponent<Slider>();
    const float fraction = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const bool upright = slider.direction == Slider::Direction::BottomToTop;
    const float radius = (upright ? rect.width : rect.height) * 0.5f;
    const Color accent =
        slider.fillColor.value_or(slider.interactable ? kFocusColor : Color::Rgb(110, 116, 130));
    if (!slider.showsHandle) {
        // Filled exactly to the value: an empty bar shows only its track.
        if (fraction <= 0.0f) return;
        glm::vec2 min(rect.x, rect.y + rect.height * (1.0f - fraction));
        glm::vec2 max(rect.x + rect.width, rect.y + rect.height);
        if (!upright) {
            min = {rect.x, rect.y};
            max = {rect.x + rect.width * fraction, rect.y + rect.height};
        }
        const float corner = std::min(radius, std::min(max.x - min.x, max.y - min.y) * 0.5f);
        quads_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(accent),
                       QuadFill::RoundedRect, 0, corner);
        return;
    }
    glm::vec2 centre;
    if (upright) {
        // Filled from the bottom up to the handle.
        const float fillTop =
            rect.y + rect.height - radius - (rect.height - 2.0f * radius) * fraction;
        quads_.AddRect({rect.x, fillTop - radius * 0.5f},
                       {rect.x + rect.width, rect.y + rect.height}, glm::vec2(0.0f),
                       glm::vec2(1.0f), ToVec4(accent), QuadFill::RoundedRect, 0, radius);
        centre = {rect.x + radius, fillTop};
    } else {
        const float fillRight = rect.x + radius + (rect.width - 2.0f * radius) * fraction;
        quads_.AddRect({rect.x, rect.y}, {fillRight + radius * 0.5f, rect.y + rect.height},
                       glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(accent), QuadFill::RoundedRect, 0,
                       radius);
        centre = {fillRight, rect.y + radius};
    }
    // The handle grows a little under the pointer and darkens while held.
    const float handleRadius = radius * (slider.pressed()   ? 1.5f
                                         : slider.hovered() ? 1.6f
                                                            : 1.4f) +
                               2.0f * scale;
    const Color handle = slider.pressed() ? Color::Rgb(205, 215, 235) : Color::Rgb(250, 251, 255);
    quads_.AddRect(centre - glm::vec2(handleRadius + scale),
                   centre + glm::vec2(handleRadius + scale), glm::vec2(0.0f), glm::vec2(1.0f),
                   glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), QuadFill::RoundedRect, 0,
                   handleRadius + scale);
    quads_.AddRect(centre - glm::vec2(handleRadius), centre + glm::vec2(handleRadius),
                   glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(handle), QuadFill::RoundedRect, 0,
                   handleRadius);
}

void UiRenderer::DrawText(const GameObject& widget, const Rect& rect, float scale) {
    const Text& text = *widget.GetComponent<Text>();
    // The text child of an input field shows the field's text, or its placeholder faded.
    const Transform* parent = widget.transform().parent();
    const InputField* field =
        parent != nullptr ? parent->gameObject().GetComponent<InputField>() : nullptr;
    const std::string* shown = &text.text;
    Color color = text.color;
    if (field != nullptr) {
        shown = &field->text;
        if (field->text.empty()) {
            shown = &field->placeholder;
            color.a *= 0.45f;
        }
    }
    const Font& font = text.bold ? Font::Bold() : Font::Default();
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(text.currentFontSize() * scale)));
    const TextLayout& layout =
        layouts_.Get(font, *shown, pixelSize, field != nullptr ? 0.0f : rect.width);
    const glm::vec2 anchor = AnchorFractions(text.alignment);

    TextPlacement placement;
    placement.alignment = anchor.x;
    placement.blockWidth = rect.width;
    placement.origin = glm::vec3(
        std::round(rect.x), std::round(rect.y + (rect.height - layout.size.y) * anchor.y), 0.0f);
    if (field == nullptr) {
        AddTextQuads(quads_, atlas_, font, layout, pixelSize, placement, ToVec4(color));
        return;
    }

    // A field's text scrolls so that its end and the caret stay in view, clipped to the field.
    const float textWidth = field->text.empty() ? 0.0f : layout.size.x;
    const float caretWidth = std::max(2.0f, 2.0f * scale);
    const float overflow = textWidth + caretWidth + scale - rect.width;
    const bool clip = overflow > 0.0f;
    if (clip) {
        placement.alignment = 0.0f;
        placement.origin.x = std::round(rect.x - overflow);
        quads_.Flush();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(rect.x),
                  static_cast<GLint>(frameHeight_ - rect.y - rect.height),
                  static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
    }
    AddTextQuads(quads_, atlas_, font, layout, pixelSize, placement, ToVec4(color));
    // The caret blinks while the field has the focus.
    if (field->focused() && std::fmod(widget.world().time().realtimeSinceStartup(), 1.0) < 0.6) {
        const float lineStart = (rect.width - textWidth) * placement.alignment;
        const float caretX = std::round(placement.origin.x + lineStart + textWidth + scale);
        const float caretHeight = font.LineHeight(static_cast<float>(pixelSize));
        const float top = rect.y + (rect.height - caretHeight) * anchor.y;
        quads_.AddRect({caretX, top}, {caretX + caretWidth, top + caretHeight}, glm::vec2(0.0f),
                       glm::vec2(1.0f), ToVec4(text.color), QuadFill::Solid);
    }
    if (clip) {
        quads_.Flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::gl
