#include "tictac/TicTacNetworkManager.h"

#include "HandlerBinding.h"
#include "SingleInstance.h"
#include "Time.h"
#include "UtilsClass.h"
#include "automation/OwnerProbes.h"
#include "log/Log.h"
#include "tictac/BoardManager.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacMessages.h"

namespace TicTac {

engine::Ref<TicTacNetworkManager> TicTacNetworkManager::instance;

namespace {

constexpr std::string_view kLogTag = "[TicTacNetworkManager] ";

TicTacCanvasManager* Screens() {
    return TicTacCanvasManager::instance.get();
}

void ShowAlert(const std::string& text) {
    if (TicTacCanvasManager* canvas = Screens()) {
        canvas->ShowAlertDialog(text);
    } else {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + text);
    }
}

BoardManager* Board() {
    BoardManager* board = BoardManager::instance.get();
    if (!board) engine::Log::Error(std::string(kLogTag) + "the scene has no BoardManager");
    return board;
}

}  // namespace

TicTacNetworkManager::TicTacNetworkManager()
    : client_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag) {}

void TicTacNetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    PublishProbes();
    udpClient = client_.Attach(*this);
    if (udpClient) ConnectToUDPServer();
}

void TicTacNetworkManager::PublishProbes() {
    using engine::ProbeFlag;
    using M = TicTacNetworkManager;
    auto publish = [this](std::string_view name, auto getter) {
        probes_.push_back(engine::PublishOf(*this, name, getter));
    };
    publish("tictac.myTurn", [](const M& m) { return ProbeFlag(m.myTurn); });
    publish("tictac.playerType", [](const M& m) { return m.GetPlayerType(); });
    publish("tictac.inGame", [](const M& m) { return ProbeFlag(m.inGame_); });
    publish("tictac.serverFound", [](const M& m) { return ProbeFlag(m.serverFound); });
    publish("tictac.lastMessage", [](const M& m) { return m.lastGameMessage_; });
}

void TicTacNetworkManager::ConnectToUDPServer() {
    // Without a network at creation the client half stays closed for the life of the manager.
    if (!client_.Connect(*udpClient, serverPort, kFirstClientPort, kLastClientPort)) return;
    using Self = TicTacNetworkManager;
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPong, &Self::OnPrintPongMsg},
                     {Messages::kJoinSuccess, &Self::OnJoinGame},
                     {Messages::kStartGame, &Self::OnStartGame},
                     {Messages::kUpdateBoard, &Self::OnUpdateBoard},
                     {Messages::kGameOver, &Self::OnGameOver},
                     {Messages::kUserDisconnected, &Self::OnUserDisconnected},
                 });
}

void TicTacNetworkManager::Update() {
    if (!udpClient) return;
    if (udpClient->noNetwork) {
        SetStatusText("Please Connect to Wifi Hotspot");
        serverFound = false;
        if (TicTacCanvasManager* canvas = Screens()) canvas->ShowLoadingImg();
    }
    CheckJoinAnswer();
    if (serverFound) return;
    SetStatusText(udpClient->noNetwork ? "Please Connect to Wifi Hotspot "
                                       : "Please start the server ");
    client_.discovery().Tick(*this);
}

void TicTacNetworkManager::EmitPing() {
    if (udpClient) client_.discovery().SendPing(*udpClient);
}

void TicTacNetworkManager::EmitJoinGame() {
    if (!udpClient || udpClient->noNetwork) {
        ShowAlert("Please Connect to Wifi Hotspot");
    } else if (!serverFound) {
        ShowAlert("please start the server");
    } else {
        if (myId.empty()) myId = generateID();
        client_.discovery().SendJoin(*udpClient, Messages::kJoinGame, myId);
        if (!inGame_) joinSentAt_ = engine::Time::realtimeSinceStartup();
    }
}

void TicTacNetworkManager::CheckJoinAnswer() {
    if (!joinSentAt_) return;
    if (!serverFound || inGame_) {
        joinSentAt_.reset();
    } else if (engine::Time::realtimeSinceStartup() - *joinSentAt_ >= kJoinAnswerSeconds) {
        ShowGameFull();
    }
}

void TicTacNetworkManager::ShowGameFull() {
    joinSentAt_.reset();
    ShowAlert(kGameFullText);
}

void TicTacNetworkManager::BeginGame() {
    joinSentAt_.reset();
    opponentId_.clear();
    inGame_ = true;
    if (TicTacCanvasManager* canvas = Screens()) canvas->ShowHostLeft(false);
}

