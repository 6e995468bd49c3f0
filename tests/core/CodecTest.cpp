// The wire message, the number and vector texts on "." and "," devices, and the ids.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Ids.h"
#include "PlayerNames.h"
#include "NumberText.h"
#include "TextEncoding.h"
#include "UDPEvent.h"
#include "UtilsClass.h"

namespace {

// Checks the texts that devices exchange: how a message splits into pieces, how its bytes are
// decoded and encoded, how numbers and vectors are written and read, and how ids and ports are
// drawn. The four locales model devices with different decimal and group marks, and the number
// tests pass one explicitly, so the results do not depend on the machine's own settings. Two
// number readings are kept apart: the tolerant one for vectors and rotations accepts either mark,
// while the plain one for single floats follows the device's marks. Failed readings must throw
// NumberTextError, whose text names the input.
const NumberLocale kDotDevice{".", ""};
const NumberLocale kCommaDevice{",", "."};
// With "," as group mark, the plain reading takes "1,5" as 15, while the tolerant reading still
// takes it as 1.5.
const NumberLocale kDotDeviceWithCommaGroups{".", ","};
// Without a group mark, "1.5" has no plain reading here, where kCommaDevice would read it as 15.
const NumberLocale kCommaDeviceWithoutGroups{",", ""};

// A text with n colons gives n + 1 pieces, so "A:" ends in an empty piece and the empty text still
// gives one empty piece. Handlers index into the pieces, which would shift if empty ones were
// dropped.
TEST(WireMessage, SplitsAtEveryColonKeepingEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"PING:ping!!!!", {"PING", "ping!!!!"}},
        {"A::B", {"A", "", "B"}},
        {"A:", {"A", ""}},
        {"A", {"A"}},
        {"", {""}},
        {":x", {"", "x"}},
        {"MOVE:id:1,5;2;3", {"MOVE", "id", "1,5;2;3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The name is worked out separately from the split, so the first check below ties it to
        // the first piece.
        const UDPEvent event(std::string(CallbackNameOf(c.text)), c.text, IPEndPoint{});
        EXPECT_EQ(event.name, c.pieces.front());
        EXPECT_EQ(event.pack, c.pieces);
        EXPECT_TRUE(event.byteArray.empty());
    }
}

TEST(WireMessage, RefillingReusesPiecesAndKeepsNothingOfTheLastMessage) {
    // One list refilled in turn with shorter and longer messages reads as a fresh split.
    const std::vector<std::string> texts = {
        "MOVE:0123456789abcdef0:1;2;3:0.5", "A", "", "A::B", ":", "MOVE:id",
        "B:" + std::string(40, 'x'),
    };
    std::vector<std::string> pieces;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SplitMessageInto(text, pieces);
        EXPECT_EQ(pieces, SplitMessage(text));
    }
    const char* storage = pieces[1].data();  // the 40 x's
    SplitMessageInto("C:" + std::string(30, 'y'), pieces);
    EXPECT_EQ(pieces[1].data(), storage) << "a piece that fits is written in place";

    // An event that takes a shorter message keeps the storage of its last pieces for the next
    // longer one: a move after an animation needs none of its own.
    UDPEvent recycled;
    const std::string move = "POS_AND_ROT:id:1;2;3:0;0.3826834;0;0.9238795";
    recycled.AssignMessage(move, {}, {});
    const char* rotation = recycled.pack[3].data();
    recycled.AssignMessage("ANIMATION:id:IsWalk", {}, {});
    EXPECT_EQ(recycled.pack, (std::vector<std::string>{"ANIMATION", "id", "IsWalk"}));
    recycled.AssignMessage(move, {}, {});
    EXPECT_EQ(recycled.pack, SplitMessage(move));
    EXPECT_EQ(recycled.pack[3].data(), rotation);
    // A long piece is let go rather than kept.
    recycled.AssignMessage("A:" + std::string(kMaxSparePieceBytes + 1, 'z'), {}, {});
    recycled.AssignMessage("A", {}, {});
    EXPECT_LE(recycled.sparePieces.size(), kMaxSparePieces);
    for (const std::string& piece : recycled.sparePieces)
        EXPECT_LE(piece.capacity(), kMaxSparePieceBytes);

