#include "shooter2d/ShooterGameScreen.h"

#include <memory>
#include <string>

#include "render/Picture.h"
#include "shooter2d/CustomButtonEvent.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterTheme.h"
#include "ui/PadButtons.h"
#include "ui/Screens.h"

namespace Shooter2D {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Vec2 kPanel{460, 108};
constexpr Vec2 kUprightPanel{258, 136};

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

// Four short ticks around a centre, as a hit is marked in shooters.
std::shared_ptr<const engine::Picture> HitMarkerPicture() {
    static const std::shared_ptr<const engine::Picture> picture = [] {
        constexpr float kSize = 128, kInner = 30, kOuter = 58;
        auto marker = std::make_shared<engine::Picture>(128, 128);
        const glm::vec2 c{kSize / 2, kSize / 2};
        for (const glm::vec2 d :
             {glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{1, -1}, glm::vec2{-1, -1}}) {
            const glm::vec2 unit = d * 0.7071f;
            marker->DrawLine(c + unit * kInner, c + unit * kOuter, 11.0f, Color{0, 0, 0, 0.6f});
            marker->DrawLine(c + unit * kInner, c + unit * kOuter, 7.0f, kHitMarker);
        }
        return marker;
    }();
    return picture;
}

struct PanelParts {
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Image> bar;
    GameObject* faceObject;
    GameObject* panel;
};

// One player's panel. `right` mirrors it into the top right corner, the face on the outside.
PanelParts BuildPanel(GameObject& game, const std::string& prefix, bool right) {
    const float side = right ? 1.0f : 0.0f;
    const float out = right ? -1.0f : 1.0f;  // towards the screen's middle
    GameObject& panel = ui::MakeDecoration(game, prefix + "Panel", kPlayerPanel, 16);
    ui::Layout(panel)
        .Place({side, 0}, kPanel, {16 * out, 12})
        .PlaceUpright({side, 0}, kUprightPanel, {8 * out, 8});

    GameObject& face = ui::MakeImage(panel, prefix + "PlayerImg", Color{1, 1, 1, 1});
    face.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Layout(face)
        .Place({side, 0}, {84, 84}, {12 * out, 12})
        .PlaceUpright({side, 0}, {64, 64}, {8 * out, 8});

    const TextAnchor align = right ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
    const std::string title = prefix == "local" ? "Local" : "Network";
    GameObject& name =
        ui::MakeText(panel, "txt" + title + "PlayerName", "", 21, align, kTheme.title);
    TextOf(name).bold = true;
    TextOf(name).uprightFontSize = 19;
    ui::Layout(name)
        .Place({side, 0}, {330, 30}, {108 * out, 10})
        .PlaceUpright({side, 0}, {172, 52}, {78 * out, 6});

    GameObject& health =
        ui::MakeText(panel, "txt" + title + "PlayerHealth", "100", 24,
                     right ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, kTheme.title);
    TextOf(health).bold = true;
    TextOf(health).uprightFontSize = 20;
    ui::Layout(health)
        .Place({1 - side, 0}, {62, 30}, {-12 * out, 42})
        .PlaceUpright({side, 0}, {172, 26}, {78 * out, 58});
    if (!right) TextOf(health).alignment = TextAnchor::MiddleRight;
    GameObject& track = ui::MakeDecoration(panel, prefix + "HealthTrack", kBarTrack, 8);
    ui::Layout(track)
        .Place({side, 0}, {266, 18}, {108 * out, 48})
        .PlaceUpright({side, 0}, {242, 16}, {8 * out, 90});
    GameObject& fill = ui::MakeDecoration(track, prefix + "HealthBar", kHealthHigh, 8);
    ui::Layout(fill).Stretch();
    if (right) {
        // The other player's bar empties towards the screen's edge too.
        auto& rect = *fill.GetComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
    }
    return {face.GetComponent<engine::Image>(),
            name.GetComponent<engine::Text>(),
            health.GetComponent<engine::Text>(),
            fill.GetComponent<engine::Image>(),
            &face,
            &panel};
}

}  // namespace

void BuildGameScreen(GameObject& canvas, ShooterCanvasManager& screens) {
    GameObject& game = ui::MakeOverlay(canvas, "gameCanvas");
    PanelParts local = BuildPanel(game, "local", false);
    PanelParts network = BuildPanel(game, "network", true);
    screens.localPlayerImg = local.face;
    screens.txtLocalPlayerName = local.name;
    screens.txtLocalPlayerHealth = local.health;
    screens.localHealthBar = local.bar;
    screens.networkPlayerImg = network.face;
    screens.txtNetworkPlayerName = network.name;
    screens.txtNetworkPlayerHealth = network.health;
    screens.networkHealthBar = network.bar;
    screens.networkPanel = *network.panel;

    // Until the other player stands, its panel gives way to a line that says whom we wait for.
    GameObject& waiting =
        ui::MakeText(game, "txtWaitingOpponent", ShooterCanvasManager::kWaitingText, 22,
                     TextAnchor::MiddleCenter, kTheme.text);
    ui::Layout(waiting)
        .Place({1, 0}, kPanel, {-16, 12})
        .PlaceUpright({1, 0}, kUprightPanel, {-8, 8});
    screens.txtWaitingOpponent = waiting.GetComponent<engine::Text>();

    GameObject& ammo =
        ui::MakeText(*local.panel, "txtAmmo", "", 20, TextAnchor::MiddleLeft, kTheme.text);
    TextOf(ammo).uprightFontSize = 19;
    ui::Layout(ammo).Place({0, 0}, {290, 28}, {108, 74}).PlaceUpright({0, 0}, {236, 26}, {8, 100});
    screens.txtAmmo = ammo.GetComponent<engine::Text>();

    GameObject& marker =
        ui::MakeImage(*network.faceObject, "hitMarker", Color{1, 1, 1, 1}, HitMarkerPicture());
    marker.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Layout(marker).Stretch(-12);
    screens.hitMarker = marker;
    screens.gameCanvas = game;
}

void BuildMobileButtons(GameObject& canvas, ShooterCanvasManager& screens) {
    GameObject& pad = ui::MakeOverlay(canvas, "mobileButtons");
    // A cross of four on the left for the thumb that moves, jump and the larger fire button on
    // the right for the other.
    const ui::PadButton keys[] = {
        {"left", "", 0, 92, {64, -154}, 86, {58, -140}, 2, kPadButton},
        {"right", "", 0, 92, {256, -154}, 86, {242, -140}, 0, kPadButton},
        {"up", "", 0, 92, {160, -250}, 86, {150, -232}, 3, kPadButton},
        {"down", "", 0, 92, {160, -58}, 86, {150, -48}, 1, kPadButton},
        {"jump", "Jump", 1, 100, {-230, -70}, 92, {-78, -230}, -1, kPadButton},
        {"attack", "Fire", 1, 124, {-90, -120}, 112, {-78, -100}, -1, kFireButton},
    };
    for (const ui::PadButton& key : keys) {
        // Held during play: the keys and the pad keep Space and the south button.
        GameObject& button = ui::MakePadButton(pad, key, {.fontSize = 30, .chevron = kHitMarker});
        screens.padButtons.emplace_back(&button.AddComponent<CustomButtonEvent>());
    }
    pad.SetActive(false);
    screens.mobileButtons = pad;
}

}  // namespace Shooter2D
