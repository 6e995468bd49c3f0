#include "UDPEvent.h"

#include <algorithm>
#include <utility>

std::vector<std::string> SplitMessage(std::string_view text) {
    std::vector<std::string> pieces;
    pieces.reserve(
        static_cast<std::size_t>(std::count(text.begin(), text.end(), UDPEvent::Delimiter)) + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(UDPEvent::Delimiter, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view CallbackNameOf(std::string_view text) {
    return text.substr(0, text.find(UDPEvent::Delimiter));
}

UDPEvent::UDPEvent(std::string callbackName) : name(std::move(callbackName)) {}

UDPEvent::UDPEvent(std::string callbackName, std::string_view text)
    : name(std::move(callbackName)), pack(SplitMessage(text)) {}

UDPEvent::UDPEvent(std::string callbackName, std::vector<std::uint8_t> bytes)
    : name(std::move(callbackName)), byteArray(std::move(bytes)) {}

UDPEvent::UDPEvent(std::string callbackName, std::vector<std::uint8_t> bytes, IPEndPoint sender)
    : name(std::move(callbackName)),
      byteArray(std::move(bytes)),
      anyIP(sender),
      receivedFrom(sender) {}

UDPEvent::UDPEvent(std::string callbackName, std::string_view text, IPEndPoint sender)
    : name(std::move(callbackName)),
      pack(SplitMessage(text)),
      anyIP(sender),
      receivedFrom(sender) {}

UDPEvent::UDPEvent(std::string callbackName, std::string_view text, std::vector<std::uint8_t> bytes,
                   IPEndPoint sender)
    : name(std::move(callbackName)),
      pack(SplitMessage(text)),
      byteArray(std::move(bytes)),
      anyIP(sender),
      receivedFrom(sender) {}

std::string UDPEvent::ToString() const {
    std::string data;
    for (std::size_t i = 0; i < pack.size(); ++i) {
        if (i > 0) data += Delimiter;
        data += pack[i];
    }
    return "[UDPNetEvent: name=" + name + ", data=" + data + "]";
}
