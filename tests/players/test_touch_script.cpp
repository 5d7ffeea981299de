// The touch-script parser: good lines, bad lines with their number and what
// was expected, comments, blank lines and Windows line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "touch_script.h"

namespace {

// Feeds script text to the touch-script parser and checks either the commands or the error that
// comes back. Each command keeps its operation, numbers, finger, name and source line; the first
// bad line ends the parse with an error and leaves no commands. Two tables run one test per row
// for single good and bad lines. The tests after them cover whole scripts, the usage texts and the
// two-finger move, whose second finger has a field of its own.
struct GoodLine {
    const char* text;
    ScriptOp op;
    std::vector<double> numbers;
    int finger;
    const char* name;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseToTheirCommand) {
    const GoodLine& c = GetParam();
    TouchScript::Parsed parsed = TouchScript::parse(c.text);
    // The error is read only when the assertion fails, since gtest evaluates the streamed message
    // just then; after a good parse there is no error to look at.
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error->message;
    // One line must give exactly one command, and the index below relies on it.
    ASSERT_EQ(parsed.commands.size(), 1u) << c.text;
    const ScriptCommand& command = parsed.commands[0];
    EXPECT_EQ(command.op, c.op) << c.text;
    // The finger is not among the numbers, but a drag's duration is: "drag 1 2 3 4 2 1" gives {1,
    // 2, 3, 4, 2} and finger 1. Exact comparison works because the table's fractions, such as 0.25
    // and 10.5, have exact binary forms.
    EXPECT_EQ(command.numbers, c.numbers) << c.text;
    // The finger is 0 when the line names none, and also for commands that have no finger at all.
    EXPECT_EQ(command.finger, c.finger) << c.text;
    EXPECT_EQ(command.name, c.name) << c.text;
    EXPECT_EQ(command.line, 1) << c.text;
}

// The rows include both ends of the coordinate range, which are still accepted, and points outside
// the frame such as -5. A comment needs no blank before it, as "quit#now" shows, and the carriage
// return must go, or it would become part of the shot's name.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodLines,
    ::testing::Values(GoodLine{"wait 1", ScriptOp::Wait, {1}, 0, ""},
                      GoodLine{"wait 0", ScriptOp::Wait, {0}, 0, ""},
                      GoodLine{"wait 0.25", ScriptOp::Wait, {0.25}, 0, ""},
                      GoodLine{"down 384 512", ScriptOp::Down, {384, 512}, 0, ""},
                      GoodLine{"down 10.5 20.25 3", ScriptOp::Down, {10.5, 20.25}, 3, ""},
                      GoodLine{"move -5 1030 1", ScriptOp::Move, {-5, 1030}, 1, ""},
                      GoodLine{"move -1000000 1000000", ScriptOp::Move, {-1000000, 1000000}, 0, ""},
                      GoodLine{"up 0 0", ScriptOp::Up, {0, 0}, 0, ""},
                      GoodLine{"up 768 1024 12", ScriptOp::Up, {768, 1024}, 12, ""},
                      GoodLine{"tap 398 236", ScriptOp::Tap, {398, 236}, 0, ""},
                      GoodLine{"drag 100 200 300 400 0.5", ScriptOp::Drag, {100, 200, 300, 400, 0.5}, 0, ""},
                      GoodLine{"drag 1 2 3 4 2 1", ScriptOp::Drag, {1, 2, 3, 4, 2}, 1, ""},
                      GoodLine{"back", ScriptOp::Back, {}, 0, ""},
                      GoodLine{"background", ScriptOp::Background, {}, 0, ""},
                      GoodLine{"foreground", ScriptOp::Foreground, {}, 0, ""},
                      GoodLine{"shot main-menu_1.v2", ScriptOp::Shot, {}, 0, "main-menu_1.v2"},
                      GoodLine{"quit", ScriptOp::Quit, {}, 0, ""},
                      // Blanks, tabs, a comment after the command and a Windows line end.
                      GoodLine{"  \ttap\t 1   2  # the play picture", ScriptOp::Tap, {1, 2}, 0, ""},
                      GoodLine{"shot splash\r", ScriptOp::Shot, {}, 0, "splash"},
                      GoodLine{"quit#now", ScriptOp::Quit, {}, 0, ""}));

// A line that must be refused, with the piece of the message that matters, so that the wording
// around it stays free to change.
struct BadLine {
    const char* text;
    const char* expected;  // a part of the message
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopWithTheLineNumberAndWhatWasExpected) {
    const BadLine& c = GetParam();
    // Two good lines first, so the line number is not trivially 1.
    const std::string script = "wait 1\n# comment\n" + std::string(c.text) + "\nquit\n";
    TouchScript::Parsed parsed = TouchScript::parse(script);
    ASSERT_FALSE(parsed.ok()) << c.text;
    // The comment on the second line counts as a line, so the bad one is the third.
    EXPECT_EQ(parsed.error->line, 3) << c.text;
    EXPECT_NE(parsed.error->message.find(c.expected), std::string::npos)
        << c.text << ": message was \"" << parsed.error->message << "\", expected to contain \"" << c.expected
        << "\"";
    // Even the good "wait 1" before the bad line is thrown away, so a script with a mistake cannot
    // run halfway.
    EXPECT_TRUE(parsed.commands.empty()) << "a bad script yields no commands to run";
}

