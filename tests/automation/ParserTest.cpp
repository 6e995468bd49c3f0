// Scenario lines, good and bad: what each good line means, and the message each bad one gets.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "automation/Compare.h"
#include "automation/ScenarioParser.h"

namespace engine {
namespace {

// Feeds scenario lines to ParseScenario and checks what comes back. For good lines, Summary turns
// the parsed Step into a short text, with Spot and SubjectName supplying its parts, and that text
// is compared with a table. For bad lines, the complete error message is compared instead. Two
// further tests read the Step and Scenario fields directly, for what Summary leaves out: line
// numbers, the text as written, the scenario timeout, and exact numbers under another locale.
std::string Spot(const PointerSpot& spot) {
    if (!spot.widget.empty()) return spot.widget;
    return FormatNumber(spot.pixels.x) + "," + FormatNumber(spot.pixels.y);
}

// The words returned here end up in the expected meanings, so changing one means changing the rows
// that use it, such as "until shown [alertgameDialog] timeout 3".
std::string SubjectName(Condition::Subject subject) {
    switch (subject) {
        case Condition::Subject::Text:
            return "text";
        case Condition::Subject::Shown:
            return "shown";
        case Condition::Subject::Hidden:
            return "hidden";
        case Condition::Subject::Value:
            return "value";
    }
    // Reached only by a value outside the four enumerators. No expected meaning contains a
    // question mark, so such a step fails its comparison instead of passing unnoticed.
    return "?";
}

// One line per step, naming only what the step uses.
std::string Summary(const Step& s) {
    // Shared by WaitUntil and Assert, so that both print a condition alike. The brackets keep an
    // empty expected text visible: waiting for a text that is not empty prints as "until text
    // [txtStatus] != [] timeout 0.5".
    const auto condition = [&] {
        const Condition& c = s.condition;
        std::string out = SubjectName(c.subject) + " [" + c.name + "]";
        // Shown and Hidden compare nothing, so their operator and expected text are left out here
        // and play no part in the comparison with the table.
        if (c.subject == Condition::Subject::Text || c.subject == Condition::Subject::Value)
            out += std::string(" ") + CompareOpText(c.op) + " [" + c.expected + "]";
        return out;
    };
    switch (s.kind) {
        case StepKind::Click:
            return "click [" + s.name + "]";
        case StepKind::Press:
            return "press [" + s.name + "]";
        case StepKind::Release:
            return "release [" + s.name + "]";
        case StepKind::Type:
            return "type [" + s.name + "] [" + s.text + "]";
        case StepKind::HoldKey:
            return "hold-key [" + s.name + "]";
        case StepKind::ReleaseKey:
            return "release-key [" + s.name + "]";
        case StepKind::TapKey:
            return "tap-key [" + s.name + "]";
        // The number is printed from its parsed value, not from the written word, which is why
        // "+1" in a line comes out as 1.
        case StepKind::SetAxis:
            return "set-axis [" + s.name + "] " + FormatNumber(s.number);
        case StepKind::ClearAxis:
            return "clear-axis [" + s.name + "]";
        // The two ends are independent: one may be a widget and the other a point, as in "drag
        // slider -> 900,400 over 4". The frame count is printed even if the line gives none, and
        // then shows the default of 10.
        case StepKind::Drag:
            return "drag " + Spot(s.from) + " -> " + Spot(s.to) + " over " +
                   std::to_string(s.frames);
        // Seconds and milliseconds both arrive here as seconds, so "wait 250ms" prints "wait 0.25
        // s". A bare "wait 3" also counts as seconds.
        case StepKind::WaitSeconds:
            return "wait " + FormatNumber(s.number) + " s";
        // The word is plural whatever the count, so "wait 1 frame" has the meaning "wait 1 frames"
        // in the table.
        case StepKind::WaitFrames:
            return "wait " + std::to_string(s.frames) + " frames";
        // The timeout is printed even when the line names none, which lets the table check that
        // the default of 10 seconds was filled in.
        case StepKind::WaitUntil:
            return "until " + condition() + " timeout " + FormatNumber(s.timeout);
        // An assert takes no timeout, and a line that tries to give one is an error in the second
        // table.
        case StepKind::Assert:
            return "assert " + condition();
        case StepKind::ExpectQuit:
            return "expect-quit timeout " + FormatNumber(s.timeout);
        // Both "dump" and "dump -" leave the name empty and print "dump []"; a path is kept as the
        // name.
        case StepKind::Dump:
            return "dump [" + s.name + "]";
        case StepKind::Screenshot:
            // The flag is printed only when set, so a row without the word "required" also proves
            // that it stays off by default.
            return "screenshot [" + s.name + "]" + (s.required ? " required" : "");
        case StepKind::Log:
            return "log [" + s.text + "]";
        case StepKind::Quit:
            return "quit";
    }
    return "?";
}

struct GoodLine {
    const char* line;
    const char* meaning;
};

// The comparison rows differ in where an operator may stand. As a word of its own it works for
// texts and values alike, and "==" is read as "=". Glued to its operand it is split for named
// values, so ">=1" becomes >= and 1, while a text such as ">= 2 players" is kept whole. Once an
// operator has been given, the next word is taken as it is: after "=", the word "=x" remains "=x".
TEST(ScenarioParser, ReadsEveryKindOfStep) {
    const GoodLine cases[] = {
        {"click btnCreateServer", "click [btnCreateServer]"},
        {"click \"Canvas/Main Panel/Start\"", "click [Canvas/Main Panel/Start]"},
        {"press btnHold", "press [btnHold]"},
        {"release btnHold", "release [btnHold]"},
        {"type fieldName \"Ann Lee\"", "type [fieldName] [Ann Lee]"},
        {"type fieldName say\\ \\\"hi\\\"", "type [fieldName] [say \"hi\"]"},
        {"hold-key escape", "hold-key [escape]"},
        {"release-key \"left shift\"", "release-key [left shift]"},
        {"tap-key space", "tap-key [space]"},
        {"set-axis Vertical -0.5", "set-axis [Vertical] -0.5"},
        {"set-axis Horizontal +1", "set-axis [Horizontal] 1"},
        {"clear-axis Vertical", "clear-axis [Vertical]"},
        {"drag 10,20 300.5,20", "drag 10,20 -> 300.5,20 over 10"},
        {"drag slider 900,400 frames 4", "drag slider -> 900,400 over 4"},
        {"wait 1.5s", "wait 1.5 s"},
        {"wait 2 s", "wait 2 s"},
        {"wait 250ms", "wait 0.25 s"},
        {"wait 3", "wait 3 s"},
        {"wait 10 frames", "wait 10 frames"},
        {"wait 1 frame", "wait 1 frames"},
        {"wait-text txtSearchServerStatus \"------- server is running -------\" timeout 5",
         "until text [txtSearchServerStatus] = [------- server is running -------] timeout 5"},
        {"wait-text txtStatus contains pong", "until text [txtStatus] contains [pong] timeout 10"},
        {"wait-text txtStatus != \"\" timeout 500ms", "until text [txtStatus] != [] timeout 0.5"},
        // A text may start like an operator; only named values take a glued one.
        {"wait-text txtStatus \">= 2 players\"",
         "until text [txtStatus] = [>= 2 players] timeout 10"},
        {"wait-shown alertgameDialog timeout 3", "until shown [alertgameDialog] timeout 3"},
        {"wait-hidden alertgameDialog", "until hidden [alertgameDialog] timeout 10"},
        {"wait-value log.count:Receive\\ pong \">=1\"",
         "until value [log.count:Receive pong] >= [1] timeout 10"},
        {"wait-value tictac.myTurn true timeout 2",
         "until value [tictac.myTurn] = [true] timeout 2"},
        {"wait-value score >= 2.5", "until value [score] >= [2.5] timeout 10"},
        {"wait-value score \"<=3\"", "until value [score] <= [3] timeout 10"},
        {"wait-value name = \"=x\"", "until value [name] = [=x] timeout 10"},
        {"assert-text txtStatus idle", "assert text [txtStatus] = [idle]"},
        {"assert-shown btnPing", "assert shown [btnPing]"},
        {"assert-hidden alertgameDialog", "assert hidden [alertgameDialog]"},
        {"assert-value scene == ping", "assert value [scene] = [ping]"},
        {"expect-quit", "expect-quit timeout 10"},
        {"expect-quit timeout 3", "expect-quit timeout 3"},
        {"dump", "dump []"},
        {"dump -", "dump []"},
        {"dump out/tree.json", "dump [out/tree.json]"},
        {"screenshot shot.png", "screenshot [shot.png]"},
        {"screenshot shot.png required", "screenshot [shot.png] required"},
        {"log host is up   # the rest is a comment", "log [host is up]"},
        {"log \"a # is kept in quotes\"", "log [a # is kept in quotes]"},
        {"log tab\\#1", "log [tab#1]"},
        {"  quit  ", "quit"},
    };
    // The scenario and error are made anew for each row, so neither steps nor messages carry over
    // from one line to the next.
    for (const GoodLine& c : cases) {
        Scenario scenario;
        std::string error;
        // A failure here ends the test at this row, because the step read below would not exist.
        // The parser's own message is printed to explain the refusal.
        ASSERT_TRUE(ParseScenario(c.line, "s", scenario, error)) << c.line << ": " << error;
        // Exactly one step is required before the first is read: none would make the index
        // invalid, and more would mean that the line was split.
        ASSERT_EQ(scenario.steps.size(), 1u) << c.line;
        EXPECT_EQ(Summary(scenario.steps[0]), c.meaning) << c.line;
    }
}

// A scenario text and its whole error message. Errors tied to a line start with the source name
// and a line number counted from 1, as in "s:1:", while an error about the scenario as a whole
// starts with "s:" alone.
struct BadLine {
    const char* text;
    const char* error;
};

TEST(ScenarioParser, NamesTheLineAndWhatIsWrong) {
    const BadLine cases[] = {
        {"clik btnPing", "s:1: unknown step 'clik'"},
        {"click", "s:1: click needs a widget name"},
        {"click a b", "s:1: unexpected 'b' after click"},
        {"type fieldName", "s:1: type needs the text to type"},
        {"wait", "s:1: wait needs seconds or frames to wait (1.5s, 10 frames)"},
        {"wait soon",
         "s:1: 'soon' is not a number of seconds (seconds or frames to wait (1.5s, 10 frames))"},
        {"wait 1,5s",
         "s:1: '1,5s' is not a number of seconds (seconds or frames to wait (1.5s, 10 frames))"},
        {"wait -1s", "s:1: '-1s' is negative"},
        {"wait 1.5 frames", "s:1: '1.5' is not a whole number of at least 1 (frames to wait)"},
        {"wait 0 frames", "s:1: '0' is not a whole number of at least 1 (frames to wait)"},
        {"wait 2 sec", "s:1: unexpected 'sec' after wait"},
        {"wait-text txtStatus", "s:1: wait-text needs a value to compare with"},
        {"wait-text txtStatus =", "s:1: wait-text needs a value after ="},
        {"wait-text txtStatus ok timeout", "s:1: wait-text needs seconds after timeout"},
        {"wait-text txtStatus ok timeout 0", "s:1: a timeout must be more than 0 seconds"},
        {"wait-text txtStatus ok after 5", "s:1: unexpected 'after' after wait-text"},
        {"wait-shown", "s:1: wait-shown needs a widget name"},
        {"wait-value", "s:1: wait-value needs a value name"},
        {"wait-value score >= many", "s:1: 'many' is not a number (compared by size)"},
        {"wait-value score \"<x\"", "s:1: 'x' is not a number (compared by size)"},
        {"assert-shown btnPing timeout 3", "s:1: unexpected 'timeout' after assert-shown"},
        {"hold-key Escape", "s:1: key names are lower case: 'escape', not 'Escape'"},
        {"tap-key", "s:1: tap-key needs a key name, such as escape or space"},
        {"set-axis Horizontal 2", "s:1: an axis value goes from -1 to 1, not 2"},
        {"set-axis Horizontal left", "s:1: 'left' is not a number (an axis value)"},
        {"drag 10,x 5,5", "s:1: '10,x' is not a point X,Y in pixels"},
        {"drag 10,10", "s:1: drag needs where the drag ends (a widget or X,Y)"},
        {"drag a b frames 0", "s:1: '0' is not a whole number of at least 1 (frames to drag over)"},
        {"screenshot", "s:1: screenshot needs a file to write"},
        {"screenshot a.png please", "s:1: unexpected 'please' after screenshot"},
        {"log", "s:1: log needs a text to log"},
        {"log \"open", "s:1: the quote opened at column 5 is not closed"},
        {"log \"bad \\q\"", "s:1: unknown escape \\q in quotes (known: \\\" \\\\ \\n \\t)"},
        {"log trailing\\", "s:1: a backslash ends the line (write \\\\ for a backslash)"},
        {"\"click\" btnPing", "s:1: a line starts with a step name, not a quoted text"},
        {"quit now", "s:1: unexpected 'now' after quit"},
        {"default-timeout", "s:1: default-timeout needs seconds after timeout"},
        {"scenario-timeout -5", "s:1: '-5' is negative"},
        {"", "s: the scenario has no steps"},
        {"# only a comment\n\n   \n", "s: the scenario has no steps"},
        {"default-timeout 3\n", "s: the scenario has no steps"},
        {"# first\nclick a\n\nwait-shown\n", "s:4: wait-shown needs a widget name"},
    };
    // Failures here do not stop the loop, so one run reports all the rows whose message has
    // changed. The error string starts empty for each row, so an old message cannot satisfy a
    // later one.
    for (const BadLine& c : cases) {
        Scenario scenario;
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, "s", scenario, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A single text is used because a default timeout applies by position: it changes the waits below
// it and leaves the ones above alone.
TEST(ScenarioParser, KeepsLineNumbersTextAndTimeouts) {
    Scenario scenario;
    std::string error;
    // The first two lines end in CR LF and the rest in LF. The carriage return must not become
    // part of a word or of the kept text, which the check of "wait-shown a" would reveal.
    const char* text =
        "# waits take the default timeout of the lines above them\r\n"
        "wait-shown a\r\n"
        "default-timeout 2\n"
        "scenario-timeout 90\n"
        "  wait-shown b   # here\n"
        "wait-shown c timeout 4\n";
    ASSERT_TRUE(ParseScenario(text, "s", scenario, error)) << error;
    // Six lines give three steps, since the comment and the two timeout settings make none. The
    // indexes below rely on this count.
    ASSERT_EQ(scenario.steps.size(), 3u);
    EXPECT_EQ(scenario.steps[0].line, 2);
    // The setting of 2 seconds comes one line later and must not reach back to this step.
    EXPECT_EQ(scenario.steps[0].timeout, kDefaultWaitTimeout);
    EXPECT_EQ(scenario.steps[0].written, "wait-shown a");
    EXPECT_EQ(scenario.steps[1].line, 5);
    // No timeout of its own, so it takes the 2 seconds set two lines above.
    EXPECT_EQ(scenario.steps[1].timeout, 2.0);
    // The kept text loses its indentation but retains the comment at its end, so it is the line as
    // written and not the words that were parsed.
    EXPECT_EQ(scenario.steps[1].written, "wait-shown b   # here");
    // A timeout in the line itself wins over the 2 seconds in force at that point.
    EXPECT_EQ(scenario.steps[2].timeout, 4.0);
    EXPECT_EQ(scenario.scenarioTimeout, 90.0);
    EXPECT_EQ(scenario.source, "s");
}

// The program sets the process locale; a comma-decimal one must not change what "1.5" means.
TEST(ScenarioParser, ReadsNumbersTheSameInEveryLocale) {
    // A null second argument only asks for the current locale and changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because later calls to setlocale may overwrite the text behind the returned pointer.
    const std::string restore = previous ? previous : "C";
    // The French locale is tried only if the German one cannot be set. A failed setlocale leaves
    // the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale is installed";
    Scenario scenario;
    std::string error;
    // The result is stored, not asserted at once: a failed assertion returns from the test and
    // would leave the comma locale set for the tests that follow.
    const bool parsed = ParseScenario("wait 1.5s\nset-axis Vertical -0.25", "s", scenario, error);
    // The locale belongs to the whole process, so it is put back before anything can end the test
    // early.
    std::setlocale(LC_NUMERIC, restore.c_str());
    ASSERT_TRUE(parsed) << error;
    // Under a comma locale, strtod and its relatives stop at the point and would read 1. Both 1.5
    // and -0.25 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(scenario.steps[0].number, 1.5);
    EXPECT_EQ(scenario.steps[1].number, -0.25);
}

}  // namespace
}  // namespace engine
