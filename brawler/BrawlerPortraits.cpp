#include "brawler/BrawlerPortraits.h"

#include <array>

#include "brawler/BrawlerLooks.h"
#include "figure/FigureLooks.h"
#include "render/Picture.h"

namespace GangFighter {
namespace {

using engine::Color;
using glm::vec2;

Color Shaded(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// Drawn on a grid of 128 and scaled to the portrait's size, so the shapes stay whole numbers.
class Grid128 {
  public:
    explicit Grid128(engine::Picture& picture) : picture_(picture) {}
    void Circle(vec2 c, float r, Color color) {
        picture_.FillCircle(c * kScale, r * kScale, color);
    }
    void Box(vec2 min, vec2 max, float corner, Color color) {
        picture_.FillRoundedRect(min * kScale, max * kScale, corner * kScale, color);
    }
    void Line(vec2 from, vec2 to, float width, Color color) {
        picture_.DrawLine(from * kScale, to * kScale, width * kScale, color);
    }

  private:
    static constexpr float kScale = kPortraitSize / 128.0f;
    engine::Picture& picture_;
};

void DrawFace(Grid128& p, const engine::FigureLook& look, vec2 centre) {
    const Color eye = Color::Rgb(24, 22, 30);
    p.Circle(centre + vec2(-10, 2), 4.0f, eye);
    p.Circle(centre + vec2(10, 2), 4.0f, eye);
    // Brows set low: every one of them came to fight.
    p.Line(centre + vec2(-17, -7), centre + vec2(-5, -4), 3.0f, Shaded(look.skin, 0.45f));
    p.Line(centre + vec2(5, -4), centre + vec2(17, -7), 3.0f, Shaded(look.skin, 0.45f));
    p.Line(centre + vec2(-7, 17), centre + vec2(7, 17), 3.0f, Shaded(look.skin, 0.55f));
}

void DrawHelmet(Grid128& p, const engine::FigureLook& look) {
    const Color steel = look.accent;
    // The dome with its rim, the face in its opening, and the guard down the nose.
    p.Circle({64, 60}, 35.0f, Shaded(steel, 0.6f));
    p.Circle({64, 60}, 33.0f, steel);
    p.Circle({58, 48}, 12.0f, Shaded(steel, 1.12f));
    p.Box({42, 56}, {86, 96}, 14.0f, Shaded(steel, 0.6f));
    p.Box({45, 58}, {83, 94}, 12.0f, look.skin);
    DrawFace(p, look, {64, 72});
    p.Box({60, 52}, {68, 82}, 3.0f, Shaded(steel, 0.85f));
    p.Line({36, 58}, {92, 58}, 4.0f, Shaded(steel, 0.7f));
}

void DrawHood(Grid128& p, const engine::FigureLook& look) {
    const Color cloth = look.accent;
    // The hood falls over the shoulders; the face sits in its shadow.
    p.Box({30, 78}, {98, 116}, 16.0f, Shaded(cloth, 0.8f));
    p.Circle({64, 62}, 38.0f, Shaded(cloth, 0.65f));
    p.Circle({64, 60}, 36.0f, cloth);
    p.Line({64, 26}, {64, 44}, 3.0f, Shaded(cloth, 0.75f));
    p.Circle({64, 70}, 25.0f, Shaded(cloth, 0.35f));
    p.Circle({64, 74}, 21.0f, look.skin);
    DrawFace(p, look, {64, 72});
}

void DrawCrest(Grid128& p, const engine::FigureLook& look) {
    const Color gold = look.accent;
    // A bare head with a gold band and the crest standing tall over it.
    p.Box({58, 10}, {70, 50}, 6.0f, Shaded(gold, 0.6f));
    p.Box({60, 12}, {68, 48}, 4.0f, gold);
    p.Circle({64, 66}, 29.0f, look.skin);
    p.Box({34, 46}, {94, 56}, 4.0f, Shaded(gold, 0.6f));
    p.Box({35, 47}, {93, 55}, 3.0f, gold);
    p.Circle({35, 70}, 5.0f, Shaded(look.skin, 0.9f));
    p.Circle({93, 70}, 5.0f, Shaded(look.skin, 0.9f));
    DrawFace(p, look, {64, 70});
}

std::shared_ptr<const engine::Picture> DrawPortrait(const engine::FigureLook& look) {
    auto picture = std::make_shared<engine::Picture>(kPortraitSize, kPortraitSize);
    Grid128 p(*picture);
    // Shoulders in the shirt with the collar in the accent, the neck above them.
    p.Box({14, 98}, {114, 140}, 26.0f, Shaded(look.shirt, 0.7f));
    p.Box({16, 100}, {112, 140}, 24.0f, look.shirt);
    p.Box({46, 96}, {82, 106}, 5.0f, look.accent);
    p.Box({55, 84}, {73, 100}, 4.0f, Shaded(look.skin, 0.85f));
    switch (look.headPiece) {
        case engine::HeadPiece::Helmet:
            DrawHelmet(p, look);
            break;
        case engine::HeadPiece::Hood:
            DrawHood(p, look);
            break;
        case engine::HeadPiece::Crest:
        case engine::HeadPiece::Hair:
            DrawCrest(p, look);
            break;
    }
    return picture;
}

}  // namespace

std::shared_ptr<const engine::Picture> BrawlerPortrait(int index) {
    static const std::array<std::shared_ptr<const engine::Picture>, kLookCount> portraits = [] {
        std::array<std::shared_ptr<const engine::Picture>, kLookCount> drawn;
        for (int i = 0; i < kLookCount; ++i) {
            const BrawlerLook& look = kLooks[static_cast<std::size_t>(i)];
            drawn[static_cast<std::size_t>(i)] =
                DrawPortrait(engine::FigureLookAt(look.figureLook));
        }
        return drawn;
    }();
    if (index < 0 || index >= kLookCount) return nullptr;
    return portraits[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<const engine::Picture>> BrawlerPortraits() {
    std::vector<std::shared_ptr<const engine::Picture>> all;
    for (int i = 0; i < kLookCount; ++i) all.push_back(BrawlerPortrait(i));
    return all;
}

}  // namespace GangFighter