    const IPEndPoint sender{0xC0A80107u, 3001};
    UDPEvent event("RAW", "RAW:1:2:3", std::vector<std::uint8_t>{1, 2}, sender);
    event.AssignMessage("PONG:pong!!!", {}, sender);
    EXPECT_EQ(event.name, "PONG");
    EXPECT_EQ(event.pack, (std::vector<std::string>{"PONG", "pong!!!"}));
    EXPECT_TRUE(event.byteArray.empty());
    EXPECT_TRUE(event.anyIP.IsEmpty());
    EXPECT_EQ(event.receivedFrom, sender);
}

TEST(WireMessage, EventKeepsItsSenderAndOnlyTheGivenMembers) {
    const IPEndPoint sender{0xC0A80107u, 3001};  // 192.168.1.7:3001
    const UDPEvent withSender("JOIN", "JOIN:abc", sender);
    EXPECT_EQ(withSender.anyIP, sender);
    EXPECT_EQ(withSender.anyIP.ToString(), "192.168.1.7:3001");

    const UDPEvent nameOnly("JOIN");
    EXPECT_TRUE(nameOnly.pack.empty());
    EXPECT_TRUE(nameOnly.anyIP.IsEmpty());

    const UDPEvent bytes("RAW", std::vector<std::uint8_t>{1, 2, 3}, sender);
    EXPECT_TRUE(bytes.pack.empty());
    EXPECT_EQ(bytes.byteArray.size(), 3u);
    EXPECT_EQ(withSender.ToString(), "[UDPNetEvent: name=JOIN, data=JOIN:abc]");
}

