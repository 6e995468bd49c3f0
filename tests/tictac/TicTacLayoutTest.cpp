// Every tic-tac-toe screen at desktop and phone sizes: on screen, no controls on top of each
// other, no text too small to read or too long for its box; the board stays whole and large.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "LayoutCheck.h"
#include "TicTacDeviceFixture.h"
#include "tictac/LastGameView.h"

namespace {

using TicTac::LastGameView;
using tictactest::TicTacDeviceTest;

class TicTacLayoutTest : public TicTacDeviceTest,
                         public ::testing::WithParamInterface<layoutcheck::ScreenSize> {
  protected:
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

  public:
    // The screens, each opened from the lobby at start.
    void OpenLobby() {}
    // The fullest lobby: a won game's board with its line, a score with a draw, the host gone.
    void OpenLobbyAfterGames() {
        LastGameView& lastGame = *screens->lastGame;
        lastGame.Show("oxo.xo..x", -1, LastGameView::Ending::Draw, "them");
        lastGame.Show("oxo.xox.o", 2, LastGameView::Ending::Won, "them");
        screens->ShowHostLeft(true);
    }
    void OpenGame() {
        StartAs(TicTac::PlayerType::X);
        Arrange("ox.o.x..o");
    }
    // The longest message the dialog shows.
    void OpenAlert() { screens->ShowAlertDialog(TicTac::TicTacNetworkManager::kGameFullText); }
    void OpenLoading() { screens->ShowLoadingImg(); }
};

struct TicTacScreen {
    const char* name;
    void (TicTacLayoutTest::*open)();
};

const TicTacScreen kScreens[] = {
    {"lobby", &TicTacLayoutTest::OpenLobby},
    {"lobby after games", &TicTacLayoutTest::OpenLobbyAfterGames},
    {"game", &TicTacLayoutTest::OpenGame},
    {"alert", &TicTacLayoutTest::OpenAlert},
    {"loading", &TicTacLayoutTest::OpenLoading},
};

TEST_P(TicTacLayoutTest, EveryScreenFits) {
    const layoutcheck::ScreenSize size = GetParam();
    for (const TicTacScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        screens->CloseAlertDialog();
        screens->CloseLoadingImg();
        (this->*screen.open)();
        engine::Screen::SetSize(size.width, size.height);
        world.Frame(testsupport::kFrame);
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

TEST_P(TicTacLayoutTest, BoardTakesMostOfTheNarrowSide) {
    const layoutcheck::ScreenSize size = GetParam();
    OpenGame();
    engine::Screen::SetSize(size.width, size.height);
    world.Frame(testsupport::kFrame);
    const engine::Rect rect =
        world.Find(TicTac::kBoardObject)->GetComponent<engine::RectTransform>()->screenRect();
    const float narrowSide = static_cast<float>(std::min(size.width, size.height));
    EXPECT_GE(rect.width, 0.6f * narrowSide);
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_GE(rect.y, 0.0f);
    EXPECT_LE(rect.x + rect.width, static_cast<float>(size.width));
    EXPECT_LE(rect.y + rect.height, static_cast<float>(size.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TicTacLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
