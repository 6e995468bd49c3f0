#include "ui/Screens.h"

#include <utility>

namespace engine::ui {

namespace {

Text& TextOf(GameObject& object) {
    return *object.GetComponent<Text>();
}

// The panel fills its parent, so the shade covers the whole layer.
GameObject& MakeShade(GameObject& layer, const Theme& theme, bool blocksPointer) {
    GameObject& shade = MakePanel(layer, "Shade", theme.shade);
    shade.GetComponent<Image>()->raycastTarget = blocksPointer;
    return shade;
}

}  // namespace

GameObject& MakeOverlay(GameObject& parent, std::string name) {
    GameObject& overlay = MakeGroup(parent, std::move(name));
    overlay.AddComponent<Canvas>();
    return overlay;
}

GameObject& MakeDecoration(GameObject& parent, std::string name, Color color, float cornerRadius) {
    GameObject& panel = MakePanel(parent, std::move(name), color, cornerRadius);
    panel.GetComponent<Image>()->raycastTarget = false;
    return panel;
}

GameObject& MakeScreenBackground(GameObject& parent, const Theme& theme) {
    return MakeDecoration(parent, "Background", theme.background);
}

GameObject& MakeCard(GameObject& parent, const Theme& theme, Vec2 size, float cornerRadius) {
    GameObject& card = MakeDecoration(parent, "Card", theme.card, cornerRadius);
    Layout(card).Place({0.5f, 0.5f}, size);
    return card;
}

GameObject& MakeTitle(GameObject& parent, const Theme& theme, std::string text, float fontSize) {
    GameObject& title =
        MakeText(parent, "Title", std::move(text), fontSize, TextAnchor::MiddleCenter, theme.title);
    TextOf(title).bold = true;
    return title;
}

GameObject& MakeHint(GameObject& parent, const Theme& theme, std::string text, float fontSize,
                     std::string name) {
    return MakeText(parent, std::move(name), std::move(text), fontSize, TextAnchor::MiddleCenter,
                    theme.hint);
}

GameObject& MakeStatusLine(GameObject& parent, const Theme& theme, std::string name,
                           std::string text, float fontSize) {
    return MakeText(parent, std::move(name), std::move(text), fontSize, TextAnchor::MiddleCenter,
                    theme.status);
}

GameObject& MakeBackHint(GameObject& parent, const Theme& theme, std::string text) {
    return MakeHint(parent, theme, std::move(text), 20.0f, "BackHint");
}

ShadedBox MakeShadedBox(GameObject& parent, std::string name, const Theme& theme,
                        std::string boxName, Color boxColor, float cornerRadius, Vec2 size) {
    GameObject& layer = MakeOverlay(parent, std::move(name));
    MakeShade(layer, theme, true);
    GameObject& box = MakePanel(layer, std::move(boxName), boxColor, cornerRadius);
    Layout(box).Place({0.5f, 0.5f}, size);
    return {layer, box};
}

Dialog MakeDialog(GameObject& parent, const Theme& theme, const DialogSpec& spec,
                  std::function<void()> onClose) {
    const ShadedBox shaded = MakeShadedBox(parent, spec.name, theme, "DialogBox", theme.dialogBox,
                                           spec.cornerRadius, spec.boxSize);
    GameObject& message = MakeText(shaded.box, spec.messageName, "", spec.messageFontSize,
                                   TextAnchor::MiddleCenter, theme.dialogText);
    TextOf(message).bold = spec.messageBold;
    Layout(message).Place({0.5f, 0.0f}, spec.messageSize, {0.0f, spec.messageTop});
    GameObject& close = MakeButton(shaded.box, spec.buttonName, spec.buttonLabel,
                                   std::move(onClose), spec.buttonFontSize);
    Layout(close).Place({0.5f, 1.0f}, spec.buttonSize, {0.0f, -spec.buttonBottom});
    return {shaded.layer, shaded.box, TextOf(message), close};
}

GameObject& MakeLoadingOverlay(GameObject& parent, const Theme& theme, const LoadingSpec& spec) {
    GameObject& layer = MakeOverlay(parent, spec.name);
    MakeShade(layer, theme, spec.blocksPointer);
    GameObject& spinner = MakeImage(layer, "Spinner", Color{1, 1, 1, 1}, spec.spinner);
    spinner.GetComponent<Image>()->raycastTarget = spec.blocksPointer;
    Layout(spinner).Place({0.5f, 0.5f}, {spec.spinnerSize, spec.spinnerSize}, {0.0f, -30.0f});
    GameObject& label = MakeText(layer, "LoadingText", spec.label, spec.labelFontSize,
                                 TextAnchor::MiddleCenter, theme.text);
    Layout(label).Place({0.5f, 0.5f}, spec.labelSize, {0.0f, spec.labelOffset});
    return layer;
}

}  // namespace engine::ui
