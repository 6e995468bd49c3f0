#pragma once
// The screens of the pool scene: the lobby, the game screen with its header, footer, power bar
// and the two rows of balls still on the table, the how-to-play panel, the concede question,
// the alert dialog, the loading image, the timed message and the log line.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Coroutine.h"
#include "GameObject.h"
#include "Ref.h"
#include "audio/AudioClip.h"
#include "automation/Probe.h"
#include "pool/Slot.h"
#include "ui/GameScreens.h"
#include "ui/Widgets.h"

namespace Pool {

class CustomSliderEvent;

/// The alert dialog, loading image, status line, back key and PlayAudio are the shared ones of
/// engine::GameScreens.
class PoolCanvasManager : public engine::GameScreens {
  public:
    static constexpr float kMessageSeconds = 4.0f;
    static constexpr float kPowerRest = 100.0f;
    static constexpr int kSlotsPerRow = 7;
    static constexpr const char* kLocalNameFallback = "You";
    static constexpr const char* kNetworkName = "Opponent";
    static constexpr const char* kSolidHeader = "You: Solids (1–7)";
    static constexpr const char* kStripeHeader = "You: Stripes (9–15)";
    static constexpr const char* kConcedeQuestion = "Concede this game? Your opponent wins it.";

    static engine::Ref<PoolCanvasManager> instance;

    // Set by the scene before Awake. The screens are canvases, shown or hidden as a whole.
    engine::Ref<engine::GameObject> HUDLobby;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> howToPlayPanel;
    engine::Ref<engine::GameObject> concedeDialog;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> txtLog;
    engine::Ref<engine::Text> txtFooter;
    /// "You: Solids (1–7)" or "You: Stripes (9–15)" once the group is known.
    engine::Ref<engine::Text> txtHeader;
    /// 0 to 100, resting at 100; pulled down for more power.
    engine::Ref<engine::Slider> powerSlider;
    engine::Ref<CustomSliderEvent> powerSliderEvent;
    engine::Ref<engine::InputField> localPlayerIF;
    engine::Ref<engine::InputField> networkPlayerIF;
    std::vector<engine::Ref<Slot>> localPlayerUISlotBalls;
    std::vector<engine::Ref<Slot>> networkPlayerUISlotBalls;
    // currentMenu (inherited): 0 lobby, 1 game.
    std::shared_ptr<const engine::AudioClip> fallSound;
    std::shared_ptr<const engine::AudioClip> victorySound;

    // What the controls do beyond the screens, set by the scene: the play button joins (the
    // network manager's EmitJoinGame), a confirmed concede ends the game (its EmitGameOver).
    std::function<void()> onPlay;
    std::function<void()> onConcede;

    void Awake() override;
    /// The back key, and the concede question by its keys (see PlayKeys).
    void Update() override;

    /// 0: the lobby, 1: the game screen; any other value changes nothing.
    void OpenScreen(int screen);
    void OpenHowToPlayPanel();
    void closeHowToPlayPanel();
    /// Asks before conceding; only on the game screen.
    void OpenConcedeDialog();
    void CloseConcedeDialog();
    /// The question's yes: closes it and concedes.
    void ConfirmConcede();
    /// The play button.
    void Play();
    /// Shows the text, and hides it 4 seconds later (every message's own timer clears it).
    void ShowMessage(const std::string& text);
    /// Fills both rows and the header for this player's group ("solid", or stripes for any
    /// other text).
    void SetUIBallsSlots(std::string_view group);
    /// Empties every slot of both rows that shows ball `number`.
    void HideUIBallSlot(int number);
    /// The balls both rows still show, in ascending order, space-separated.
    std::string RowBalls() const;
    /// Writes a failure's text on the log line.
    void ShowLog(const std::string& text);
    /// The value of `power`, or its rest when there is none.
    float PowerValue() const;
    /// Puts the power bar back to its rest.
    void ResetPower();
    /// Moves the power bar by `change` within its range (negative pulls it down).
    void MovePower(float change);
    /// Lets go of the power bar as the pointer does: the strike with the power shown.
    void ReleasePower();
    /// Whether the question, the alert, the how-to-play panel or the loading image is shown.
    bool DialogOpen() const;
    /// The game screen's keys are the player's: it is open, and nothing has been over it this
    /// frame or the last (a key that answered a dialog as it closed is spent).
    bool KeysAreThePlayers() const;

  protected:
    /// The back key closes an open question, dialog or panel first; otherwise it leaves the game.
    void OnBackKey() override;

  private:
    engine::Routine HideMessageLater();
    std::vector<engine::ProbeHandle> probes_;
    long long dialogSeenFrame_ = -1;
};

}  // namespace Pool
