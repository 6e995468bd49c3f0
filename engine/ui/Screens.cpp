#include "ui/Screens.h"

#include <algorithm>
#include <utility>

#include "render/Picture.h"
#include "ui/LoadingSpinner.h"

namespace engine::ui {

namespace {

// The object must carry a Text, as those from MakeText do; there is no null check.
Text& TextOf(GameObject& object) {
    return *object.GetComponent<Text>();
}

// The panel fills its parent, so the shade covers the whole layer.
GameObject& MakeShade(GameObject& layer, const Theme& theme, bool blocksPointer) {
    GameObject& shade = MakePanel(layer, "Shade", theme.shade);
    shade.GetComponent<Image>()->raycastTarget = blocksPointer;
    return shade;
}

// The widest box an upright canvas holds with a margin on each side.
constexpr float kUprightBoxWidth = 500.0f;

// A size no wider than `maxWidth`; what a narrower box loses in width it gains in height, so
// that wrapped text still fits.
Vec2 Narrowed(Vec2 size, float maxWidth) {
    if (size.x <= maxWidth) return size;
    return {maxWidth, size.y * std::min(2.0f, size.x / maxWidth)};
}

}  // namespace

GameObject& MakeOverlay(GameObject& parent, std::string name) {
    GameObject& overlay = MakeGroup(parent, std::move(name));
    // The Canvas makes the layer's rectangle the whole screen, whatever the parent's size. Under
    // another canvas it is still drawn as part of that one, and its own sortingOrder has no
    // effect.
    overlay.AddComponent<Canvas>();
    return overlay;
}

GameObject& MakeDecoration(GameObject& parent, std::string name, Color color, float cornerRadius) {
    GameObject& panel = MakePanel(parent, std::move(name), color, cornerRadius);
    panel.GetComponent<Image>()->raycastTarget = false;
    return panel;
}

MessageLine MakeMessageLine(GameObject& canvas, Color backing, Color colour, float fontSize,
                            float uprightFontSize) {
    GameObject& layer = MakeOverlay(canvas, "messages");
    GameObject& message = MakeDecoration(layer, "messageText", backing, 18);
    auto& text = message.AddComponent<Text>();
    text.fontSize = fontSize;
    text.uprightFontSize = uprightFontSize;
    text.bold = true;
    text.color = colour;
    return {layer, text};
}

GameObject& MakeScreenBackground(GameObject& parent, const Theme& theme) {
    return MakeDecoration(parent, "Background", theme.background);
}

GameObject& MakeCard(GameObject& parent, const Theme& theme, Vec2 size, float cornerRadius) {
    GameObject& card = MakeDecoration(parent, "Card", theme.card, cornerRadius);
    Layout(card)
        .Place({0.5f, 0.5f}, size)
        .PlaceUpright({0.5f, 0.5f}, Narrowed(size, kUprightBoxWidth));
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
    // Until the caller places it, the text fills its parent and is centred there.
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
    Layout(box)
        .Place({0.5f, 0.5f}, size)
        .PlaceUpright({0.5f, 0.5f}, Narrowed(size, kUprightBoxWidth));
    return {layer, box};
}

Dialog MakeDialog(GameObject& parent, const Theme& theme, const DialogLayout& layout,
                  std::function<void()> onClose) {
    const ShadedBox shaded = MakeShadedBox(parent, layout.name, theme, "DialogBox", theme.dialogBox,
                                           layout.cornerRadius, layout.boxSize);
    GameObject& message = MakeText(shaded.box, layout.messageName, "", layout.messageFontSize,
                                   TextAnchor::MiddleCenter, theme.dialogText);
    TextOf(message).bold = layout.messageBold;
    const float uprightBoxWidth = Narrowed(layout.boxSize, kUprightBoxWidth).x;
    const float margin = (layout.boxSize.x - layout.messageSize.x) / 2;
    Layout(message)
        .Place({0.5f, 0.0f}, layout.messageSize, {0.0f, layout.messageTop})
        .PlaceUpright({0.5f, 0.0f}, Narrowed(layout.messageSize, uprightBoxWidth - 2 * margin),
                      {0.0f, layout.messageTop});
    GameObject& close = MakeButton(shaded.box, layout.buttonName, layout.buttonLabel,
                                   std::move(onClose), layout.buttonFontSize);
    Layout(close).Place({0.5f, 1.0f}, layout.buttonSize, {0.0f, -layout.buttonBottom});
    return {shaded.layer, shaded.box, TextOf(message), close};
}

ConfirmDialog MakeConfirmDialog(GameObject& parent, const Theme& theme, const ConfirmLayout& layout,
                                std::function<void()> onConfirm, std::function<void()> onCancel) {
    const Dialog dialog = MakeDialog(parent, theme, layout.dialog, std::move(onCancel));
    const DialogLayout& d = layout.dialog;
    const float shift = (d.buttonSize.x + layout.buttonGap) / 2;
    Layout(dialog.closeButton).Place({0.5f, 1.0f}, d.buttonSize, {-shift, -d.buttonBottom});
    GameObject& confirm = MakeButton(dialog.box, layout.confirmName, layout.confirmLabel,
                                     std::move(onConfirm), d.buttonFontSize);
    Layout(confirm).Place({0.5f, 1.0f}, d.buttonSize, {shift, -d.buttonBottom});
    return {dialog.layer, dialog.box, dialog.message, confirm, dialog.closeButton};
}

void ColourButton(GameObject& button, Color normal) {
    Button* b = button.GetComponent<Button>();
    if (!b) return;
    b->normalColor = normal;
    b->highlightedColor = Lerp(normal, Color{1, 1, 1, 1}, 0.18f);
    b->pressedColor = Lerp(normal, Color{0, 0, 0, 1}, 0.25f);
}

std::shared_ptr<const Picture> ChevronPicture(int quarterTurns, Color colour) {
    constexpr float kSize = 64;
    auto chevron = std::make_shared<Picture>(64, 64);
    const glm::vec2 c{kSize / 2, kSize / 2};
    const auto turn = [&](glm::vec2 p) {
        for (int i = 0; i < quarterTurns; ++i) p = {-p.y, p.x};  // y grows downwards
        return c + p;
    };
    const glm::vec2 tip = turn({10, 0}), top = turn({-8, -16}), bottom = turn({-8, 16});
    chevron->DrawLine(top, tip, 8.0f, colour);
    chevron->DrawLine(bottom, tip, 8.0f, colour);
    return chevron;
}

LoadingLayout GameLoadingLayout() {
    return {.name = "loadingImg",
            .label = "Please wait...",
            .spinner = LoadingSpinnerPicture(128, 44.0f, 10.0f),
            .spinnerSize = 110.0f,
            .labelFontSize = 26.0f,
            .labelSize = {420.0f, 44.0f},
            .labelOffset = 60.0f,
            .blocksPointer = false};
}

GameObject& MakeLoadingOverlay(GameObject& parent, const Theme& theme,
                               const LoadingLayout& layout) {
    GameObject& layer = MakeOverlay(parent, layout.name);
    MakeShade(layer, theme, layout.blocksPointer);
    GameObject& spinner = MakeImage(layer, "Spinner", Color{1, 1, 1, 1}, layout.spinner);
    spinner.GetComponent<Image>()->raycastTarget = layout.blocksPointer;
    Layout(spinner).Place({0.5f, 0.5f}, {layout.spinnerSize, layout.spinnerSize}, {0.0f, -30.0f});
    GameObject& label = MakeText(layer, "LoadingText", layout.label, layout.labelFontSize,
                                 TextAnchor::MiddleCenter, theme.text);
    Layout(label)
        .Place({0.5f, 0.5f}, layout.labelSize, {0.0f, layout.labelOffset})
        .PlaceUpright({0.5f, 0.5f}, Narrowed(layout.labelSize, kUprightBoxWidth),
                      {0.0f, layout.labelOffset});
    return layer;
}

}  // namespace engine::ui
