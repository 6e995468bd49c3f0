// Feeds arbitrary datagrams through both receive paths (ASCII on the server half, UTF-8 on the
// client half) into UDPEvent, and every field through the vector, 4-vector, rotation and number
// readers. A reader may reject a text with an exception; anything else that goes wrong (a crash,
// undefined behaviour, a broken invariant below) is a finding.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "IPEndPoint.h"
#include "TextEncoding.h"
#include "UDPEvent.h"
#include "UtilsClass.h"

namespace {

// Devices with either decimal mark; the readers must accept what both of them write.
const NumberLocale dotDevice{".", ""};
const NumberLocale commaDevice{",", "."};

// Aborts instead of throwing or using assert: an exception could be taken for a reader's
// rejection, and assert vanishes in builds that define NDEBUG.
void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// NaN differs even from itself under ==, so two readers that both yield NaN need the second test
// to count as agreeing. Infinities of one sign already match through ==.
bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Number texts keep 7 significant digits, so a value read back may differ in the last digit.
bool CloseAfterText(float written, float read) {
    if (written == read) return true;
    // The tolerance is relative, because seven significant digits fix the relative error and not
    // the absolute one. Written as 1.234568, the value 1.2345678 is off by about 2e-7, within the
    // allowed 1.2e-6. There is no absolute floor, so zero must read back as zero.
    const float scale = std::max(std::fabs(written), std::fabs(read));
    return std::fabs(written - read) <= 1e-6f * scale;
}

// Decodes one code point per pass and checks it against the UTF-8 rules without calling the
// decoder under test, so CheckClientDecoding has an independent yardstick. An empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07u;
        } else {
            // Reached by the bytes 0x80 to 0xBF, which may only continue a sequence, and by 0xF8
            // to 0xFF, which start none.
            return false;
        }
        // A sequence cut off by the end of the text is rejected here, before the loop below would
        // read past that end.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC the lead gives 0x2, then 0x82,
            // then 0x20AC.
            point = (point << 6) | (next & 0x3Fu);
        }
        // Indexed by sequence length, so entry 0 is never used. C1 BF decodes to 0x7F, which is
        // below the 0x80 that two bytes must reach, and so is rejected although its bit patterns
        // are well formed.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF) return false;  // overlong, too big
        if (point >= 0xD800 && point <= 0xDFFF) return false;            // surrogate
        i += length;
    }
    return true;
}

void CheckServerDecoding(std::span<const std::uint8_t> bytes, std::string_view text) {
    // The sizes must be known equal before the loop, which indexes text by positions in bytes.
    Require(text.size() == bytes.size(), "ASCII decoding keeps one character per byte");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The byte 0x41 must come out as 'A' and 0xE9 as '?'. A '?' already in the datagram stays
        // as it is, so the decoded text alone does not tell the two apart.
        const char expected = bytes[i] > 127 ? '?' : static_cast<char>(bytes[i]);
        Require(text[i] == expected, "ASCII decoding turns exactly the bytes above 127 into ?");
    }
}

