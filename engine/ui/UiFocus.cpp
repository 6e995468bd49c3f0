#include "ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "World.h"
#include "ui/UiState.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace engine {
namespace {

enum class Direction { Up, Down, Left, Right };

// This frame's navigation keys. The d-pad feeds keys of its own (see SdlInput); the gamepad's
// south button submits like Return.
struct Keys {
    bool up = false, down = false, left = false, right = false;
    bool next = false, previous = false;
    bool submit = false;  // Return, keypad enter, gamepad south
    bool space = false;
    bool back = false;

    bool Any() const { return up || down || left || right || next || previous || submit || space; }
};

Keys ReadKeys(const InputState& input) {
    const auto pressed = [&input](std::initializer_list<std::string_view> names) {
        return std::any_of(names.begin(), names.end(),
                           [&input](std::string_view name) { return input.GetKeyDown(name); });
    };
    const bool shift = input.GetKey("left shift") || input.GetKey("right shift");
    const bool tab = input.GetKeyDown("tab");
    Keys keys;
    keys.up = pressed({"up", "joystick dpad up"});
    keys.down = pressed({"down", "joystick dpad down"});
    keys.left = pressed({"left", "joystick dpad left"});
    keys.right = pressed({"right", "joystick dpad right"});
    keys.next = tab && !shift;
    keys.previous = tab && shift;
    keys.submit = pressed({"return", "enter", "joystick button 0"});
    keys.space = input.GetKeyDown("space");
    keys.back = input.GetKeyDown("escape");
    return keys;
}

bool IsSelfOrAncestor(const GameObject& ancestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (o == &ancestor) return true;
    }
    return false;
}

Rect RectOf(const Selectable& selectable) {
    return selectable.GetComponent<RectTransform>()->screenRect();
}

std::vector<Selectable*> InReadingOrder(const std::vector<GameObject*>& drawOrder) {
    struct Item {
        Selectable* selectable;
        Rect rect;
    };
    std::vector<Item> items;
    for (GameObject* object : drawOrder) {
        Selectable* selectable = object->GetComponent<Selectable>();
        if (selectable && UiFocus::CanFocus(*selectable, drawOrder))
            items.push_back({selectable, RectOf(*selectable)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.rect.y < b.rect.y; });
    // A row is the topmost widget left and every later one that overlaps it vertically.
    for (size_t rowStart = 0; rowStart < items.size();) {
        const float rowBottom = items[rowStart].rect.y + items[rowStart].rect.height;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < items.size() && items[rowEnd].rect.y < rowBottom) ++rowEnd;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         items.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Item& a, const Item& b) { return a.rect.x < b.rect.x; });
        rowStart = rowEnd;
    }
    std::vector<Selectable*> ordered;
    ordered.reserve(items.size());
    for (const Item& item : items) ordered.push_back(item.selectable);
    return ordered;
}

// The next (step 1) or previous (step -1) widget in reading order, wrapping around.
Selectable* Step(const std::vector<Selectable*>& widgets, const Selectable* from, int step) {
    if (widgets.empty()) return nullptr;
    const auto found = std::find(widgets.begin(), widgets.end(), from);
    if (found == widgets.end()) return widgets.front();
    const auto count = static_cast<std::ptrdiff_t>(widgets.size());
    const std::ptrdiff_t index = (found - widgets.begin() + step + count) % count;
    return widgets[static_cast<size_t>(index)];
}

// The gap between two spans, 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

constexpr float kOutOfLine = 1.0e6f;