// Command words are case-sensitive, so "Tap" is unknown. The words nan and inf are refused
// although the C library would read them as numbers. A wait may last 0 seconds but a drag may not,
// and a tap takes no finger, so a third number after it is unexpected. Shot names cannot hold a
// folder or start with a dot, which keeps a shot inside its own folder.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(BadLine{"tapp 1 2", "unknown command 'tapp'; expected one of wait, down, move, up, tap"},
                      BadLine{"Tap 1 2", "unknown command 'Tap'"},
                      BadLine{"wait", "expected `wait S`: missing S"},
                      BadLine{"wait soon", "expected `wait S`: S must be a number, got 'soon'"},
                      BadLine{"wait -1", "S must be 0 or more seconds, got '-1'"},
                      BadLine{"wait nan", "S must be a number, got 'nan'"},
                      BadLine{"wait inf", "S must be a number, got 'inf'"},
                      BadLine{"wait 1 2", "expected `wait S`: unexpected '2'"},
                      BadLine{"down 1", "expected `down X Y [ID]`: missing Y"},
                      BadLine{"down 1 2 -1", "ID must be a whole number 0 or more, got '-1'"},
                      BadLine{"move 1 2 1.5", "expected `move X Y [ID]`: ID must be a whole number 0 or more"},
                      BadLine{"up x 2", "expected `up X Y [ID]`: X must be a number, got 'x'"},
                      BadLine{"up 1 2 3 4", "unexpected '4'"},
                      BadLine{"tap 1", "expected `tap X Y`: missing Y"},
                      BadLine{"tap 1 2 0", "expected `tap X Y`: unexpected '0'"},
                      BadLine{"tap 1,2 3", "X must be a number, got '1,2'"},
                      BadLine{"move nan 2", "expected `move X Y [ID]`: X must be a number, got 'nan'"},
                      BadLine{"down 1 -inf", "Y must be a number, got '-inf'"},
                      BadLine{"move2 1 2 infinity 4", "X2 must be a number, got 'infinity'"},
                      // Far beyond any frame, such a point has no view pixel (not even a float).
                      BadLine{"tap 1e39 3", "expected `tap X Y`: X must be from -1000000 to 1000000, got '1e39'"},
                      BadLine{"down 1 -2000000", "Y must be from -1000000 to 1000000, got '-2000000'"},
                      BadLine{"drag 1 2 3 1e300 1", "Y2 must be from -1000000 to 1000000, got '1e300'"},
                      BadLine{"drag 1 2 3 4", "expected `drag X1 Y1 X2 Y2 S [ID]`: missing S"},
                      BadLine{"drag 1 2 3 y 1", "Y2 must be a number, got 'y'"},
                      BadLine{"drag 1 2 3 4 0", "S must be more than 0 seconds, got '0'"},
                      BadLine{"drag 1 2 3 4 1 2 3", "unexpected '3'"},
                      BadLine{"back now", "expected `back`: unexpected 'now'"},
                      BadLine{"background 1", "expected `background`: unexpected '1'"},
                      BadLine{"foreground x", "expected `foreground`: unexpected 'x'"},
                      BadLine{"quit 0", "expected `quit`: unexpected '0'"},
                      BadLine{"shot", "expected `shot NAME`: missing NAME"},
                      BadLine{"shot a b", "unexpected 'b'"},
                      BadLine{"shot ../up", "NAME may hold only letters, digits"},
                      BadLine{"shot dir/name", "no folders"},
                      BadLine{"shot .hidden", "not starting with '.'"}));

TEST(TouchScript, KeepsLineNumbersAcrossCommentsAndBlankLines) {
    // One string made of eight script lines, with both kinds of line end and none after the last.
    const char* script =
        "# The splash, then the main menu\n"
        "\n"
        "shot splash\r\n"
        "   # indented comment\n"
        "tap 398 236\n"
        "\t\n"
        "drag 10 20 30 40 1.5 2\n"
        "quit";  // no newline at the end
    TouchScript::Parsed parsed = TouchScript::parse(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    // Must hold before the loop, which indexes the commands by the length of the expected list.
    ASSERT_EQ(parsed.commands.size(), 4u);
    const std::vector<int> lines{3, 5, 7, 8};
    const std::vector<ScriptOp> ops{ScriptOp::Shot, ScriptOp::Tap, ScriptOp::Drag, ScriptOp::Quit};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(parsed.commands[i].line, lines[i]) << "command " << i;
        EXPECT_EQ(parsed.commands[i].op, ops[i]) << "command " << i;
    }
    // Of the drag's six numbers the fifth, 1.5, is its duration and the last is the finger.
    EXPECT_EQ(parsed.commands[2].finger, 2);
}

