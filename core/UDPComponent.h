#pragma once
// The network core of a scene: a client half that every device opens, a server half that
// only the host opens, one handler table, and an event queue per half that the dispatcher
// drains on the main thread: every frame, and for the server half also while the frame loop
// waits between frames, as soon as datagrams arrive. Every operation is called on the main
// thread; only the two listener threads run elsewhere, and they only decode datagrams into
// the queues.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BetweenFrames.h"
#include "Component.h"
#include "DatagramBatch.h"
#include "DatagramListener.h"
#include "EventDispatcher.h"
#include "EventQueue.h"
#include "HandlerTable.h"
#include "Hooks.h"
#include "IPEndPoint.h"
#include "LocalNetwork.h"
#include "NetworkSettings.h"
#include "RepeatedSends.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "log/Log.h"

enum class UDPSocketState { DISCONNECTED = 0, CONNECTED = 1, ERROR = 2, SENDING_MESSAGE = 3 };
enum class UDPServerState { DISCONNECTED = 0, CONNECTED = 1, ERROR = 2, SENDING_MESSAGE = 3 };

class UDPComponent : public engine::Component {
  public:
    using Handler = HandlerTable::Handler;
    static constexpr char Delimiter = UDPEvent::Delimiter;

    UDPComponent();
    ~UDPComponent() override;  // closes both halves and joins their threads

    // Client half.

    /// Opens the client socket on 0.0.0.0:clientPort in the background and listens on it;
    /// a client half that is already open is closed first. Client port 0 lets the system
    /// choose; clientPort holds its choice when connect returns.
    void connect(const std::string& address, int serverPort, int clientPort);
    void On(const std::string& callbackName, Handler handler);
    /// On, for one-off messages that peers send in copies: a datagram that repeats one from the
    /// same sender within CopyFilter's window reaches the handler once.
    void OnOnce(const std::string& callbackName, Handler handler);
    /// Sends "callbackName:fieldText" to the server port: by broadcast on the local network,
    /// or to the server address of the settings. Ignored unless the client half is CONNECTED.
    void EmitToServer(std::string_view callbackName, std::string_view fieldText);
    /// EmitToServer for a one-off message: RepeatedSends::kCopies copies over a few frames, the
    /// first after `delaySeconds` (at once without). Closing the client half ends them.
    void EmitToServerRepeated(std::string_view callbackName, std::string_view fieldText,
                              double delaySeconds = 0.0);
    /// Sends the copies still due of both halves at once: an endpoint about to close (quit)
    /// would otherwise drop them, and with them maybe the only copy a peer gets.
    void SendPendingCopiesNow();
    /// Closes the client half and ends its listener; copies not sent yet are forgotten.
    void disconnect();
    /// The name of udpServerState's value.
    std::string GetServerStatus() const;

    // Server half.

    /// Opens the server half on 0.0.0.0:serverPort and returns once the socket is bound, or
    /// once binding failed (with an error line; serverRunning stays false then). Server port
    /// 0 lets the system choose; serverPort holds its choice afterwards.
    void StartServer();
    /// Sends one datagram from the server socket; failures are error lines.
    void EmitToClient(std::span<const std::uint8_t> bytes, const IPEndPoint& endpoint);
    /// Encodes the text as ASCII ("?" for each character outside it) and sends it.
    void EmitToClient(std::string_view text, const IPEndPoint& endpoint);
    /// EmitToClient for a one-off message, in copies as EmitToServerRepeated sends them.
    /// Closing the server half ends them.
    void EmitToClientRepeated(std::string_view text, const IPEndPoint& endpoint);
    /// Sends one datagram to each endpoint, in order, with as few system calls as the kernel
    /// allows; a destination that fails gets the error line EmitToClient writes, and the
    /// others are still sent to.
    void EmitToClients(std::span<const std::uint8_t> bytes, std::span<const IPEndPoint> to);
    /// Encodes the text once, as EmitToClient does, and sends it to each endpoint.
    void EmitToClients(std::string_view text, std::span<const IPEndPoint> to);
    /// Closes the server half and ends its listener; it is not opened again. Copies not sent
    /// yet are forgotten.
    void CloseServer();
    /// Moves worth only their newest copy: of the messages `name` that reach the server half
    /// and wait to be handled, only the newest per sender and value of field `keyField` (the
    /// player's id) is kept when the host falls behind. Drops are counted and reported once a
    /// second.
    void KeepLatestOnly(const std::string& name, std::size_t keyField);
    /// A step that runs once at application quit while the server half is open, right before
    /// it closes, whichever of the object's components quits first: the host's last messages
    /// to its players.
    void BeforeServerCloses(std::function<void()> step);

    // The device's address.

    /// The broadcast address of the network the device plays on, or "" without one. It comes
    /// from the same choice as the address EmitToServer sends to.
    std::string GetIP() const;
    /// GetIP, also setting noNetwork and serverIP.
    std::string GetServerIP();
    /// The network the device plays on (kept for a second; main thread).
    const LocalNetwork& localNetwork() const;
    /// Whether a sender is this device's own client half: one of the device's addresses and
    /// the client port. The host's own player joins from there.
    bool IsOwnClient(const IPEndPoint& sender) const;
    /// Whether a sender is this device's own server half (while it runs).
    bool IsOwnServer(const IPEndPoint& sender) const;

    // Engine hooks.

