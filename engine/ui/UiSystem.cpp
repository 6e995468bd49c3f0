#include "ui/UiSystem.h"

#include <algorithm>

#include "Application.h"
#include "Ref.h"
#include "World.h"
#include "ui/Canvas.h"
#include "ui/UiFocus.h"
#include "ui/Widgets.h"

namespace engine {
namespace {

void CollectShown(GameObject& object, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree, since the walk does not go on to its children.
    if (object.destroyed() || !object.activeSelf()) return;
    // An object without a rectangle is left out, but its children are still visited; parents come
    // before children, so children lie on top.
    if (object.GetComponent<RectTransform>()) out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectShown(child->gameObject(), out);
}

bool IsRaycastTarget(const GameObject& object) {
    if (const Image* image = object.GetComponent<Image>())
        if (image->enabled && image->raycastTarget) return true;
    if (const Text* text = object.GetComponent<Text>())
        if (text->enabled && text->raycastTarget) return true;
    return false;
}

// The object that handles a press on `hit`: itself or the nearest parent with a handler.
GameObject* Handler(GameObject* hit) {
    // Lets a press on a button's label reach the button.
    for (GameObject* o = hit; o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (o->GetComponent<Selectable>() || o->GetComponent<EventTrigger>()) return o;
    }
    return nullptr;
}

PointerEventData Data(const PointerEvent& e) {
    return {e.position, e.pointerId};
}

// Index loop over a copy of each entry: a handler may add components to its object (those
// hear the next event, not this one).
template <class Call>
void ForEachLiveComponent(GameObject& object, Call call) {
    const size_t count = object.components().size();
    // The count is fixed at the start, and the second bound ends the loop if a handler shrinks the
    // list.
    for (size_t i = 0; i < count && i < object.components().size(); ++i) {
        const std::shared_ptr<Component> c = object.components()[i];
        if (!c->destroyed() && c->enabled) call(*c);
    }
}

// Pointer id of presses made by a key: no real pointer has it.
constexpr int kKeyPointerId = -2;

void BlurFocusedFieldsExcept(const World& world, const GameObject* keep) {
    for (InputField* field : world.FindObjectsOfType<InputField>())
        if (field->focused() && &field->gameObject() != keep) field->Blur();
}

}  // namespace

std::vector<GameObject*> UiSystem::DrawOrder(const World& world) {
    std::vector<GameObject*> order;
    std::vector<Canvas*> canvases;
    DrawOrder(world, order, canvases);
    return order;
}

void UiSystem::DrawOrder(const World& world, std::vector<GameObject*>& order,
                         std::vector<Canvas*>& canvases) {
    world.FindObjectsOfType(canvases);
    // Few canvases: an insertion sort keeps equal orders as found and needs no buffer.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* const moving = canvases[i];
        std::size_t j = i;
        for (; j > 0 && canvases[j - 1]->sortingOrder > moving->sortingOrder; --j)
            canvases[j] = canvases[j - 1];
        canvases[j] = moving;
    }
    order.clear();
    for (Canvas* canvas : canvases) {
        // A canvas inside another canvas is drawn as part of its parent.
        Transform* parent = canvas->transform().parent();
        bool nested = false;
        for (Transform* p = parent; p; p = p->parent())
            nested |= p->gameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) CollectShown(canvas->gameObject(), order);
    }
}

GameObject* UiSystem::HitTest(const World& world, const Vec2& point) {
    return HitTest(DrawOrder(world), point);
}

GameObject* UiSystem::HitTest(const std::vector<GameObject*>& order, const Vec2& point) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        if (!IsRaycastTarget(*o)) continue;
        if (o->GetComponent<RectTransform>()->screenRect().Contains(point)) return o;
    }
    return nullptr;
}

bool UiSystem::IsShown(const GameObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // A widget outside any canvas does not count as shown; being covered by another widget is not
    // checked.
    if (!rect || !rect->canvas()) return false;
    const Rect r = rect->screenRect();
    return r.width > 0 && r.height > 0;
}

Selectable* UiSystem::Focused(const World& world) {
    return world.ui().focused.get();
}

