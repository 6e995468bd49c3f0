#pragma once
// The client side of the shooter on every device, the host included: finds the shooter server,
// joins it (hosting first when nobody answered), creates this player's gunner and the other
// player's, applies the other player's moves, jumps and animations and the server's damage,
// ends a round with a win or a loss, respawns on the next Play, and says goodbye on quit. It
// listens only to the server it found; numbers from the network are read with the message
// table's checks, and whatever does not read is dropped with one line.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Discovery.h"
#include "GameClient.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"

struct MessageKind;

namespace Shooter2D {

class Player2DManager;
class ShooterCamera;
class ShooterCanvasManager;

class ShooterNetworkManager : public engine::Component {
  public:
    enum class PlayerType { NONE = 0, GIRL = 1, BOY = 2 };

    static engine::Ref<ShooterNetworkManager> instance;
    static constexpr float kDiscoveryIntervalSeconds = 1.0f;
    static constexpr int kFirstClientPort = 3001;
    static constexpr int kLastClientPort = 3309;

    engine::Ref<UDPComponent> udpClient;
    /// Set when a respawn is confirmed; nothing reads it.
    bool onLogged = false;
    /// This player's id, made at the first join and kept for the life of the manager.
    std::string myId;
    /// The id the server confirmed at the join; empty while this device is in no table.
    std::string local_player_id;
    int serverPort = 3310;
    bool serverFound = false;
    bool waitingSearch = false;
    PlayerType playerType = PlayerType::NONE;
    /// This device opened the server half and joins as soon as its own server answers.
    bool serverAlreadyStarted = false;
    /// The local player's gunner; empty while no game runs.
    engine::Ref<engine::GameObject> myPlayer;
    /// Every gunner on this device, the local one included.
    std::map<std::string, engine::Ref<Player2DManager>, std::less<>> networkPlayers;
    /// The floating name labels of all gunners.
    std::vector<engine::Ref<engine::GameObject>> playersNames;
    // Set by the scene: the gunner per avatar index, own and other, and the name label.
    std::vector<engine::Template> localPlayerTemplates;
    std::vector<engine::Template> networkPlayerTemplates;
    engine::Template txtPlayerNamePref;
    std::vector<engine::Vec3> spawnPoints;
    /// The view that keeps the local gunner in sight.
    engine::Ref<ShooterCamera> cameraFollow;
    /// A round ended on this device and Play means respawn.
    bool isGameOver = false;

    ShooterNetworkManager();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ConnectToUDPServer();
    /// The lobby's Play: respawns after a round, joins the server found, or hosts.
    void EmitJoinGame();
    void EmitPing();
    /// POS_AND_ROT with `text`: id, position and rotation joined by ':'.
    void EmitPosAndRot(std::string_view text);
    void EmitJump();
    void EmitAnimation(std::string_view trigger);
    /// DAMAGE for the player this device's bullet hit.
    void EmitPlayerDamage(std::string_view targetId);
    void EmitDisconnect();
    std::string generateID() const;

    /// "none", "girl" or "boy"; "" for another value.
    std::string GetPlayerType() const;
    /// Takes exactly "none", "girl" or "boy"; any other text changes nothing.
    void SetPlayerType(std::string_view type);

    void OnPrintPongMsg(const UDPEvent& event);
    void OnJoinGame(const UDPEvent& event);
    void OnRespawnPlayer(const UDPEvent& event);
    void OnSpawnPlayer(const UDPEvent& event);
    void OnUpdatePosAndRot(const UDPEvent& event);
    void OnUpdateJump(const UDPEvent& event);
    void OnUpdatePlayerDamage(const UDPEvent& event);
    void OnGameOver(const UDPEvent& event);
    void OnUpdateAnim(const UDPEvent& event);
    void OnUserDisconnected(const UDPEvent& event);

    bool isHost() const { return udpClient && udpClient->serverRunning; }
    /// The health shown for this device's gunner and the other player's (100 outside a round).
    int localHealth() const { return localHealth_; }
    int networkHealth() const { return networkHealth_; }
    const Discovery& discovery() const { return client_.discovery(); }

  private:
    /// From the server found and complete; otherwise one drop line.
    bool Accept(const UDPEvent& event, const MessageKind& kind);
    /// The gunner under field 1's id; null with one drop line.
    Player2DManager* CharacterOf(const UDPEvent& event, const MessageKind& kind);
    /// The id, name, avatar and spawn point of a gunner to create, when they read.
    struct Arrival {
        std::string id;
        std::string name;
        int avatar = 0;
        int spawnPoint = 0;
    };
    bool ReadArrival(const UDPEvent& event, const MessageKind& kind, Arrival& out);
    void CreateCharacter(const Arrival& arrival, bool local);
    /// Every gunner and label gone, both healths back to 100, the lobby.
    void ClearCharacters();
    void ShowAlert(const std::string& text) const;
    void SetStatusText(const std::string& text) const;
    void PublishProbes();

    GameClient client_;
    std::map<std::string, std::string, std::less<>> namesById_;  // this round's players
    int localHealth_ = 100;
    int networkHealth_ = 100;
    /// The spawn point this device's gunner stands at, -1 without one.
    int localSpawnPoint_ = -1;
    // Moves this device sent and others' moves it took, for the soak's relay figures.
    std::uint64_t movesSent_ = 0;
    std::uint64_t movesTaken_ = 0;
    std::string fields_;  // the field text being sent, reused
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace Shooter2D