// The nearest widget whose centre lies beyond `from`'s edge in `direction`; sideways distance
// counts double, so a widget straight ahead beats a nearer one off to the side.
Selectable* Nearest(const std::vector<Selectable*>& widgets, const Selectable& from,
                    Direction direction) {
    const Rect f = RectOf(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : widgets) {
        if (candidate == &from) continue;
        const Rect r = RectOf(*candidate);
        const Vec2 c = r.center();
        const Vec2 fc = f.center();
        float ahead = 0.0f;
        bool beyond = false;
        float sideways = 0.0f;
        switch (direction) {
            case Direction::Down:
                beyond = c.y >= f.y + f.height;
                ahead = c.y - fc.y;
                break;
            case Direction::Up:
                beyond = c.y <= f.y;
                ahead = fc.y - c.y;
                break;
            case Direction::Right:
                beyond = c.x >= f.x + f.width;
                ahead = c.x - fc.x;
                break;
            case Direction::Left:
                beyond = c.x <= f.x;
                ahead = fc.x - c.x;
                break;
        }
        if (!beyond) continue;
        const bool vertical = direction == Direction::Up || direction == Direction::Down;
        sideways = vertical ? Gap(f.x, f.x + f.width, r.x, r.x + r.width)
                            : Gap(f.y, f.y + f.height, r.y, r.y + r.height);
        // A widget in line (its span across overlaps) beats any off to the side, so left and
        // right keep to a row; among widgets equally near, the one most in line wins.
        const float offset = vertical ? std::fabs(c.x - fc.x) : std::fabs(c.y - fc.y);
        const float outOfLine = sideways > 0.0f ? kOutOfLine : 0.0f;
        const float score = outOfLine + ahead + 2.0f * sideways + 0.1f * offset;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Towards(const std::vector<Selectable*>& widgets, const Selectable& from,
                    Direction direction) {
    if (Selectable* nearest = Nearest(widgets, from, direction)) return nearest;
    const bool forward = direction == Direction::Down || direction == Direction::Right;
    return Step(widgets, &from, forward ? 1 : -1);
}

// The input field that takes the typing now, if any.
InputField* TypingField(const std::vector<GameObject*>& drawOrder) {
    for (GameObject* object : drawOrder)
        if (InputField* field = object->GetComponent<InputField>(); field && field->focused())
            return field;
    return nullptr;
}

void StepSlider(Slider& slider, int sign) {
    const float range = slider.maxValue - slider.minValue;
    const float step = slider.wholeNumbers ? (range < 0 ? -1.0f : 1.0f) : range * 0.05f;
    slider.SetValue(slider.value() + static_cast<float>(sign) * step);
}

constexpr float kPressedLookSeconds = 0.12f;

void Press(Selectable& selectable) {
    if (auto* field = dynamic_cast<InputField*>(&selectable)) {
        field->FocusByKey();
    } else if (dynamic_cast<Slider*>(&selectable) == nullptr) {
        if (auto* button = dynamic_cast<Button*>(&selectable))
            button->ShowPressed(kPressedLookSeconds);
        UiSystem::PressAtCentre(selectable);
    }
}

// Where the focus goes when the focused widget is gone: back to the one an overlay took it
// from, else the first in reading order.
Selectable* Replacement(UiState& state, const std::vector<GameObject*>& drawOrder) {
    if (Selectable* before = state.focusBeforeOverlay.get()) {
        if (UiFocus::CanFocus(*before, drawOrder)) {
            state.focusBeforeOverlay = nullptr;
            return before;
        }
        // Kept while the overlay is up; forgotten once its screen has gone.
        if (!UiSystem::IsShown(before->gameObject())) state.focusBeforeOverlay = nullptr;
    }
    const std::vector<Selectable*> widgets = InReadingOrder(drawOrder);
    return widgets.empty() ? nullptr : widgets.front();
}

}  // namespace

// Only what a pointer could reach counts, so that a shaded dialog on top leaves only its own
// widgets.
bool UiFocus::CanFocus(const Selectable& selectable, const std::vector<GameObject*>& drawOrder) {
    if (selectable.destroyed() || !selectable.enabled || !selectable.interactable ||
        !selectable.navigable)
        return false;
    const GameObject& object = selectable.gameObject();
    if (!UiSystem::IsShown(object)) return false;
    return IsSelfOrAncestor(object, UiSystem::HitTest(drawOrder, RectOf(selectable).center()));
}

std::vector<Selectable*> UiFocus::Navigable(const World& world) {
    return InReadingOrder(UiSystem::DrawOrder(world));
}

void UiFocus::FocusOn(World& world, Selectable& selectable) {
    if (selectable.navigable) world.ui().focused = selectable;
}

void UiFocus::Update(World& world) {
    UiState& state = world.ui();
    UiSystem::DrawOrder(world, state.drawOrder, state.drawCanvases);
    const std::vector<GameObject*>& drawOrder = state.drawOrder;

    Selectable* focused = state.focused.get();
    if (focused && !UiFocus::CanFocus(*focused, drawOrder)) {
        // Still shown but out of reach: an overlay covers it, and it gets the focus back when
        // the overlay goes (the first such widget, when overlays stack).
        if (UiSystem::IsShown(focused->gameObject()) && !state.focusBeforeOverlay)
            state.focusBeforeOverlay = focused;
        focused = nullptr;
    }
    if (!focused) {
        focused = Replacement(state, drawOrder);
        state.focused = focused;
        if (!focused) return;  // nothing to navigate: the keys stay the game's
    }

    const Keys keys = ReadKeys(world.input());
    bool endedTyping = false;
    if (InputField* typing = TypingField(drawOrder)) {
        // The field has the keyboard: Space and left/right are its own.
        if (!(keys.submit || keys.next || keys.previous || keys.up || keys.down || keys.back))
            return;
        typing->Blur();
        if (keys.back) {
            state.backKeyTakenFrame = world.time().frameCount();
            return;
        }
        endedTyping = true;
    } else if (!keys.Any()) {
        return;
    }

    if (auto* slider = dynamic_cast<Slider*>(focused)) {
        // The arrows along the bar move the value; the others move the focus.
        const bool upright = slider->direction == Slider::Direction::BottomToTop;
        const bool more = upright ? keys.up : keys.right;
        const bool less = upright ? keys.down : keys.left;
        if (more || less) {
            StepSlider(*slider, more ? 1 : -1);
            return;
        }
    }
    if ((keys.submit || keys.space) && !endedTyping) {
        Press(*focused);
        return;
    }
    const std::vector<Selectable*> widgets = InReadingOrder(drawOrder);
    Selectable* next = nullptr;
    if (keys.next || keys.submit) next = Step(widgets, focused, 1);  // Return ends the field
    if (keys.previous) next = Step(widgets, focused, -1);
    if (keys.up) next = Towards(widgets, *focused, Direction::Up);
    if (keys.down) next = Towards(widgets, *focused, Direction::Down);
    if (keys.left) next = Towards(widgets, *focused, Direction::Left);
    if (keys.right) next = Towards(widgets, *focused, Direction::Right);
    if (next) state.focused = next;
}

}  // namespace engine
