#pragma once
// Handlers by callback name, run in registration order. A handler may register more handlers
// while it runs; they take effect from the next event.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "UDPEvent.h"

class HandlerTable {
  public:
    using Handler = std::function<void(const UDPEvent&)>;

    /// A second registration for a name is reported with two error lines and still counts.
    void On(const std::string& callbackName, Handler handler);

    /// Runs every handler of the event's name. A failure escaping a handler is written as one
    /// tagged error line and the next handler runs; a name without handlers is dropped.
    void Dispatch(const UDPEvent& event) const;

    std::size_t HandlerCount(const std::string& callbackName) const;

  private:
    static void ReportFailure(const UDPEvent& event, std::string_view reason);

    // A deque keeps handlers in place when one is appended while another runs.
    std::unordered_map<std::string, std::deque<Handler>> handlers;
};
