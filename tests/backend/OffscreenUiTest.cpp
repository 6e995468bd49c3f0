// The UI drawn over a frame: text stays in its rectangle, and a button shows its states.
#include "OffscreenFrame.h"
#include "World.h"
#include "input/Input.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/UiBuilder.h"
#include "ui/UiSystem.h"

namespace engine::testing {
namespace {

// Lays out UI on a canvas, draws it and judges the result by pixels, since exact glyph shapes
// depend on the font. The tests set the canvas reference resolution to the frame size, so layout
// units and pixels correspond one to one. A world.Frame has to run before screenRect is read or
// the UI is drawn, because layout and input take effect there. CountChanged then tells whether
// drawing stayed inside a rectangle, and Average reduces an area to one colour so that button
// states can be compared.
class UiRenderTest : public OffscreenTest {
  protected:
    // Pixels inside `rect` (and outside it) that differ from the background.
    static void CountChanged(const FramePixels& frame, const Rect& rect, Rgb background,
                             int& inside, int& outside) {
        // Resets both counters, so callers may reuse the variables.
        inside = outside = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Any difference counts, even one step in one channel, so faint antialiased glyph
                // edges that spill over are found too. The background therefore has to be one flat
                // colour.
                if (frame.At(x, y) == background) continue;
                const bool in =
                    rect.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                // The pixel is tested at its centre, so with a left edge at 100, pixel 99 (centre
                // 99.5) is outside and pixel 100 (centre 100.5) is inside.
                ++(in ? inside : outside);
            }
        }
    }

    // Takes the mean of each channel, rounded down by integer division. The rectangle must cover
    // at least one pixel, or count stays 0 and the division fails, and it must lie within the
    // frame because At does no bounds check.
    static Rgb Average(const FramePixels& frame, const Rect& rect) {
        long sum[3] = {0, 0, 0};
        long count = 0;
        for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y) {
            for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x) {
                const Rgb c = frame.At(x, y);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                ++count;
            }
        }
        return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                static_cast<int>(sum[2] / count)};
    }
};

TEST_F(UiRenderTest, TextDrawsInsideItsRectangleAndNowhereElse) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject& label = ui::MakeText(canvas, "Title", "Hello, LAN", 24.0f);
    ui::Layout(label).Place({0.5f, 0.5f}, {200.0f, 60.0f});
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    // No camera is created here, so the background is taken from the frame itself. The centred 200
    // by 60 label covers about x 60 to 260 and y 90 to 150, which leaves the corner free.
    const Rgb background = frame.At(0, 0);
    const Rect rect = label.GetComponent<RectTransform>()->screenRect();
    int inside = 0;
    int outside = 0;
    CountChanged(frame, rect, background, inside, outside);
    EXPECT_GT(inside, 100) << "the text drew too little inside its rectangle";
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRenderTest, WrappedAndAlignedTextStaysInsideItsRectangle) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    // At size 18 this sentence is too long for one line of 150 units, so it has to wrap. Upper
    // left alignment places the text against two edges of the rectangle, where an offset error
    // would spill out.
    GameObject& label = ui::MakeText(canvas, "Message", "PLEASE CONNECT TO A WIFI NETWORK", 18.0f,
                                     TextAnchor::UpperLeft);
    ui::Layout(label).Place({0.5f, 0.5f}, {150.0f, 100.0f});
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Rect rect = label.GetComponent<RectTransform>()->screenRect();
    int inside = 0;
    int outside = 0;
    CountChanged(frame, rect, frame.At(0, 0), inside, outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0) << "a long line must wrap at the rectangle's width";
}

