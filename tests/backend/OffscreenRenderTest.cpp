// Frames drawn through a real GL context with no display: what is drawn lands where the
// engine's own camera math says it should.
#include <cmath>

#include "OffscreenFrame.h"
#include "World.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshRenderer.h"
#include "render/ParticleBurst.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "render/TextMesh.h"

namespace engine::testing {
namespace {

// Draws small worlds into a 320 by 240 offscreen frame and compares single pixels with expected
// colours. A scene test builds its objects, runs one world.Frame, then calls Draw to render and
// read the pixels back. Where a test looks for an object, the camera's WorldToScreenPoint picks
// the pixel, so the camera maths and the drawn result have to agree. The World is local to the
// test body and so is destroyed before the fixture's platform. This colour is the camera
// background and marks pixels where nothing was drawn.
constexpr Rgb kSky{25, 51, 102};

// Gives the world a camera tagged MainCamera, cleared to kSky so that empty pixels can be compared
// exactly. Without a rotation it looks along +z, which is why callers place it at a negative z.
// The returned reference is used after further objects have been added to the world.
Camera& AddCamera(World& world, Vec3 position) {
    GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = position;
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = Color::Rgb(kSky.r, kSky.g, kSky.b);
    return camera;
}

// Rounds instead of truncating: a channel stored as 220/255 may come back as 219.9999 after
// multiplying by 255, and a plain cast would turn that into 219. Alpha is dropped because Rgb has
// no place for it.
Rgb ToRgb(const Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

using SceneRenderTest = OffscreenTest;

TEST_F(SceneRenderTest, BoxShowsItsColourWhereTheCameraProjectsItAndSkyElsewhere) {
    World world;
    Camera& camera = AddCamera(world, {0.0f, 0.0f, -4.0f});
    GameObject& box = world.CreateObject("Box");
    box.transform().localPosition = {1.0f, 0.5f, 0.0f};
    const Color red = Color::Rgb(220, 30, 40);
    // The last Material value is false in the tests that compare exact box colours and true in the
    // one that measures light.
    box.AddComponent<MeshRenderer>(MeshShape::Box, Material{red, nullptr, false});
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    ASSERT_EQ(frame.width, kWidth);
    // The box's front face centre, as the camera converts it, shows the box.
    const Vec3 face = camera.WorldToScreenPoint({1.0f, 0.5f, -0.5f});
    // These two checks pin the screen axes, with x growing rightwards and y growing downwards.
    // Without them, a projection and a renderer that were mirrored in the same way would still
    // agree on the pixel colour below.
    EXPECT_GT(face.x, kWidth / 2.0f) << "+x must be on the right of the screen";
    EXPECT_LT(face.y, kHeight / 2.0f) << "+y must be up on the screen";
    EXPECT_EQ(frame.At(static_cast<int>(face.x), static_cast<int>(face.y)), ToRgb(red));
    // The mirrored point and the corners show the sky.
    EXPECT_EQ(frame.At(kWidth - 1 - static_cast<int>(face.x), static_cast<int>(face.y)), kSky);
    // Sampled two pixels in from the corners, well clear of the box.
    EXPECT_EQ(frame.At(2, 2), kSky);
    EXPECT_EQ(frame.At(kWidth - 3, kHeight - 3), kSky);
    EXPECT_GE(platform_->lastFrameStats().drawCalls, 1);
}

// SetUp has already opened a platform without multisampling, so it is destroyed before one with 4
// samples is opened. The box sits at the origin straight ahead of the camera, so the frame's
// centre pixel lies inside its face, away from edges where samples would blend with the sky.
TEST_F(SceneRenderTest, MultisampledFramesResolveToTheSameColours) {
    platform_.reset();
    Open(4);
    // GTEST_SKIP inside Open returns only from Open. Without this check the body would carry on
    // with a null platform_ and crash in Draw.
    if (IsSkipped()) return;
    World world;
    AddCamera(world, {0.0f, 0.0f, -4.0f});
    GameObject& box = world.CreateObject("Box");
    box.AddComponent<MeshRenderer>(MeshShape::Box, Material{Color{0, 1, 0, 1}, nullptr, false});
    world.Frame(0.016f);
    const FramePixels frame = Draw(world);
    EXPECT_EQ(frame.At(kWidth / 2, kHeight / 2), (Rgb{0, 255, 0}));
    EXPECT_EQ(frame.At(2, 2), kSky);
}

// A white lit box 1.5 across, seen from the front and above, under a sun shining straight
// down with ambient 0.2.
struct SunlitBox {
    static constexpr Vec3 kTop{0.0f, 0.75f, 0.0f};
    static constexpr Vec3 kFront{0.0f, 0.0f, -0.75f};

    explicit SunlitBox(World& world)
        : camera(AddCamera(world, {0.0f, 2.0f, -4.0f})),
          sun(world.CreateObject("Sun").AddComponent<Light>()) {
        camera.transform().localRotation = Euler(25.0f, 0.0f, 0.0f);
        sun.transform().localRotation = Euler(90.0f, 0.0f, 0.0f);
        sun.ambient = Color{0.2f, 0.2f, 0.2f, 1.0f};
        GameObject& box = world.CreateObject("Box");
        box.transform().localScale = Vec3(1.5f);
        box.AddComponent<MeshRenderer>(MeshShape::Box, Material{Color{1, 1, 1, 1}, nullptr, true});
    }
    Rgb At(const FramePixels& frame, const Vec3& place) const {
        const Vec3 screen = camera.WorldToScreenPoint(place);
        return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Camera& camera;
    Light& sun;
};

TEST_F(SceneRenderTest, DirectionalLightShadesFacesByTheirAngle) {
    World world;
    const SunlitBox scene(world);
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Rgb lit = scene.At(frame, SunlitBox::kTop);
    const Rgb shaded = scene.At(frame, SunlitBox::kFront);
    EXPECT_GT(lit.r, 200) << lit;
    EXPECT_LT(shaded.r, 90) << shaded;  // ambient only
    EXPECT_GT(shaded.r, 20) << shaded;
}

TEST_F(SceneRenderTest, AFillLightLightsTheFacesTheKeyLightMissesAndNoOthers) {
    World world;
    SunlitBox scene(world);
    scene.sun.intensity = 0.5f;  // the top stays unsaturated
    // Shining along +z, onto the face the camera sees; its own ambient must not count.
    Light& fill = world.CreateObject("Fill").AddComponent<Light>();
    fill.fill = true;
    fill.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    fill.intensity = 0.4f;
    fill.ambient = Color{1.0f, 1.0f, 1.0f, 1.0f};
    world.Frame(0.016f);

    const Rgb front = scene.At(Draw(world), SunlitBox::kFront);
    EXPECT_NEAR(front.r, (0.2f + 0.4f) * 255.0f, 6.0f) << "ambient and fill: " << front;
    fill.enabled = false;
    FramePixels frame = Draw(world);
    const Rgb frontWithout = scene.At(frame, SunlitBox::kFront);
    EXPECT_NEAR(frontWithout.r, 0.2f * 255.0f, 6.0f) << "ambient alone: " << frontWithout;
    // The top faces away from the fill: the same with it or without it.
    const Rgb topWithout = scene.At(frame, SunlitBox::kTop);
    EXPECT_NEAR(topWithout.r, (0.2f + 0.5f) * 255.0f, 6.0f) << topWithout;
    fill.enabled = true;
    EXPECT_EQ(scene.At(Draw(world), SunlitBox::kTop), topWithout);
}

// The sprite has no picture and is expected to fill its 1 by 1 area with its plain colour. Glyph
// shapes depend on the font, so the label is checked by counting bright pixels instead of testing
// exact positions.
TEST_F(SceneRenderTest, SpritesAndTextLabelsDrawInOrthographicView) {
    World world;
    Camera& camera = AddCamera(world, {0.0f, 0.0f, -10.0f});
    camera.projection = Camera::Projection::Orthographic;
    camera.orthographicSize = 3.0f;
    GameObject& sprite = world.CreateObject("Sprite");
    sprite.transform().localPosition = {-2.0f, 0.0f, 0.0f};
    SpriteRenderer& renderer = sprite.AddComponent<SpriteRenderer>();
    renderer.color = Color::Rgb(0, 200, 0);
    renderer.size = {1.0f, 1.0f};
    GameObject& label = world.CreateObject("Label");
    label.transform().localPosition = {1.5f, 0.0f, 0.0f};
    TextMesh& text = label.AddComponent<TextMesh>();
    text.text = "HELLO";
    text.characterSize = 1.0f;
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Vec3 spriteCentre = camera.WorldToScreenPoint({-2.0f, 0.0f, 0.0f});
    EXPECT_EQ(frame.At(static_cast<int>(spriteCentre.x), static_cast<int>(spriteCentre.y)),
              (Rgb{0, 200, 0}));
    // Some white glyph pixels around the label, none far above it.
    const Vec3 labelCentre = camera.WorldToScreenPoint({1.5f, 0.0f, 0.0f});
    int bright = 0;
    // Searches a window of 120 by 40 pixels around the label. Only red above 200 counts, which
    // leaves out the sky with its red of 25 and the green sprite with none.
    for (int y = static_cast<int>(labelCentre.y) - 20; y < labelCentre.y + 20; ++y) {
        for (int x = static_cast<int>(labelCentre.x) - 60; x < labelCentre.x + 60; ++x) {
            if (frame.At(x, y).r > 200) ++bright;
        }
    }
    EXPECT_GT(bright, 50);
    // Row 5 is far above the label, so bright pixels there would mean glyphs drawn at the wrong
    // height or size.
    EXPECT_EQ(frame.At(static_cast<int>(labelCentre.x), 5), kSky);
}

// Guards against a vertical flip between picture rows, which start at the top, and the texture as
// it is drawn. The two halves have different colours, so a flipped picture swaps both results.
TEST_F(SceneRenderTest, SpritePicturesShowTheirTopRowAtTheTop) {
    World world;
    Camera& camera = AddCamera(world, {0.0f, 0.0f, -10.0f});
    camera.projection = Camera::Projection::Orthographic;
    auto picture = std::make_shared<Picture>(8, 8, Color{0, 0, 1, 1});
    picture->FillRect({0, 0}, {8, 4}, Color{1, 0, 0, 1});  // top half red
    GameObject& sprite = world.CreateObject("Sprite");
    sprite.AddComponent<SpriteRenderer>().sprite = picture;
    sprite.transform().localScale = Vec3(4.0f);  // 8 px at 100 px per unit: 0.32 units
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    // The sprite is 0.32 units high and reaches 0.16 above and below its centre, so 0.08 is the
    // middle of each half, away from the seam where filtering could mix red and blue.
    const Vec3 upper = camera.WorldToScreenPoint({0.0f, 0.08f, 0.0f});
    const Vec3 lower = camera.WorldToScreenPoint({0.0f, -0.08f, 0.0f});
    EXPECT_EQ(frame.At(static_cast<int>(upper.x), static_cast<int>(upper.y)), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.At(static_cast<int>(lower.x), static_cast<int>(lower.y)), (Rgb{0, 0, 255}));
}

TEST_F(SceneRenderTest, LinesAndParticleBurstsDrawTheirColours) {
    World world;
    Camera& camera = AddCamera(world, {0.0f, 0.0f, -10.0f});
    GameObject& aim = world.CreateObject("Aim");
    aim.transform().localPosition = {0.0f, -1.0f, 0.0f};
    LineRenderer& line = aim.AddComponent<LineRenderer>();
    // The points are now relative to the object at y = -1, so the line runs from (-3, -1, 0) to
    // (3, -1, 0) in the world.
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(0, {-3.0f, 0.0f, 0.0f});
    line.SetPosition(1, {3.0f, 0.0f, 0.0f});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = Color{1, 1, 0, 1};
    GameObject& sparks = world.CreateObject("Sparks");
    sparks.transform().localPosition = {0.0f, 2.0f, 0.0f};
    ParticleBurst& burst = sparks.AddComponent<ParticleBurst>();
    burst.speed = 0.0f;  // they stay where they start, so the test knows where to look
    burst.gravity = Vec3(0.0f);
    // Equal start and end values keep colour and size the same at whatever age the particles are
    // drawn.
    burst.startColor = burst.endColor = Color{0, 1, 1, 1};
    burst.startSize = burst.endSize = 0.5f;
    burst.Play();
    world.Frame(0.016f);

    const FramePixels frame = Draw(world);
    const Vec3 onLine = camera.WorldToScreenPoint({1.0f, -1.0f, 0.0f});
    const Vec3 inBurst = camera.WorldToScreenPoint({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(frame.At(static_cast<int>(onLine.x), static_cast<int>(onLine.y)), (Rgb{255, 255, 0}));
    EXPECT_EQ(frame.At(static_cast<int>(inBurst.x), static_cast<int>(inBurst.y)),
              (Rgb{0, 255, 255}));
    // One unit past the line's right end at x = 3, so sky here shows that the line stops where its
    // last point is.
    const Vec3 beyondLine = camera.WorldToScreenPoint({4.0f, -1.0f, 0.0f});
    EXPECT_EQ(frame.At(static_cast<int>(beyondLine.x), static_cast<int>(beyondLine.y)), kSky);
}

// Covers a successful save and a failing one. No world.Frame is run first, so SaveScreenshot has
// to work on a world that has not been stepped.
TEST_F(SceneRenderTest, ScreenshotIsWrittenAsPng) {
    World world;
    AddCamera(world, {0.0f, 0.0f, -4.0f});
    // The test does not create this subfolder, so on a fresh temp directory the save succeeds only
    // if SaveScreenshot makes it.
    const std::string path = ::testing::TempDir() + "backend_screenshot/frame.png";
    std::string error;
    ASSERT_TRUE(platform_->SaveScreenshot(world, path, error)) << error;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    // A PNG file starts with a non-text byte followed by the letters PNG, hence the checks from
    // index 1.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');

    // On Linux no folder can be created under /proc, even by root, so this fails whatever rights
    // the test runs with. The message has to name the path.
    EXPECT_FALSE(platform_->SaveScreenshot(world, "/proc/no-such-dir/frame.png", error));
    EXPECT_NE(error.find("/proc/no-such-dir/frame.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
