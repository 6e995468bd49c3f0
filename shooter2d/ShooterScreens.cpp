#include "shooter2d/ShooterScreens.h"

#include "GameObject.h"
#include "World.h"
#include "audio/AudioSource.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterFaces.h"
#include "shooter2d/ShooterGameScreen.h"
#include "shooter2d/ShooterLobby.h"
#include "shooter2d/ShooterSounds.h"
#include "shooter2d/ShooterTheme.h"
#include "ui/DamageFlash.h"
#include "ui/Screens.h"

namespace Shooter2D {
namespace {

using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

ShooterCanvasManager* Screens() {
    return ShooterCanvasManager::instance.get();
}

// The timed message and the log line: over the lobby and the game screen alike, under the
// dialogs.
void BuildMessages(GameObject& canvas, ShooterCanvasManager& screens) {
    const ui::MessageLine line = ui::MakeMessageLine(canvas, kMessageBacking, kTheme.title, 34, 28);
    GameObject& layer = line.layer;
    // Below the players' panels, clear of the on-screen buttons.
    ui::Layout(line.text.gameObject())
        .Place({0.5f, 0.0f}, {860, 64}, {0, 140})
        .PlaceUpright({0.5f, 0.0f}, {500, 84}, {0, 204});
    screens.messageText = line.text;

    GameObject& log = ui::MakeHint(layer, kTheme, "", 18, "txtLog");
    log.GetComponent<engine::Text>()->uprightFontSize = 19;
    ui::Layout(log)
        .Place({0.5f, 1}, {600, 30}, {0, -6})
        .PlaceUpright({0.5f, 0}, {500, 52}, {0, 146});
    screens.txtLog = log.GetComponent<engine::Text>();
}

void BuildAlertDialog(GameObject& canvas, ShooterCanvasManager& screens) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, kTheme,
                                             {.name = "alertgameDialog",
                                              .messageName = "alertDialogText",
                                              .buttonName = "btnCloseAlert",
                                              .boxSize = {640.0f, 340.0f},
                                              .cornerRadius = 20.0f,
                                              .messageFontSize = 34.0f,
                                              .messageBold = true,
                                              .messageSize = {580.0f, 100.0f},
                                              .messageTop = 26.0f,
                                              .buttonFontSize = 28.0f,
                                              .buttonSize = {220.0f, 68.0f},
                                              .buttonBottom = 26.0f},
                                             [] {
                                                 if (ShooterCanvasManager* s = Screens()) {
                                                     s->PlayClick();
                                                     s->CloseAlertDialog();
                                                 }
                                             });
    ui::ColourButton(dialog.closeButton, kPlayButton);
    GameObject& summary =
        ui::MakeText(dialog.box, "txtRoundSummary", "", 26, TextAnchor::MiddleCenter, kTheme.hint);
    summary.GetComponent<engine::Text>()->uprightFontSize = 24;
    ui::Layout(summary)
        .Place({0.5f, 0.0f}, {580.0f, 90.0f}, {0.0f, 130.0f})
        .PlaceUpright({0.5f, 0.0f}, {440.0f, 90.0f}, {0.0f, 130.0f});
    screens.alertgameDialog = dialog.layer;
    screens.alertDialogText = dialog.message;
    screens.txtRoundSummary = summary.GetComponent<engine::Text>();
}

}  // namespace

ShooterCanvasManager& BuildShooterScreens(engine::World& world) {
    world.BeginBuild();
    GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    ShooterCanvasManager& screens = canvas.AddComponent<ShooterCanvasManager>();
    canvas.AddComponent<engine::AudioSource>();
    const ShooterSounds& sounds = ShooterSounds::Get();
    screens.buttonSound = sounds.Click();
    screens.hitSound = sounds.Hit();
    screens.hurtSound = sounds.Hurt();
    screens.winSound = sounds.Win();
    screens.loseSound = sounds.Lose();
    screens.spriteFacesPref = GunnerFaces();
    // Drawn in order: the on-screen buttons stay shown under the lobby after a game.
    BuildMobileButtons(canvas, screens);
    BuildGameScreen(canvas, screens);
    BuildLobby(canvas, screens);
    BuildMessages(canvas, screens);
    screens.loadingImg = ui::MakeLoadingOverlay(canvas, kTheme, ui::GameLoadingLayout());
    BuildAlertDialog(canvas, screens);
    screens.damageImage = ui::MakeDamageFlash(canvas).GetComponent<engine::Image>();
    for (const engine::Ref<engine::Image>* face :
         {&screens.localPlayerImg, &screens.networkPlayerImg})
        if (engine::Image* image = face->get()) image->picture = screens.FaceOf(0);
    world.EndBuild();
    return screens;
}

}  // namespace Shooter2D
