// The board on one device: cells pressed as a player presses them, the eight lines in their
// order, occupied cells and turns, and every end of a game with its dialog, sound and mark.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "TicTacDeviceFixture.h"
#include "input/Input.h"
#include "tictac/CustomButtonEvent.h"

namespace {

using TicTac::PlayerType;
using TicTac::Tile;
using tictactest::TicTacDeviceTest;
using namespace std::chrono_literals;

constexpr auto kQuietWait = 200ms;  // long enough for a stray datagram to arrive on loopback

// The fixture leaves the scene freshly started, so these are the defaults the other tests build
// on: screen 0 is the lobby and the player type is "x" before any join.
TEST_F(TicTacDeviceTest, SceneStartsInTheLobbyWithAnEmptyBoardInRowOrder) {
    EXPECT_TRUE(Shown("HUDLobby"));
    EXPECT_FALSE(Shown("gameCanvas"));
    EXPECT_FALSE(Shown("alertgameDialog"));
    EXPECT_FALSE(Shown("loadingImg"));
    EXPECT_EQ(screens->currentMenu, 0);
    EXPECT_EQ(manager->GetPlayerType(), "x");
    for (const char* name : {"btnCreateServer", "btnJoin", "txtSearchServerStatus"})
        EXPECT_TRUE(Shown(name)) << name;

    ASSERT_EQ(board->tiles.size(), 9u);
    // The list runs row by row, so index k is row k / 3 and column k % 3: k = 5 must be tile_1_2
    // with i = 1 and j = 2.
    for (int k = 0; k < 9; ++k) {
        const engine::GameObject* cell = board->tiles[static_cast<std::size_t>(k)].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->name, "tile_" + std::to_string(k / 3) + "_" + std::to_string(k % 3));
        const Tile* tile = cell->GetComponent<Tile>();
        EXPECT_EQ(tile->i, k / 3);
        EXPECT_EQ(tile->j, k % 3);
        EXPECT_EQ(tile->GetTileType(), "none");
        EXPECT_EQ(cell->GetComponent<engine::Image>()->picture, board->spriteEmptyTilePref);
    }

    // The manager, the server and the endpoint share one object.
    engine::GameObject* network = world.Find(TicTac::kNetworkObject);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(&manager->gameObject(), network);
    EXPECT_NE(network->GetComponent<UDPComponent>(), nullptr);

    // A number that opens no screen must leave the current one standing, not blank the display.
    screens->OpenScreen(2);
    EXPECT_EQ(screens->currentMenu, 0);
    EXPECT_TRUE(Shown("HUDLobby"));
}

TEST_F(TicTacDeviceTest, CellPicturesAreDistinctAndOpaqueWhereTheMarkIs) {
    // Samples the middle row 70 pixels right of the centre. The pictures must be more than 140
    // pixels wide for that point to lie inside them.
    const auto centre = [](const engine::Picture& p) {
        return p.GetPixel(p.Width() / 2 + 70, p.Height() / 2);
    };
    EXPECT_NE(board->spriteSquareTilePref, board->spriteXTilePref);
    // The ring of the O passes right of the centre; the X's arms do not.
    EXPECT_GT(centre(*board->spriteSquareTilePref).r, 0.9f);
    EXPECT_LT(centre(*board->spriteXTilePref).r, 0.5f);
    const engine::Picture& x = *board->spriteXTilePref;
    EXPECT_GT(x.GetPixel(x.Width() / 2, x.Height() / 2 - 4).b, 0.8f);  // the arms cross there
}

