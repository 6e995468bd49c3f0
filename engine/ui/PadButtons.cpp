#include "ui/PadButtons.h"

#include <string>

#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/Widgets.h"

namespace engine::ui {
namespace {

void PlaceByCentre(GameObject& button, const PadButton& key) {
    const float toCorner = key.side == 0 ? -1.0f : 1.0f;
    const float half = key.size / 2, upHalf = key.uprightSize / 2;
    Layout(button)
        .Place({key.side, 1}, {key.size, key.size},
               {key.centre.x + toCorner * half, key.centre.y + half})
        .PlaceUpright({key.side, 1}, {key.uprightSize, key.uprightSize},
                      {key.uprightCentre.x + toCorner * upHalf, key.uprightCentre.y + upHalf});
}

}  // namespace

GameObject& MakePadButton(GameObject& pad, const PadButton& key, const PadMarks& marks) {
    GameObject& button = MakeButton(pad, key.name, key.label, nullptr, marks.fontSize);
    auto& widget = *button.GetComponent<Button>();
    widget.navigable = false;
    widget.RemoveAllListeners();
    ColourButton(button, key.colour);
    button.GetComponent<Image>()->cornerRadius = key.size / 2;
    PlaceByCentre(button, key);
    if (GameObject* label = button.FindChild("Text"))
        if (auto* text = label->GetComponent<Text>()) {
            if (marks.boldLabel) text->bold = true;
            if (marks.label) text->color = *marks.label;
            if (marks.uprightFontSize > 0.0f) text->uprightFontSize = marks.uprightFontSize;
        }
    if (key.chevron >= 0) {
        GameObject& arrow = MakeImage(button, std::string(key.name) + "Arrow", Color{1, 1, 1, 1},
                                      ChevronPicture(key.chevron, marks.chevron));
        arrow.GetComponent<Image>()->raycastTarget = false;
        Layout(arrow).Stretch(key.size / 4);
    }
    return button;
}

}  // namespace engine::ui