    /// The dispatcher: runs the handlers of the events queued before this frame, each half's in
    /// arrival order, for at most dispatchBudget; what is left runs first in the next frame.
    /// Between frames the server half's events run as they arrive (StartServer registers it).
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Events waiting for the next dispatch: queued, or left by a frame that ran out of time.
    std::size_t PendingEventCount() const {
        return clientEvents_.PendingCount() + serverEvents_.PendingCount();
    }
    /// Memory of the events held, waiting or being dispatched.
    std::size_t PendingEventBytes() const {
        return clientEvents_.queue.HeldBytes() + serverEvents_.queue.HeldBytes();
    }
    /// Copies of one-off messages not sent yet.
    std::size_t PendingRepeatCount() const { return repeats_.PendingCount(); }
    /// Moves of the server half dropped because a newer copy came while they waited.
    std::uint64_t SupersededMoveCount() const { return serverEvents_.queue.SupersededCount(); }

    using DispatchClock = EventDispatcher::ClockSource;
    /// For tests: the clock dispatchBudget is measured on (null: the steady clock).
    void SetDispatchClock(DispatchClock clock) { dispatchClock_ = std::move(clock); }
    /// The most a frame spends running handlers, so that a flood never stalls the game's own
    /// frame; at least one event runs each frame.
    std::chrono::microseconds dispatchBudget{4000};

    /// Takes a datagram as the server half's listener takes one, on the calling thread (main
    /// thread only): fuzz targets and tests feed a server's dispatch without a socket. The
    /// next Update dispatches it.
    void ReceiveAsServer(std::span<const std::uint8_t> bytes, const IPEndPoint& sender);

    std::string serverURL;  // kept from connect, not used for sending
    int serverPort = 0;
    int clientPort = 0;
    /// Sender of the datagram the client half received last.
    std::atomic<IPEndPoint> endPoint{IPEndPoint{}};
    std::atomic<UDPSocketState> udpSocketState{UDPSocketState::DISCONNECTED};
    /// The destination address text last computed (EmitToServer, GetServerIP).
    std::string serverIP;
    std::atomic<bool> noNetwork{false};
    std::atomic<UDPServerState> udpServerState{UDPServerState::DISCONNECTED};
    /// True once StartServer has bound the server socket, and still after CloseServer: the
    /// games read it to know that this device hosts, also in their leave message at quit.
    std::atomic<bool> serverRunning{false};
    /// Which network to use and whether to join a server by address; a copy of the process
    /// default at construction.
    NetworkSettings networkSettings;

  private:
    /// What a listener thread decodes into; only that thread touches it.
    struct ReceiveScratch {
        std::string text;
        UDPEvent event;  // refilled for every datagram; the queue hands back spent ones
    };

    void StartClientListener(std::uint16_t port, std::optional<UdpSocket> bound);
    void StartServerListener();
    /// The server half's receive path: decode as ASCII, split, queue.
    void ReceiveInto(ReceiveScratch& scratch, std::span<const std::uint8_t> bytes,
                     const IPEndPoint& sender);
    /// Queues a received message and leaves `event` ready for the next one (EventQueue::
    /// PushAndRefill); a full queue drops it, with summed lines.
    void Enqueue(EventQueue& queue, UDPEvent& event, EventQueue::Lane lane);
    /// The server half's events, for as long as dispatchBudget gives from `start`; true when
    /// some were left.
    bool DispatchServerEvents(std::chrono::steady_clock::time_point start);
    /// Lets the frame loop run the server half's events while it waits (inside a world).
    void DispatchBetweenFrames();
    void OnBetweenFrames(engine::BetweenFramesStep& step);
    /// Between frames: what the server socket holds, read on the main thread (at most a few
    /// batches a turn), counted into `received`; true when it still held more.
    bool ReceiveOnMainThread(std::size_t& received);
    /// One line a second while moves are dropped for newer ones.
    void ReportSupersededMoves();
    /// Seconds on the clock copies are spaced and recognised by.
    double RepeatClock() const;
    /// Whether a received text may be queued: a datagram of more fields than any message has
    /// would cost many times its size; it is dropped with summed lines.
    static bool AcceptableText(std::string_view text, std::size_t datagramSize,
                               const IPEndPoint& sender);
    void ReportEmitFailure(const IPEndPoint& endpoint, const std::string& reason) const;
    std::optional<IPEndPoint> ServerDestination(std::string& problem);
    void ReportSendFailure(engine::LogLevel level, const std::string& text);

    HandlerTable handlers;
    RepeatedSends repeats_;
    EventDispatcher clientEvents_;
    EventDispatcher serverEvents_;
    engine::HookToken betweenFrames_;
    DispatchClock dispatchClock_;
    std::uint64_t supersededReported_ = 0;
    std::chrono::steady_clock::time_point nextSupersededReport_{};
    mutable LocalNetworkCache localNetwork_;

    std::mutex udpClientLock;  // guards udpClient
    std::optional<UdpSocket> udpClient;
    DatagramListener tListenner;
    ReceiveScratch clientScratch_;
    std::string message_;          // the text being sent, reused
    std::string lastSendFailure_;  // a failure is logged once until a send succeeds

    std::optional<UdpSocket> udpServer;  // main thread only; the listener reads it
    DatagramListener serverListenner;
    ReceiveScratch serverScratch_;
    ReceiveScratch injectedScratch_;  // ReceiveAsServer's, on the main thread
    ReceiveScratch mainScratch_;      // the main thread's own reads between frames
    std::optional<DatagramBatch> mainBatch_;
    bool receivingHere_ = false;  // the listener is paused for the frame loop's wait
    std::atomic<bool> stopServer{false};
    std::vector<std::uint8_t> reply_;  // ASCII bytes being sent, reused
    std::vector<std::function<void()>> beforeServerCloses_;
};
