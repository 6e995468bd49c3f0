// The course of a shot on the server: the shooter's cue and force, the host's ball positions and
// pockets, and the turn decision once the shot has settled.
#include "LogSummer.h"
#include "log/Log.h"
#include "pool/PoolServer.h"

namespace PoolServerModule {

namespace {

namespace Messages = Pool::Messages;
using Pool::BallGroup;
using Wire::BuildMessage;
using Wire::FieldOf;

}  // namespace

void PoolServer::OnReceiveChangeTurn(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kUpdateChangeTurn)) return;
    if (!HostPlayerOfSender(event, Messages::kUpdateChangeTurn.name)) return;
    engine::Log::Info("receive change turn");

    const auto entry = ballsPocketed.find(currentPlayer);
    if (entry == ballsPocketed.end()) {
        // Nothing of the shooter's fell (a pocketed cue ball is never reported): the turn passes.
        const bool wasOne = currentPlayer == playerOne;
        PassTurn();
        engine::Log::Info(wasOne ? "now is player 2" : "now is player 1");
    } else {
        engine::Log::Info("ball pocked");
        // The first ball of the shot decides: the shooter's own group or the black keeps the
        // turn, the other group's passes it.
        const BallGroup shooter = GroupOf(entry->first);
        const BallGroup first = Pool::GroupOfBall(Pool::ReadBallNumber(entry->second).value_or(0));
        if (first == BallGroup::None) {
            // The black: no change.
        } else if (first == shooter) {
            engine::Log::Info("keep player");
        } else {
            const bool wasOne = currentPlayer == playerOne;
            PassTurn();
            engine::Log::Info(wasOne ? "player two" : "player one");
        }
    }
    ResetShot();  // the next shot's first ball, and its one force
    BuildMessage(message_, Messages::kChangeTurn, currentPlayer);
    SendToEveryRecord("send change turn in broadcast to both players");
}

void PoolServer::OnReceiveDestroyBall(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDestroyBall)) return;
    const std::string& ballText = event.pack[Messages::kBallField];
    // The number is checked before anything happens, so one bad text breaks nothing later.
    const std::optional<int> ball = Pool::ReadBallNumber(ballText, 1);
    if (!ball) {
        Drop(Messages::kDestroyBall.name, event,
             "\"" + DropLog::Quote(ballText) + "\" is no ball number from 1 to 15");
        return;
    }
    if (!HostPlayerOfSender(event, Messages::kDestroyBall.name)) return;
    if (pocketedThisGame_.test(static_cast<std::size_t>(*ball))) {
        Drop(Messages::kDestroyBall.name, event,
             "ball " + std::to_string(*ball) + " was pocketed already in this game",
             DropKind::Refused);
        return;
    }
    pocketedThisGame_.set(static_cast<std::size_t>(*ball));

    // Only the first ball of a shot goes into the table: it decides the turn.
    const auto [entry, added] = ballsPocketed.try_emplace(currentPlayer, ballText);
    (void)added;
    engine::Log::Info("add ball: " + entry->second + " from: " + currentPlayer);

    Pool::PocketedCounters& count = counters();
    const BallGroup group = Pool::GroupOfBall(*ball);
    if (group != BallGroup::None) {
        const std::string_view type = Pool::GroupText(group);
        for (Client& record : connectedClients) {
            if (record.type == type) ++record.score;
        }
        ++(group == BallGroup::Solid ? count.pocketedSolidBalls : count.pocketedStripeBalls);
        BuildMessage(message_, Messages::kUpdateDestroyBall, ballText,
                     std::to_string(count.pocketedSolidBalls),
                     std::to_string(count.pocketedStripeBalls));
        SendToEveryRecord("send destroy ball");
        return;
    }

    // The black, judged by the shooter's group: it wins with all seven of its own down, and
    // loses the game to the other group otherwise.
    const BallGroup shooter = GroupOf(currentPlayer);
    const int ownDown =
        shooter == BallGroup::Solid ? count.pocketedSolidBalls : count.pocketedStripeBalls;
    AnnounceWinner(ownDown >= Pool::kBallsPerGroup ? shooter : Pool::OtherGroup(shooter));
}