// Walks the button through normal, hovered, pressed and released. Each input change is followed by
// world.Frame so that the button reacts before it is drawn. The pointer never leaves the button,
// so after the release it has to look hovered again, and the press and release together make
// exactly one click.
TEST_F(UiRenderTest, ButtonLooksDifferentWhenHoveredAndWhenPressed) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    int clicks = 0;
    GameObject& button = ui::MakeButton(canvas, "Host", "Host", [&] { ++clicks; });
    ui::Layout(button).Place({0.5f, 0.5f}, {160.0f, 60.0f});
    world.Frame(0.016f);
    // Valid only after the frame above has laid the button out. Its centre later serves as the
    // pointer position.
    const Rect rect = button.GetComponent<RectTransform>()->screenRect();
    // A strip along the left edge, clear of the label and the rounded corners.
    const Rect strip{rect.x + 4, rect.y + rect.height * 0.4f, 10, rect.height * 0.2f};

    const Rgb normal = Average(Draw(world), strip);
    Input::SetMousePosition(rect.center());
    world.Frame(0.016f);
    const Rgb hovered = Average(Draw(world), strip);
    Input::SetMouseButton(0, true);
    world.Frame(0.016f);
    const Rgb pressed = Average(Draw(world), strip);
    Input::SetMouseButton(0, false);
    world.Frame(0.016f);
    const Rgb released = Average(Draw(world), strip);

    EXPECT_NE(normal, pressed);
    EXPECT_NE(normal, hovered);
    EXPECT_NE(hovered, pressed);
    EXPECT_EQ(released, hovered);
    EXPECT_EQ(clicks, 1);
}

// The label is created between the two images so that drawing has to switch from a picture to the
// glyphs and on to another picture. If a picture were carried over into the wrong batch, one of
// the images would show the wrong colour.
TEST_F(UiRenderTest, ImagesKeepTheirOwnPicturesWhenTextIsDrawnBetweenThem) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    auto red = std::make_shared<Picture>(4, 4, Color{1, 0, 0, 1});
    auto blue = std::make_shared<Picture>(4, 4, Color{0, 0, 1, 1});
    // The white tint leaves the picture's own colours unchanged.
    GameObject& left = ui::MakeImage(canvas, "Left", Color{1, 1, 1, 1}, red);
    // Centres at 80, 160 and 240 with widths of 60 keep the three elements apart, so the sampled
    // image centres cannot be covered by text.
    ui::Layout(left).Place({0.25f, 0.5f}, {60.0f, 60.0f});
    GameObject& label = ui::MakeText(canvas, "Label", "Vs", 30.0f);
    ui::Layout(label).Place({0.5f, 0.5f}, {60.0f, 60.0f});
    GameObject& right = ui::MakeImage(canvas, "Right", Color{1, 1, 1, 1}, blue);
    ui::Layout(right).Place({0.75f, 0.5f}, {60.0f, 60.0f});
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Vec2 a = left.GetComponent<RectTransform>()->screenRect().center();
    const Vec2 b = right.GetComponent<RectTransform>()->screenRect().center();
    EXPECT_EQ(frame.At(static_cast<int>(a.x), static_cast<int>(a.y)), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.At(static_cast<int>(b.x), static_cast<int>(b.y)), (Rgb{0, 0, 255}));
}

// The UI counterpart of the sprite orientation test, needed because a UI image is placed in screen
// space, where y grows downwards.
TEST_F(UiRenderTest, ImagesShowTheirPictureUpright) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    auto picture = std::make_shared<Picture>(8, 8, Color{0, 0, 1, 1});
    picture->FillRect({0, 0}, {8, 4}, Color{1, 0, 0, 1});  // top half red
    GameObject& image = ui::MakeImage(canvas, "Flag", Color{1, 1, 1, 1}, picture);
    ui::Layout(image).Place({0.5f, 0.5f}, {80.0f, 80.0f});
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Rect rect = image.GetComponent<RectTransform>()->screenRect();
    const int x = static_cast<int>(rect.center().x);
    // The 8 rows are stretched over 80 pixels, 10 pixels per row. Ten pixels from the top or
    // bottom edge is well within the red or blue half, clear of the seam at 40.
    EXPECT_EQ(frame.At(x, static_cast<int>(rect.y + 10)), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.At(x, static_cast<int>(rect.y + rect.height - 10)), (Rgb{0, 0, 255}));
}