void UiSystem::PressAtCentre(Selectable& selectable) {
    GameObject& object = selectable.gameObject();
    const PointerEventData data{selectable.GetComponent<RectTransform>()->screenRect().center(),
                                kKeyPointerId};
    ForEachLiveComponent(object, [&](Component& c) { c.OnPointerDown(data); });
    selectable.PointerDown(data);
    ForEachLiveComponent(object, [&](Component& c) { c.OnPointerUp(data); });
    selectable.PointerUp(data, true);
}

void UiSystem::SetHovered(UiState& state, Selectable* now) {
    if (state.hovered.get() == now) return;
    if (Selectable* old = state.hovered.get()) old->hovered_ = false;
    state.hovered = now;
    if (now) now->hovered_ = true;
}

void UiSystem::RefreshHoverOnResize(World& world) {
    UiState& s = world.ui();
    const bool known = s.screenWidth != 0;
    if (s.screenWidth == Screen::width() && s.screenHeight == Screen::height()) return;
    s.screenWidth = Screen::width();
    s.screenHeight = Screen::height();
    if (!known) return;  // the first frame: the pointer has not been anywhere yet
    GameObject* handler = Handler(HitTest(world, world.input().mousePosition()));
    SetHovered(s, handler ? handler->GetComponent<Selectable>() : nullptr);
}

void UiSystem::ReleasePress(UiState& state, int pointerId, const PointerEventData& data,
                            const GameObject* handlerUnderPointer) {
    auto it = state.pressed.find(pointerId);
    if (it == state.pressed.end()) return;
    // The entry is copied and erased before any handler runs, so a handler that changes the
    // presses cannot invalidate the iterator in use.
    const UiState::Pressed press = it->second;
    state.pressed.erase(it);
    if (GameObject* pressedObject = press.object.get())
        ForEachLiveComponent(*pressedObject, [&](Component& c) { c.OnPointerUp(data); });
    if (Selectable* selectable = press.selectable.get()) {
        // Several pointers may hold one widget: with two fingers down, lifting one takes the count
        // from 2 to 1 and the widget stays pressed.
        selectable->pressCount_ = std::max(0, selectable->pressCount_ - 1);
        // The flag tells the widget whether the release happened over it or after the pointer had
        // slid off.
        selectable->PointerUp(data, handlerUnderPointer == &selectable->gameObject());
    }
}

void UiSystem::ProcessPointerEvents(World& world) {
    UiState& s = world.ui();
    RefreshHoverOnResize(world);
    // Each pointer (the mouse, every finger) has its own press: several widgets may be held at
    // once, and each hears only its own pointer's moves and release.
    for (const PointerEvent& e : world.input().pointerEvents()) {
        const PointerEventData data = Data(e);
        GameObject* handler = Handler(HitTest(world, e.position));
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                // A press whose release never came (a lost finger) ends before the new one.
                ReleasePress(s, e.pointerId, data, nullptr);
                BlurFocusedFieldsExcept(world, handler);
                if (!handler) break;
                Selectable* selectable = handler->GetComponent<Selectable>();
                if (selectable && !selectable->interactable) selectable = nullptr;
                s.pressed[e.pointerId] = {handler, selectable};
                if (selectable) UiFocus::FocusOn(world, *selectable);
                ForEachLiveComponent(*handler, [&](Component& c) { c.OnPointerDown(data); });
                if (selectable) {
                    ++selectable->pressCount_;
                    selectable->PointerDown(data);
                }
                break;
            }
            case PointerEvent::Kind::Up:
                ReleasePress(s, e.pointerId, data, handler);
                break;
            case PointerEvent::Kind::Move: {
                if (e.pointerId == -1)
                    SetHovered(s, handler ? handler->GetComponent<Selectable>() : nullptr);
                auto it = s.pressed.find(e.pointerId);
                if (it != s.pressed.end())
                    if (Selectable* selectable = it->second.selectable.get())
                        selectable->PointerDrag(data);
                break;
            }
        }
    }
    UiFocus::Update(world);
}

}  // namespace engine
