#include "shooter2d/ShooterFaces.h"

#include <array>

#include "figure/Figure2D.h"
#include "render/Picture.h"
#include "shooter2d/Gunners.h"

namespace Shooter2D {
namespace {

using engine::Color;
constexpr int kSize = 128;

Color Darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

std::shared_ptr<const engine::Picture> DrawFace(const engine::Figure2DColors& colors) {
    auto face = std::make_shared<engine::Picture>(kSize, kSize);
    const glm::vec2 centre{kSize / 2.0f, kSize / 2.0f};
    // The badge, with a darker rim so it reads on light and dark panels alike.
    face->FillCircle(centre, 63.0f, Darker(colors.shirt, 0.55f));
    face->FillCircle(centre, 58.0f, colors.shirt);
    // Shoulders and collar at the bottom of the badge.
    face->FillRoundedRect({26.0f, 96.0f}, {102.0f, 132.0f}, 18.0f, Darker(colors.shirt, 0.8f));
    face->FillRect({54.0f, 86.0f}, {74.0f, 102.0f}, Darker(colors.skin, 0.9f));
    // Head, hair, ear, eyes, brows and a set mouth: a gunner ready for a fight.
    face->FillCircle({64.0f, 60.0f}, 30.0f, colors.skin);
    face->FillRoundedRect({33.0f, 26.0f}, {95.0f, 50.0f}, 12.0f, colors.hair);
    face->FillCircle({34.0f, 62.0f}, 7.0f, Darker(colors.skin, 0.9f));
    const Color eye = Color::Rgb(30, 30, 40);
    face->FillCircle({54.0f, 62.0f}, 4.0f, eye);
    face->FillCircle({76.0f, 62.0f}, 4.0f, eye);
    face->DrawLine({47.0f, 53.0f}, {59.0f, 55.0f}, 3.0f, colors.hair);
    face->DrawLine({71.0f, 55.0f}, {83.0f, 53.0f}, 3.0f, colors.hair);
    face->DrawLine({56.0f, 77.0f}, {72.0f, 77.0f}, 3.0f, Darker(colors.skin, 0.6f));
    return face;
}

}  // namespace

std::shared_ptr<const engine::Picture> GunnerFace(int index) {
    static const std::array<std::shared_ptr<const engine::Picture>, kGunnerCount> faces = [] {
        std::array<std::shared_ptr<const engine::Picture>, kGunnerCount> drawn;
        for (int i = 0; i < kGunnerCount; ++i)
            drawn[static_cast<size_t>(i)] =
                DrawFace(engine::Figure2DPalette(kGunners[static_cast<size_t>(i)].palette));
        return drawn;
    }();
    if (index < 0 || index >= kGunnerCount) return nullptr;
    return faces[static_cast<size_t>(index)];
}

std::vector<std::shared_ptr<const engine::Picture>> GunnerFaces() {
    std::vector<std::shared_ptr<const engine::Picture>> faces;
    for (int i = 0; i < kGunnerCount; ++i) faces.push_back(GunnerFace(i));
    return faces;
}

}  // namespace Shooter2D