void TicTacNetworkManager::EmitUpdateBoard(int i, int j) {
    // Cleared even without a client, so ProcessMove refuses a second press until the turn is given
    // back.
    myTurn = false;
    SetFooter("Opponent move");
    if (udpClient) {
        // O playing row 1, column 2 sends its id, "square", "1" and "2", the order in which
        // ApplyOpponentMove reads fields 1 to 4.
        BuildFields(fields_, myId, GetPlayerType(), std::to_string(i), std::to_string(j));
        udpClient->EmitToServer(Messages::kServerUpdateBoard.name, fields_);
    }
    engine::Log::Info("update board sended to server");
}

void TicTacNetworkManager::EmitGameOver(bool draw) {
    // The local state ends before the client is tested, so the game is over on this device even
    // when nothing can be sent.
    myTurn = false;
    inGame_ = false;
    SetFooter(" ");
    if (!udpClient) return;
    if (draw) {
        // The extra field is sent only for a draw; when it is absent, OnGameOver on the other
        // device shows a loss.
        BuildFields(fields_, myId, Messages::kDrawOutcome);
    } else {
        BuildFields(fields_, myId);
    }
    udpClient->EmitToServer(Messages::kServerGameOver.name, fields_);
}

void TicTacNetworkManager::EmitDisconnect() {
    if (!udpClient) return;
    // The flag decides the receiver's path in OnUserDisconnected: true leads to RestartGame, false
    // only ends the current game.
    BuildFields(fields_, myId,
                udpClient->serverRunning ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
    engine::Log::Info("emit disconnect");
}

// Gives the words used on the wire, which BoardManager also compares against when it chooses a
// mark.
std::string TicTacNetworkManager::GetPlayerType() const {
    switch (playerType) {
        case PlayerType::SQUARE:
            return std::string(Messages::kTypeSquare);
        case PlayerType::X:
            return std::string(Messages::kTypeX);
    }
    return {};
}

// Any other text leaves the type as it was.
void TicTacNetworkManager::SetPlayerType(std::string_view type) {
    if (type == Messages::kTypeSquare) {
        playerType = PlayerType::SQUARE;
    } else if (type == Messages::kTypeX) {
        playerType = PlayerType::X;
    }
}

void TicTacNetworkManager::RestartGame() {
    client_.discovery().Restart();
    // A game cut short by the host leaves no marks, turn or O behind for the next server's
    // game, where this device may join second and must be X.
    myTurn = false;
    inGame_ = false;
    if (BoardManager* board = BoardManager::instance.get()) board->ClearBoard();
    SetPlayerType(Messages::kTypeX);
    if (TicTacCanvasManager* canvas = Screens()) canvas->OpenScreen(0);
}

std::string TicTacNetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

void TicTacNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    // The first answer of this game in a search names the server listened to from now on.
    if (!client_.discovery().OnPong(event)) return;
    engine::Log::Info("receive pong");
    SetStatusText("------- server is running -------");
}

bool TicTacNetworkManager::Accept(const UDPEvent& event, const MessageKind& kind) {
    if (!client_.discovery().Accept(event, kind)) return false;
    lastGameMessage_ = kind.name;
    return true;
}

void TicTacNetworkManager::OnJoinGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kJoinSuccess)) return;
    engine::Log::Info("\n joining ...\n");
    if (TicTacCanvasManager* canvas = Screens()) canvas->OpenScreen(1);
    engine::Log::Info("try to loading board");
    if (BoardManager* board = Board()) board->LoadBoard();
    SetPlayerType(Messages::kTypeSquare);
    BeginGame();
    SetHeader("You are player O");
    SetFooter("connected! \n Waiting for another player");
    engine::Log::Info("\n first player SQUARE joined...\n");
}

void TicTacNetworkManager::OnStartGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kStartGame)) return;
    engine::Log::Info("\n game is runing...\n");
    // O learnt of its game at JOIN_SUCCESS; X learns of it now.
    if (!inGame_) BeginGame();
    if (GetPlayerType() == Messages::kTypeSquare) {
        myTurn = true;
        SetHeader("You are player O");
    } else {
        myTurn = false;
        SetHeader("You are player X");
        if (TicTacCanvasManager* canvas = Screens()) canvas->OpenScreen(1);
        if (BoardManager* board = Board()) board->LoadBoard();
    }
    SetFooter(myTurn ? "Your move" : "Opponent move");
    engine::Log::Info("\n game loaded...\n");
}

