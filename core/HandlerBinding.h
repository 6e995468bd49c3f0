#pragma once
// How game components hand their member functions to the endpoint's handler table: the
// handler holds a handle to its component, so a destroyed component is never called.
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "Ref.h"
#include "UDPComponent.h"
#include "WireMessage.h"
#include "log/Log.h"

/// A handler that calls `owner.*method(event)` while `owner` exists.
template <class T>
UDPComponent::Handler BindHandler(T& owner, void (T::*method)(const UDPEvent&)) {
    return [self = engine::Ref<T>(owner), method](const UDPEvent& event) {
        if (T* target = self.get()) (target->*method)(event);
    };
}

/// How a route takes a message that its sender repeats in copies over a lossy network.
enum class Copies { EachActs, OnceActs };

/// One message name and the member function that handles it.
template <class T>
struct MessageRoute {
    const MessageKind& kind;
    void (T::*handler)(const UDPEvent&);
    Copies copies = Copies::EachActs;
};

/// Registers each route on the endpoint, bound as BindHandler binds one; a OnceActs route sees
/// the copies of one message once (UDPComponent::OnOnce).
template <class T>
void BindHandlers(UDPComponent& udp, T& owner,
                  std::initializer_list<std::type_identity_t<MessageRoute<T>>> routes) {
    for (const MessageRoute<T>& route : routes) {
        if (route.copies == Copies::OnceActs) {
            udp.OnOnce(std::string(route.kind.name), BindHandler(owner, route.handler));
        } else {
            udp.On(std::string(route.kind.name), BindHandler(owner, route.handler));
        }
    }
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
