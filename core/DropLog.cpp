#include "DropLog.h"

#include "log/Log.h"

void DropLog::Drop(std::string_view what, const IPEndPoint& from, std::string_view reason) {
    ++count_;
    engine::Log::Info(tag_ + Quote(what) + " from " + from.ToString() +
                      " dropped: " + Quote(reason, kMaxReason));
}

std::string DropLog::Quote(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}