TEST(NameText, KeepsWhatANameCanCarryUpToItsLimit) {
    struct Case {
        const char* typed;
        std::size_t limit;
        const char* kept;
        const char* trimmed;
    };
    const Case cases[] = {
        {"Ada", 16, "Ada", "Ada"},
        {"a:b:c", 16, "abc", "abc"},
        {"Zo\xc3\xab Ann", 16, "Zo Ann", "Zo Ann"},
        {"tab\there\x7f", 16, "tabhere", "tabhere"},
        {"  Bo  ", 16, "  Bo  ", "Bo"},
        {"Bartholomew Longname", 16, "Bartholomew Long", "Bartholomew Long"},
        {":::", 16, "", ""},
        {"abc", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string kept = PlayerNames::NameCharacters(c.typed, c.limit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(PlayerNames::TrimSpaces(kept), c.trimmed);
    }
}

// The ASCII reading writes one "?" for each byte above 127, so "é" becomes two. The UTF-8 reading
// writes one U+FFFD per broken sequence: the cut E0 A0 is a valid beginning and counts once, while
// the surrogate ED A0 80 is already invalid at its second byte and counts three times.
TEST(TextEncoding, ServerReadsAsciiAndClientReadsUtf8WithoutFailing) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string ascii;  // the server half's reading
        std::string utf8;   // the client half's reading
    };
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // Some literals are split in two because a following "A" or "B" would be taken as a further
    // hex digit of the escape. The zero-byte row passes a length, since a plain literal would end
    // at the zero.
    const Case cases[] = {
        {"plain", "PING:ping!!!!", "PING:ping!!!!", "PING:ping!!!!"},
        {"accented letter", "NAME:Jos\xC3\xA9", "NAME:Jos??", "NAME:Jos\xC3\xA9"},
        {"four-byte character", "\xF0\x9F\x98\x80", "????", "\xF0\x9F\x98\x80"},
        {"stray byte",
         "A\xFF"
         "B",
         "A?B", "A" + r + "B"},
        {"cut sequence at the end", "A\xE0\xA0", "A??", "A" + r},
        {"cut sequence before ASCII",
         "\xE2\x82"
         "A",
         "??A", r + "A"},
        {"overlong slash", "\xC0\xAF", "??", r + r},
        {"surrogate", "\xED\xA0\x80", "???", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????", r + r + r + r},
        {"zero byte", std::string("A\0B", 3), std::string("A\0B", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecodeAscii(BytesOf(c.bytes)), c.ascii);
        EXPECT_EQ(DecodeUtf8(BytesOf(c.bytes)), c.utf8);
    }
}

// Encoding counts characters where DecodeAscii counts bytes: the same "é" leaves a server as one
// "?" but arrives at it as two.
TEST(TextEncoding, ServersWriteOneQuestionMarkPerCharacterOutsideAscii) {
    const auto text = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text(EncodeAscii("SCORE:Jos\xC3\xA9")), "SCORE:Jos?");
    EXPECT_EQ(text(EncodeAscii("\xF0\x9F\x98\x80!")), "?!");
    // A byte that belongs to no valid sequence is replaced like a character, by a single mark.
    EXPECT_EQ(text(EncodeAscii("A\xFF")), "A?");
    // What the server read from a client ("??" for an "é") goes on unchanged.
    EXPECT_EQ(text(EncodeAscii("Jos??")), "Jos??");
}

TEST(NumberText, WritesSevenSignificantDigitsWithTheDeviceMark) {
    struct Case {
        float value;
        const char* dotText;
        const char* commaText;
    };
    // Fixed notation covers 0.0001 up to 9999999; beyond that the exponent form starts, with a
    // sign and at least two digits. 12345678 is rounded to seven digits and becomes 1.234568E+07.
    // The last two rows are the largest float and the smallest positive one.
    const Case cases[] = {
        {0.0f, "0", "0"},
        {1.5f, "1.5", "1,5"},
        {-2.0f, "-2", "-2"},
        {0.25f, "0.25", "0,25"},
        {100.0f, "100", "100"},
        {0.1f, "0.1", "0,1"},
        {123.456f, "123.456", "123,456"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {2.0f / 3.0f, "0.6666667", "0,6666667"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {-0.000015f, "-1.5E-05", "-1,5E-05"},
        {1234567.0f, "1234567", "1234567"},
        {9999999.0f, "9999999", "9999999"},
        {10000000.0f, "1E+07", "1E+07"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {3.4028235e38f, "3.402823E+38", "3,402823E+38"},
        {1e-45f, "1.401298E-45", "1,401298E-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dotText);
        EXPECT_EQ(UtilsClass::FloatToString(c.value, kDotDevice), c.dotText);
        EXPECT_EQ(UtilsClass::FloatToString(c.value, kCommaDevice), c.commaText);
        // Whatever either device wrote reads back on either device, to 7 digits.
        for (const char* text : {c.dotText, c.commaText}) {
            for (const NumberLocale* reader : {&kDotDevice, &kCommaDevice}) {
                const glm::vec3 back = UtilsClass::StringToVector3(
                    std::string(text) + ";" + text + ";" + text, *reader);
                // The tolerance scales with the value: 12345678 comes back as 12345680, off by 2
                // where about 12 is allowed. For 0, and for the smallest float where the product
                // underflows to 0, the match must be exact.
                EXPECT_NEAR(back.x, c.value, std::fabs(c.value) * 1e-6f) << text;
            }
        }
    }
}

TEST(NumberText, VectorAndRotationTextsJoinComponentsWithSemicolons) {
    EXPECT_EQ(UtilsClass::Vector3ToString({1.5f, -2.0f, 0.25f}, kDotDevice), "1.5;-2;0.25");
    EXPECT_EQ(UtilsClass::Vector3ToString({1.5f, -2.0f, 0.25f}, kCommaDevice), "1,5;-2;0,25");
    EXPECT_EQ(UtilsClass::Vector4ToString({0.0f, 1.5f, 0.0f, 1.0f}, kCommaDevice), "0;1,5;0;1");
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);  // glm takes w first
    EXPECT_EQ(UtilsClass::QuaternionToString(identity, kDotDevice), "0;0;0;1");

    const glm::quat read = UtilsClass::StringToQuaternion("1;2;3;4", kDotDevice);
    EXPECT_EQ(read.x, 1.0f);
    EXPECT_EQ(read.y, 2.0f);
    EXPECT_EQ(read.z, 3.0f);
    EXPECT_EQ(read.w, 4.0f);  // not normalised

    std::string appended = "id:";  // the appending forms add to what is there
    UtilsClass::AppendVector3(appended, {1.5f, -2.0f, 0.25f}, kCommaDevice);
    appended += ':';
    UtilsClass::AppendQuaternion(appended, identity, kDotDevice);
    EXPECT_EQ(appended, "id:1,5;-2;0,25:0;0;0;1");
}

// Parentheses and a trailing minus both negate, so "(2)" is -2 and "3-" is -3. Components after
// the third are ignored. A value too small for a float becomes 0, but one too large fails, as do
// NaN, infinity and hexadecimal.
TEST(NumberText, TolerantReadingAcceptsEitherMarkAndRejectsWhatIsNoNumber) {
    struct Case {
        const char* text;
        const NumberLocale* device;
        std::optional<glm::vec3> expected;  // nullopt: the reading fails
    };
    const glm::vec3 sample{1.5f, -2.0f, 0.25f};
    const Case cases[] = {
        {"1.5;-2;0.25", &kDotDevice, sample},
        {"1.5;-2;0.25", &kCommaDevice, sample},
        {"1,5;-2;0,25", &kDotDevice, sample},
        {"1,5;-2;0,25", &kCommaDevice, sample},
        {"1,5;-2;0,25", &kDotDeviceWithCommaGroups, sample},
        {"1;2;3;4", &kDotDevice, glm::vec3{1, 2, 3}},
        {" 1.5 ;(2);3-", &kDotDevice, glm::vec3{1.5f, -2, -3}},
        {"+1e-05;1E+07;-1.5e2", &kDotDevice, glm::vec3{0.00001f, 1e7f, -150}},
        {"1.000,5;0;0", &kCommaDevice, glm::vec3{1000.5f, 0, 0}},  // group mark of the device
        {"1e-50;0;0", &kDotDevice, glm::vec3{0, 0, 0}},            // below the smallest float
        {"1.5;2", &kDotDevice, std::nullopt},
        {"", &kDotDevice, std::nullopt},
        {";;", &kDotDevice, std::nullopt},
        {"abc;1;2", &kDotDevice, std::nullopt},
        {"1.5.5;1;2", &kDotDevice, std::nullopt},
        {"--1;1;2", &kDotDevice, std::nullopt},
        {"(1;2;3", &kDotDevice, std::nullopt},
        {"1e;2;3", &kDotDevice, std::nullopt},
        {"0x10;2;3", &kDotDevice, std::nullopt},
        {"NaN;2;3", &kDotDevice, std::nullopt},
        {"inf;2;3", &kDotDevice, std::nullopt},
        {"1e39;2;3", &kDotDevice, std::nullopt},  // beyond the largest float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" on a \"" + c.device->decimalMark +
                     "\" device");
        if (c.expected) {
            EXPECT_EQ(UtilsClass::StringToVector3(c.text, *c.device), *c.expected);
        } else {
            EXPECT_THROW(UtilsClass::StringToVector3(c.text, *c.device), NumberTextError);
        }
    }
    // A rotation needs all four components just like a four-part vector; a missing w is not filled
    // in.
    EXPECT_THROW(UtilsClass::StringToVector4("1;2;3", kDotDevice), NumberTextError);
    EXPECT_THROW(UtilsClass::StringToQuaternion("0;0;1", kDotDevice), NumberTextError);
}

// Stricter than StringToVector3, which ignores a fourth component: here the count must match
// exactly, so that nothing extra travels along in a relayed field. Overlong numbers fail even when
// their value is fine, as with 65,000 zeros before a 3.
TEST(NumberText, ARelayedFieldMustReadWhollyAsTheNumbersItClaims) {
    struct Case {
        std::string text;
        std::size_t count;
        bool reads;
    };
    const std::string filler(65000, '0');
    const std::string spaces(100, ' ');
    const Case cases[] = {
        {"1.5;-2;0.25", 3, true},
        {"1,5;-2;0,25", 3, true},
        {" 1.5 ;(2);3-", 3, true},  // the tolerant forms still pass
        {"0.5", 1, true},
        {"1;2;3;4", 3, false},  // a component more rides along
        {"1;2;3;", 3, false},
        {"1;2;3;" + filler, 3, false},
        {"1;2;" + filler + "3", 3, false},  // a number no device writes
        {"1;2;" + spaces + "3", 3, false},
        {"1;2", 3, false},
        {"0.5;1", 1, false},
        {"0.5x", 1, false},
        {"", 1, false},
    };
    for (const Case& c : cases) {
        // Cuts the text at 40 characters, because some rows are about 65,000 long and would flood
        // a failure report.
        SCOPED_TRACE("\"" + c.text.substr(0, 40) + "\" as " + std::to_string(c.count));
        // An empty result means the text reads; otherwise it is the reason, which must stay short
        // however long the text was.
        const std::string problem = UtilsClass::WholeNumbersProblem(c.text, c.count, kDotDevice);
        EXPECT_EQ(problem.empty(), c.reads) << problem;
        EXPECT_LE(problem.size(), 200u) << "a problem quotes the text, not all of it";
    }
}

// The device's group mark is dropped before reading, so "1.5" becomes 15 on a "," device that
// groups with ".". If the foreign mark is not the group mark, the text fails. Outer spaces and
// exponents are accepted, but the parenthesis and trailing-minus forms of the tolerant reading are
// not.
TEST(NumberText, PlainReadingTakesOnlyTheDeviceMark) {
    struct Case {
        const char* text;
        const NumberLocale* device;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"1.5", &kDotDevice, 1.5f},
        {" -2 ", &kDotDevice, -2.0f},
        {"+2e3", &kDotDevice, 2000.0f},
        {"1,5", &kCommaDevice, 1.5f},
        {"1.234,5", &kCommaDevice, 1234.5f},
        {"1,5", &kDotDeviceWithCommaGroups, 15.0f},  // a group separator there
        {"1,5", &kDotDevice, std::nullopt},
        {"1.5", &kCommaDevice, 15.0f},  // "." groups digits there
        {"1.5", &kCommaDeviceWithoutGroups, std::nullopt},
        {"(2)", &kDotDevice, std::nullopt},
        {"2-", &kDotDevice, std::nullopt},
        {"", &kDotDevice, std::nullopt},
        {".", &kDotDevice, std::nullopt},
        {"1e39", &kDotDevice, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" on a \"" + c.device->decimalMark +
                     "\" device");
        if (c.expected) {
            EXPECT_EQ(UtilsClass::StringToFloat(c.text, *c.device), *c.expected);
        } else {
            EXPECT_THROW(UtilsClass::StringToFloat(c.text, *c.device), NumberTextError);
        }
    }
}

TEST(NumberText, ErrorsNameTheTextThatFailed) {
    // Uses try and catch because the wording itself is compared; FAIL covers the case where
    // nothing is thrown.
    try {
        UtilsClass::StringToVector3("1.5;2", kDotDevice);
        FAIL() << "a vector text with two pieces was read";
    } catch (const NumberTextError& e) {
        EXPECT_STREQ(e.what(), "\"1.5;2\" has 2 components, 3 needed");
    }
    try {
        UtilsClass::StringToFloat("12abc", kDotDevice);
        FAIL() << "12abc was read";
    } catch (const NumberTextError& e) {
        EXPECT_STREQ(e.what(), "not a number: \"12abc\"");
    }
}

TEST(Ids, LongAndShortIdsAreFreshVersion4Hex) {
    const auto isLowerHex = [](const std::string& id) {
        return id.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    const std::string longId = UtilsClass::generateID();
    EXPECT_EQ(longId.size(), 32u);
    EXPECT_TRUE(isLowerHex(longId)) << longId;
    // The thirteenth hex digit of a version 4 UUID is its version.
    EXPECT_EQ(longId[12], '4') << longId;
    // The variant bits of such a UUID are 10 at the top of this digit, which leaves 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(longId[16]), std::string::npos) << longId;

    const std::string shortId = UtilsClass::generateShortID();
    EXPECT_EQ(shortId.size(), 17u);
    EXPECT_TRUE(isLowerHex(shortId)) << shortId;
    // With 17 characters the short id still reaches past index 12, so the version digit can be
    // checked in the same place.
    EXPECT_EQ(shortId[12], '4') << shortId;
    EXPECT_NE(UtilsClass::generateShortID(), shortId);
}

// Both bounds are inclusive. The 200 draws are only a sample, so the single-value range below pins
// the edge exactly: 3000 to 3000 must give 3000, not an error. Reversed bounds throw.
TEST(Ids, RandomPortsStayInTheirRange) {
    for (int i = 0; i < 200; ++i) {
        const int port = RandomIntInRange(3001, 3309);
        ASSERT_GE(port, 3001);
        ASSERT_LE(port, 3309);
    }
    EXPECT_EQ(RandomIntInRange(3000, 3000), 3000);
    EXPECT_THROW(RandomIntInRange(2, 1), std::invalid_argument);
}

}  // namespace