TEST_F(TicTacDeviceTest, PressSetsTheCurrentCellBeforeTheButtonActs) {
    StartAs(PlayerType::X);  // not this player's turn: the button does nothing
    const engine::Vec2 at =
        world.Find("tile_2_0")->GetComponent<engine::RectTransform>()->screenRect().center();
    // Down and Up go in separate frames here, unlike in ClickAt, so that the chosen cell can be
    // checked while the pointer is still held.
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, at});
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(board->current_i, 2);
    EXPECT_EQ(board->current_j, 0);
    EXPECT_EQ(log.Count("user down:"), 1);
    // Nothing has subscribed to this cell's onPress, and the press logs that once. The release
    // then goes by without the "OnPointUp" line that the next test sees with a subscriber.
    EXPECT_EQ(log.Count("Event null"), 1);
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, at});
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(log.Count("user Up:"), 1);
    EXPECT_EQ(log.Count("OnPointUp"), 0);
}

TEST_F(TicTacDeviceTest, CellPressedWithoutThePointerPlaysThatCell) {
    StartAs(PlayerType::SQUARE);
    ClickCell(0, 0);
    ASSERT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:0:0");
    Deliver("UPDATE_BOARD:them:x:1:1");
    // Keys and pads press the button alone; the last pointer-down named another cell.
    world.Find("tile_2_2")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:2:2");
    EXPECT_EQ(board->MarksText(), "o...x...o");
}

TEST_F(TicTacDeviceTest, PressSubscribersHearPressAndRelease) {
    StartAs(PlayerType::X);
    auto* events = world.Find("tile_1_2")->GetComponent<TicTac::CustomButtonEvent>();
    std::vector<std::pair<std::string, bool>> heard;
    // The callback holds `heard` by reference, so it must not run after this test returns. The
    // handle kept here is what Remove needs to end it.
    const auto subscription = events->onPress.Add(
        [&](engine::GameObject& cell, bool down) { heard.emplace_back(cell.name, down); });
    ClickCell(1, 2);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, bool>>{{"tile_1_2", true}, {"tile_1_2", false}}));
    EXPECT_EQ(log.Count("OnPointUp"), 1);
    EXPECT_EQ(log.Count("Event null"), 0);

    events->onPress.Remove(subscription);
    // With the subscriber gone, `heard` keeps its two entries and the log goes back to "Event
    // null", once for the whole click and not once each for press and release.
    ClickCell(1, 2);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(log.Count("Event null"), 1);
}

struct LineCase {
    const char* what;
    const char* marks;
    int firstLine;  // in the order columns 0-2, rows 0-2, diagonal, other diagonal; -1: none
};

class TicTacLineTest : public TicTacDeviceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TicTacLineTest, FirstCompleteLineInTestOrder) {
    board->LoadBoard();
    Arrange(GetParam().marks);
    EXPECT_EQ(board->CompletedLine(Tile::TileType::SQUARE), GetParam().firstLine);
    // The boards hold no X, so a line reported here would mean that empty cells or the other
    // player's marks were counted.
    EXPECT_EQ(board->CompletedLine(Tile::TileType::X), -1);
}

// The "Before" cases complete two lines at once to pin the order of the search. "oooo..o.." fills
// row 0 (positions 0, 1, 2) and column 0 (0, 3, 6), and the answer must be 0, not 3, because
// columns are tried first.
INSTANTIATE_TEST_SUITE_P(
    Lines, TicTacLineTest,
    ::testing::Values(LineCase{"column0", "o..o..o..", 0}, LineCase{"column1", ".o..o..o.", 1},
                      LineCase{"column2", "..o..o..o", 2}, LineCase{"row0", "ooo......", 3},
                      LineCase{"row1", "...ooo...", 4}, LineCase{"row2", "......ooo", 5},
                      LineCase{"diagonal", "o...o...o", 6},
                      LineCase{"otherDiagonal", "..o.o.o..", 7},
                      LineCase{"column0BeforeRow0", "oooo..o..", 0},
                      LineCase{"column2BeforeRow1", "..oooo..o", 2},
                      LineCase{"row2BeforeDiagonal", "o...o.ooo", 5},
                      LineCase{"diagonalBeforeOther", "o.o.o.o.o", 6},
                      LineCase{"twoInEveryLine", "oo.o.....", -1}),
    tictactest::NameFromWhat{});

