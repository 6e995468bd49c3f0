#pragma once
// The server of one game of tic-tac-toe, on the host: pairs the first two players who join,
// relays their moves, the end of the game and a player's leaving to every joined device. It
// keeps no board: each device decides its own win. It acts for a player only when the
// datagram comes from the endpoint that player joined from, and only the first two records
// play; later joiners watch.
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

namespace TicTacToeServerModule {

class TicTacToeServer : public engine::Component {
  public:
    /// One joined device.
    struct Client {
        std::string id;    // the player's short id, the record's key
        std::string type;  // declared for the mark; the server never needs it
        float timeOut = 0.0f;
        /// Where the player's JOIN_GAME came from; every message to the player goes there.
        IPEndPoint remoteEP;
    };

    static engine::Ref<TicTacToeServer> instance;

    /// The endpoint of this component's own object.
    engine::Ref<UDPComponent> udpClient;
    /// Joined devices in the order they joined: the first two are the players.
    PlayerTable<Client> connectedClients;
    /// Records right after the last join.
    int onlinePlayers = 0;

    // Scene settings that the server itself does not read: the endpoint's port and its
    // serverRunning flag are the ones that count.
    std::string receivedMsg;
    bool stopServer = false;
    int serverPort = 3310;
    bool tryCreateServer = false;
    bool waitingAnswer = false;
    bool serverRunning = false;

    static constexpr std::size_t kPlayersPerGame = 2;

    void Awake() override;
    /// The host leaving: its own leave message would never be dispatched, so the server tells
    /// the players itself right before the endpoint closes its server half.
    void EmitHostLeaving();

    /// The lobby's create-server button.
    void CreateServer();
    /// A long id.
    std::string generateID() const;

    void OnReceivePing(const UDPEvent& event);
    void OnReceiveJoinGame(const UDPEvent& event);
    void OnReceiveUpdateBoard(const UDPEvent& event);
    void OnReceiveGameOver(const UDPEvent& event);
    void OnReceiveDisconnect(const UDPEvent& event);

    /// The record of a player id, or null.
    const Client* FindClient(std::string_view id) const;
    /// Datagrams dropped so far (bad fields, unchecked senders, ids without a record).
    int droppedCount() const { return drops_.count(); }

  private:
    /// JOIN_SUCCESS to the first player.
    void EmitResponse(const Client& joiner);
    /// START_GAME to every record; the record is the one whose join started the game.
    void EmitStartGameInBroadcast(const Client& record);
    /// The record named by field 1 when the datagram comes from its endpoint; null otherwise,
    /// with one line saying why.
    const Client* RecordOfSender(const UDPEvent& event, std::string_view what);
    /// The same, and only for the game's two players.
    const Client* PlayerOfSender(const UDPEvent& event, std::string_view what);
    bool IsPlayer(const Client& record) const;
    void SendToEveryRecord(std::string_view logLine);
    void Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
              DropKind kind = DropKind::Malformed);
    void PublishProbes();

    std::string message_;  // the text being sent, reused
    DropLog drops_{"[TicTacToeServer] "};
    engine::ProbeHandle recordsProbe_;
    engine::ProbeHandle droppedProbe_;
};

}  // namespace TicTacToeServerModule
