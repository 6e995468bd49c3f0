// How a game's end shows on the lobby: the final board with the bar across its winning line,
// a caption that says how it ended and this run's score against the opponent; and what a
// device that cannot play is told: that two others play, or that the host left.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TicTacDeviceFixture.h"
#include "tictac/SessionScore.h"

namespace {

using TicTac::GameOutcome;
using TicTac::PlayerType;
using tictactest::TicTacDeviceTest;

class TicTacEndingTest : public TicTacDeviceTest {
  public:
    /// A step of a game: "click R C" presses this device's cell; anything else is a message
    /// that the server relays to this device.
    void Step(const std::string& step) {
        if (step.rfind("click ", 0) == 0) {
            ClickCell(step[6] - '0', step[8] - '0');
        } else {
            Deliver(step);
        }
    }
    /// Cell texts of the lobby's small board, '-' for an empty one.
    std::string MiniBoardTexts() const {
        std::string marks;
        for (int k = 0; k < 9; ++k) {
            const std::string text = Text("lastBoard_" + std::to_string(k));
            marks += text.empty() ? "-" : text;
        }
        return marks;
    }
};

struct EndingCase {
    const char* what;
    PlayerType playAs;
    std::vector<std::string> steps;
    const char* board;  // tictac.lastBoard
    const char* line;   // tictac.lastWinLine
    const char* caption;
    const char* score;
};

class TicTacEndingTableTest : public TicTacEndingTest,
                              public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TicTacEndingTableTest, LobbyShowsTheFinalBoardAndTheScore) {
    const EndingCase& c = GetParam();
    StartAs(c.playAs);
    for (const std::string& step : c.steps) Step(step);

    EXPECT_TRUE(Shown("HUDLobby"));
    EXPECT_EQ(board->MarksText(), ".........") << "the game's own board is cleared as before";
    EXPECT_EQ(Value("tictac.lastBoard"), c.board);
    EXPECT_EQ(MiniBoardTexts(), c.board);
    EXPECT_EQ(Value("tictac.lastWinLine"), c.line);
    EXPECT_EQ(Shown("lastBoardLine"), std::string(c.line) != "");
    EXPECT_EQ(Text("lastGameCaption"), c.caption);
    EXPECT_EQ(Text("txtSessionScore"), c.score);
    EXPECT_EQ(Value("tictac.sessionScore"), c.score);
    EXPECT_EQ(Text("txtHostLeft"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TicTacEndingTableTest,
    ::testing::Values(
        EndingCase{"own win in row 0",
                   PlayerType::SQUARE,
                   {"click 0 0", "UPDATE_BOARD:them:x:1:0", "click 0 1", "UPDATE_BOARD:them:x:1:1",
                    "click 0 2"},
                   "OOOXX----",
                   "0,1,2",
                   "Last game: you won",
                   "You 1 \u2013 0 Opponent"},
        EndingCase{"loss on the other diagonal",
                   PlayerType::X,
                   {"UPDATE_BOARD:them:square:2:0", "click 0 0", "UPDATE_BOARD:them:square:1:1",
                    "click 0 1", "UPDATE_BOARD:them:square:0:2", "GAME_OVER:them"},
                   "XXO-O-O--",
                   "6,4,2",
                   "Last game: you lost",
                   "You 0 \u2013 1 Opponent"},
        EndingCase{"draw by own last move",
                   PlayerType::SQUARE,
                   {"click 0 0", "UPDATE_BOARD:them:x:0:1", "click 0 2", "UPDATE_BOARD:them:x:1:1",
                    "click 1 0", "UPDATE_BOARD:them:x:2:0", "click 1 2", "UPDATE_BOARD:them:x:2:2",
                    "click 2 1"},
                   "OXOOXOXOX",
                   "",
                   "Last game: a draw",
                   "You 0 \u2013 0 Opponent, 1 draw"},
        EndingCase{"draw by the opponents last move",
                   PlayerType::X,
                   {"UPDATE_BOARD:them:square:0:0", "click 0 1", "UPDATE_BOARD:them:square:0:2",
                    "click 1 1", "UPDATE_BOARD:them:square:1:0", "click 2 0",
                    "UPDATE_BOARD:them:square:1:2", "click 2 2", "UPDATE_BOARD:them:square:2:1",
                    "GAME_OVER:them:draw"},
                   "OXOOXOXOX",
                   "",
                   "Last game: a draw",
                   "You 0 \u2013 0 Opponent, 1 draw"},
        // A game cut short is shown but not counted.
        EndingCase{"walk over",
                   PlayerType::SQUARE,
                   {"click 1 1", "UPDATE_BOARD:them:x:0:0", "USER_DISCONNECTED:them:false"},
                   "X---O----",
                   "",
                   "Last game: the other player left",
                   ""}),
    tictactest::NameFromWhat{});

TEST_F(TicTacEndingTest, BeforeAnyGameTheSmallBoardIsEmptyWithoutAScore) {
    EXPECT_TRUE(Shown("lastBoard"));
    EXPECT_EQ(MiniBoardTexts(), "---------");
    EXPECT_FALSE(Shown("lastBoardLine"));
    EXPECT_EQ(Text("lastGameCaption"), "No game finished yet");
    EXPECT_EQ(Value("tictac.lastBoard"), "");
    EXPECT_EQ(Value("tictac.lastWinLine"), "");
    EXPECT_EQ(Value("tictac.sessionScore"), "");
}

TEST_F(TicTacEndingTest, ScoreAddsUpAgainstOneOpponentAndStartsAfreshAgainstAnother) {
    auto winAs = [&](std::string_view opponent) {
        StartAs(PlayerType::SQUARE);
        const std::string move = "UPDATE_BOARD:" + std::string(opponent) + ":x:";
        for (const std::string& step :
             {std::string("click 0 0"), move + "1:0", std::string("click 0 1"), move + "1:1",
              std::string("click 0 2")})
            Step(step);
        screens->CloseAlertDialog();
    };
    auto loseTo = [&](std::string_view opponent) {
        StartAs(PlayerType::X);
        const std::string move = "UPDATE_BOARD:" + std::string(opponent) + ":square:";
        for (const std::string& step :
             {move + "0:0", std::string("click 1 0"), move + "0:1", std::string("click 1 1"),
              move + "0:2", "GAME_OVER:" + std::string(opponent)})
            Step(step);
        screens->CloseAlertDialog();
    };

    winAs("them");
    loseTo("them");
    winAs("them");
    EXPECT_EQ(Text("txtSessionScore"), "You 2 \u2013 1 Opponent");
    // The last board is the last game's, line and all, whoever won it.
    EXPECT_EQ(Value("tictac.lastBoard"), "OOOXX----");
    loseTo("newcomer");
    EXPECT_EQ(Text("txtSessionScore"), "You 0 \u2013 1 Opponent");
    EXPECT_EQ(Value("tictac.lastWinLine"), "0,1,2");
}

struct ScoreCase {
    const char* what;
    std::vector<std::pair<const char*, GameOutcome>> games;
    const char* text;
};

class SessionScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(SessionScoreTest, ReadsAsTheLobbyShowsIt) {
    TicTac::SessionScore score;
    for (const auto& [opponent, outcome] : GetParam().games) score.Record(opponent, outcome);
    EXPECT_EQ(score.Text(), GetParam().text);
}

constexpr auto kWon = GameOutcome::Won;
constexpr auto kLost = GameOutcome::Lost;
constexpr auto kDraw = GameOutcome::Draw;

INSTANTIATE_TEST_SUITE_P(Scores, SessionScoreTest,
                         ::testing::Values(ScoreCase{"no game yet", {}, ""},
                                           ScoreCase{
                                               "a loss", {{"a", kLost}}, "You 0 \u2013 1 Opponent"},
                                           ScoreCase{"one of each",
                                                     {{"a", kWon}, {"a", kDraw}, {"a", kLost}},
                                                     "You 1 \u2013 1 Opponent, 1 draw"},
                                           ScoreCase{"draws in the plural",
                                                     {{"a", kDraw}, {"a", kWon}, {"a", kDraw}},
                                                     "You 1 \u2013 0 Opponent, 2 draws"},
                                           ScoreCase{"a new opponent starts afresh",
                                                     {{"a", kWon}, {"a", kWon}, {"b", kDraw}},
                                                     "You 0 \u2013 0 Opponent, 1 draw"},
                                           ScoreCase{"an opponent met again is new again",
                                                     {{"a", kWon}, {"b", kLost}, {"a", kWon}},
                                                     "You 1 \u2013 0 Opponent"},
                                           ScoreCase{"double figures",
                                                     {{"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kWon},
                                                      {"a", kLost}},
                                                     "You 10 \u2013 1 Opponent"}),
                         tictactest::NameFromWhat{});

struct JoinCase {
    const char* what;
    const char* answer;  // what the server sends after the join; "" for nothing
    float waitSeconds;   // frame time run after it
    bool toldFull;
};

class TicTacJoinAnswerTest : public TicTacDeviceTest,
                             public ::testing::WithParamInterface<JoinCase> {};

TEST_P(TicTacJoinAnswerTest, FullGameIsToldOnlyWhenTheJoinGoesUnanswered) {
    const JoinCase& c = GetParam();
    FindServer();
    testsupport::ClickAt(world, "btnJoin");
    ASSERT_TRUE(manager->joinPending());
    if (std::string_view(c.answer) != "") Deliver(c.answer);
    testsupport::RunFor(world, c.waitSeconds);
    EXPECT_EQ(Shown("alertgameDialog"), c.toldFull);
    EXPECT_EQ(Text("alertDialogText"),
              c.toldFull ? TicTac::TicTacNetworkManager::kGameFullText : "");
    EXPECT_FALSE(manager->joinPending());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TicTacJoinAnswerTest,
    ::testing::Values(JoinCase{"nothing for a while", "", 1.6f, true},
                      // Not answered yet, but the others already play.
                      JoinCase{"a move of the others", "UPDATE_BOARD:a:square:1:1", 0.0f, true},
                      JoinCase{"joined first", "JOIN_SUCCESS:player joined!", 3.0f, false},
                      JoinCase{"joined second", "START_GAME:starting game for 2 players connected!",
                               3.0f, false},
                      JoinCase{"the host left", "USER_DISCONNECTED:h:true", 3.0f, false}),
    tictactest::NameFromWhat{});

TEST_F(TicTacDeviceTest, UnansweredJoinWaitsItsMomentBeforeSayingTheGameIsFull) {
    FindServer();
    testsupport::ClickAt(world, "btnJoin");
    testsupport::RunFor(world, 1.2f);
    EXPECT_FALSE(Shown("alertgameDialog"));
    testsupport::RunFor(world, 0.4f);
    EXPECT_TRUE(Shown("alertgameDialog"));
    // Told once per press: closing the dialog does not bring it back.
    testsupport::ClickAt(world, "btnCloseAlert");
    testsupport::RunFor(world, 2.0f);
    EXPECT_FALSE(Shown("alertgameDialog"));
}

}  // namespace
