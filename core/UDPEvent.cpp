#include "UDPEvent.h"

#include <algorithm>
#include <utility>

void SplitMessageInto(std::string_view text, std::vector<std::string>& pieces) {
    const auto count =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), UDPEvent::Delimiter)) + 1;
    pieces.reserve(count);
    std::size_t start = 0;
    // Counting the pieces, not testing `start`, ends the loop: after the last piece `start` is
    // past the end, where substr would throw.
    for (std::size_t k = 0; k < count; ++k) {
        // "A::B" gives the ranges 0 to 1, 2 to 2 and 3 to 4, so the middle piece is empty. For the
        // last piece find returns npos, which min turns into the text's size.
        const std::size_t end = std::min(text.find(UDPEvent::Delimiter, start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        // Existing strings are overwritten while `text` is still being read, so `text` must not
        // view any of them.
        if (k < pieces.size()) {
            pieces[k].assign(piece);
        } else {
            pieces.emplace_back(piece);
        }
        start = end + 1;
    }
    pieces.resize(count);
}

void SplitMessageInto(std::string_view text, std::vector<std::string>& pieces,
                      std::vector<std::string>& spare) {
    const auto count =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), UDPEvent::Delimiter)) + 1;
    // Growing takes the spare strings' storage; shrinking keeps the small ones for later.
    while (pieces.size() < count && !spare.empty()) {
        pieces.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    while (pieces.size() > count) {
        if (spare.size() < kMaxSparePieces && pieces.back().capacity() <= kMaxSparePieceBytes)
            spare.push_back(std::move(pieces.back()));
        pieces.pop_back();
    }
    SplitMessageInto(text, pieces);
}

std::vector<std::string> SplitMessage(std::string_view text) {
    std::vector<std::string> pieces;
    SplitMessageInto(text, pieces);
    return pieces;
}

std::string_view CallbackNameOf(std::string_view text) {
    // Without a separator find returns npos and the whole text is the name.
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

void UDPEvent::AssignMessage(std::string_view text, IPEndPoint anyIPValue,
                             IPEndPoint receivedFromValue) {
    name.assign(CallbackNameOf(text));
    SplitMessageInto(text, pack, sparePieces);
    byteArray.clear();
    anyIP = anyIPValue;
    receivedFrom = receivedFromValue;
}

std::string UDPEvent::ToString() const {
    std::string data;
    // Raw bytes are not shown: an event built only from bytes prints empty data.
    for (std::size_t i = 0; i < pack.size(); ++i) {
        if (i > 0) data += Delimiter;
        data += pack[i];
    }
    return "[UDPNetEvent: name=" + name + ", data=" + data + "]";
}
