#pragma once
// Where a flood may go: a loopback address, or one host of the test-host subnet it was given
// (A.B.C.1 to A.B.C.254). Anything else is refused, so a mistyped address never floods a real
// network.
#include <optional>
#include <string>
#include <string_view>

#include "IPEndPoint.h"

namespace flood {

/// The destination `address`:`port`, or nullopt with `problem` saying why it is refused.
/// `subnet` is "A.B.C" or empty (loopback only).
std::optional<IPEndPoint> CheckDestination(std::string_view address, int port,
                                           std::string_view subnet, std::string& problem);

}  // namespace flood
