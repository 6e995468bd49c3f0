#pragma once
// The client side of the cube demo, on every device: finds the server (or hosts one when
// nobody answers), joins it, and mirrors every player's cube.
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
#include "basic/CubeManager.h"
#include "ui/Widgets.h"

namespace BasicDemo {

class BasicNetworkManager : public engine::Component {
  public:
    static engine::Ref<BasicNetworkManager> instance;

    /// This player's short id, made when the device sends its join.
    std::string local_player_id;
    /// Entry 0 makes the own cube, entry 1 the cubes of the other players.
    std::vector<engine::Template> cubeTemplates;
    /// Where new cubes appear.
    std::vector<engine::Vec3> spawnPoints;
    /// The own cube, once created.
    engine::Ref<engine::GameObject> myPlayer;
    engine::Ref<UDPComponent> udpClient;
    int serverPort = 3310;
    /// A PONG has arrived.
    bool serverFound = false;
    /// A discovery step is under way.
    bool waitingSearch = false;
    /// Set by every join attempt, cleared by the next PONG.
    bool serverAlreadyStarted = false;
    /// Every cube created, the own one included. A removed player's entry stays, gone.
    std::map<std::string, engine::Ref<CubeManager>, std::less<>> networkPlayers;

    /// The client port is drawn from this range.
    int clientPortMin = 3001;
    int clientPortMax = 3309;
    /// The screen's status line, when the scene has one: what the device does while it has
    /// no cube; hidden once the own cube exists.
    engine::Ref<engine::Text> txtStatus;

    static constexpr float kDiscoveryIntervalSeconds = 3.0f;
    static constexpr int kLeaveRepeats = 4;
    /// Before hosting, a device waits up to this long beyond the discovery interval and asks
    /// once more, so that devices started together rarely both host.
    static constexpr float kMaxHostingDelaySeconds = 1.5f;
    /// How long that last PING's answer may take on a local network.
    static constexpr float kLastAnswerSeconds = 0.1f;
    /// Discovery steps a device that hosts alone keeps taking after it began to host: if
    /// another server of the game answers meanwhile, the two games become one.
    static constexpr int kLoneHostSearches = 4;

    BasicNetworkManager();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Opens the client half on a random client port, unless the device has no network.
    void ConnectToUDPServer();
    void EmitPing();
    /// The join attempt: hosts when no server is known, then joins.
    void EmitJoinGame();
    void EmitPosAndRot(std::string_view position, std::string_view rotationY);
    /// A short id.
    std::string generateID() const;

    void OnPrintPongMsg(const UDPEvent& event);
    void OnJoinGame(const UDPEvent& event);
    void OnSpawnPlayer(const UDPEvent& event);
    void OnUpdatePosAndRot(const UDPEvent& event);
    void OnUserDisconnected(const UDPEvent& event);

    /// The host left: every cube goes, and the search for a game starts again. The remaining
    /// players host in turn by id, the first at once.
    void ReturnToDiscovery(std::string_view hostId);

    /// Cubes that exist now, the own one included.
    int CubeCount() const;
    /// The live cube of a player, or null.
    CubeManager* CubeOf(std::string_view id) const;
    const Discovery& discovery() const { return client_.discovery(); }

    /// The next hosting waits this long beyond the discovery interval.
    float hostingDelay() const { return hostingDelay_; }

  private:
    void SendJoin();
    CubeManager* CreateCube(std::size_t templateIndex, const std::string& id, bool isLocal);
    /// Hosts unless a last PING, after the hosting delay, finds a server.
    engine::Routine HostUnlessAnswered();
    /// This device hosts, and nobody else has joined its game.
    bool HostsAlone(const IPEndPoint& otherHost = {}) const;
    /// Another server of the game answered a device that hosts alone: the server at the
    /// higher endpoint steps down and its device joins the other, so both end up in one game.
    void JoinOtherGameIfOutranked(const IPEndPoint& other);
    /// What the status line says now, shown while the own cube does not exist.
    enum class Phase { NoNetwork, Searching, HostLeft, Joining, Hosting, Playing };
    Phase CurrentPhase() const;
    void ShowStatus();

    GameClient client_;
    float hostingDelay_ = 0.0f;
    bool hostingPending_ = false;
    int loneHostSearchesLeft_ = 0;
    bool hostLeft_ = false;    // the last game ended with its host; cleared by the next cube
    int searchFirstPing_ = 0;  // pings sent before the current search began
    Phase shownPhase_ = Phase::Playing;
    int shownPings_ = -1;
    std::string fields_;  // the field text being sent, reused
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace BasicDemo
