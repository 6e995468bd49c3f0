#include "tictac/TicTacPictures.h"

#include "render/Picture.h"

namespace TicTac::Pictures {
namespace {

constexpr float kSize = static_cast<float>(kCellPixels);
constexpr float kInset = 6.0f;
constexpr float kCorner = 34.0f;

// The tile every face starts from: a face with a darker lip at the bottom and a bright edge.
std::shared_ptr<engine::Picture> Tile() {
    auto picture = std::make_shared<engine::Picture>(kCellPixels, kCellPixels);
    const glm::vec2 min{kInset, kInset};
    const glm::vec2 max{kSize - kInset, kSize - kInset};
    // The dark shape spans y 14 to 250 and the face painted over it 6 to 242, so the lip is the 8
    // pixels left showing below.
    picture->FillRoundedRect(min + glm::vec2{0.0f, 8.0f}, max, kCorner,
                             engine::Color::Rgb(22, 28, 46));
    picture->FillRoundedRect(min, max - glm::vec2{0.0f, 8.0f}, kCorner, kCellFace);
    picture->DrawRoundedRectOutline(min, max - glm::vec2{0.0f, 8.0f}, kCorner, 5.0f, kCellEdge);
    return picture;
}

// Middle of the raised face, not of the picture: the face runs from y 6 to 242, which puts its
// centre at 124, or 128 - 4.
glm::vec2 FaceCentre() {
    return {kSize / 2.0f, kSize / 2.0f - 4.0f};
}

}  // namespace

std::shared_ptr<const engine::Picture> EmptyCell() {
    auto picture = Tile();
    picture->FillCircle(FaceCentre(), 9.0f, engine::Color::Rgb(96, 116, 170, 0.55f));
    return picture;
}

std::shared_ptr<const engine::Picture> SquareCell() {
    auto picture = Tile();
    picture->DrawRing(FaceCentre(), 78.0f, 26.0f, kSquareMark);
    return picture;
}

std::shared_ptr<const engine::Picture> XCell() {
    auto picture = Tile();
    const glm::vec2 centre = FaceCentre();
    // Half the extent of a stroke: the first runs from (66, 62) to (190, 186).
    constexpr float kArm = 62.0f;
    constexpr float kThickness = 28.0f;
    picture->DrawLine(centre + glm::vec2{-kArm, -kArm}, centre + glm::vec2{kArm, kArm}, kThickness,
                      kXMark);
    picture->DrawLine(centre + glm::vec2{-kArm, kArm}, centre + glm::vec2{kArm, -kArm}, kThickness,
                      kXMark);
    return picture;
}

std::shared_ptr<const engine::Picture> WinLine(engine::Vec2 from, engine::Vec2 to) {
    constexpr int kPixels = 256;
    constexpr float kThickness = 16.0f;
    constexpr float kOvershoot = 0.12f;  // of the line's length, at each end
    auto picture = std::make_shared<engine::Picture>(kPixels, kPixels);
    const glm::vec2 a = from * static_cast<float>(kPixels);
    const glm::vec2 b = to * static_cast<float>(kPixels);
    const glm::vec2 past = (b - a) * kOvershoot;
    picture->DrawLine(a - past, b + past, kThickness, kWinLine);
    return picture;
}

}  // namespace TicTac::Pictures