TEST(TouchScript, AnEmptyOrCommentOnlyScriptHasNoCommands) {
    for (const char* text : {"", "\n\n", "# nothing\n  # at all\n"}) {
        TouchScript::Parsed parsed = TouchScript::parse(text);
        // Having nothing to do is a good parse and not an error; the two are told apart by ok()
        // and not by the empty command list, which a bad script has too.
        EXPECT_TRUE(parsed.ok()) << '"' << text << '"';
        EXPECT_TRUE(parsed.commands.empty()) << '"' << text << '"';
    }
}

TEST(TouchScript, StopsAtTheFirstBadLine) {
    TouchScript::Parsed parsed = TouchScript::parse("tap 1 2\nwait x\ntap 1\n");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->line, 2);
    EXPECT_NE(parsed.error->message.find("`wait S`"), std::string::npos) << parsed.error->message;
}

// These forms are the ones quoted in the parser's messages, such as "expected `tap X Y`", so a
// change to one shows in the bad-line tables too.
TEST(TouchScript, UsageNamesEveryCommandInItsWrittenForm) {
    struct Row {
        ScriptOp op;
        const char* word;
        const char* usage;
    };
    const Row rows[] = {
        {ScriptOp::Wait, "wait", "wait S"},
        {ScriptOp::Down, "down", "down X Y [ID]"},
        {ScriptOp::Move, "move", "move X Y [ID]"},
        {ScriptOp::Up, "up", "up X Y [ID]"},
        {ScriptOp::Tap, "tap", "tap X Y"},
        {ScriptOp::Drag, "drag", "drag X1 Y1 X2 Y2 S [ID]"},
        {ScriptOp::Back, "back", "back"},
        {ScriptOp::Background, "background", "background"},
        {ScriptOp::Foreground, "foreground", "foreground"},
        {ScriptOp::Shot, "shot", "shot NAME"},
        {ScriptOp::Quit, "quit", "quit"},
    };
    for (const Row& r : rows) {
        // Both functions return C strings, so the comparison has to be by characters and not by
        // address.
        EXPECT_STREQ(TouchScript::word(r.op), r.word);
        EXPECT_STREQ(TouchScript::usage(r.op), r.usage);
    }
}

}  // namespace

namespace {

// The two finger numbers are optional as a pair. Left out, they are 0 and 1; written, they keep
// their order, so "3 1" makes 3 the first finger although it is the larger.
TEST(TouchScript, Move2NamesTwoFingersOrTakesZeroAndOne) {
    struct Case {
        const char* text;
        int first, second;
    } cases[] = {{"move2 10 20 30 40", 0, 1}, {"move2 10 20 30 40 3 1", 3, 1}, {"move2 10 20 30 40 0 7", 0, 7}};
    for (const Case& c : cases) {
        TouchScript::Parsed parsed = TouchScript::parse(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error->message;
        ASSERT_EQ(parsed.commands.size(), 1u);
        EXPECT_EQ(parsed.commands[0].op, ScriptOp::Move2);
        // Only the two points are among the numbers, whether or not the line names its fingers.
        EXPECT_EQ(parsed.commands[0].numbers, (std::vector<double>{10, 20, 30, 40})) << c.text;
        EXPECT_EQ(parsed.commands[0].finger, c.first) << c.text;
        EXPECT_EQ(parsed.commands[0].finger2, c.second) << c.text;
    }
}

// One finger number alone is not enough: in "move2 1 2 3 4 5" the 5 is taken as ID1, and ID2 is
// reported missing. Two equal numbers are refused as well, since one finger cannot be at two
// points. The coordinate limits are those of the other commands, so 2e6 is out of range.
TEST(TouchScript, Move2LinesThatDoNotSayTwoFingersStopTheScript) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{"move2 1 2 3", "expected `move2 X1 Y1 X2 Y2 [ID1 ID2]`: missing Y2"},
                 {"move2 1 2 3 4 5", "missing ID2"},
                 {"move2 1 2 3 4 -1 2", "ID1 must be a whole number 0 or more, got '-1'"},
                 {"move2 1 2 3 4 0 x", "ID2 must be a whole number 0 or more, got 'x'"},
                 {"move2 1 2 3 4 1 1", "ID1 and ID2 must be two different fingers"},
                 {"move2 1 2 3 4 0 1 2", "unexpected '2'"},
                 {"move2 1 2 3 2e6", "Y2 must be from -1000000 to 1000000"}};
    for (const Case& c : cases) {
        // A good line goes first, so the expected line number is 2 and a parser that reported 1
        // for everything would fail.
        TouchScript::Parsed parsed = TouchScript::parse(std::string("wait 1\n") + c.text + "\n");
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error->line, 2) << c.text;
        EXPECT_NE(parsed.error->message.find(c.expected), std::string::npos)
            << c.text << ": message was \"" << parsed.error->message << "\"";
    }
}

}  // namespace
