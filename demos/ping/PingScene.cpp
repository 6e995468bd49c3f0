/*
 * Builds the ping demo's screen and network object. The buttons hold no pointers to components:
 * each press looks up the current instance of the screen, manager or server and does nothing if
 * there is none. Host server opens the server half, Ping asks the manager to send, and the answer
 * appears in the alert dialog built here. The builders store the pieces they make in the screen's
 * fields, which must happen before EndBuild lets the screen wake.
 */
#include "ping/PingScene.h"

#include "UDPComponent.h"
#include "World.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingNetworkManager.h"
#include "ping/PingServer.h"
#include "ui/LoadingSpinner.h"
#include "ui/Screens.h"

namespace PingDemo {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// The arcade's own look.
const ui::Theme kTheme{};

constexpr const char* kHint =
    "One device hosts: press Host server. Then press Ping on that same device; its own "
    "server answers with a pong. Ping before hosting and you are asked to start the server.";

void BuildLoadingImage(GameObject& canvas, PingCanvasManager& screen) {
    // The arcade's own loading overlay: its shade takes the pointer from the screen below.
    screen.loadingImg =
        ui::MakeLoadingOverlay(canvas, kTheme,
                               {.name = "loadingImg",
                                .label = "Please wait...",
                                .spinner = ui::LoadingSpinnerPicture(96, 34.0f, 7.0f)});
}

void BuildAlertDialog(GameObject& canvas, PingCanvasManager& screen) {
    const ui::Dialog dialog =
        ui::MakeDialog(canvas, kTheme,
                       {.name = "alertgameDialog",
                        .messageName = "alertDialogText",
                        .buttonName = "btnCloseAlert"},
                       [] {
                           // Looked up at the press instead of captured, so the button does not
                           // depend on the screen outliving it.
                           if (PingCanvasManager* s = PingCanvasManager::instance.get())
                               s->CloseAlertDialog();
                       });
    // The layer is what gets shown and hidden as a whole, while the message is the text inside it;
    // the screen needs both.
    screen.alertgameDialog = dialog.layer;
    screen.alertDialogText = dialog.message;
}

void BuildMainScreen(GameObject& canvas, PingCanvasManager& screen) {
    ui::MakeScreenBackground(canvas, kTheme);
    GameObject& card = ui::MakeCard(canvas, kTheme, {840, 560}, 18);

    ui::Layout(ui::MakeTitle(card, kTheme, "Ping demo", 46))
        .Place({0.5f, 0.0f}, {760, 64}, {0, 34});
    ui::Layout(ui::MakeHint(card, kTheme, kHint, 22)).Place({0.5f, 0.0f}, {740, 110}, {0, 112});

    GameObject& status = ui::MakeStatusLine(card, kTheme, "txtSearchServerStatus",
                                            "No server on this device yet", 26);
    ui::Layout(status).Place({0.5f, 0.0f}, {760, 48}, {0, 248});
    // The screen keeps the text component rather than the object, since only the wording changes
    // while the demo runs.
    screen.txtSearchServerStatus = status.GetComponent<engine::Text>();

    ui::MakeButton(card, "btnCreateServer", "Host server", [] {
        if (auto* server = PingServerModule::PingServer::instance.get()) server->CreateServer();
    });
    // Found by the name just given to MakeButton, so the two strings must change together.
    ui::Layout(*card.FindChild("btnCreateServer")).Place({0.5f, 0.0f}, {300, 76}, {-170, 340});
    ui::MakeButton(card, "btnPing", "Ping", [] {
        if (PingNetworkManager* manager = PingNetworkManager::instance.get()) manager->EmitPing();
    });
    // Both buttons are 300 wide and sit 170 to either side of the middle, which leaves a gap of 40
    // between them.
    ui::Layout(*card.FindChild("btnPing")).Place({0.5f, 0.0f}, {300, 76}, {170, 340});

    ui::Layout(ui::MakeBackHint(card, kTheme, "Esc: leave the demo"))
        .Place({0.5f, 1.0f}, {760, 36}, {0, -26});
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
    // The screen's Awake closes the loading image and the dialog, so both have to be built and
    // stored before the build ends.
    BuildLoadingImage(canvas, screen);
    BuildAlertDialog(canvas, screen);

    GameObject& network = world.CreateObject(kNetworkObject);
    // The endpoint shares the object with the manager and the server because both fetch it with
    // GetComponent when they wake.
    network.AddComponent<UDPComponent>();
    network.AddComponent<PingNetworkManager>();
    network.AddComponent<PingServerModule::PingServer>();
    world.EndBuild();
}

}  // namespace PingDemo
