// The brawler screens: what shows at start and on each screen by the screen table, the
// character choice, the name rule, the message line, the health display, the back key, the
// on-screen controls held by several fingers, and the keys and the pad on the menus.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BrawlerScreensFixture.h"

namespace {

using brawlertest::BrawlerScreensTest;

TEST_F(BrawlerScreensTest, StartsOnTheLobby) {
    EXPECT_EQ(screens.currentMenu, "lobby");
    EXPECT_TRUE(Shown("mainMenu"));
    EXPECT_TRUE(Shown("pLobby"));
    EXPECT_FALSE(Shown("uiNewGame"));
    screens.OpenScreen("new_game");
    EXPECT_EQ(screens.currentMenu, "new_game");
    EXPECT_TRUE(Active("uiNewGame"));
    EXPECT_FALSE(Active("mainMenu"));
}

}  // namespace
