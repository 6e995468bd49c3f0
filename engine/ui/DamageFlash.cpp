#include "ui/DamageFlash.h"

#include "GameObject.h"
#include "ui/UiBuilder.h"
#include "ui/Widgets.h"

namespace engine {

void DamageFlash::Step(Image& image, bool damaged, float frameSeconds) const {
    constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
    image.color = damaged ? colour : Lerp(image.color, kClear, speed * frameSeconds);
}

namespace ui {

GameObject& MakeDamageFlash(GameObject& parent, std::string name) {
    GameObject& flash = MakeImage(parent, std::move(name), Color{0.0f, 0.0f, 0.0f, 0.0f});
    flash.GetComponent<Image>()->raycastTarget = false;
    return flash;
}

}  // namespace ui
}  // namespace engine