void TicTacNetworkManager::OnUpdateBoard(const UDPEvent& event) {
    engine::Log::Info("receive update board from server");
    if (!Accept(event, Messages::kUpdateBoard)) return;
    // Moves of a game this device asked to join but was not answered: two others play.
    if (!inGame_ && joinSentAt_) ShowGameFull();
    if (event.pack[Messages::kIdField] != myId) ApplyOpponentMove(event);
    engine::Log::Info("done");
}

void TicTacNetworkManager::ApplyOpponentMove(const UDPEvent& event) {
    const std::string_view what = Messages::kUpdateBoard.name;
    if (!inGame_) {
        client_.Drop(what, event, "this device plays no game");
        return;
    }
    const std::string& type = event.pack[Messages::kTypeField];
    const std::optional<int> row = ReadCellIndex(event.pack[Messages::kRowField]);
    const std::optional<int> column = ReadCellIndex(event.pack[Messages::kColumnField]);
    if (!IsMarkType(type) || !row || !column) {
        client_.Drop(what, event,
                     "not a mark on the board: type \"" + type + "\", row \"" +
                         event.pack[Messages::kRowField] + "\", column \"" +
                         event.pack[Messages::kColumnField] + "\"");
        return;
    }
    if (myTurn) {
        // Drawn now, it would be sent back as this player's own move.
        client_.Drop(what, event, "the opponent moved during this player's turn");
        return;
    }
    BoardManager* board = Board();
    if (!board) return;
    engine::Log::Info("ok");
    opponentId_ = event.pack[Messages::kIdField];
    board->current_i = *row;
    board->current_j = *column;
    if (type == Messages::kTypeSquare) {
        board->SpawnSquare();
    } else {
        board->SpawnX();
    }
    SetFooter("Your move");
    myTurn = true;
}

void TicTacNetworkManager::OnGameOver(const UDPEvent& event) {
    if (!Accept(event, Messages::kGameOver)) return;
    const bool wasPlaying = inGame_;
    myTurn = false;
    inGame_ = false;
    if (event.pack[Messages::kIdField] == myId) return;  // this device's own end, handled there
    if (!wasPlaying) {
        client_.Drop(Messages::kGameOver.name, event, "this device plays no game");
        return;
    }
    opponentId_ = event.pack[Messages::kIdField];
    BoardManager* board = Board();
    if (!board) return;
    if (FieldOf(event, Messages::kOutcomeField) == Messages::kDrawOutcome) {
        board->ResetGameForDrawPlayer();
    } else {
        board->ResetGameForLoserPlayer();
    }
}

void TicTacNetworkManager::OnUserDisconnected(const UDPEvent& event) {
    engine::Log::Info("disconnect!");
    if (!Accept(event, Messages::kUserDisconnected)) return;
    const std::optional<bool> hostLeft = ReadHostFlag(event.pack[Messages::kHostFlagField]);
    if (!hostLeft) {
        client_.Drop(Messages::kUserDisconnected.name, event,
                     "the host flag \"" + event.pack[Messages::kHostFlagField] +
                         "\" is neither true nor false");
        return;
    }
    if (*hostLeft) {
        RestartGame();
        if (TicTacCanvasManager* canvas = Screens()) canvas->ShowHostLeft(true);
        return;
    }
    const bool wasPlaying = inGame_;
    myTurn = false;
    inGame_ = false;
    if (!wasPlaying) {
        client_.Drop(Messages::kUserDisconnected.name, event, "this device plays no game");
        return;
    }
    if (BoardManager* board = Board()) board->ResetGameForWOPlayer();
}

void TicTacNetworkManager::OnApplicationQuit() {
    LeaveOnQuit(udpClient.get(), [this] { EmitDisconnect(); });
}

// Covers removal without the application quitting; this path sends no leave message.
void TicTacNetworkManager::OnDestroy() {
    if (udpClient) udpClient->disconnect();
}

void TicTacNetworkManager::SetStatusText(const std::string& text) const {
    if (TicTacCanvasManager* canvas = Screens()) canvas->SetStatusText(text);
}

void TicTacNetworkManager::SetHeader(const std::string& text) const {
    // The canvas and its header are tested separately because the scene may lack either; the text
    // is then dropped without a log entry.
    if (TicTacCanvasManager* canvas = Screens()) {
        if (engine::Text* header = canvas->txtHeader.get()) header->text = text;
    }
}

void TicTacNetworkManager::SetFooter(const std::string& text) const {
    if (TicTacCanvasManager* canvas = Screens()) {
        if (engine::Text* footer = canvas->txtFooter.get()) footer->text = text;
    }
}

}  // namespace TicTac