void CheckClientDecoding(std::span<const std::uint8_t> bytes, std::string_view text) {
    Require(IsValidUtf8(text), "UTF-8 decoding yields valid UTF-8");
    const std::string_view original(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The exact result is pinned only for valid input. For malformed bytes the check above asks
    // just that the output be valid, which leaves the choice of replacement to the decoder.
    if (IsValidUtf8(original)) Require(text == original, "valid UTF-8 passes unchanged");
}

void CheckEvent(const UDPEvent& event, std::string_view text) {
    // Comes first because the checks below read piece 0.
    Require(!event.pack.empty(), "a text always gives at least one piece");
    Require(event.pack[0] == event.name, "piece 0 is the callback name");
    // The text "a::b" must give three pieces, the middle one empty, and an empty text one empty
    // piece. The join below cannot replace this count: a single unsplit piece "a:b" would also
    // join back to the same text.
    Require(event.pack.size() ==
                static_cast<std::size_t>(std::count(text.begin(), text.end(), ':')) + 1,
            "one piece more than there are ':'");
    std::string joined = event.pack[0];
    for (std::size_t k = 1; k < event.pack.size(); ++k) {
        joined += UDPEvent::Delimiter;
        joined += event.pack[k];
    }
    Require(joined == text, "the pieces joined with ':' give the text back");
    Require(event.byteArray.empty(), "the receive paths carry no bytes");
}

// A reader's rejection of a text, as an empty result.
template <typename Read>
auto TryRead(Read read) -> std::optional<decltype(read())> {
    // Only exceptions derived from std::exception count as a rejection. Anything else thrown
    // escapes the fuzz target and ends the run as a finding.
    try {
        return read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AllFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Each reader either rejects the text or returns numbers that agree with the other readers and
// survive being written and read again on either kind of device.
void CheckReaders(std::string_view piece) {
    // All three readers get the same text and the same locale, so any difference between their
    // results comes from the readers themselves.
    const auto v3 = TryRead([&] { return UtilsClass::StringToVector3(piece, commaDevice); });
    const auto v4 = TryRead([&] { return UtilsClass::StringToVector4(piece, commaDevice); });
    const auto q = TryRead([&] { return UtilsClass::StringToQuaternion(piece, commaDevice); });

    // The block below dereferences q after testing only v4, and relies on this check for that.
    Require(v4.has_value() == q.has_value(), "4-vector and rotation accept the same texts");
    if (v4) {
        // The reverse is not required: a text may read as a vector and still be rejected by both
        // four-number readers. This check also makes it valid to dereference v3 in the next one.
        Require(v3.has_value(), "a text with four numbers also reads as a vector");
        Require(SameFloat(v3->x, v4->x) && SameFloat(v3->y, v4->y) && SameFloat(v3->z, v4->z),
                "vector and 4-vector read the same first three numbers");
        Require(SameFloat(q->x, v4->x) && SameFloat(q->y, v4->y) && SameFloat(q->z, v4->z) &&
                    SameFloat(q->w, v4->w),
                "a rotation text reads as x, y, z, w in that order");
    }

    // Only finite values make the round trip, since a NaN could never pass CloseAfterText.
    if (v3 && AllFinite({v3->x, v3->y, v3->z})) {
        // Both writers are read back with dotDevice, so the pass with commaDevice covers a text
        // that crosses from one kind of device to the other.
        for (const NumberLocale* writer : {&dotDevice, &commaDevice}) {
            const std::string text = UtilsClass::Vector3ToString(*v3, *writer);
            const auto back = TryRead([&] { return UtilsClass::StringToVector3(text, dotDevice); });
            Require(back.has_value(), "a written vector text can be read");
            Require(CloseAfterText(v3->x, back->x) && CloseAfterText(v3->y, back->y) &&
                        CloseAfterText(v3->z, back->z),
                    "a vector text reads back as the vector written");
        }
    }
    if (q && AllFinite({q->x, q->y, q->z, q->w})) {
        // Written on one kind of device and read on the other, the opposite direction to the
        // crossing tested for vectors.
        const std::string text = UtilsClass::QuaternionToString(*q, dotDevice);
        const auto back =
            TryRead([&] { return UtilsClass::StringToQuaternion(text, commaDevice); });
        Require(back.has_value(), "a written rotation text can be read");
        Require(CloseAfterText(q->x, back->x) && CloseAfterText(q->y, back->y) &&
                    CloseAfterText(q->z, back->z) && CloseAfterText(q->w, back->w),
                "a rotation text reads back as the rotation written");
    }

    // Writer and reader share one locale here, so unlike the vector and rotation checks this one
    // says nothing about a bare number crossing between devices.
    const auto number = TryRead([&] { return UtilsClass::StringToFloat(piece, dotDevice); });
    if (number && std::isfinite(*number)) {
        const std::string text = UtilsClass::FloatToString(*number, dotDevice);
        const auto back = TryRead([&] { return UtilsClass::StringToFloat(text, dotDevice); });
        Require(back.has_value(), "a written number text can be read");
        Require(CloseAfterText(*number, *back), "a number text reads back as the number");
    }
}

}  // namespace

// One input drives both halves in turn, and everything built here is local, so no result depends
// on an earlier input. An empty input is used too, and must give an event with one empty piece.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const IPEndPoint sender{0x0A4D0002u, 3001};  // 10.77.0.2:3001

    const std::string serverText = DecodeAscii(bytes);
    CheckServerDecoding(bytes, serverText);
    const UDPEvent serverEvent(std::string(CallbackNameOf(serverText)), serverText, {}, sender);
    CheckEvent(serverEvent, serverText);
    Require(serverEvent.anyIP == sender, "the server half's event keeps its sender");

    const std::string clientText = DecodeUtf8(bytes);
    CheckClientDecoding(bytes, clientText);
    const UDPEvent clientEvent(std::string(CallbackNameOf(clientText)), clientText, {},
                               IPEndPoint{});
    CheckEvent(clientEvent, clientText);

    // Game handlers read fields one by one; the whole text is a field too for a bare reader.
    CheckReaders(clientText);
    // The two lists hold the same fields for pure ASCII input. They part once a byte exceeds 127,
    // which the server half has turned into '?' and the client half has decoded as UTF-8.
    for (const std::string& field : serverEvent.pack) CheckReaders(field);
    for (const std::string& field : clientEvent.pack) CheckReaders(field);
    return 0;
}
