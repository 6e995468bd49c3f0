#pragma once
// One log line for each datagram a component drops, in its own tag: what was dropped, from
// whom and why. A peer's text is quoted to at most 80 characters, so a bad datagram costs a
// short line whatever its size.
#include <string>
#include <string_view>

#include "IPEndPoint.h"

class DropLog {
  public:
    static constexpr std::size_t kMaxQuoted = 80;
    /// A reason may quote a field or two of the datagram.
    static constexpr std::size_t kMaxReason = 2 * kMaxQuoted + 40;

    /// `tag` starts every line, such as "[BasicServer] ".
    explicit DropLog(std::string_view tag) : tag_(tag) {}

    /// "[Tag] WHAT from A.B.C.D:P dropped: REASON".
    void Drop(std::string_view what, const IPEndPoint& from, std::string_view reason);
    /// Datagrams dropped so far.
    int count() const { return count_; }
    std::string_view tag() const { return tag_; }

    /// A peer's text as a log line may quote it: at most `limit` characters, then "...".
    static std::string Quote(std::string_view text, std::size_t limit = kMaxQuoted);

  private:
    std::string tag_;
    int count_ = 0;
};
