// The shared screen pieces: which of them take the pointer from what lies below, the dialog's
// parts and names, and the loading spinner's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "render/Picture.h"
#include "ui/LoadingSpinner.h"
#include "ui/PadButtons.h"
#include "ui/Screens.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vec2;
namespace ui = engine::ui;

const ui::Theme kTheme{};
// The centre of the 1280x720 screen that the fixture sets. The tests aim at it because a widget
// placed at {0.5, 0.5} lies under it, so a change of screen size has to change this point too.
const Vec2 kMiddle{640, 360};

// Press and release go into separate frames, so one frame handles the press and the next the
// release. The pointer is set through the static Input rather than through `world`, which works
// here because a test has one world alive at a time.
void ClickAt(engine::World& world, Vec2 at) {
    Input::SetMousePosition(at);
    Input::SetMouseButton(0, true);
    world.Frame(0.016f);
    Input::SetMouseButton(0, false);
    world.Frame(0.016f);
}

// Only `blocksPointer` varies, so the two loading cases differ in nothing else that could change
// their click count.
ui::LoadingLayout Loading(bool blocksPointer) {
    return {.name = "loading",
            .label = "Please wait...",
            .spinner = ui::LoadingSpinnerPicture(96, 34.0f, 7.0f),
            .blocksPointer = blocksPointer};
}

// The dialog test looks these names up as parts of a path, such as
// Canvas/alert/DialogBox/btnClose, so renaming one here means changing the path there.
ui::DialogLayout AlertLayout() {
    return {.name = "alert", .messageName = "alertText", .buttonName = "btnClose"};
}

// The screen at the reference size, so the canvas does not scale.
class Screens : public ::testing::Test {
  protected:
    Screens() { engine::Screen::SetSize(1280, 720); }
};

