/*
 * Turns relay kinds into the names that are shown and typed, and typed names back into kinds.
 */
#include "Relay.h"

namespace relaybench {

const char* RelayName(RelayKind kind) {
    switch (kind) {
        case RelayKind::BasicServer:
            return "BasicServer";
        case RelayKind::Batching:
            return "recvmmsg/sendmmsg";
        case RelayKind::Naive:
            return "recvfrom/sendto";
    }
    return "?";
}

const char* RelayArgument(RelayKind kind) {
    switch (kind) {
        case RelayKind::BasicServer:
            return "basic";
        case RelayKind::Batching:
            return "batching";
        case RelayKind::Naive:
            return "naive";
    }
    return "?";
}

// Compares with RelayArgument, so both directions share one spelling. The match is exact, and
// other text gives nullopt. A new kind must also join this list.
std::optional<RelayKind> ParseRelay(std::string_view argument) {
    for (const RelayKind kind : {RelayKind::BasicServer, RelayKind::Batching, RelayKind::Naive}) {
        if (argument == RelayArgument(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace relaybench
