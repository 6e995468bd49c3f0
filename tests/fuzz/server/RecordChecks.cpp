/*
 * Judges a player table from snapshots alone: TableProblem looks at one snapshot, and StepProblem
 * compares the snapshots on either side of a single dispatched datagram. Both return the first
 * problem they meet as text, with the records quoted through Describe, and an empty string when
 * there is none. Neither keeps state or alters the records, so the caller must supply matching
 * snapshots.
 */
#include "RecordChecks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "DropLog.h"

namespace serverfuzz {

namespace {

std::string Describe(const RecordView& record) {
    return "\"" + DropLog::Quote(record.id) + "\" from " + record.from.ToString();
}

std::string DescribeAll(std::span<const RecordView> records) {
    // Keeps the message readable when a table holds hundreds of records; the full count still
    // leads the text.
    constexpr std::size_t kListed = 8;
    std::string text = std::to_string(records.size()) + " records [";
    for (std::size_t i = 0; i < records.size() && i < kListed; ++i) {
        if (i > 0) text += ", ";
        text += Describe(records[i]);
    }
    if (records.size() > kListed) text += ", ...";
    return text + "]";
}

bool IsPrefix(std::span<const RecordView> part, std::span<const RecordView> whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

/// The index whose removal turns `before` into `after`, if one does.
std::optional<std::size_t> RemovedIndex(std::span<const RecordView> before,
                                        std::span<const RecordView> after) {
    // The size test also protects the mismatch call, which walks `before` for as many steps as
    // `after` has records.
    if (after.size() + 1 != before.size()) return std::nullopt;
    // The first difference marks the gap, and the tails behind it must match. From A B C D to A C
    // D they differ at index 1, and C D equals what follows B, so the answer is 1. If the last
    // record went, no difference is found and the index is after.size().
    const auto mismatch = std::mismatch(after.begin(), after.end(), before.begin());
    const auto index = static_cast<std::size_t>(mismatch.first - after.begin());
    if (!std::equal(after.begin() + static_cast<std::ptrdiff_t>(index), after.end(),
                    before.begin() + static_cast<std::ptrdiff_t>(index) + 1))
        return std::nullopt;
    return index;
}

}  // namespace

std::string TableProblem(std::span<const RecordView> records, std::span<const IPEndPoint> senders) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordView& record = records[i];
        if (record.id.empty())
            return "record " + std::to_string(i) + " has an empty id: " + Describe(record);
        if (std::find(senders.begin(), senders.end(), record.from) == senders.end())
            return "record " + std::to_string(i) +
                   " has an endpoint that is no sender's: " + Describe(record);
    }
    // Sorted, so that a table of a few hundred records costs a few thousand steps per frame.
    std::vector<const RecordView*> byId;
    byId.reserve(records.size());
    for (const RecordView& record : records) byId.push_back(&record);
    // Sorting pointers leaves the caller's records in table order and brings equal ids side by
    // side, where adjacent_find can see them.
    std::sort(byId.begin(), byId.end(),
              [](const RecordView* a, const RecordView* b) { return a->id < b->id; });
    const auto twice =
        std::adjacent_find(byId.begin(), byId.end(),
                           [](const RecordView* a, const RecordView* b) { return a->id == b->id; });
    if (twice != byId.end())
        return "two records have one id: " + Describe(**twice) + ", " + Describe(**(twice + 1));
    return {};
}

std::string StepProblem(std::span<const RecordView> before, std::span<const RecordView> after,
                        std::size_t seats, bool mayEmpty) {
    if (std::equal(before.begin(), before.end(), after.begin(), after.end())) return {};
    if (after.size() == before.size() + 1 && IsPrefix(before, after)) return {};
    // Has to come before the removal test below, which would report the emptying of a table with
    // one seated record as the loss of a seat.
    if (after.empty() && mayEmpty) return {};
    // A device joining anew: its old record goes and the new one comes last.
    if (!after.empty() && after.size() == before.size()) {
        // The new record is last, so its endpoint tells which old record it replaced. With one
        // seat, H B C may become H C B' when B' has B's endpoint: dropping B and appending B'
        // gives exactly `after`. A seated record replaced this way is not accepted and falls
        // through to the problem texts.
        const auto old = std::find_if(before.begin(), before.end(), [&](const RecordView& r) {
            return r.from == after.back().from;
        });
        if (old != before.end() && static_cast<std::size_t>(old - before.begin()) >= seats) {
            std::vector<RecordView> replaced(before.begin(), old);
            replaced.insert(replaced.end(), old + 1, before.end());
            replaced.push_back(after.back());
            if (std::equal(replaced.begin(), replaced.end(), after.begin(), after.end())) return {};
        }
    }
    const std::string change = " (" + DescribeAll(before) + " became " + DescribeAll(after) + ")";
    if (const std::optional<std::size_t> removed = RemovedIndex(before, after)) {
        if (*removed >= seats) return {};
        return "one datagram removed seated record " + std::to_string(*removed) +
               " but kept the others" + change;
    }
    return "one datagram changed the records in a way no message does" + change;
}

}  // namespace serverfuzz
