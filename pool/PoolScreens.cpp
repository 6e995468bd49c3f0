#include "pool/PoolScreens.h"

#include "GameObject.h"
#include "World.h"
#include "audio/AudioSource.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameScreen.h"
#include "pool/PoolLobby.h"
#include "pool/PoolSounds.h"
#include "pool/PoolTheme.h"
#include "ui/Screens.h"

namespace Pool {
namespace {

using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

PoolCanvasManager* Screens() {
    return PoolCanvasManager::instance.get();
}

// The timed message and the log line: over the lobby and the game screen alike, under the
// dialogs.
void BuildMessages(GameObject& canvas, PoolCanvasManager& screens) {
    const ui::MessageLine line = ui::MakeMessageLine(canvas, kMessageBacking, kTheme.title, 38, 30);
    GameObject& layer = line.layer;
    // Below the lobby's buttons, and low over the table, clear of the rows and the footer.
    ui::Layout(line.text.gameObject())
        .Place({0.5f, 1.0f}, {760, 66}, {0, -126})
        .PlaceUpright({0.5f, 0.76f}, {500, 90});
    screens.messageText = line.text;

    GameObject& log = ui::MakeHint(layer, kTheme, "", 20, "txtLog");
    ui::Layout(log)
        .Place({0.5f, 1}, {1000, 30}, {0, -4})
        .PlaceUpright({0.5f, 1}, {500, 44}, {0, -176});
    screens.txtLog = log.GetComponent<engine::Text>();
}

void BuildConcedeDialog(GameObject& canvas, PoolCanvasManager& screens) {
    const ui::ConfirmDialog dialog = ui::MakeConfirmDialog(
        canvas, kTheme,
        {.dialog = {.name = "concedeDialog",
                    .messageName = "concedeText",
                    .buttonName = "btnConcedeNo",
                    .buttonLabel = "Keep playing",
                    .cornerRadius = 20.0f,
                    .messageFontSize = 32.0f,
                    .messageBold = true},
         .confirmName = "btnConcedeYes",
         .confirmLabel = "Concede"},
        [] {
            if (PoolCanvasManager* s = Screens()) s->ConfirmConcede();
        },
        [] {
            if (PoolCanvasManager* s = Screens()) s->CloseConcedeDialog();
        });
    dialog.message.text = PoolCanvasManager::kConcedeQuestion;
    ui::ColourButton(dialog.confirmButton, kConcedeButton);
    ui::ColourButton(dialog.cancelButton, kPlayButton);
    screens.concedeDialog = dialog.layer;
}

void BuildAlertDialog(GameObject& canvas, PoolCanvasManager& screens) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, kTheme,
                                             {.name = "alertgameDialog",
                                              .messageName = "alertDialogText",
                                              .buttonName = "btnCloseAlert",
                                              .cornerRadius = 20.0f,
                                              .messageFontSize = 32.0f,
                                              .messageBold = true,
                                              .buttonFontSize = 28.0f,
                                              .buttonSize = {220.0f, 68.0f}},
                                             [] {
                                                 if (PoolCanvasManager* s = Screens())
                                                     s->CloseAlertDialog();
                                             });
    screens.alertgameDialog = dialog.layer;
    screens.alertDialogText = dialog.message;
}

}  // namespace

PoolCanvasManager& BuildPoolScreens(engine::World& world) {
    world.BeginBuild();
    GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    PoolCanvasManager& screens = canvas.AddComponent<PoolCanvasManager>();
    canvas.AddComponent<engine::AudioSource>();
    const PoolSounds& sounds = PoolSounds::Get();
    screens.victorySound = sounds.Win();
    screens.fallSound = sounds.Loss();
    BuildLobby(canvas, screens);
    BuildGameScreen(canvas, screens);
    BuildMessages(canvas, screens);
    BuildHowToPlayPanel(canvas, screens);
    BuildConcedeDialog(canvas, screens);
    screens.loadingImg = ui::MakeLoadingOverlay(canvas, kTheme, ui::GameLoadingLayout());
    BuildAlertDialog(canvas, screens);
    world.EndBuild();
    return screens;
}

}  // namespace Pool
