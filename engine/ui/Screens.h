#pragma once
// The pieces that the games' screens are made of, in the colours of a Theme: the background,
// the card that holds a screen's content, its title, hints and status line, the key hint at
// the bottom, and overlays with a shade (a dialog with a message and a close button, a loading
// spinner). Each piece has the object name that bots and tests look for. Text pieces are placed
// by the caller with Layout(object).Place(...); boxes take their size here.
#include <functional>
#include <memory>
#include <string>

#include "GameObject.h"
#include "Math.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"

namespace engine {
class Picture;
}

namespace engine::ui {

/// A screen-wide layer inside a canvas, shown or hidden as a whole with SetActive.
GameObject& MakeOverlay(GameObject& parent, std::string name);
/// A panel that only decorates: it never takes the pointer, so what lies below stays pressable.
GameObject& MakeDecoration(GameObject& parent, std::string name, Color color,
                           float cornerRadius = 0);

/// The timed message's line: "messageText", bold text in `colour` on a rounded `backing`, in a
/// layer "messages" of its own, so that made after the screens and before the dialogs it shows
/// over the menus and the game screen alike and under the dialogs. The caller places the line
/// and may add more to the layer.
struct MessageLine {
    GameObject& layer;
    Text& text;
};
MessageLine MakeMessageLine(GameObject& canvas, Color backing, Color colour, float fontSize,
                            float uprightFontSize);

/// "Background": the theme's background over the whole parent, as decoration.
GameObject& MakeScreenBackground(GameObject& parent, const Theme& theme);
/// "Card": a rounded card of `size` in the middle of the parent, as decoration.
GameObject& MakeCard(GameObject& parent, const Theme& theme, Vec2 size, float cornerRadius);

/// "Title": bold, centred, in the theme's title colour.
GameObject& MakeTitle(GameObject& parent, const Theme& theme, std::string text, float fontSize);
/// Centred explanation text in the theme's hint colour.
GameObject& MakeHint(GameObject& parent, const Theme& theme, std::string text, float fontSize,
                     std::string name = "Hint");
/// A centred line in the theme's status colour that says what is going on.
GameObject& MakeStatusLine(GameObject& parent, const Theme& theme, std::string name,
                           std::string text, float fontSize);
/// "BackHint": the hint that names the key that leaves the screen.
GameObject& MakeBackHint(GameObject& parent, const Theme& theme, std::string text);

/// An overlay whose "Shade" darkens everything below and takes the pointer from it, with a
/// rounded box of `size` (which takes the pointer too) in its middle.
struct ShadedBox {
    GameObject& layer;
    GameObject& box;
};
ShadedBox MakeShadedBox(GameObject& parent, std::string name, const Theme& theme,
                        std::string boxName, Color boxColor, float cornerRadius, Vec2 size);

/// The names and sizes of a dialog: a "DialogBox" with a message at its top and one close
/// button at its bottom. The defaults are the arcade's own dialog.
struct DialogLayout {
    std::string name;  // the overlay, shown and hidden as a whole
    std::string messageName;
    std::string buttonName;
    std::string buttonLabel = "OK";
    Vec2 boxSize{640.0f, 300.0f};
    float cornerRadius = 16.0f;
    float messageFontSize = 30.0f;
    bool messageBold = false;
    Vec2 messageSize{580.0f, 150.0f};
    float messageTop = 36.0f;  // below the box's top edge
    float buttonFontSize = 26.0f;
    Vec2 buttonSize{220.0f, 64.0f};
    float buttonBottom = 30.0f;  // above the box's bottom edge
};
struct Dialog {
    GameObject& layer;
    GameObject& box;
    Text& message;
    GameObject& closeButton;
};
/// A dialog in the theme's dialog colours over a shade, empty of text until it is shown.
Dialog MakeDialog(GameObject& parent, const Theme& theme, const DialogLayout& layout,
                  std::function<void()> onClose);

/// The names of a dialog that asks before something is done: its message, a cancel button and a
/// confirm button side by side at the bottom. The cancel button comes first, on the left, so the
/// keys' focus lands on it. Sizes as DialogLayout's.
struct ConfirmLayout {
    DialogLayout dialog;  // its button is the cancel button
    std::string confirmName;
    std::string confirmLabel = "OK";
    float buttonGap = 20.0f;
};
struct ConfirmDialog {
    GameObject& layer;
    GameObject& box;
    Text& message;
    GameObject& confirmButton;
    GameObject& cancelButton;
};
/// A dialog with two answers; the caller hides it in its callbacks as it needs.
ConfirmDialog MakeConfirmDialog(GameObject& parent, const Theme& theme, const ConfirmLayout& layout,
                                std::function<void()> onConfirm, std::function<void()> onCancel);

/// Gives a button its normal colour and a lighter and a darker one for the pointer over it and
/// its press.
void ColourButton(GameObject& button, Color normal);

/// A chevron pointing right, turned by `quarterTurns` quarter turns clockwise on screen: the
/// arrow on an on-screen direction button.
std::shared_ptr<const Picture> ChevronPicture(int quarterTurns, Color colour);

/// The names and sizes of a loading overlay: a "Shade", a "Spinner" picture a little above the
/// middle and a "LoadingText" below it. The defaults are the arcade's own overlay.
struct LoadingLayout {
    std::string name;  // the overlay, shown and hidden as a whole
    std::string label;
    std::shared_ptr<const Picture> spinner;
    float spinnerSize = 96.0f;
    float labelFontSize = 24.0f;
    Vec2 labelSize{400.0f, 40.0f};
    float labelOffset = 50.0f;  // below the middle
    // Whether the shade and the spinner take the pointer from what lies below; without, the
    // screen below stays pressable while the spinner turns.
    bool blocksPointer = true;
};
/// A game's "loadingImg": "Please wait..." under a spinner, over a screen that stays pressable
/// (its buttons tell the player what is missing).
LoadingLayout GameLoadingLayout();
/// A loading overlay; returns its layer.
GameObject& MakeLoadingOverlay(GameObject& parent, const Theme& theme, const LoadingLayout& layout);

}  // namespace engine::ui
