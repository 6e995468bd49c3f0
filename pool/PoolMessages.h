#pragma once
// The pool messages, declared once for PoolServer and PoolNetworkManager: each name with the
// number of fields it needs after it, where each field sits (piece 0 is the name), the groups
// and ball numbers, and the readings both sides apply to a peer's numbers. Client-to-server
// messages go by broadcast to the server port; server-to-client messages go to one player's
// endpoint at a time. No name is handled by both sides, since both share one handler table.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "NumberText.h"
#include "SessionMessages.h"
#include "UDPEvent.h"
#include "UtilsClass.h"
#include "WireMessage.h"

namespace Pool {

// The wire helpers, as the game's own names.
using ::MessageKind;
using namespace Wire;

namespace Messages {

// Discovery, the join and the leave, as every game speaks them.
using namespace SessionMessages;

/// Added after the fields of PING, PONG and JOIN_GAME, so pool never mixes with another game on
/// the network.
inline constexpr std::string_view kGameTag = "pool";

// Client to server.
/// 1: the host's player id; the host's game flow, once a shot has settled.
inline constexpr MessageKind kUpdateChangeTurn{"UPDATE_CHANGE_TURN", 1};
/// 1: shooter's id, 2: x, 3: z, 4-7: qx, qy, qz, qw of the cue.
inline constexpr MessageKind kSendPosAndRot{"SEND_POS_AND_ROT", 7};
/// 1: the host's player id, 2: ball number, 3: z, 4: x, 5-8: qx, qy, qz, qw (z before x).
inline constexpr MessageKind kSendBallPos{"SEND_BALL_POS", 8};
/// 1: shooter's id, 2: force, the power bar's pull from 0 to 100.
inline constexpr MessageKind kSendCueForce{"SEND_CUE_FORCE", 2};
/// 1: the host's player id, 2: number of the pocketed ball (1 to 15).
inline constexpr MessageKind kDestroyBall{"DESTROY_BALL", 2};
/// 1: id of the seated player who concedes.
inline constexpr MessageKind kUpdateGameOver{"UPDATE_GAME_OVER", 1};

// Server to client.
inline constexpr MessageKind kChangeTurn{"CHANGE_TURN", 1};  // 1: the next shooter's id
/// 1: x, 2: z, 3-6: qx, qy, qz, qw, as SEND_POS_AND_ROT gave them.
inline constexpr MessageKind kUpdateCuePosAndRot{"UPDATE_CUE_POS_AND_ROT", 6};
/// 1: ball number, 2: z, 3: x, 4-7: qx, qy, qz, qw, as SEND_BALL_POS gave them.
inline constexpr MessageKind kUpdateBallPos{"UPDATE_BALL_POS", 7};
inline constexpr MessageKind kUpdateCueForce{"UPDATE_CUE_FORCE", 1};  // 1: force as received
/// 1: ball number, 2: solids pocketed in this game, 3: stripes pocketed in this game.
inline constexpr MessageKind kUpdateDestroyBall{"UPDATE_DESTROY_BALL", 3};
inline constexpr MessageKind kGameOver{"GAME_OVER", 1};  // 1: the winning group

// Field positions.
inline constexpr std::size_t kIdField = 1;  // every client message, CHANGE_TURN
// SEND_POS_AND_ROT; UPDATE_CUE_POS_AND_ROT has the same fields one place earlier.
inline constexpr std::size_t kCueXField = 2;
inline constexpr std::size_t kCueZField = 3;
inline constexpr std::size_t kCueRotationField = 4;  // first of four
// SEND_BALL_POS; UPDATE_BALL_POS has the same fields one place earlier.
inline constexpr std::size_t kBallField = 2;  // also DESTROY_BALL
inline constexpr std::size_t kBallZField = 3;
inline constexpr std::size_t kBallXField = 4;
inline constexpr std::size_t kBallRotationField = 5;  // first of four
inline constexpr std::size_t kForceField = 2;         // SEND_CUE_FORCE
// Server messages.
inline constexpr std::size_t kUpdateCueXField = 1;          // UPDATE_CUE_POS_AND_ROT
inline constexpr std::size_t kUpdateCueZField = 2;          // UPDATE_CUE_POS_AND_ROT
inline constexpr std::size_t kUpdateCueRotationField = 3;   // UPDATE_CUE_POS_AND_ROT, of four
inline constexpr std::size_t kUpdateBallField = 1;          // UPDATE_BALL_POS, UPDATE_DESTROY_BALL
inline constexpr std::size_t kUpdateBallZField = 2;         // UPDATE_BALL_POS
inline constexpr std::size_t kUpdateBallXField = 3;         // UPDATE_BALL_POS
inline constexpr std::size_t kUpdateBallRotationField = 4;  // UPDATE_BALL_POS, of four
inline constexpr std::size_t kUpdateForceField = 1;         // UPDATE_CUE_FORCE
inline constexpr std::size_t kScoreSolidField = 2;          // UPDATE_DESTROY_BALL
inline constexpr std::size_t kScoreStripeField = 3;         // UPDATE_DESTROY_BALL
inline constexpr std::size_t kWinnerField = 1;              // GAME_OVER
inline constexpr std::size_t kRotationComponents = 4;

// Field values.
inline constexpr std::string_view kGroupSolid = "solid";
inline constexpr std::string_view kGroupStripe = "stripe";
inline constexpr std::string_view kGroupNone = "none";

}  // namespace Messages

// Ball numbers: 0 the cue ball, 1 to 7 the solids, 8 the black, 9 to 15 the stripes.
inline constexpr int kCueBall = 0;
inline constexpr int kBlackBall = 8;
inline constexpr int kLastBall = 15;
inline constexpr int kBallsPerGroup = 7;
/// The power bar's range; a force on the wire is a pull within it.
inline constexpr float kMaxPower = 100.0f;

enum class BallGroup { None, Solid, Stripe };

/// The group a ball number belongs to: None for the cue ball, the black and anything else.
constexpr BallGroup GroupOfBall(int number) {
    if (number >= 1 && number < kBlackBall) return BallGroup::Solid;
    if (number > kBlackBall && number <= kLastBall) return BallGroup::Stripe;
    return BallGroup::None;
}

/// "solid", "stripe" or "none".
constexpr std::string_view GroupText(BallGroup group) {
    switch (group) {
        case BallGroup::Solid:
            return Messages::kGroupSolid;
        case BallGroup::Stripe:
            return Messages::kGroupStripe;
        case BallGroup::None:
            break;
    }
    return Messages::kGroupNone;
}

constexpr BallGroup OtherGroup(BallGroup group) {
    if (group == BallGroup::Solid) return BallGroup::Stripe;
    if (group == BallGroup::Stripe) return BallGroup::Solid;
    return BallGroup::None;
}

/// A ball number text: a plain decimal integer from `lowest` to 15, nothing else ("abc", "7.0",
/// " 7" and "+7" are not ball numbers).
inline std::optional<int> ReadBallNumber(std::string_view text, int lowest = kCueBall) {
    int value = -1;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    if (value < lowest || value > kLastBall) return std::nullopt;
    return value;
}

/// The decimal mark of one number field: ',' when it holds one. Each field is judged by itself,
/// since a field without a fraction ("0") tells nothing of the mark the others use.
inline std::string_view DecimalMarkOf(std::string_view testField) {
    return testField.find(',') != std::string_view::npos ? "," : ".";
}

/// One number field as a peer writes it: either decimal mark (`mark`, and '.' besides), the
/// tolerant forms, at most UtilsClass::kMaxNumberText characters, finite. nullopt otherwise,
/// "inf", "NaN" and values beyond a float's range included.
inline std::optional<float> ReadFiniteNumber(std::string_view text, std::string_view mark) {
    static const NumberLocale kPointLocale{".", ""};
    if (text.size() > UtilsClass::kMaxNumberText) return std::nullopt;
    try {
        const float value = ReadNumberTolerant(text, mark, kPointLocale);
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const NumberTextError&) {
        return std::nullopt;
    }
}

/// The same, with the field's own decimal mark.
inline std::optional<float> ReadFiniteNumber(std::string_view text) {
    return ReadFiniteNumber(text, DecimalMarkOf(text));
}

/// The four rotation fields from `first` on (x, y, z, w), each with its own decimal mark,
/// normalised; nullopt when a field is missing or no finite number, or when they make no
/// rotation (all zero).
inline std::optional<glm::quat> ReadRotation(const UDPEvent& event, std::size_t first) {
    std::array<double, Messages::kRotationComponents> q{};
    double lengthSquared = 0.0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const std::optional<float> component = ReadFiniteNumber(FieldOf(event, first + i));
        if (!component) return std::nullopt;
        q[i] = *component;
        lengthSquared += q[i] * q[i];
    }
    constexpr double kLeastLengthSquared = 1e-12;
    if (!(lengthSquared > kLeastLengthSquared)) return std::nullopt;
    const double length = std::sqrt(lengthSquared);
    return glm::quat(static_cast<float>(q[3] / length), static_cast<float>(q[0] / length),
                     static_cast<float>(q[1] / length), static_cast<float>(q[2] / length));
}

}  // namespace Pool