TEST_F(TicTacDeviceTest, MoveCompletingTwoLinesEndsTheGameOnce) {
    StartAs(PlayerType::SQUARE);
    Arrange(
        ".oo"
        "oxx"
        "ox.");
    ClickCell(0, 0);  // completes row 0 and column 0

    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:0:0");
    EXPECT_EQ(NextSent(), "SERVER_GAME_OVER:me");
    // Both expected messages have been read off by now, so a second game over, sent for the second
    // line, would turn up in this wait.
    EXPECT_EQ(NextSent(kQuietWait), "(nothing)");
    EXPECT_EQ(Text("alertDialogText"), "YOU WIN!!!");
    EXPECT_TRUE(Shown("alertgameDialog"));
    EXPECT_EQ(Plays("tictac.victory"), 1);
    EXPECT_EQ(Plays("tictac.button"), 1);
    // The end of the game has already cleared the board when the click returns, so the winning
    // mark can be seen only in the message sent above.
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_EQ(manager->GetPlayerType(), "x");
    EXPECT_FALSE(manager->myTurn);
    EXPECT_TRUE(Shown("HUDLobby"));
    EXPECT_FALSE(Shown("gameCanvas"));
}

TEST_F(TicTacDeviceTest, OccupiedCellOnThisTurnOnlyClicks) {
    StartAs(PlayerType::SQUARE);
    Arrange("x........");
    ClickCell(0, 0);
    // A press in turn makes the button sound even when the cell is taken; a press out of turn
    // makes none.
    EXPECT_EQ(Plays("tictac.button"), 1);
    EXPECT_EQ(board->MarksText(), "x........");
    EXPECT_TRUE(manager->myTurn);
    EXPECT_EQ(Text("txtFooter"), "Your move");
    EXPECT_EQ(NextSent(kQuietWait), "(nothing)");

    ClickCell(1, 1);  // the turn is still there to play
    EXPECT_EQ(board->MarksText(), "x...o....");
    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:1:1");
}

TEST_F(TicTacDeviceTest, PressOutOfTurnDoesNothing) {
    StartAs(PlayerType::X);
    ClickCell(1, 1);
    EXPECT_EQ(Plays("tictac.button"), 0);
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_EQ(NextSent(kQuietWait), "(nothing)");
}

TEST_F(TicTacDeviceTest, FullBoardWithoutALineIsADraw) {
    StartAs(PlayerType::SQUARE);
    // An O at (2,2) leaves row 2 as "xoo", column 2 as "oxo" and the diagonal as "oxo", so the
    // board fills without a line.
    Arrange(
        "oxo"
        "oxx"
        "xo.");
    ClickCell(2, 2);

    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:2:2");
    // A draw uses the same message as a win with a third field added, which is how the other
    // device tells them apart.
    EXPECT_EQ(NextSent(), "SERVER_GAME_OVER:me:draw");
    EXPECT_EQ(Text("alertDialogText"), "IT'S A DRAW!");
    EXPECT_EQ(Plays("tictac.victory"), 0);
    EXPECT_EQ(Plays("tictac.fall"), 0);
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_EQ(manager->GetPlayerType(), "x");
    EXPECT_TRUE(Shown("HUDLobby"));
}

TEST_F(TicTacDeviceTest, LastCellThatCompletesALineIsAWinNotADraw) {
    StartAs(PlayerType::SQUARE);
    // The last O fills the board and also completes the diagonal (0,0), (1,1), (2,2). The line
    // must be looked for before the full board, or this win would be sent as a draw.
    Arrange(
        "oxo"
        "xox"
        "xo.");
    ClickCell(2, 2);
    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:2:2");
    EXPECT_EQ(NextSent(), "SERVER_GAME_OVER:me");
    EXPECT_EQ(Text("alertDialogText"), "YOU WIN!!!");
}

