/*
 * Looks up objects by name or path, reads their text, and explains in words why one cannot be seen
 * or pressed. PointerProblem ties the helpers together: it finds the target, asks WhyHidden, then
 * checks the screen bounds, the interactable flag and the hit test in that order, returning the
 * first obstacle as a message. In both of these functions an empty string means that no obstacle
 * was found.
 */
#include "automation/WidgetQuery.h"

#include <cmath>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "automation/Compare.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace engine {
namespace {

GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// An object with either component counts as taking the press itself, so PointerProblem ends its
// walk up the parents there.
bool HandlesPointer(const GameObject& object) {
    return object.GetComponent<Selectable>() || object.GetComponent<EventTrigger>();
}

// Rounds to one decimal for messages: 12.34 becomes 123.4, then 123, then 12.3.
std::string Rounded(float value) {
    return FormatNumber(std::round(value * 10.0) / 10.0);
}

}  // namespace

GameObject* FindNamed(const World& world, std::string_view nameOrPath) {
    if (GameObject* active = world.Find(nameOrPath)) return active;
    return world.FindIncludingInactive(nameOrPath);
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* p = ParentOf(object); p; p = ParentOf(*p)) path = p->name + "/" + path;
    return path;
}

std::optional<std::string> OwnText(const GameObject& object) {
    // An input field wins over a Text on the same object. An empty field yields an empty string,
    // not nullopt, so WidgetText does not go on to a child's text.
    if (const InputField* field = object.GetComponent<InputField>()) return field->text;
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    return std::nullopt;
}

std::optional<std::string> WidgetText(const GameObject& object) {
    if (auto own = OwnText(object)) return own;
    if (const Text* label = object.GetComponentInChildren<Text>(true)) return label->text;
    return std::nullopt;
}

std::string WhyHidden(const GameObject& object) {
    if (UiSystem::IsShown(object)) return {};
    if (object.destroyed()) return "it was destroyed";
    if (!object.activeSelf()) return "it is inactive";
    // The walk starts at the nearest parent, so with several inactive ancestors the closest one is
    // named.
    for (const GameObject* p = ParentOf(object); p; p = ParentOf(*p))
        if (!p->activeSelf()) return "its parent " + p->name + " is inactive";
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return "it is not a widget (it has no RectTransform)";
    if (!rect->canvas()) return "it is not under a canvas";
    const Rect r = rect->screenRect();
    return "its rectangle is empty (" + Rounded(r.width) + " x " + Rounded(r.height) + ")";
}

std::string PointText(const Vec2& point) {
    return "(" + Rounded(point.x) + ", " + Rounded(point.y) + ")";
}

std::string PointerProblem(const World& world, std::string_view nameOrPath, Vec2& centre) {
    const std::string name(nameOrPath);
    const GameObject* target = FindNamed(world, nameOrPath);
    if (!target) return "there is no object named " + name;
    if (const std::string hidden = WhyHidden(*target); !hidden.empty())
        return name + " is hidden: " + hidden;

    // Dereferencing the RectTransform relies on IsShown holding only for objects that have one.
    // The centre is stored before the remaining checks, so it is also set when one of those fails.
    centre = target->GetComponent<RectTransform>()->screenRect().center();
    // The right and bottom edges are exclusive: on a screen 800 wide, x = 799.5 is on it and x =
    // 800 is off.
    const bool onScreen = centre.x >= 0 && centre.y >= 0 &&
                          centre.x < static_cast<float>(Screen::width()) &&
                          centre.y < static_cast<float>(Screen::height());
    if (!onScreen) {
        return "the centre of " + name + " " + PointText(centre) + " is off the screen (" +
               std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) + ")";
    }
    if (const Selectable* control = target->GetComponent<Selectable>();
        control && !control->interactable)
        return name + " is not interactable";

    const GameObject* hit = UiSystem::HitTest(world, centre);
    if (!hit)
        return "nothing at the centre of " + name + " " + PointText(centre) + " takes the pointer";
    // The press reaches the target only if no other control sits between the hit and it.
    for (const GameObject* o = hit; o != target; o = ParentOf(*o)) {
        // Running past the root gives null, meaning the hit lies outside the target's subtree; the
        // null test must come before the dereference. A plain child such as a label is passed
        // over, and the walk ends well on reaching the target.
        if (!o || HandlesPointer(*o))
            return name + " is covered by " + PathOf(*hit) + " at " + PointText(centre);
    }
    return {};
}

}  // namespace engine
