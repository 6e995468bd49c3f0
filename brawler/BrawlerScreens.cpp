#include "brawler/BrawlerScreens.h"

#include "World.h"
#include "audio/AudioSource.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerTheme.h"
#include "ui/DamageFlash.h"
#include "ui/Screens.h"

namespace GangFighter {
namespace {

namespace ui = engine::ui;

void BuildAlertDialog(engine::GameObject& canvas, CanvasManager& screens) {
    const ui::Dialog dialog =
        ui::MakeDialog(canvas, kTheme,
                       {.name = "alertgameDialog",
                        .messageName = "alertDialogText",
                        .buttonName = "btnCloseAlert",
                        .boxSize = {660.0f, 300.0f},
                        .cornerRadius = 20.0f,
                        .messageFontSize = 32.0f,
                        .messageBold = true,
                        .messageSize = {600.0f, 150.0f},
                        .messageTop = 30.0f,
                        .buttonFontSize = 28.0f,
                        .buttonSize = {220.0f, 68.0f},
                        .buttonBottom = 26.0f},
                       [] {
                           if (CanvasManager* s = CanvasManager::instance.get()) {
                               s->PlayClick();
                               s->CloseAlertDialog();
                           }
                       });
    ui::ColourButton(dialog.closeButton, kFightButton);
    screens.alertgameDialog = dialog.layer;
    screens.alertDialogText = dialog.message;
}

}  // namespace

CanvasManager& BuildBrawlerScreens(engine::World& world) {
    world.BeginBuild();
    engine::GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    CanvasManager& screens = canvas.AddComponent<CanvasManager>();
    canvas.AddComponent<engine::AudioSource>();  // the buttons' click
    // Drawn in order: the menus over the game screen, the overlays over both.
    BuildGameScreen(canvas, screens);
    BuildMenus(canvas, screens);
    BuildMessageLine(canvas, screens);
    screens.loadingImg = ui::MakeLoadingOverlay(canvas, kTheme, ui::GameLoadingLayout());
    BuildAlertDialog(canvas, screens);
    screens.damageImage = ui::MakeDamageFlash(canvas).GetComponent<engine::Image>();
    world.EndBuild();
    return screens;
}

}  // namespace GangFighter
