#pragma once
// The launcher's settings panel: the player's name, the master volume, sound effects and
// fullscreen switches, the network interface to play on and a server to join by address.
// Every change takes effect at once and is saved (LiveSettings); an address that is not one
// says so and is not saved.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "LocalAddress.h"
#include "Ref.h"
#include "ui/Widgets.h"

namespace engine {
class GameObject;
}

namespace lanarcade {

class LiveSettings;

/// Object names that bots and tests look for.
inline constexpr const char* kSettingsPanel = "hudSettings";
inline constexpr const char* kPlayerNameField = "inputPlayerName";
inline constexpr const char* kVolumeSlider = "sliderVolume";
inline constexpr const char* kVolumeText = "txtVolume";
inline constexpr const char* kSoundEffectsButton = "btnSoundEffects";
inline constexpr const char* kFullscreenButton = "btnFullscreen";
/// Prefix of each interface's button; the interface's name follows ("btnInterface_wlan0"),
/// or "auto" for the automatic choice.
inline constexpr const char* kInterfaceButtonPrefix = "btnInterface_";
inline constexpr const char* kAutomaticInterfaceButton = "btnInterface_auto";
inline constexpr const char* kServerAddressField = "inputServerAddress";
inline constexpr const char* kServerAddressProblem = "txtServerAddressProblem";
inline constexpr const char* kCloseSettingsButton = "btnCloseSettings";

/// One button of the interface list.
struct InterfaceChoice {
    std::string selector;  // what the settings hold; empty: automatic
    std::string address;   // its IPv4 address; empty for the automatic choice
    std::string label;
};

/// The most buttons the interface list shows, Automatic included.
inline constexpr std::size_t kMaxInterfaceChoices = 6;

/// Automatic first, then each interface that is up and not loopback, once (with its first
/// address); a saved choice that names none of them stays in the list, marked absent.
std::vector<InterfaceChoice> InterfaceChoices(std::span<const InterfaceAddress> interfaces,
                                              std::string_view saved);

class SettingsPanel : public engine::Component {
  public:
    /// Shows the panel with the settings as they are now.
    void Open();
    /// Hides the panel; an edit in progress ends (what it changed is already saved).
    void Close();

  private:
    friend struct SettingsPanelBuilder;
    struct InterfaceButton {
        InterfaceChoice choice;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> label;
        engine::Color plainColor;  // when not chosen
        engine::Color plainHighlight;
    };

    LiveSettings& settings();
    void ShowTexts();  // the typed fields as saved
    void ShowName();
    void Show();  // the other controls as the settings are now
    void ChangeName(const std::string& text);
    void ChangeVolume(float value);
    void ToggleSoundEffects();
    void ToggleFullscreen();
    void ChooseInterface(const std::string& selector);
    void ChangeServerAddress(const std::string& text);

    engine::Ref<engine::InputField> name_;
    engine::Ref<engine::Slider> volume_;
    engine::Ref<engine::Text> volumeText_;
    engine::Ref<engine::Text> soundEffectsLabel_;
    engine::Ref<engine::Text> fullscreenLabel_;
    std::vector<InterfaceButton> interfaces_;
    engine::Ref<engine::InputField> serverAddress_;
    engine::Ref<engine::Text> serverProblem_;
    engine::Ref<engine::Text> note_;
    // Used when the program installed no settings (a launcher built alone): changes last for
    // the launcher's life.
    std::unique_ptr<LiveSettings> ownSettings_;
    bool showing_ = false;  // Show sets the controls: their listeners change nothing then
};

/// Builds the panel, hidden, over everything else under the HUD's root.
SettingsPanel& BuildSettingsPanel(engine::GameObject& hudRoot,
                                  std::vector<InterfaceChoice> interfaces);

}  // namespace lanarcade
