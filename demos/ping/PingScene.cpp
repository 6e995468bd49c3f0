#include "ping/PingScene.h"

#include <cmath>
#include <memory>

#include "UDPComponent.h"
#include "World.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingNetworkManager.h"
#include "ping/PingServer.h"
#include "render/Picture.h"
#include "ui/UiBuilder.h"

namespace PingDemo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

const Color kBackground = Color::Rgb(16, 20, 32);
const Color kCard = Color::Rgb(30, 36, 54);
const Color kHintColour = Color::Rgb(186, 194, 214);
const Color kStatusColour = Color::Rgb(110, 214, 150);
const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};

constexpr const char* kHint =
    "One device hosts: press Host server. Then press Ping on that same device; its own "
    "server answers with a pong. Ping before hosting and you are asked to start the server.";

// A screen-wide layer inside the canvas, shown or hidden as a whole.
GameObject& MakeOverlay(GameObject& parent, const char* name) {
    GameObject& overlay = ui::MakeGroup(parent, name);
    overlay.AddComponent<engine::Canvas>();
    return overlay;
}

std::shared_ptr<const engine::Picture> LoadingPicture() {
    constexpr int kSize = 96;
    constexpr float kDots = 8;
    auto picture = std::make_shared<engine::Picture>(kSize, kSize);
    const glm::vec2 centre{kSize / 2.0f, kSize / 2.0f};
    for (int i = 0; i < static_cast<int>(kDots); ++i) {
        const float angle = static_cast<float>(i) / kDots * 6.2831853f;
        const glm::vec2 at = centre + 34.0f * glm::vec2{std::cos(angle), std::sin(angle)};
        const float fade = 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1.0f);
        picture->FillCircle(at, 7.0f, Color{1.0f, 1.0f, 1.0f, fade});
    }
    return picture;
}

void BuildLoadingImage(GameObject& canvas, PingCanvasManager& screen) {
    GameObject& loading = MakeOverlay(canvas, "loadingImg");
    ui::MakePanel(loading, "Shade", kShade);
    GameObject& spinner = ui::MakeImage(loading, "Spinner", Color{1, 1, 1, 1}, LoadingPicture());
    ui::Layout(spinner).Place({0.5f, 0.5f}, {96, 96}, {0, -30});
    GameObject& label = ui::MakeText(loading, "LoadingText", "Please wait...", 24);
    ui::Layout(label).Place({0.5f, 0.5f}, {400, 40}, {0, 50});
    screen.loadingImg = loading;
}

void BuildAlertDialog(GameObject& canvas, PingCanvasManager& screen) {
    GameObject& dialog = MakeOverlay(canvas, "alertgameDialog");
    ui::MakePanel(dialog, "Shade", kShade);  // takes the pointer, so nothing below is pressed
    GameObject& box = ui::MakePanel(dialog, "DialogBox", Color::Rgb(44, 52, 76), 16);
    ui::Layout(box).Place({0.5f, 0.5f}, {640, 300});
    GameObject& message = ui::MakeText(box, "alertDialogText", "", 30);
    ui::Layout(message).Place({0.5f, 0.0f}, {580, 150}, {0, 36});
    ui::MakeButton(box, "btnCloseAlert", "OK", [] {
        if (PingCanvasManager* s = PingCanvasManager::instance.get()) s->CloseAlertDialog();
    });
    ui::Layout(*box.FindChild("btnCloseAlert")).Place({0.5f, 1.0f}, {220, 64}, {0, -30});
    screen.alertgameDialog = dialog;
    screen.alertDialogText = message.GetComponent<engine::Text>();
}

void BuildMainScreen(GameObject& canvas, PingCanvasManager& screen) {
    ui::MakePanel(canvas, "Background", kBackground).GetComponent<engine::Image>()->raycastTarget =
        false;
    GameObject& card = ui::MakePanel(canvas, "Card", kCard, 18);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Layout(card).Place({0.5f, 0.5f}, {840, 560});

    GameObject& title = ui::MakeText(card, "Title", "Ping demo", 46);
    title.GetComponent<engine::Text>()->bold = true;
    ui::Layout(title).Place({0.5f, 0.0f}, {760, 64}, {0, 34});

    GameObject& hint = ui::MakeText(card, "Hint", kHint, 22, TextAnchor::MiddleCenter, kHintColour);
    ui::Layout(hint).Place({0.5f, 0.0f}, {740, 110}, {0, 112});

    GameObject& status = ui::MakeText(card, "txtSearchServerStatus", "No server on this device yet",
                                      26, TextAnchor::MiddleCenter, kStatusColour);
    ui::Layout(status).Place({0.5f, 0.0f}, {760, 48}, {0, 248});
    screen.txtSearchServerStatus = status.GetComponent<engine::Text>();

    ui::MakeButton(card, "btnCreateServer", "Host server", [] {
        if (auto* server = PingServerModule::PingServer::instance.get()) server->CreateServer();
    });
    ui::Layout(*card.FindChild("btnCreateServer")).Place({0.5f, 0.0f}, {300, 76}, {-170, 340});
    ui::MakeButton(card, "btnPing", "Ping", [] {
        if (PingNetworkManager* manager = PingNetworkManager::instance.get()) manager->EmitPing();
    });
    ui::Layout(*card.FindChild("btnPing")).Place({0.5f, 0.0f}, {300, 76}, {170, 340});

    GameObject& back = ui::MakeText(card, "BackHint", "Esc: leave the demo", 20,
                                    TextAnchor::MiddleCenter, kHintColour);
    ui::Layout(back).Place({0.5f, 1.0f}, {760, 36}, {0, -26});
}

}  // namespace

void BuildPingScene(engine::World& world) {
    // Awake waits for the end of the build, so the fields below are set when it runs; the
    // screen comes first, so that the managers find it when they wake.
    world.BeginBuild();
    GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    PingCanvasManager& screen = canvas.AddComponent<PingCanvasManager>();
    screen.currentMenu = 0;
    BuildMainScreen(canvas, screen);
    BuildLoadingImage(canvas, screen);
    BuildAlertDialog(canvas, screen);

    GameObject& network = world.CreateObject(kNetworkObject);
    network.AddComponent<UDPComponent>();
    network.AddComponent<PingNetworkManager>();
    network.AddComponent<PingServerModule::PingServer>();
    world.EndBuild();
}

}  // namespace PingDemo
