#pragma once
// Builds the screens a HUDManager drives, with every field of the manager set: an empty main
// menu for the scene to fill, help and credits panels with their close buttons, the in-game
// canvas with the health text, the statistics panel, the message line, the sliding
// notification and the damage flash.
#include <memory>
#include <string>

#include "Ref.h"
#include "ui/Theme.h"

namespace engine {
class AudioClip;
class GameObject;
class World;
}  // namespace engine

class HUDManager;

namespace HudScreens {

/// Object names that bots and tests look for.
inline constexpr const char* kHudObject = "HUD";
inline constexpr const char* kCloseHelpButton = "btnCloseHelp";
inline constexpr const char* kCloseCreditsButton = "btnCloseCredits";
inline constexpr const char* kCloseStatisticsButton = "btnCloseEndLobby";
inline constexpr const char* kLobbyCamera = "LobbyCamera";

/// The arcade's background, with lighter cards and body text under a darker shade: the look
/// of the HUD's panels, and of a scene's own panels beside them.
inline const engine::ui::Theme kPanelTheme{.card = engine::Color::Rgb(34, 40, 60),
                                           .text = engine::Color::Rgb(204, 210, 226),
                                           .shade = {0.0f, 0.0f, 0.0f, 0.65f}};

struct PanelText {
    std::string title;
    std::string body;
};

struct HudContent {
    PanelText help;
    PanelText credits;
    std::shared_ptr<const engine::AudioClip> buttonSound;
};

/// Builds the HUD; Awake runs once everything is set (at the end of the outermost build), so
/// a caller inside a build may still add to the screens. Empty when this HUD was a second one
/// and has already gone.
engine::Ref<HUDManager> BuildHud(engine::World& world, const HudContent& content);

}  // namespace HudScreens