// A cover that takes the pointer leaves the count at 0, and one that lets it through leaves it at
// 1. The first case has no cover and proves that the click reaches the button at all.
TEST_F(Screens, OverlaysBlockThePointerUnlessTheyOnlyDecorate) {
    struct Case {
        const char* what;
        std::function<void(GameObject& canvas)> cover;  // put over the button
        int clicks;
    };
    const Case cases[] = {
        {"nothing", [](GameObject&) {}, 1},
        {"a card",
         [](GameObject& c) {
             ui::MakeCard(c, kTheme, {900, 600}, 18);
         },
         1},
        {"a screen background", [](GameObject& c) { ui::MakeScreenBackground(c, kTheme); }, 1},
        {"a shaded box",
         [](GameObject& c) {
             ui::MakeShadedBox(c, "panel", kTheme, "Card", kTheme.card, 18, {100, 100});
         },
         0},
        {"a shaded box whose box lies elsewhere",
         [](GameObject& c) {
             GameObject& box =
                 ui::MakeShadedBox(c, "panel", kTheme, "Card", kTheme.card, 18, {100, 100}).box;
             // The box now fills only the top left corner, far from the middle where the click
             // lands. The expected 0 therefore shows that the shade around the box takes the
             // pointer, not just the box.
             ui::Layout(box).Place({0.0f, 0.0f}, {100, 100});
         },
         0},
        {"a dialog", [](GameObject& c) { ui::MakeDialog(c, kTheme, AlertLayout(), {}); }, 0},
        {"a hidden dialog",
         [](GameObject& c) { ui::MakeDialog(c, kTheme, AlertLayout(), {}).layer.SetActive(false); },
         1},
        {"a loading overlay that blocks",
         [](GameObject& c) { ui::MakeLoadingOverlay(c, kTheme, Loading(true)); }, 0},
        {"a loading overlay that lets presses through",
         [](GameObject& c) { ui::MakeLoadingOverlay(c, kTheme, Loading(false)); }, 1},
    };
    for (const Case& c : cases) {
        engine::World world;
        GameObject& canvas = ui::MakeCanvas(world, "Canvas");
        int clicks = 0;
        GameObject& button = ui::MakeButton(canvas, "Play", "Play", [&] { ++clicks; });
        ui::Layout(button).Place({0.5f, 0.5f}, {200, 80});
        // The cover has to be added after the button: a later sibling lies above an earlier one,
        // and a cover below the button would prove nothing.
        c.cover(canvas);
        ClickAt(world, kMiddle);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Screens, ADialogHasItsNamedPartsInsideItsBoxAndItsButtonCloses) {
    engine::World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    int closes = 0;
    const ui::Dialog dialog = ui::MakeDialog(canvas, kTheme, AlertLayout(), [&] { ++closes; });
    world.Frame(0.016f);

    EXPECT_EQ(world.Find("Canvas/alert/DialogBox/alertText"), &dialog.message.gameObject());
    EXPECT_EQ(world.Find("Canvas/alert/DialogBox/btnClose"), &dialog.closeButton);
    EXPECT_EQ(dialog.message.text, "");
    const engine::Rect box = dialog.box.GetComponent<engine::RectTransform>()->screenRect();
    // A 640x300 box centred on the 1280x720 screen: (1280 - 640) / 2 = 320 and (720 - 300) / 2 =
    // 210.
    EXPECT_EQ(box, (engine::Rect{320, 210, 640, 300}));
    const engine::Rect message =
        dialog.message.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect close =
        dialog.closeButton.GetComponent<engine::RectTransform>()->screenRect();
    for (const engine::Rect& part : {message, close}) {
        EXPECT_GE(part.x, box.x);
        EXPECT_GE(part.y, box.y);
        EXPECT_LE(part.x + part.width, box.x + box.width);
        EXPECT_LE(part.y + part.height, box.y + box.height);
    }
    // y grows downwards, so the message's bottom edge may touch the button's top edge but not pass
    // it.
    EXPECT_LE(message.y + message.height, close.y) << "the message overlaps the button";

    ClickAt(world, close.center());
    EXPECT_EQ(closes, 1);
    // `closes` keeps its value from the click before, so it has to stay at 1 rather than go back
    // to 0.
    ClickAt(world, message.center());
    EXPECT_EQ(closes, 1) << "a click on the message closed the dialog";
}

TEST_F(Screens, TheSpinnerIsARingOfDotsThatFadeIn) {
    struct Case {
        int pixels;
        float ring;
        float dot;
    };
    // Two sizes with different rings and dots show that the picture follows its arguments instead
    // of fixed measures.
    for (const Case c : {Case{96, 34.0f, 7.0f}, Case{128, 44.0f, 10.0f}}) {
        const auto picture = ui::LoadingSpinnerPicture(c.pixels, c.ring, c.dot);
        ASSERT_EQ(picture->Width(), c.pixels);
        ASSERT_EQ(picture->Height(), c.pixels);
        const float middle = static_cast<float>(c.pixels) / 2.0f;
        // The casts drop the fraction, so the sampled pixel can lie up to a pixel from the exact
        // point. That is close enough only while the dots are several pixels wide.
        const auto alphaAt = [&](float x, float y) {
            return picture->GetPixel(static_cast<int>(x), static_cast<int>(y)).a;
        };
        EXPECT_EQ(alphaAt(middle, middle), 0.0f) << c.pixels;
        // The first dot lies right of the middle and is the faintest; the last, an eighth of a
        // turn before it, is opaque.
        EXPECT_NEAR(alphaAt(middle + c.ring, middle), 0.25f, 0.02f) << c.pixels;
        // Seven eighths of a turn is 315 degrees. In the 96 pixel picture that gives 48 + 34 *
        // 0.707 = 72.04 and 48 - 34 * 0.707 = 23.96, so pixel (72, 23) is read.
        const float last = 7.0f / 8.0f * 6.2831853f;
        EXPECT_NEAR(alphaAt(middle + c.ring * std::cos(last), middle + c.ring * std::sin(last)),
                    1.0f, 0.02f)
            << c.pixels;
    }
}

// A thumb's button stands where its centre is given from its corner, on a wide and an upright
// screen alike; it is round, never takes the focus and wears its chevron or its label as the
// marks say.
TEST_F(Screens, APadButtonStandsByItsCentreFromItsCornerAndWearsItsMark) {
    const engine::Color blue{0.2f, 0.3f, 0.9f, 1.0f}, mark{1.0f, 0.9f, 0.1f, 1.0f};
    const ui::PadButton keys[] = {
        {"left", "", 0, 80, {300, -150}, 60, {60, -350}, 2, blue},
        {"punch", "Punch", 1, 120, {-110, -120}, 100, {-90, -100}, -1, blue},
    };
    const ui::PadMarks marks{
        .chevron = mark, .label = mark, .boldLabel = true, .uprightFontSize = 20};
    const struct {
        int width, height;  // each a canvas's reference size, so nothing scales
        Vec2 left, punch;
        float leftSize, punchSize;
    } sizes[] = {{1280, 720, {300, 570}, {1170, 600}, 80, 120},
                 {540, 960, {60, 610}, {450, 860}, 60, 100}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        engine::Screen::SetSize(size.width, size.height);
        engine::World world;
        GameObject& pad = ui::MakeOverlay(ui::MakeCanvas(world, "Canvas"), "pad");
        for (const ui::PadButton& key : keys) ui::MakePadButton(pad, key, marks);
        world.Frame(0.016f);
        const auto rectOf = [&](const char* name) {
            return world.Find(name)->GetComponent<engine::RectTransform>()->screenRect();
        };
        for (const auto& [name, centre, width] :
             {std::tuple{"left", size.left, size.leftSize},
              std::tuple{"punch", size.punch, size.punchSize}}) {
            const engine::Rect rect = rectOf(name);
            EXPECT_NEAR(rect.center().x, centre.x, 0.5f) << name;
            EXPECT_NEAR(rect.center().y, centre.y, 0.5f) << name;
            EXPECT_NEAR(rect.width, width, 0.5f) << name;
            EXPECT_NEAR(rect.height, width, 0.5f) << name;
            const GameObject& button = *world.Find(name);
            EXPECT_FALSE(button.GetComponent<engine::Button>()->navigable) << name;
            EXPECT_EQ(button.GetComponent<engine::Image>()->cornerRadius,
                      keys[std::string_view(name) == "left" ? 0 : 1].size / 2)
                << name;
        }
        const GameObject* arrow = world.Find("left/leftArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(arrow->GetComponent<engine::Image>()->raycastTarget);
        EXPECT_EQ(world.Find("punch/punchArrow"), nullptr);
        const auto* label = world.Find("punch/Text")->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, "Punch");
        EXPECT_TRUE(label->bold);
        EXPECT_EQ(label->color, mark);
        EXPECT_EQ(label->uprightFontSize, 20.0f);
    }
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
