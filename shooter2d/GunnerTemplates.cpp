#include "shooter2d/GunnerTemplates.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "figure/Figure2D.h"
#include "figure/Figure2DClips.h"
#include "figure/Figure2DPoser.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "render/TextMesh.h"
#include "shooter2d/BulletTemplates.h"
#include "shooter2d/Follow.h"
#include "shooter2d/Gun.h"
#include "shooter2d/Gunners.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/PlayerName.h"
#include "shooter2d/ShooterLayers.h"

namespace Shooter2D {
namespace {

using engine::Vec2;
using engine::Vec3;

// The body: a box from the hips to the head over a circle at the feet, so the gunner slides
// over the edges of platforms instead of catching on them.
constexpr Vec2 kBoxSize{0.7f, 1.3f};
constexpr Vec2 kBoxOffset{0.0f, 1.25f};
constexpr float kFootReach = 0.12f;
// The hand at the aim of the shoot animation, in the gunner's axes; the aiming marker sits
// just ahead of it.
constexpr Vec3 kAimMarker{1.1f, 1.4f, 0.0f};
constexpr float kLabelHeight = 2.4f;  // above the feet
constexpr int kLocalSortingOrder = 20;
constexpr int kNetworkSortingOrder = 10;

std::shared_ptr<const engine::Picture> GunPicture() {
    static const std::shared_ptr<const engine::Picture> picture = [] {
        auto p = std::make_shared<engine::Picture>(72, 32);
        const engine::Color outline{0.06f, 0.06f, 0.08f, 1.0f};
        const engine::Color metal{0.32f, 0.34f, 0.4f, 1.0f};
        p->FillRoundedRect({2, 4}, {70, 16}, 4.0f, outline);  // barrel and slide
        p->FillRoundedRect({4, 6}, {68, 14}, 3.0f, metal);
        p->FillRoundedRect({4, 12}, {22, 30}, 4.0f, outline);  // grip
        p->FillRoundedRect({6, 14}, {20, 28}, 3.0f, engine::Color{0.25f, 0.17f, 0.1f, 1.0f});
        p->FillRect({40, 7}, {66, 9}, engine::Color{0.6f, 0.62f, 0.7f, 1.0f});  // a glint
        return p;
    }();
    return picture;
}

std::shared_ptr<const engine::Picture> FlashPicture() {
    static const std::shared_ptr<const engine::Picture> picture = [] {
        auto p = std::make_shared<engine::Picture>(64, 40);
        const engine::Color outer{1.0f, 0.6f, 0.1f, 0.7f};
        p->DrawLine({4, 20}, {60, 20}, 14.0f, outer);
        p->DrawLine({10, 6}, {50, 34}, 6.0f, outer);
        p->DrawLine({10, 34}, {50, 6}, 6.0f, outer);
        p->FillCircle({18, 20}, 11.0f, engine::Color{1.0f, 0.85f, 0.35f, 0.95f});
        p->DrawLine({8, 20}, {50, 20}, 6.0f, engine::Color{1.0f, 1.0f, 0.85f, 1.0f});
        return p;
    }();
    return picture;
}

// The gun sits in the figure's hand (+x down the forearm); its flash at the muzzle.
Gun& BuildGun(engine::GameObject& root, engine::Transform& hand, int sortingOrder) {
    engine::World& world = root.world();
    engine::GameObject& gunObject = world.CreateObject("Gun", &hand);
    engine::GameObject& drawn = world.CreateObject("Gun.Sprite", &gunObject.transform());
    drawn.transform().localPosition = Vec3(0.1f, 0.02f, 0.0f);
    auto& sprite = drawn.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = GunPicture();
    sprite.size = {0.36f, 0.16f};
    sprite.sortingOrder = sortingOrder + 7;  // over the hand
    engine::GameObject& flash = world.CreateObject("MuzzleFlash", &gunObject.transform());
    flash.transform().localPosition = Vec3(0.44f, 0.06f, 0.0f);
    auto& flashSprite = flash.AddComponent<engine::SpriteRenderer>();
    flashSprite.sprite = FlashPicture();
    flashSprite.size = {0.34f, 0.21f};
    flashSprite.sortingOrder = sortingOrder + 8;
    engine::GameObject& aim = world.CreateObject("AimDirection", &root.transform());
    aim.transform().localPosition = kAimMarker;

    Gun& gun = gunObject.AddComponent<Gun>();
    gun.gunName = "Pistol";
    gun.bulletPref = BulletTemplate();
    gun.shootSound = ShotClip();
    gun.direction = aim;
    gun.muzzleFlash = flash;
    return gun;
}

void BuildGunner(engine::GameObject& root, int avatar, bool local) {
    if (avatar < 0 || avatar >= kGunnerCount)
        throw std::out_of_range("no gunner for avatar " + std::to_string(avatar));
    engine::World& world = root.world();
    root.tag = local ? kLocalPlayerTag : kNetworkPlayerTag;
    root.layer = local ? kLocalGunnerLayer : kNetworkGunnerLayer;
    const int sortingOrder = local ? kLocalSortingOrder : kNetworkSortingOrder;

    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.fixedRotation = true;
    body.mass = kGunnerMass;
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.size = kBoxSize;
    box.offset = kBoxOffset;
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.radius = kGunnerFootRadius;
    circle.offset = {0.0f, kGunnerFootRadius};

    engine::GameObject& figureObject = world.CreateObject("Figure", &root.transform());
    figureObject.transform().localScale = Vec3(kGunnerFigureScale);
    const engine::Figure2DColors colors =
        engine::Figure2DPalette(kGunners[static_cast<std::size_t>(avatar)].palette);
    engine::Figure2D& figure = engine::BuildFigure2D(figureObject, colors, sortingOrder);
    // The shot comes at the end of shootAnimTime: the shoot clip's kick is timed to meet it.
    auto& animator = figureObject.AddComponent<engine::Animator>();
    engine::ConfigureFigure2DAnimator(animator, kShootAnimTime / 0.4f, kJumpAnimTime);
    figureObject.AddComponent<engine::Figure2DPoser>();

    engine::GameObject& foot = world.CreateObject("foot", &root.transform());
    foot.transform().localPosition = Vec3(0.0f, -kFootReach, 0.0f);
    BuildGun(root, *figure.gunPoint(), sortingOrder);

    auto& gunner = root.AddComponent<Player2DManager>();
    gunner.isLocalPlayer = local;
    gunner.avatar = std::to_string(avatar);
    gunner.jumpForce = kJumpForce;
    gunner.shootAnimTime = kShootAnimTime;
    gunner.jumpAnimTime = kJumpAnimTime;
    gunner.foot = foot;
}

void BuildPlayerName(engine::GameObject& root) {
    auto& text = root.AddComponent<engine::TextMesh>();
    text.characterSize = 0.36f;
    text.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    root.AddComponent<PlayerName>();
    auto& follow = root.AddComponent<Follow>();
    // Centred over the gunner, kLabelHeight above its feet.
    follow.offset = Vec3(kGunnerFootRadius, kLabelHeight / kGunnerFootRadius, 0.0f);
}

}  // namespace

engine::Template GunnerTemplate(int avatar, bool local) {
    std::string name =
        std::string(local ? "LocalGunner" : "NetworkGunner") + std::to_string(avatar);
    return {std::move(name),
            [avatar, local](engine::GameObject& root) { BuildGunner(root, avatar, local); }};
}

engine::Template PlayerNameTemplate() {
    return {"PlayerName", BuildPlayerName};
}

}  // namespace Shooter2D
