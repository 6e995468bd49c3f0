#pragma once
// What is wrong with a screen's layout as the UI would show it now, read from the UI's own
// rectangles and font sizes (no renderer needed): widgets outside the screen, reachable
// controls that overlap, text drawn too small to read, text that does not fit its box.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "GameObject.h"
#include "World.h"
#include "render/Font.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace layoutcheck {

struct ScreenSize {
    int width;
    int height;
};

/// Desktop, large desktop, an upright phone and an upright tablet.
inline constexpr ScreenSize kCheckedSizes[] = {{1280, 720}, {1920, 1080}, {405, 720}, {720, 1280}};

/// A test name for a size parameter: "405x720".
inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

/// The smallest text height players can read on a phone, in screen pixels.
inline constexpr int kMinTextPixels = 14;

inline std::string Describe(const engine::GameObject& object, const engine::Rect& r) {
    auto number = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return object.name + " [" + number(r.x) + "," + number(r.y) + " " + number(r.width) + "x" +
           number(r.height) + "]";
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1.0f && h > 1.0f;
}

inline bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& object) {
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// A control the pointer can reach at its centre: no shade or dialog lies over it there.
inline bool Reachable(const engine::World& world, const engine::GameObject& control,
                      const engine::Rect& r) {
    const engine::GameObject* hit = engine::UiSystem::HitTest(world, r.center());
    return hit == &control || (hit != nullptr && IsAncestor(control, *hit));
}

inline bool Draws(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::Image>();
    const auto* text = object.GetComponent<engine::Text>();
    const auto* selectable = object.GetComponent<engine::Selectable>();
    return (image && image->enabled && (image->color.a > 0.0f || image->picture)) ||
           (text && text->enabled && !text->text.empty()) || (selectable && selectable->enabled);
}

/// Every problem of the world's layout at the current screen size, one line each.
inline std::vector<std::string> LayoutProblems(const engine::World& world) {
    std::vector<std::string> problems;
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    constexpr float kSlack = 1.0f;  // rounding of scaled offsets
    struct Control {
        const engine::GameObject* object;
        engine::Rect rect;
    };
    std::vector<Control> controls;
    for (const engine::GameObject* object : engine::UiSystem::DrawOrder(world)) {
        if (!engine::UiSystem::IsShown(*object)) continue;
        // Groups that draw nothing and take nothing may sit anywhere (a panel parked
        // off-screen, say); only what players see or touch must fit.
        if (!Draws(*object)) continue;
        const auto* rectTransform = object->GetComponent<engine::RectTransform>();
        const engine::Rect r = rectTransform->screenRect();
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > screenW + kSlack ||
            r.y + r.height > screenH + kSlack)
            problems.push_back("outside the screen: " + Describe(*object, r));

        const auto* selectable = object->GetComponent<engine::Selectable>();
        if (selectable && selectable->enabled && selectable->interactable &&
            Reachable(world, *object, r))
            controls.push_back({object, r});

        const auto* text = object->GetComponent<engine::Text>();
        const engine::Canvas* canvas = rectTransform->canvas();
        if (!text || !text->enabled || text->text.empty() || !canvas) continue;
        const float pixelSize = std::round(text->currentFontSize() * canvas->scaleFactor());
        if (pixelSize < kMinTextPixels)
            problems.push_back("text of " + std::to_string(static_cast<int>(pixelSize)) +
                               " px: " + Describe(*object, r));
        // Input fields scroll their line; everything else must fit its box.
        if (object->GetComponent<engine::InputField>()) continue;
        const engine::Font& font = text->bold ? engine::Font::Bold() : engine::Font::Default();
        const engine::TextLayout layout = font.LayOut(text->text, pixelSize, r.width);
        if (layout.size.y > r.height + 0.25f * pixelSize || layout.size.x > r.width + kSlack)
            problems.push_back("text does not fit its box: " + Describe(*object, r) + " needs " +
                               std::to_string(static_cast<int>(layout.size.x)) + "x" +
                               std::to_string(static_cast<int>(layout.size.y)));
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (Overlap(controls[i].rect, controls[j].rect) &&
                !IsAncestor(*controls[i].object, *controls[j].object) &&
                !IsAncestor(*controls[j].object, *controls[i].object))
                problems.push_back(
                    "controls overlap: " + Describe(*controls[i].object, controls[i].rect) +
                    " and " + Describe(*controls[j].object, controls[j].rect));
    return problems;
}

/// The least width and height of a control a thumb holds, in screen pixels.
inline constexpr float kFingertip = 44.0f;

/// What keeps each named on-screen control from taking a finger, one line each: it is missing,
/// something else takes the pointer at its middle, or it is smaller than a fingertip.
inline std::vector<std::string> FingerProblems(const engine::World& world,
                                               std::initializer_list<const char*> names) {
    std::vector<std::string> problems;
    for (const char* name : names) {
        const engine::GameObject* control = world.Find(name);
        const auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            problems.push_back(std::string("no control ") + name);
            continue;
        }
        const engine::Rect r = rect->screenRect();
        if (!Reachable(world, *control, r))
            problems.push_back("something covers it: " + Describe(*control, r));
        if (r.width < kFingertip || r.height < kFingertip)
            problems.push_back("smaller than a fingertip: " + Describe(*control, r));
    }
    return problems;
}

/// One screen of a layout test: its name, and the fixture's member that opens it at its fullest.
template <class Fixture>
struct NamedScreen {
    const char* name;
    void (Fixture::*open)();
};

/// A screens fixture run at each checked size, the test's parameter. ShowSize puts the screen at
/// that size and lets a frame lay it out; the desktop size comes back after the test.
template <class Screens>
class AtEachSize : public Screens, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    void ShowSize() {
        const ScreenSize size = GetParam();
        engine::Screen::SetSize(size.width, size.height);
        this->world.Frame(testsupport::kFrame);
    }

    /// Opens each screen in turn after `reset`, shows it at the size and fails with every
    /// problem of its layout.
    template <class Self, std::size_t N>
    void ExpectEveryScreenFits(void (Self::*reset)(), const NamedScreen<Self> (&list)[N]) {
        Self& self = static_cast<Self&>(*this);
        for (const NamedScreen<Self>& screen : list) {
            SCOPED_TRACE(screen.name);
            (self.*reset)();
            (self.*screen.open)();
            ShowSize();
            for (const std::string& problem : LayoutProblems(this->world)) ADD_FAILURE() << problem;
        }
    }
};

}  // namespace layoutcheck