// How a game ends on the device that did not make the last move.
struct EndCase {
    // `message` is what the server delivers and `alert` the exact dialog text. `fallSounds` is 1
    // only for a real loss; a draw or a walkover is silent.
    const char* what;
    const char* message;
    const char* alert;
    int fallSounds;
};

class TicTacOtherEndTest : public TicTacDeviceTest,
                           public ::testing::WithParamInterface<EndCase> {};

TEST_P(TicTacOtherEndTest, ClearsTheBoardAndMakesThePlayerX) {
    // Starting as O with marks on the board makes the reset visible: a device that was already X
    // with an empty board would pass without one.
    StartAs(PlayerType::SQUARE);
    Arrange("o...x....");
    Deliver(GetParam().message);
    EXPECT_EQ(Text("alertDialogText"), GetParam().alert);
    EXPECT_TRUE(Shown("alertgameDialog"));
    EXPECT_EQ(Plays("tictac.fall"), GetParam().fallSounds);
    EXPECT_EQ(Plays("tictac.victory"), 0);
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_EQ(manager->GetPlayerType(), "x");
    EXPECT_FALSE(manager->myTurn);
    EXPECT_FALSE(manager->inGame());
    EXPECT_TRUE(Shown("HUDLobby"));
}

// The last field of USER_DISCONNECTED says whether the host left. With false the game ends in this
// dialog, and the flag is accepted in either spelling.
INSTANTIATE_TEST_SUITE_P(
    Ends, TicTacOtherEndTest,
    ::testing::Values(EndCase{"lost", "GAME_OVER:them", "YOU LOSE!!!", 1},
                      EndCase{"draw", "GAME_OVER:them:draw", "IT'S A DRAW!", 0},
                      EndCase{"walkOver", "USER_DISCONNECTED:them:false", "ANOTHER PLAYER GET OUT!",
                              0},
                      EndCase{"walkOverFlagInCapitals", "USER_DISCONNECTED:them:False",
                              "ANOTHER PLAYER GET OUT!", 0}),
    tictactest::NameFromWhat{});

TEST_F(TicTacDeviceTest, AlertBlocksTheBoardUntilClosed) {
    // It is this player's turn and the cell is empty, so only the dialog can stop the first click.
    // The same click working after the close shows that the turn was not used up.
    StartAs(PlayerType::SQUARE);
    screens->OpenScreen(1);
    screens->ShowAlertDialog("something");
    ClickCell(0, 0);
    EXPECT_EQ(board->MarksText(), ".........");
    testsupport::ClickAt(world, "btnCloseAlert");
    EXPECT_FALSE(Shown("alertgameDialog"));
    ClickCell(0, 0);
    EXPECT_EQ(board->MarksText(), "o........");
}

struct BackKeyCase {
    const char* what;
    float heldFor;
    bool quits;
};

class TicTacBackKeyTest : public TicTacDeviceTest,
                          public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(TicTacBackKeyTest, ActsOnlyAfterMoreThanASecond) {
    engine::Input::SetKey("escape", true);
    // Steps of 0.05 s give 16 frames for 0.8 s and 26 for 1.3 s. Both lie well clear of one
    // second, so rounding in the summed time cannot change the result.
    testsupport::RunFor(world, GetParam().heldFor, 0.05f);
    EXPECT_EQ(engine::Application::quitRequested(), GetParam().quits);
    // Key state and the quit request are static, not part of this world, so both are put back or
    // the next test in the process would start with them set.
    engine::Input::SetKey("escape", false);
    engine::Application::ClearQuitRequest();
}

INSTANTIATE_TEST_SUITE_P(Held, TicTacBackKeyTest,
                         ::testing::Values(BackKeyCase{"short", 0.8f, false},
                                           BackKeyCase{"long", 1.3f, true}),
                         tictactest::NameFromWhat{});

}  // namespace
