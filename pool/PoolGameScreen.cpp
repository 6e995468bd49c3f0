#include "pool/PoolGameScreen.h"

#include <string>
#include <vector>

#include "Transform.h"
#include "pool/CustomSliderEvent.h"
#include "pool/PoolBallPictures.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolTheme.h"
#include "pool/Slot.h"
#include "ui/Screens.h"

namespace Pool {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr float kSlotSize = 52;
constexpr float kSlotGap = 8;
constexpr float kRowWidth =
    PoolCanvasManager::kSlotsPerRow * kSlotSize + (PoolCanvasManager::kSlotsPerRow - 1) * kSlotGap;
constexpr Vec2 kStripSize{kRowWidth + 28, 104};
constexpr Vec2 kUprightStripSize{508, 100};
constexpr float kUprightWidth = 500;
const Color kEmptySocket = Color::Rgb(255, 255, 255, 0.10f);
const Color kNumber = Color::Rgb(24, 24, 26);
constexpr const char* kKeysHint =
    "Keys: arrows aim and pull, Space strikes, C concedes. Pad: A strikes, Y concedes.";

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

engine::Ref<Slot> BuildSlot(GameObject& row, const std::string& name, int index) {
    // The cell keeps a faint socket, so a row of pocketed balls still reads as a row.
    GameObject& cell = ui::MakeDecoration(row, name, kEmptySocket, kSlotSize / 2);
    ui::Layout(cell).Place({0, 0}, {kSlotSize, kSlotSize},
                           {static_cast<float>(index) * (kSlotSize + kSlotGap), 0});
    GameObject& picture = ui::MakeImage(cell, name + "Ball", Color{1, 1, 1, 1});
    picture.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& number =
        ui::MakeText(picture, name + "Number", "", 20, TextAnchor::MiddleCenter, kNumber);
    TextOf(number).bold = true;

    Slot& slot = cell.AddComponent<Slot>();
    slot.ballImage = picture.GetComponent<engine::Image>();
    slot.ballNumber = number.GetComponent<engine::Text>();
    slot.ballsSprite.reserve(15);
    for (int n = 1; n <= 15; ++n) slot.ballsSprite.push_back(BallPictures::Ball(n));
    return engine::Ref<Slot>(&slot);
}

struct PlayerRow {
    engine::Ref<engine::InputField> name;
    std::vector<engine::Ref<Slot>> slots;
};

// A strip with the player's name over a row of seven balls. `side` 0 is the left corner, 1
// the right; upright both strips take the width, one under the other at `uprightTop`.
PlayerRow BuildPlayerRow(GameObject& game, const std::string& prefix, float side,
                         float uprightTop) {
    GameObject& strip = ui::MakeDecoration(game, prefix + "Row", kRowStrip, 14);
    const float x = side == 0 ? 16.0f : -16.0f;
    ui::Layout(strip)
        .Place({side, 0}, kStripSize, {x, 12})
        .PlaceUpright({0.5f, 0}, kUprightStripSize, {0, uprightTop});

    GameObject& nameObject = ui::MakeInputField(strip, prefix + "PlayerIF", "", 22);
    auto& field = *nameObject.GetComponent<engine::InputField>();
    // A label: neither the pointer nor the keys edit it, and it keeps no focus from the game.
    field.interactable = false;
    field.navigable = false;
    field.characterLimit = 20;
    nameObject.GetComponent<engine::Image>()->color = Color{0, 0, 0, 0};
    for (engine::Transform* child : nameObject.transform().children())
        if (auto* label = child->gameObject().GetComponent<engine::Text>()) {
            label->color = kTheme.title;
            label->bold = true;
        }
    ui::Layout(nameObject)
        .Place({0, 0}, {kStripSize.x - 28, 34}, {14, 6})
        .PlaceUpright({0, 0}, {kUprightStripSize.x - 28, 34}, {14, 4});

    GameObject& row = ui::MakeGroup(strip, prefix + "Balls");
    ui::Layout(row)
        .Place({0, 0}, {kRowWidth, kSlotSize}, {14, 44})
        .PlaceUpright({0, 0}, {kRowWidth, kSlotSize}, {14, 42});
    PlayerRow result{engine::Ref<engine::InputField>(&field), {}};
    for (int i = 0; i < PoolCanvasManager::kSlotsPerRow; ++i)
        result.slots.push_back(BuildSlot(row, prefix + "Slot" + std::to_string(i), i));
    return result;
}

void BuildPowerBar(GameObject& game, PoolCanvasManager& screens) {
    GameObject& panel = ui::MakeDecoration(game, "powerPanel", kRowStrip, 16);
    ui::Layout(panel)
        .Place({1, 0.5f}, {88, 430}, {-16, 40})
        .PlaceUpright({1, 0.5f}, {84, 390}, {-10, 50});
    GameObject& label =
        ui::MakeText(panel, "powerLabel", "Power", 20, TextAnchor::MiddleCenter, kTheme.hint);
    ui::Layout(label).Place({0.5f, 0}, {84, 30}, {0, 8});

    GameObject& bar = ui::MakeSlider(panel, "power", 0.0f, 100.0f, PoolCanvasManager::kPowerRest);
    auto& slider = *bar.GetComponent<engine::Slider>();
    // Rests at the top; pulling it down is the power.
    slider.direction = engine::Slider::Direction::BottomToTop;
    // A play control: the keys and the pad pull it through the cue (see PlayKeys), never
    // through the focus.
    slider.navigable = false;
    ui::Layout(bar)
        .Place({0.5f, 0}, {34, 360}, {0, 52})
        .PlaceUpright({0.5f, 0}, {60, 320}, {0, 52});
    bar.AddComponent<engine::EventTrigger>();
    screens.powerSliderEvent =
        engine::Ref<CustomSliderEvent>(&bar.AddComponent<CustomSliderEvent>());
    screens.powerSlider = engine::Ref<engine::Slider>(&slider);
}

}  // namespace

