#include "RepeatedSends.h"

#include <algorithm>
#include <utility>

void RepeatedSends::Start(Half half, std::function<void()> send, double now, double delaySeconds) {
    if (!send) return;
    int left = kCopies;
    if (delaySeconds <= 0.0) {
        send();
        --left;
        delaySeconds = kSpacingSeconds;
    }
    if (left > 0) entries_.push_back({half, std::move(send), now + delaySeconds, left});
}

void RepeatedSends::SendDue(double now) {
    // A send may start new copies (a handler answering), so walk by index over what was there.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.left <= 0 || now < entry.next) continue;
        --entry.left;
        entry.next = now + kSpacingSeconds;
        const std::function<void()> send = entry.send;  // the entry may move while it runs
        send();
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.left <= 0; });
}

void RepeatedSends::Cancel(Half half) {
    std::erase_if(entries_, [half](const Entry& entry) { return entry.half == half; });
}

void RepeatedSends::Flush(Half half) {
    std::vector<Entry> flushed;
    for (Entry& entry : entries_)
        if (entry.half == half) flushed.push_back(std::move(entry));
    Cancel(half);
    for (Entry& entry : flushed)
        for (; entry.left > 0; --entry.left) entry.send();
}

std::size_t RepeatedSends::PendingCount() const {
    std::size_t copies = 0;
    for (const Entry& entry : entries_) copies += static_cast<std::size_t>(entry.left);
    return copies;
}

bool CopyFilter::IsCopy(const UDPEvent& event, double now) {
    std::erase_if(
        seen_, [now](const Seen& seen) { return now - seen.at > kWindowSeconds || now < seen.at; });
    text_.clear();
    for (std::size_t i = 0; i < event.pack.size(); ++i) {
        if (i > 0) text_ += UDPEvent::Delimiter;
        text_ += event.pack[i];
    }
    const IPEndPoint& from = event.receivedFrom.IsEmpty() ? event.anyIP : event.receivedFrom;
    const bool copy = std::any_of(seen_.begin(), seen_.end(), [&](const Seen& seen) {
        return seen.from == from && seen.text == text_;
    });
    if (!copy) seen_.push_back({from, text_, now});
    return copy;
}
