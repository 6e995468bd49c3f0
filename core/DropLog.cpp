/*
 * Shortens the texts of a drop, then hands LogSummer a full line and the two halves of a summed
 * line, with a key that says which drops belong together.
 */
#include "DropLog.h"

#include "LogSummer.h"

namespace {

std::string_view WordOf(DropKind kind) {
    return kind == DropKind::Malformed ? "malformed" : "refused";
}

}  // namespace

void DropLog::Drop(std::string_view what, const IPEndPoint& from, std::string_view reason,
                   DropKind kind) {
    ++count_;
    const std::string quoted = Quote(what);
    const std::string sender = from.ToString();
    // The reason is not part of the key, so drops that differ only in their reason are summed
    // together.
    const std::string key = tag_ + std::string(WordOf(kind)) + '\n' + quoted + '\n' + sender;
    const std::string before = tag_ + "dropped ";
    const std::string after =
        " " + std::string(WordOf(kind)) + " " + quoted + " from " + sender + " in the last second";
    LogSummer::Write(engine::LogLevel::Info, key,
                     tag_ + quoted + " from " + sender + " dropped: " + Quote(reason, kMaxReason),
                     {before, after});
}

std::string DropLog::Quote(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}