void BuildGameScreen(GameObject& canvas, PoolCanvasManager& screens) {
    GameObject& game = ui::MakeOverlay(canvas, "gameCanvas");

    GameObject& header =
        ui::MakeText(game, "txtHeader", "", 28, TextAnchor::MiddleCenter, kTheme.title);
    TextOf(header).bold = true;
    TextOf(header).uprightFontSize = 26;
    ui::Layout(header)
        .Place({0.5f, 0}, {340, 44}, {0, 14})
        .PlaceUpright({0.5f, 0}, {kUprightWidth, 40}, {0, 10});
    screens.txtHeader = header.GetComponent<engine::Text>();

    PlayerRow local = BuildPlayerRow(game, "local", 0, 56);
    PlayerRow network = BuildPlayerRow(game, "network", 1, 164);
    screens.localPlayerIF = local.name;
    screens.localPlayerUISlotBalls = std::move(local.slots);
    screens.networkPlayerIF = network.name;
    screens.networkPlayerUISlotBalls = std::move(network.slots);

    GameObject& keys = ui::MakeHint(game, kTheme, kKeysHint, 16, "keysHint");
    TextOf(keys).uprightFontSize = 19;
    ui::Layout(keys)
        .Place({0.5f, 0}, {360, 66}, {0, 122})
        .PlaceUpright({1, 1}, {300, 72}, {-16, -16});

    GameObject& concede = ui::MakeButton(
        game, "concede", "Concede",
        [] {
            if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->OpenConcedeDialog();
        },
        24);
    ui::ColourButton(concede, kConcedeButton);
    // Held out of the keys' focus like the bar, so that Return and the pad never concede by
    // accident: C, the north button or a shoulder ask instead, and the back key leaves.
    concede.GetComponent<engine::Button>()->navigable = false;
    ui::Layout(concede)
        .Place({0.5f, 0}, {170, 50}, {0, 66})
        .PlaceUpright({0, 1}, {180, 66}, {16, -16});

    BuildPowerBar(game, screens);

    GameObject& footer =
        ui::MakeText(game, "txtFooter", "", 28, TextAnchor::MiddleCenter, kTheme.status);
    TextOf(footer).bold = true;
    TextOf(footer).uprightFontSize = 26;
    ui::Layout(footer)
        .Place({0.5f, 1}, {800, 84}, {0, -36})
        .PlaceUpright({0.5f, 1}, {kUprightWidth, 84}, {0, -88});
    screens.txtFooter = footer.GetComponent<engine::Text>();
    screens.gameCanvas = game;
}

}  // namespace Pool
