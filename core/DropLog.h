#pragma once
// One log line for each datagram a component drops, in its own tag: what was dropped, from
// whom and why. A peer's text is quoted to at most 80 characters, so a bad datagram costs a
// short line whatever its size, and repeated drops of one kind from one sender are summed into
// one line a second ("dropped 4,812 malformed POS_AND_ROT from 10.0.0.9:3102 in the last
// second"), so a flood cannot fill the disk.
#include <string>
#include <string_view>

#include "IPEndPoint.h"

/// Why a datagram was dropped, as its summed line says it.
enum class DropKind {
    Malformed,  // fields missing or not what they claim
    Refused,    // well formed, but not this sender's to send (or not this game's)
};

class DropLog {
  public:
    static constexpr std::size_t kMaxQuoted = 80;
    /// A reason may quote a field or two of the datagram.
    static constexpr std::size_t kMaxReason = 2 * kMaxQuoted + 40;

    /// `tag` starts every line, such as "[BasicServer] ".
    explicit DropLog(std::string_view tag) : tag_(tag) {}

    /// "[Tag] WHAT from A.B.C.D:P dropped: REASON" for the first such drop of a second; the
    /// rest of that second are summed up in one line.
    void Drop(std::string_view what, const IPEndPoint& from, std::string_view reason,
              DropKind kind = DropKind::Malformed);
    /// Datagrams dropped so far.
    int count() const { return count_; }
    std::string_view tag() const { return tag_; }

    /// A peer's text as a log line may quote it: at most `limit` characters, then "...".
    static std::string Quote(std::string_view text, std::size_t limit = kMaxQuoted);

  private:
    std::string tag_;
    int count_ = 0;
};
