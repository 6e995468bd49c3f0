#pragma once
// Invariants of a server's player table, as problem texts ("" when it holds): what any table
// must be, and how one dispatched datagram may change it.
#include <cstddef>
#include <span>
#include <string>

#include "IPEndPoint.h"
#include "ServerTarget.h"

namespace serverfuzz {

/// No record with an empty id, no id twice, and every record's endpoint one of `senders` (a
/// record is made only for the sender of a datagram).
std::string TableProblem(std::span<const RecordView> records, std::span<const IPEndPoint> senders);

/// What one dispatched datagram did wrong to the table, going from `before` to `after`: it may
/// leave it, add one record at its end, remove one record after the first `seats` (the others
/// keep their order), replace one such record by a new one from its endpoint at the end (a
/// device joining anew), or, with `mayEmpty`, empty it.
std::string StepProblem(std::span<const RecordView> before, std::span<const RecordView> after,
                        std::size_t seats, bool mayEmpty);

}  // namespace serverfuzz
