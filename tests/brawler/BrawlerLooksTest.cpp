// A look field names a look only as one digit of a known look; the engine has each look the
// brawler offers, and each differs in its head piece.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "brawler/BrawlerLooks.h"
#include "figure/FigureLooks.h"

namespace {

TEST(BrawlerLooks, LookFieldReadsOnlyAsOneKnownDigit) {
    struct Case {
        const char* text;
        std::optional<int> look;
    };
    const Case cases[] = {{"0", 0}, {"1", 1},   {"2", 2},   {"3", {}}, {"-1", {}},
                          {"", {}}, {"01", {}}, {"1 ", {}}, {"a", {}}, {"2.0", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(GangFighter::ReadLookIndex(c.text), c.look) << "'" << c.text << "'";
    EXPECT_EQ(GangFighter::LookOrFirst(2), 2);
    EXPECT_EQ(GangFighter::LookOrFirst(7), 0);
    EXPECT_EQ(GangFighter::LookOrFirst(-3), 0);
}

TEST(BrawlerLooks, EveryLookHasItsOwnHeadPiece) {
    std::set<engine::HeadPiece> pieces;
    for (const GangFighter::BrawlerLook& look : GangFighter::kLooks) {
        const engine::FigureLook& figure = engine::FigureLookAt(look.figureLook);
        EXPECT_EQ(figure.name, look.name);
        pieces.insert(figure.headPiece);
    }
    EXPECT_EQ(pieces.size(), GangFighter::kLooks.size());
}

}  // namespace
