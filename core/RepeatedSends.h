#pragma once
// One-off messages over a lossy network: a turn change, a start or a strike sent once stalls a
// game when its datagram is lost, so the sender sends a few copies spread over some frames and
// the receiver takes the copies as one message. The wire stays as it is: a copy is the same
// datagram again, and a peer that sends each message once still plays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "IPEndPoint.h"
#include "UDPEvent.h"

/// Sends waiting to be sent again, by the clock the caller passes in (the engine's).
class RepeatedSends {
  public:
    /// Every copy, the first included.
    static constexpr int kCopies = 4;
    /// Copies this far apart: a few frames, so one short burst of loss cannot take them all.
    static constexpr double kSpacingSeconds = 0.05;
    /// From the first copy to the last.
    static constexpr double kSpreadSeconds = (kCopies - 1) * kSpacingSeconds;

    /// Which half of an endpoint sends: closing a half ends its copies.
    enum class Half : std::uint8_t { Client, Server };

    /// Sends kCopies times kSpacingSeconds apart, the first at now + delaySeconds: at once when
    /// no delay is due, the rest as SendDue finds them due.
    void Start(Half half, std::function<void()> send, double now, double delaySeconds = 0.0);
    /// Sends every copy due at `now`.
    void SendDue(double now);
    /// Forgets the copies of one half that were not sent yet.
    void Cancel(Half half);
    /// Sends every copy of one half not sent yet, at once, and forgets them: the last
    /// messages of an endpoint that is about to close.
    void Flush(Half half);
    /// Copies not sent yet.
    std::size_t PendingCount() const;

  private:
    struct Entry {
        Half half;
        std::function<void()> send;
        double next;
        int left;
    };
    std::vector<Entry> entries_;
};

/// The receiving side: a datagram equal in sender and text to one seen within the window is a
/// copy. Genuine repeats of a one-off message are seconds apart (a shot lasts at least 4 s).
class CopyFilter {
  public:
    static constexpr double kWindowSeconds = 1.0;

    /// True when the same text came from the same sender within the window; remembers the
    /// datagram otherwise.
    bool IsCopy(const UDPEvent& event, double now);
    void Clear() { seen_.clear(); }

  private:
    struct Seen {
        IPEndPoint from;
        std::string text;
        double at;
    };
    std::vector<Seen> seen_;
    std::string text_;  // the event's text, joined again; reused
};
