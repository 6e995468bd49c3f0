/*
 * Keeps a list of handlers per callback name: registration appends to a list and dispatch walks it
 * from the front. Each handler runs in its own try block, and what it throws ends as a summed log
 * line. The table takes no lock, so registering and dispatching must not overlap on different
 * threads.
 */
#include "HandlerTable.h"

#include <exception>
#include <string>
#include <utility>

#include "DropLog.h"
#include "LogSummer.h"
#include "log/Log.h"

void HandlerTable::ReportFailure(const UDPEvent& event, std::string_view reason) {
    const std::string from =
        event.receivedFrom.IsEmpty() ? std::string("this device") : event.receivedFrom.ToString();
    // The quoted name and the sender together form the summing key, so two senders that break the
    // same handler are counted apart.
    const std::string name = DropLog::Quote(event.name);
    // A peer that makes a handler fail at will gets one line a second, not one per datagram.
    LogSummer::Write(engine::LogLevel::Error, "handler failed\n" + name + "\n" + from,
                     "[UDPComponent] the " + name + " handler failed on a datagram from " + from +
                         ": " + DropLog::Quote(reason, DropLog::kMaxReason),
                     {"[UDPComponent] the " + name + " handler failed on ",
                      " more datagrams from " + from + " in the last second"});
}

void HandlerTable::On(const std::string& callbackName, Handler handler) {
    auto found = handlers.find(callbackName);
    if (found != handlers.end()) {
        engine::Log::Error("you already defined a key called " + callbackName);
        engine::Log::Error("please create e new key with other name");
    } else {
        found = handlers.emplace(callbackName, std::deque<Handler>{}).first;
    }
    found->second.push_back(std::move(handler));
}

void HandlerTable::Dispatch(const UDPEvent& event) const {
    const auto found = handlers.find(event.name);
    if (found == handlers.end()) return;
    const std::deque<Handler>& list = found->second;
    // The count is fixed before the loop: with two handlers at the start, a third that the first
    // one registers under this name waits for the next event. The list reference survives
    // registrations under new names as well, because a rehash does not move the map's elements.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A failing handler never stops the game or the handlers after it, and never vanishes.
        try {
            list[i](event);
        } catch (const std::exception& e) {
            ReportFailure(event, e.what());
        } catch (...) {
            ReportFailure(event, "a failure that names no reason");
        }
    }
}

std::size_t HandlerTable::HandlerCount(const std::string& callbackName) const {
    const auto found = handlers.find(callbackName);
    return found == handlers.end() ? 0 : found->second.size();
}