TEST_F(UiRenderTest, FocusedInputFieldShowsTypedTextAndCaret) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject& field = ui::MakeInputField(canvas, "Name", "Your name");
    ui::Layout(field).Place({0.5f, 0.5f}, {240.0f, 50.0f});
    world.Frame(0.016f);
    const Rect rect = field.GetComponent<RectTransform>()->screenRect();
    // Holds its own copy of the pixels, so the second Draw below does not overwrite it.
    const FramePixels placeholder = Draw(world);

    // Focus comes before Type, so the text goes to a field that is already being edited.
    field.GetComponent<InputField>()->Focus();
    field.GetComponent<InputField>()->Type("Ana");
    world.Frame(0.016f);
    const FramePixels typed = Draw(world);
    // Compares the two frames only within the field. The count takes in the vanished placeholder,
    // the new letters and whatever else focus changes there, so it proves a visible change and not
    // which letters appeared.
    int differing = 0;
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y) {
        for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x) {
            if (!(placeholder.At(x, y) == typed.At(x, y))) ++differing;
        }
    }
    EXPECT_GT(differing, 50) << "typed text must replace the placeholder";
}

// A bar that only shows a value: filled in its own colour exactly to the value, the track
// beyond, and no handle outside it; an empty bar shows only its track.
TEST_F(UiRenderTest, AHandlelessSliderIsABarFilledToItsValue) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject& bar = ui::MakeSlider(canvas, "Health", 0.0f, 100.0f, 40.0f);
    bar.GetComponent<Image>()->color = Color{0, 0, 1, 1};
    bar.GetComponent<Image>()->cornerRadius = 0.0f;
    auto& slider = *bar.GetComponent<Slider>();
    slider.showsHandle = false;
    slider.interactable = false;
    slider.fillColor = Color{1, 0, 0, 1};
    ui::Layout(bar).Place({0.5f, 0.5f}, {200.0f, 20.0f});
    world.Frame(0.016f);

    FramePixels frame = Draw(world);
    const Rect rect = bar.GetComponent<RectTransform>()->screenRect();
    const int y = static_cast<int>(rect.center().y);
    EXPECT_EQ(frame.At(static_cast<int>(rect.x + rect.width * 0.2f), y), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.At(static_cast<int>(rect.x + rect.width * 0.6f), y), (Rgb{0, 0, 255}));
    const Rgb background = frame.At(0, 0);
    int inside = 0;
    int outside = 0;
    CountChanged(frame, rect, background, inside, outside);
    EXPECT_EQ(outside, 0) << "no handle beyond the bar";

    slider.SetValue(0.0f);
    world.Frame(0.016f);
    frame = Draw(world);
    EXPECT_EQ(frame.At(static_cast<int>(rect.x + 2), y), (Rgb{0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Types 41 characters into a field 120 units wide, less than 3 units per character, so the text
// cannot fit and has to be clipped or scrolled.
TEST_F(UiRenderTest, LongFieldTextScrollsInsideTheField) {
    World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject& field = ui::MakeInputField(canvas, "Name", "Your name");
    ui::Layout(field).Place({0.5f, 0.5f}, {120.0f, 40.0f});
    field.GetComponent<InputField>()->Focus();
    field.GetComponent<InputField>()->Type("a name far too long for this little field");
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Rect rect = field.GetComponent<RectTransform>()->screenRect();
    // The focus ring takes a few pixels around the field; text must not reach past it.
    const Rect withRing{rect.x - 4, rect.y - 4, rect.width + 8, rect.height + 8};
    int inside = 0;
    int outside = 0;
    // The outside count is the real check. The field's own body already differs from the
    // background, so the inside count only shows that the field was drawn.
    CountChanged(frame, withRing, frame.At(0, 0), inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::testing
