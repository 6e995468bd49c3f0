#pragma once
// One received wire message: the callback name, the text split at every ':', and its sender.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IPEndPoint.h"

class UDPEvent {
  public:
    static constexpr char Delimiter = ':';
    /// The most pieces a received datagram may have: far more than any message of any game,
    /// few enough that a datagram's pieces cost a small multiple of its size.
    static constexpr std::size_t kMaxPieces = 256;

    UDPEvent() = default;
    explicit UDPEvent(std::string callbackName);
    UDPEvent(std::string callbackName, std::string_view text);
    UDPEvent(std::string callbackName, std::vector<std::uint8_t> bytes);
    UDPEvent(std::string callbackName, std::vector<std::uint8_t> bytes, IPEndPoint sender);
    UDPEvent(std::string callbackName, std::string_view text, IPEndPoint sender);
    UDPEvent(std::string callbackName, std::string_view text, std::vector<std::uint8_t> bytes,
             IPEndPoint sender);

    /// "[UDPNetEvent: name=..., data=...]", the data being the pieces joined again.
    std::string ToString() const;

    /// Makes this event the received message `text`, as the constructors taking a text do,
    /// refilling its own texts so that a recycled event needs no new storage: the name and
    /// the pieces from the text, no bytes, and the two senders.
    void AssignMessage(std::string_view text, IPEndPoint anyIPValue, IPEndPoint receivedFromValue);

    std::string name;
    /// The whole text split at every ':'; piece 0 repeats the name, piece k is field k.
    std::vector<std::string> pack;
    /// Pieces a shorter message left over, kept for the next longer one, so that an event
    /// recycled between messages of different lengths needs no new storage (AssignMessage).
    std::vector<std::string> sparePieces;
    /// Raw bytes; the receive paths leave it empty.
    std::vector<std::uint8_t> byteArray;
    /// The sender as the server half saw it; empty for messages the client half received.
    IPEndPoint anyIP;
    /// The datagram's sender on either receive path (the client half leaves anyIP empty).
    IPEndPoint receivedFrom;
};

/// The text split at every ':', empty pieces kept ("A::B" gives A, "", B; "" gives one "").
std::vector<std::string> SplitMessage(std::string_view text);

/// The same pieces written into `pieces`, refilling the strings already there in place so
/// that their storage is reused; pieces beyond the new count are removed.
void SplitMessageInto(std::string_view text, std::vector<std::string>& pieces);
/// The same, but pieces beyond the new count move to `spare` (the few small ones, at most
/// kMaxSparePieces of at most kMaxSparePieceBytes), and new pieces take their storage first.
void SplitMessageInto(std::string_view text, std::vector<std::string>& pieces,
                      std::vector<std::string>& spare);
inline constexpr std::size_t kMaxSparePieces = 8;
inline constexpr std::size_t kMaxSparePieceBytes = 256;

/// Piece 0 of a wire message: the text before its first ':'.
std::string_view CallbackNameOf(std::string_view text);
