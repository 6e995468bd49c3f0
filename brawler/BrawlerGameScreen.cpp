// The brawler's game screen: the own health as bar and text, the view button and the message
// line over the arena, and the on-screen controls: the stick for the thumb that moves, the
// direction buttons beside it, punch, kick and jump for the other thumb.
#include <string>
#include <string_view>

#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerScreens.h"
#include "brawler/BrawlerTheme.h"
#include "brawler/CustomButtonEvent.h"
#include "controls/OnScreenStick.h"
#include "ui/PadButtons.h"
#include "ui/Screens.h"

namespace GangFighter {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

void BuildHealth(GameObject& game, CanvasManager& screens) {
    GameObject& panel = ui::MakeDecoration(game, "healthPanel", kHudPanel, 16);
    ui::Layout(panel).Place({0, 0}, {360, 92}, {16, 12}).PlaceUpright({0, 0}, {300, 88}, {12, 12});
    GameObject& text =
        ui::MakeText(panel, "txtHealth", "", 26, TextAnchor::MiddleLeft, kTheme.title);
    text.GetComponent<engine::Text>()->bold = true;
    text.GetComponent<engine::Text>()->uprightFontSize = 24;
    ui::Layout(text).Place({0, 0}, {320, 36}, {20, 10}).PlaceUpright({0, 0}, {264, 34}, {18, 10});

    GameObject& bar = ui::MakeSlider(panel, "healthSlider", 0.0f, static_cast<float>(kMaxHealth),
                                     static_cast<float>(kMaxHealth));
    bar.GetComponent<engine::Image>()->color = kBarTrack;
    bar.GetComponent<engine::Image>()->cornerRadius = 9;
    auto& slider = *bar.GetComponent<engine::Slider>();
    // It shows the health; nothing drags it and the keys never land on it.
    slider.interactable = false;
    slider.navigable = false;
    slider.showsHandle = false;
    slider.wholeNumbers = true;
    ui::Layout(bar).Place({0, 0}, {320, 18}, {20, 56}).PlaceUpright({0, 0}, {264, 18}, {18, 54});
    screens.healthSlider = engine::Ref<engine::Slider>(&slider);
    screens.txtHealth = text.GetComponent<engine::Text>();
}

void BuildViewButton(GameObject& game) {
    GameObject& view = ui::MakeButton(
        game, "btnView", "View",
        [] {
            if (CanvasManager* s = CanvasManager::instance.get()) s->ToggleView();
        },
        24);
    // Dark like the health panel in the other corner: a pale button was lost on the floor.
    ui::ColourButton(view, kHudPanel);
    view.GetComponent<engine::Image>()->cornerRadius = 14;
    if (GameObject* label = view.FindChild("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->bold = true;
            text->color = kPadMark;
        }
    // Pressed by finger or mouse; the keys have V, and the focus stays off the game screen.
    view.GetComponent<engine::Button>()->navigable = false;
    ui::Layout(view).Place({1, 0}, {132, 56}, {-16, 16}).PlaceUpright({1, 0}, {116, 60}, {-12, 26});
}

void BuildStick(GameObject& canvas, CanvasManager& screens) {
    GameObject& rig = ui::MakeOverlay(canvas, "mobileControlRig");
    GameObject& stick = engine::MakeOnScreenStick(rig, "joystick", 220.0f, 96.0f);
    auto& control = *stick.GetComponent<engine::OnScreenStick>();
    control.navigable = false;
    stick.GetComponent<engine::Image>()->color = kStickBase;
    ui::Layout(stick)
        .Place({0, 1}, {220, 220}, {40, -40})
        .PlaceUpright({0, 1}, {200, 200}, {24, -30});
    screens.stick = engine::Ref<engine::OnScreenStick>(&control);
    screens.mobileControlRig = rig;
}

void BuildButtons(GameObject& canvas, CanvasManager& screens) {
    GameObject& pad = ui::MakeOverlay(canvas, "mobileButtons");
    // A cross beside the stick (above it when upright), and the attacks under the other thumb:
    // punch the largest, kick above it, jump towards the middle.
    const ui::PadButton keys[] = {
        {"left", "", 0, 76, {322, -150}, 68, {56, -352}, 2, kPadButton},
        {"right", "", 0, 76, {478, -150}, 68, {192, -352}, 0, kPadButton},
        {"up", "", 0, 76, {400, -228}, 68, {124, -420}, 3, kPadButton},
        {"down", "", 0, 76, {400, -72}, 68, {124, -284}, 1, kPadButton},
        {"punch", "Punch", 1, 130, {-110, -120}, 120, {-100, -120}, -1, kPunchButton},
        {"kick", "Kick", 1, 104, {-260, -80}, 100, {-100, -270}, -1, kKickButton},
        {"jump", "Jump", 1, 96, {-150, -270}, 90, {-240, -80}, -1, kPadButton},
    };
    const ui::PadMarks marks{.fontSize = 26,
                             .chevron = kPadMark,
                             .label = kPadMark,
                             .boldLabel = true,
                             .uprightFontSize = 22};
    for (const ui::PadButton& key : keys) {
        GameObject& button = ui::MakePadButton(pad, key, marks);
        screens.padButtons.emplace_back(&button.AddComponent<CustomButtonEvent>());
    }
    screens.mobileButtons = pad;
}

}  // namespace

void BuildMessageLine(GameObject& canvas, CanvasManager& screens) {
    // Over the menus and the game screen alike, under the dialogs: a host's leave shows in the
    // lobby it returns to. On a wide screen it keeps to the corner under the view button, off
    // the middle where the fighters and a knock-out's label stand.
    const ui::MessageLine line = ui::MakeMessageLine(canvas, kHudPanel, kTheme.title, 22, 26);
    ui::Layout(line.text.gameObject())
        .Place({1, 0}, {560, 52}, {-16, 84})
        .PlaceUpright({0.5f, 0}, {500, 80}, {0, 116});
    screens.messageText = line.text;
}

void BuildGameScreen(GameObject& canvas, CanvasManager& screens) {
    GameObject& game = ui::MakeOverlay(canvas, "gameCanvas");
    BuildHealth(game, screens);
    BuildViewButton(game);
    BuildStick(canvas, screens);
    BuildButtons(canvas, screens);
    screens.gameCanvas = game;
}

}  // namespace GangFighter
