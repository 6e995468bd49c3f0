#pragma once
// Builds every brawler screen on one canvas for the scene: the lobby frame, the main menu, the
// character choice, the new-game and join screens, the game screen with the on-screen controls,
// the message line, the loading image, the alert and the damage flash over everything. The scene
// sets the manager's seams (onStartServer, onJoin, onToggleView, onClick, SetPadKeyTarget,
// lobbyCamera) once it has the server, the network manager, the camera and the own fighter.
#include "GameObject.h"
#include "Math.h"

namespace engine {
class World;
}

namespace GangFighter {

class CanvasManager;

inline constexpr const char* kCanvasObject = "BrawlerCanvas";

/// Builds the screens into `world` (inside a build of its own, so Awake finds every field set,
/// or inside the caller's) and returns their manager.
CanvasManager& BuildBrawlerScreens(engine::World& world);

// The pieces BuildBrawlerScreens puts together, in drawing order.
/// pLobby with mainMenu, uiChooseCharacter (and the ButtonChooseManager), uiNewGame and uijoin
/// inside it.
void BuildMenus(engine::GameObject& canvas, CanvasManager& screens);
/// gameCanvas with the health display and the view button, mobileControlRig and mobileButtons.
void BuildGameScreen(engine::GameObject& canvas, CanvasManager& screens);

/// The line of ShowMessage, over the menus and the game screen.
void BuildMessageLine(engine::GameObject& canvas, CanvasManager& screens);

/// Places `widget` at the top centre of its parent, `y` reference pixels down, in the desktop
/// and in the upright reference.
void PlaceTop(engine::GameObject& widget, engine::Vec2 size, float y, engine::Vec2 uprightSize,
              float uprightY);

}  // namespace GangFighter
