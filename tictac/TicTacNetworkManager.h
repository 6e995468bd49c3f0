#pragma once
// The client side of tic-tac-toe on every device, the host included: finds the server, joins
// it, learns its mark and whether it moves first, sends its own moves and its win, applies the
// opponent's moves and takes the board back to the lobby when a game ends. It listens only to
// the server it found, and only acts on game messages while it plays. The server answers no
// join while two others play, so a join left unanswered for a moment, or followed by the others'
// moves, tells this player that the game is full.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Discovery.h"
#include "GameClient.h"
#include "GameObject.h"
#include "IPEndPoint.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"

struct MessageKind;

namespace TicTac {

/// This player's mark: SQUARE plays O, X plays X.
enum class PlayerType { SQUARE = 0, X = 1 };

class TicTacNetworkManager : public engine::Component {
  public:
    engine::Ref<UDPComponent> udpClient;
    static constexpr char Delimiter = ':';
    static engine::Ref<TicTacNetworkManager> instance;
    bool onLogged = false;
    engine::Ref<engine::GameObject> myPlayer;
    /// This player's short id, made at the first join and kept for the life of the manager.
    std::string myId;
    std::string local_player_id;
    int serverPort = 3310;
    int clientPort = 3000;  // the client port is drawn from the range below instead
    bool waitingAnswer = false;
    /// A PONG has been received.
    bool serverFound = false;
    /// A discovery step is under way.
    bool waitingSearch = false;
    std::vector<std::string> _localAddresses;
    /// X until this device receives JOIN_SUCCESS; every end of a game sets X again.
    PlayerType playerType = PlayerType::X;
    /// This player may place a mark now.
    bool myTurn = false;

    static constexpr float kDiscoveryIntervalSeconds = 1.0f;
    static constexpr int kFirstClientPort = 3001;
    static constexpr int kLastClientPort = 3309;
    /// How long a join may wait for JOIN_SUCCESS or START_GAME before this player is told that
    /// two others are playing. The server answers at once on a LAN.
    static constexpr double kJoinAnswerSeconds = 1.5;
    static constexpr const char* kGameFullText =
        "Two players are already playing: wait for this game to end";

    TicTacNetworkManager();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Opens the client half on a random client port and registers the handlers, unless the
    /// device has no network.
    void ConnectToUDPServer();
    void EmitPing();
    /// The lobby's join button.
    void EmitJoinGame();
    /// The local mark at (i, j) is placed: the turn passes to the opponent.
    void EmitUpdateBoard(int i, int j);
    /// This player's move ended the game; `draw` when it filled the board without a line.
    void EmitGameOver(bool draw = false);
    void EmitDisconnect();

    /// "square", "x", or "" for any other value.
    std::string GetPlayerType() const;
    /// Takes "square" or "x"; any other text leaves the type as it is.
    void SetPlayerType(std::string_view type);
    /// The host left: back to the lobby with a clean board, and discovery starts again.
    void RestartGame();
    /// A short id.
    std::string generateID() const;

    void OnPrintPongMsg(const UDPEvent& event);
    void OnJoinGame(const UDPEvent& event);
    void OnStartGame(const UDPEvent& event);
    void OnUpdateBoard(const UDPEvent& event);
    void OnGameOver(const UDPEvent& event);
    void OnUserDisconnected(const UDPEvent& event);

    /// Between this device's JOIN_SUCCESS or START_GAME and the end of that game.
    bool inGame() const { return inGame_; }
    /// The server this device listens to: the sender of the first PONG of the search.
    const IPEndPoint& serverEndPoint() const { return client_.discovery().server(); }
    const Discovery& discovery() const { return client_.discovery(); }
    /// The player id of this game's (or the last game's) opponent, as its moves and its end
    /// carry it; empty until the opponent has sent one.
    const std::string& opponentId() const { return opponentId_; }
    /// A join was sent and neither JOIN_SUCCESS nor START_GAME has come.
    bool joinPending() const { return joinSentAt_.has_value(); }

  private:
    /// Whether a server message may act: from the server found, with all its fields.
    bool Accept(const UDPEvent& event, const MessageKind& kind);
    void ApplyOpponentMove(const UDPEvent& event);
    /// A game of this device starts: the join is answered, the opponent not yet known.
    void BeginGame();
    /// Tells this player the game is full once its join has waited too long.
    void CheckJoinAnswer();
    void ShowGameFull();
    void SetStatusText(const std::string& text) const;
    void SetHeader(const std::string& text) const;
    void SetFooter(const std::string& text) const;
    void PublishProbes();

    GameClient client_;
    bool inGame_ = false;
    std::string lastGameMessage_;  // name of the last game message received, for scenarios
    std::string opponentId_;
    std::optional<double> joinSentAt_;  // real time of the unanswered join
    std::string fields_;                // the field text being sent, reused
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace TicTac