void PoolServer::OnReceiveCuePosAndRot(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kSendPosAndRot)) return;
    Client* shooter = ShooterOfSender(event, Messages::kSendPosAndRot.name);
    if (!shooter) return;
    const std::optional<float> x = Pool::ReadFiniteNumber(FieldOf(event, Messages::kCueXField));
    const std::optional<float> z = Pool::ReadFiniteNumber(FieldOf(event, Messages::kCueZField));
    const std::optional<glm::quat> rotation =
        Pool::ReadRotation(event, Messages::kCueRotationField);
    if (!x || !z || !rotation) {
        Drop(Messages::kSendPosAndRot.name, event,
             !x || !z ? "the cue's place is no pair of finite numbers"
                      : "the cue's rotation is no rotation of finite numbers");
        return;
    }
    shooter->timeOut = 0.0f;
    shooter->position = {*x, 0.0f, *z};
    shooter->rotation = *rotation;
    const auto& p = event.pack;
    const std::size_t r = Messages::kCueRotationField;
    BuildMessage(message_, Messages::kUpdateCuePosAndRot, p[Messages::kCueXField],
                 p[Messages::kCueZField], p[r], p[r + 1], p[r + 2], p[r + 3]);
    connectedClients.SendToAllBut(*udpClient, shooter, message_);
}

void PoolServer::OnReceiveBallPos(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kSendBallPos)) return;
    const Client* host = HostPlayerOfSender(event, Messages::kSendBallPos.name);
    if (!host) return;
    const auto& p = event.pack;
    const std::size_t r = Messages::kBallRotationField;
    if (!Pool::ReadBallNumber(p[Messages::kBallField])) {
        Drop(Messages::kSendBallPos.name, event,
             "\"" + DropLog::Quote(p[Messages::kBallField]) + "\" is no ball number from 0 to 15");
        return;
    }
    if (!Pool::ReadFiniteNumber(p[Messages::kBallZField]) ||
        !Pool::ReadFiniteNumber(p[Messages::kBallXField]) || !Pool::ReadRotation(event, r)) {
        Drop(Messages::kSendBallPos.name, event,
             "the ball's place or rotation is no set of finite numbers");
        return;
    }
    BuildMessage(message_, Messages::kUpdateBallPos, p[Messages::kBallField],
                 p[Messages::kBallZField], p[Messages::kBallXField], p[r], p[r + 1], p[r + 2],
                 p[r + 3]);
    connectedClients.SendToAllBut(*udpClient, host, message_);
}

void PoolServer::OnReceiveCueForce(const UDPEvent& event) {
    LogSummer::Repeat("receive cue force");
    if (!CheckFields(event, Messages::kSendCueForce)) return;
    const std::string& forceText = event.pack[Messages::kForceField];
    const std::optional<float> force = Pool::ReadFiniteNumber(forceText);
    if (!force || *force < 0.0f || *force > Pool::kMaxPower) {
        Drop(Messages::kSendCueForce.name, event,
             "\"" + DropLog::Quote(forceText) + "\" is no force from 0 to 100");
        return;
    }
    const Client* shooter = ShooterOfSender(event, Messages::kSendCueForce.name);
    if (!shooter) return;
    if (forceTaken_) {
        Drop(Messages::kSendCueForce.name, event, "the shooter struck already in this turn",
             DropKind::Refused);
        return;
    }
    forceTaken_ = true;
    BuildMessage(message_, Messages::kUpdateCueForce, forceText);
    SendOneOff(shooter);
    for (std::size_t i = 1; i < connectedClients.size(); ++i)
        LogSummer::Repeat("server cue force sended");
}

}  // namespace PoolServerModule
