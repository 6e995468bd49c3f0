#pragma once
// How game components hand their member functions to the endpoint's handler table: the
// handler holds a handle to its component, so a destroyed component is never called.
#include <exception>
#include <string>
#include <string_view>

#include "Ref.h"
#include "UDPComponent.h"
#include "log/Log.h"

/// A handler that calls `owner.*method(event)` while `owner` exists.
template <class T>
UDPComponent::Handler BindHandler(T& owner, void (T::*method)(const UDPEvent&)) {
    return [self = engine::Ref<T>(owner), method](const UDPEvent& event) {
        if (T* target = self.get()) (target->*method)(event);
    };
}

/// Runs a server handler's body; a failure becomes one error line with the server's tag, so a
/// bad datagram never stops the game.
template <class Body>
void LogFailures(std::string_view tag, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(tag) + e.what());
    }
}
