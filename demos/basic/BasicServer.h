#pragma once
// The cube demo's server, used only on the host: keeps one record per joined player and
// relays every cube's moves and every leave to the other players.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "DropLog.h"
#include "IPEndPoint.h"
#include "PlayerTable.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"

namespace BasicDemo {

class BasicServer : public engine::Component {
  public:
    /// One joined player.
    struct Client {
        std::string id;        // the player's short id, the record's key
        std::string position;  // the last vector text received
        std::string rotation;  // the last rotation field received
        float timeOut = 0.0f;  // not used
        IPEndPoint remoteEP;   // where the player's JOIN_GAME came from
    };

    static engine::Ref<BasicServer> instance;
    static constexpr char Delimiter = UDPEvent::Delimiter;

    engine::Ref<UDPComponent> udpClient;
    /// Every handler runs on the main thread, so nothing takes this lock.
    std::mutex connectedClientsLock;
    std::vector<std::string> pack;  // not used
    /// Number of records after the last join.
    int onlinePlayers = 0;
    float maxTimeOut = 0.0f;  // not used
    float cont = 0.0f;        // not used
    /// The joined players by id, in join order.
    PlayerTable<Client> connectedClients;

    void Awake() override;

    /// Opens the server half, unless there is no network, another server already answered, or
    /// it runs already.
    void CreateServer();

    void OnReceivePing(const UDPEvent& event);
    void OnReceiveJoinGame(const UDPEvent& event);
    void OnReceivePosAndRot(const UDPEvent& event);
    void OnReceiveDisconnect(const UDPEvent& event);

    /// JOIN_SUCCESS to the joiner.
    void EmitResponse(const Client& joiner);
    /// One SPAWN_PLAYER per other record to the joiner.
    void EmitPlayersToPlayer(const Client& joiner);
    /// One UPDATE_POS_AND_ROT per other record with a stored position to the joiner, so that a
    /// late joiner sees every cube where it stands.
    void EmitPositionsToPlayer(const Client& joiner);
    /// SPAWN_PLAYER with the joiner's id to every other record.
    void EmitPlayerInBroadcast(const Client& joiner);
    /// UPDATE_POS_AND_ROT with the mover's stored values to every other record.
    void BroadcastEmitPlayerPosAndRot(const Client& mover);
    /// The host leaving: its own disconnect would never be relayed (its server half closes
    /// in the same quit), so at quit the server sends USER_DISCONNECTED with the host's id
    /// and the host flag to every other record itself. The endpoint runs this right before
    /// its server half closes.
    void EmitHostLeaving();

    /// Datagrams dropped so far, each with one log line.
    int droppedCount() const { return drops_.count(); }

    /// Two devices started together may both host. The one that steps down keeps its server
    /// half open but answers nothing and forgets its only record, so that nobody finds it,
    /// until CreateServer makes it host again.
    void StepDown();
    /// The server half runs and has not stepped down.
    bool hosting() const;

  private:
    /// The record for the message's id when the message comes from that record's endpoint;
    /// null otherwise, with one drop line.
    Client* RecordOfSender(const UDPEvent& event, std::string_view what);
    bool CheckFields(const UDPEvent& event, const MessageKind& kind);
    /// Removes the record of this device's own player, telling the others it left.
    void ForgetOwnPlayer(const IPEndPoint& endpoint);

    std::string message_;  // the message being sent, reused so that relays allocate nothing
    DropLog drops_{"[BasicServer] "};
    bool steppedDown_ = false;
    engine::ProbeHandle recordsProbe_;  // cubes.server.records, for scenarios
};

}  // namespace BasicDemo
