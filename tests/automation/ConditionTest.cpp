// Comparisons of seen values, and what a condition sees of widgets that are hidden or missing.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "automation/Compare.h"
#include "automation/Conditions.h"
#include "automation/ScenarioValues.h"

namespace engine::testing {
namespace {

// Pins the rules that scenario conditions rest on, from the bottom up. Pairs of texts go through
// CompareValues and ParseNumber first; then whole conditions are observed against the small screen
// of DriverFixture, where each observation gives a verdict and a text saying what was seen. The
// tests check both, because that text is what a failed step shows. Published probe values are
// state shared by the whole process, so the tests that use them rely on clearing before and after.
struct Comparison {
    const char* seen;
    CompareOp op;
    const char* expected;
    // True compares as named values do, false as widget texts do. With true, equality still
    // answers for a text that is no number: "abc" != "1" holds.
    bool byValue;
    bool holds;
};

TEST(CompareValues, TextsNumbersAndOrderings) {
    using Op = CompareOp;
    const Comparison cases[] = {
        {"pong", Op::Equal, "pong", false, true},
        {"pong", Op::Equal, "Pong", false, false},
        {"1.0", Op::Equal, "1", true, true},    // named values compare numbers by value
        {"1.0", Op::Equal, "1", false, false},  // widget texts compare as written
        {"1.0", Op::NotEqual, "1", true, false},
        {"abc", Op::NotEqual, "1", true, true},
        {"10", Op::GreaterOrEqual, "9", true, true},  // by value, not as texts ("10" < "9")
        {"9", Op::GreaterOrEqual, "10", true, false},
        {"2", Op::LessOrEqual, "2", true, true},
        {"-3", Op::Less, "-2.5", true, true},
        {"3", Op::Greater, "3", true, false},
        {"none", Op::GreaterOrEqual, "0", true, false},  // not a number: no ordering holds
        {"", Op::LessOrEqual, "0", true, false},
        {"inf", Op::Greater, "0", true, false},
        {"Receive pong!!! from server", Op::Contains, "pong!!!", false, true},
        {"Receive pong!!! from server", Op::Contains, "ping", false, false},
        {"anything", Op::Contains, "", false, true},
    };
    // EXPECT_EQ goes on after a failure, so the streamed text is what tells which row went wrong.
    for (const Comparison& c : cases) {
        EXPECT_EQ(CompareValues(c.seen, c.op, c.expected, c.byValue), c.holds)
            << '"' << c.seen << "\" " << CompareOpText(c.op) << " \"" << c.expected << '"';
    }
}

TEST(ParseNumber, AcceptsWholeFiniteNumbersOnly) {
    // The result compares with a double and is false when there is none. The samples have exact
    // binary values, so plain equality is enough.
    EXPECT_EQ(ParseNumber("42"), 42.0);
    EXPECT_EQ(ParseNumber("+0.5"), 0.5);
    EXPECT_EQ(ParseNumber("-1e3"), -1000.0);
    // strtod alone would accept " 1", "nan", "inf" and "0x10", and would stop quietly before the
    // "s" of "1.5s". Refusing "inf" here agrees with the table above, where "inf" > "0" does not
    // hold.
    for (const char* bad : {"", "+", "++1", "1.5s", " 1", "1,5", "nan", "inf", "0x10"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

class ConditionFixture : public DriverFixture {
  protected:
    // Observes at once, without running a frame. Shown and Hidden checks, and those that read only
    // the seen text, leave the operator and the expected text at their defaults.
    Observation See(Condition::Subject subject, const char* name, CompareOp op = CompareOp::Equal,
                    const char* expected = "") {
        return Observe(Condition{subject, name, op, expected}, world, values);
    }
    ScenarioValues values{std::vector<std::string>{}};
};

TEST_F(ConditionFixture, HiddenTextComparesAsEmptyAndMissingNeverMatches) {
    using S = Condition::Subject;
    // txtMessage sits in the hidden dialog: the player sees no text there.
    Observation hidden = See(S::Text, "txtMessage", CompareOp::Contains, "hello");
    // The comparison gets an empty text, yet the report still gives the real one, so a reader can
    // tell a hidden widget from a wrong text.
    EXPECT_FALSE(hidden.holds);
    EXPECT_EQ(hidden.seen, "hidden (its parent Dialog is inactive), with text \"hello\"");
    EXPECT_TRUE(See(S::Text, "txtMessage", CompareOp::NotEqual, "hello").holds);

    // A misspelt name must not pass a "!=" check.
    Observation missing = See(S::Text, "txtStatuss", CompareOp::NotEqual, "x");
    // A missing object fails whatever the operator, though no text at all is certainly not "x".
    EXPECT_FALSE(missing.holds);
    EXPECT_EQ(missing.seen, "there is no object named txtStatuss");
    // Missing is neither hidden nor shown; otherwise a typing slip would satisfy a check that
    // something is hidden.
    EXPECT_FALSE(See(S::Hidden, "txtStatuss").holds);
    EXPECT_FALSE(See(S::Shown, "txtStatuss").holds);

    // A button's text is its label's.
    EXPECT_TRUE(See(S::Text, "btnGo", CompareOp::Equal, "Go").holds);
    // Having no text differs from having an empty one, so even a comparison with "" fails.
    Observation noText = See(S::Text, "slider", CompareOp::Equal, "");
    EXPECT_FALSE(noText.holds);
    EXPECT_EQ(noText.seen, "slider has no text");

    // Visibility is worked out at each observation: the change counts with no frame in between.
    dialog->SetActive(true);
    EXPECT_TRUE(See(S::Text, "txtMessage", CompareOp::Equal, "hello").holds);
    // A path may start below the root; Screen is left out here.
    EXPECT_TRUE(See(S::Shown, "Dialog/txtMessage").holds);
}

TEST_F(ConditionFixture, VisibilitySaysWhyAWidgetIsHidden) {
    using S = Condition::Subject;
    // The dialog is inactive itself, while btnOk is only hidden through its parent. The two
    // reasons are worded differently.
    EXPECT_EQ(See(S::Shown, "Dialog").seen, "hidden: it is inactive");
    EXPECT_EQ(See(S::Shown, "btnOk").seen, "hidden: its parent Dialog is inactive");
    // One side of zero length is enough to make the rectangle empty.
    ui::Layout(status->gameObject()).Place({0.5f, 0.5f}, {0, 40});
    EXPECT_EQ(See(S::Shown, "txtStatus").seen, "hidden: its rectangle is empty (0 x 40)");
    // An object that exists but is no widget counts as hidden, unlike a name that is not found.
    world.CreateObject("Loose");
    EXPECT_EQ(See(S::Shown, "Loose").seen, "hidden: it is not a widget (it has no RectTransform)");
    EXPECT_TRUE(See(S::Hidden, "Loose").holds);
}

TEST_F(ConditionFixture, ValuesComeFromProbesAndBuiltIns) {
    using S = Condition::Subject;
    Probe::Set("game.turn", "2");
    EXPECT_TRUE(See(S::Value, "game.turn", CompareOp::GreaterOrEqual, "2").holds);
    {
        int calls = 0;
        ProbeHandle handle = Probe::Publish("game.calls", [&] { return std::to_string(++calls); });
        EXPECT_EQ(See(S::Value, "game.calls").seen, "\"1\"");
        EXPECT_EQ(See(S::Value, "game.calls").seen, "\"2\"");
    }
    EXPECT_EQ(See(S::Value, "game.calls").seen, "no value named game.calls is published");

    world.Frame(kFrame);
    EXPECT_EQ(See(S::Value, "ui.focused").seen, "\"btnGo\"") << "the first button on screen";

    world.RegisterScene("empty", [](World&) {});
    world.LoadSceneNow("empty");
    EXPECT_TRUE(See(S::Value, "scene", CompareOp::Equal, "empty").holds);
    EXPECT_TRUE(See(S::Value, "ui.focused", CompareOp::Equal, "").holds);
    EXPECT_TRUE(See(S::Value, "audio.plays.click", CompareOp::Equal, "0").holds);
    EXPECT_TRUE(See(S::Value, "audio.plays", CompareOp::Equal, "0").holds);
}

// Uses no fixture, so it clears the probes itself at both ends.
TEST(ProbeHandle, AReplacedValueOutlivesTheOldHandle) {
    Probe::Clear();
    ProbeHandle first = Probe::Publish("v", [] { return std::string("first"); });
    Probe::Set("v", "second");
    first.reset();  // must not remove the value that replaced it
    EXPECT_EQ(Probe::Get("v"), "second");
    ProbeHandle moved;
    {
        ProbeHandle inner = Probe::Publish("w", [] { return std::string("w"); });
        // The move hands over ownership: the end of inner's scope must leave "w" published, and
        // only the reset of moved withdraws it.
        moved = std::move(inner);
    }
    EXPECT_EQ(Probe::Get("w"), "w");
    moved.reset();
    EXPECT_FALSE(Probe::Get("w"));
    Probe::Clear();
}

}  // namespace
}  // namespace engine::testing
