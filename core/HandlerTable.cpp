#include "HandlerTable.h"

#include <utility>

#include "log/Log.h"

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
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            list[i](event);
        } catch (...) {
            // A failing handler never stops the game or the handlers after it.
        }
    }
}

std::size_t HandlerTable::HandlerCount(const std::string& callbackName) const {
    const auto found = handlers.find(callbackName);
    return found == handlers.end() ? 0 : found->second.size();
}
