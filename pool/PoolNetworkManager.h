#pragma once
// The client side of pool on every device, the host included: finds the pool server, joins it
// (hosting first when nobody answered), keeps this player's id, group and turn, sends the
// game's messages and turns the server's into moves of the game flow, the cue, the mirrors and
// the screens. It listens only to the server it found; numbers from the network are read with
// the message table's checks, and a bad one is dropped with one line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Discovery.h"
#include "GameClient.h"
#include "Math.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"

struct MessageKind;

namespace Pool {

enum class PlayerType { NONE = 0, SOLID = 1, STRIPE = 2 };

class PoolNetworkManager : public engine::Component {
  public:
    static engine::Ref<PoolNetworkManager> instance;
    static constexpr float kDiscoveryIntervalSeconds = 1.0f;
    static constexpr int kFirstClientPort = 3001;
    static constexpr int kLastClientPort = 3309;
    /// The server answers a join at once on a LAN; silence this long means two others play.
    static constexpr double kJoinAnswerSeconds = 3.0;
    static constexpr const char* kTableFullText = "The table is full: join when this game ends";
    static constexpr const char* kOpponentLeftText = "Your opponent left the table";
    static constexpr const char* kHostLeftText = "The host left the table";

    engine::Ref<UDPComponent> udpClient;
    std::string myId;
    int serverPort = 3310;
    bool serverFound = false;
    bool waitingSearch = false;
    /// This device opened the server half and still has to send its own join.
    bool serverAlreadyStarted = false;
    PlayerType playerType = PlayerType::NONE;
    bool myTurn = false;
    /// A START_GAME has arrived.
    bool startedGame = false;

    PoolNetworkManager();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ConnectToUDPServer();
    void EmitPing();
    /// The play control: joins the server found, or hosts and joins at its own answer.
    void EmitJoinGame();
    void EmitChangeTurn();
    void EmitBallPosition(int ball, const engine::Vec3& position, const engine::Quat& rotation);
    void EmitCuePosAndRot(const engine::Vec3& position, const engine::Quat& rotation);
    /// The pull (0 to 100) of this player's strike on the device that is not the host.
    void EmitCueForce(float force);
    void EmitDestroyBall(int ball);
    /// A concession, after the screens' confirm.
    void EmitGameOver();
    void EmitDisconnect();
    /// The host left: back to the lobby, with the search started again.
    void RestartGame();

    /// "none", "solid" or "stripe".
    std::string GetPlayerType() const;
    /// Takes exactly "none", "solid" or "stripe"; anything else changes nothing.
    void SetPlayerType(std::string_view type);
    std::string generateID() const;

    void OnPrintPongMsg(const UDPEvent& event);
    void OnJoinGame(const UDPEvent& event);
    void OnStartGame(const UDPEvent& event);
    void OnChangeTurn(const UDPEvent& event);
    void OnUpdateBallPosition(const UDPEvent& event);
    void OnUpdateCuePosAndRot(const UDPEvent& event);
    void OnUpdateCueForce(const UDPEvent& event);
    void OnDestroyBall(const UDPEvent& event);
    void OnGameOver(const UDPEvent& event);
    void OnUserDisconnected(const UDPEvent& event);

    bool isHost() const { return udpClient && udpClient->serverRunning; }
    /// Between this device's JOIN_SUCCESS or START_GAME and the end of that game.
    bool inGame() const { return inGame_; }
    bool joinPending() const { return joinSentAt_.has_value(); }
    const Discovery& discovery() const { return client_.discovery(); }

  private:
    bool Accept(const UDPEvent& event, const MessageKind& kind);
    /// Accepted, and this device plays a game; otherwise one drop line.
    bool AcceptInGame(const UDPEvent& event, const MessageKind& kind);
    /// Every end of a game on this device: no turn, no group, a clear table, the lobby.
    void EndGame();
    void CheckJoinAnswer();
    void ShowAlert(const std::string& text) const;
    void SetStatusText(const std::string& text) const;
    void SetFooter(const std::string& text) const;
    void PublishProbes();

    GameClient client_;
    bool inGame_ = false;
    bool gameStarted_ = false;  // this game's START_GAME was taken
    std::optional<double> joinSentAt_;
    std::string fields_;  // the field text being sent, reused
    // Ball places this device sent and took since it started: compared across devices, they
    // show how many the host's relay lost.
    std::uint64_t ballPlacesSent_ = 0;
    std::uint64_t ballPlacesTaken_ = 0;
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace Pool
