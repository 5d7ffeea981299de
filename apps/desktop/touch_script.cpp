// The touch-script parser: a table of commands and their arguments.
#include "touch_script.h"

#include <charconv>
#include <cmath>

namespace {

// One row drives both the parsing and the messages of a command. The order of numbers is the order
// in which ScriptCommand::numbers is filled, and a name that starts with X or Y also puts its
// value under the coordinate limit.
struct Syntax {
    ScriptOp op;
    const char* word;
    const char* usage;
    std::vector<const char*> numbers;  // names of the number arguments, in order
    bool fingerId = false;             // an optional ID follows the numbers
    bool name = false;                 // one NAME argument
    bool fingerPair = false;           // two optional IDs follow the numbers, both or neither
};

// Built on the first call and kept until exit, so references to rows may be held. Each ScriptOp
// needs a row here: parseCommand() finds commands by word, syntaxOf() by op.
const std::vector<Syntax>& syntaxTable() {
    static const std::vector<Syntax> table = {
        {ScriptOp::Wait, "wait", "wait S", {"S"}},
        {ScriptOp::Down, "down", "down X Y [ID]", {"X", "Y"}, true},
        {ScriptOp::Move, "move", "move X Y [ID]", {"X", "Y"}, true},
        {ScriptOp::Up, "up", "up X Y [ID]", {"X", "Y"}, true},
        {ScriptOp::Tap, "tap", "tap X Y", {"X", "Y"}},
        {ScriptOp::Drag, "drag", "drag X1 Y1 X2 Y2 S [ID]", {"X1", "Y1", "X2", "Y2", "S"}, true},
        {ScriptOp::Back, "back", "back", {}},
        {ScriptOp::Background, "background", "background", {}},
        {ScriptOp::Foreground, "foreground", "foreground", {}},
        {ScriptOp::Shot, "shot", "shot NAME", {}, false, true},
        {ScriptOp::Quit, "quit", "quit", {}},
        {ScriptOp::Move2, "move2", "move2 X1 Y1 X2 Y2 [ID1 ID2]", {"X1", "Y1", "X2", "Y2"}, false, false, true},
    };
    return table;
}

const Syntax& syntaxOf(ScriptOp op) {
    for (const Syntax& s : syntaxTable()) {
        if (s.op == op) return s;
    }
    // Reached only for an op without a row; the wait row keeps the returned reference valid.
    return syntaxTable().front();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words separated by blanks; a carriage return counts as one (scripts written on Windows).
std::vector<std::string_view> splitWords(std::string_view line) {
    // The views point into the caller's text and last only as long as it does.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // After trailing blanks start equals i at the end of the line, so no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reference-canvas points beyond this lie far outside any frame; much further
// out they would not even convert to a view pixel.
constexpr double kMaxCoordinate = 1000000;

// The whole word must be used up, so "1.5s" fails at the "s". from_chars also accepts "inf" and
// "nan", which isfinite() turns away.
bool parseNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A refused word may still have changed out: "-1" stores -1 and returns false. "1.5" fails because
// reading stops at the point.
bool parseFinger(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// With no slash allowed and no leading dot, a name can be neither a path nor "..", while "a..b"
// passes.
bool validShotName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Parses one line that holds a command; returns the error message or "".
std::string parseCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
    // words must not be empty, and command must be a fresh one, since its numbers are appended to
    // whatever is there. On an error it may be left half filled.
    const Syntax* syntax = nullptr;
    for (const Syntax& s : syntaxTable()) {
        // Whole words are compared, so "move2" does not match the move row.
        if (words[0] == s.word) syntax = &s;
    }
    if (!syntax) {
        std::string known;
        for (const Syntax& s : syntaxTable()) known += std::string(known.empty() ? "" : ", ") + s.word;
        return "unknown command " + quoted(words[0]) + "; expected one of " + known;
    }
    command.op = syntax->op;
    const std::string expected = std::string("expected `") + syntax->usage + "`: ";
    // Index of the first word not yet used. For "drag 1 2 3 4 0.5 7" it is 6 after the numbers,
    // and the 7 there becomes the finger.
    std::size_t next = 1;

    for (const char* argName : syntax->numbers) {
        if (next >= words.size()) return expected + "missing " + argName;
        double value = 0;
        if (!parseNumber(words[next], value))
            return expected + argName + " must be a number, got " + quoted(words[next]);
        const bool coordinate = argName[0] == 'X' || argName[0] == 'Y';
        if (coordinate && (value < -kMaxCoordinate || value > kMaxCoordinate))
            return expected + argName + " must be from -1000000 to 1000000, got " + quoted(words[next]);
        command.numbers.push_back(value);
        ++next;
    }
    // The numbers start at words[1], so numbers[0] is quoted as words[1], and a drag's numbers[4]
    // below as words[5].
    if (syntax->op == ScriptOp::Wait && command.numbers[0] < 0)
        return expected + "S must be 0 or more seconds, got " + quoted(words[1]);
    if (syntax->op == ScriptOp::Drag && command.numbers[4] <= 0)
        return expected + "S must be more than 0 seconds, got " + quoted(words[5]);

    // Without an ID the finger keeps the default from ScriptCommand.
    if (syntax->fingerId && next < words.size()) {
        if (!parseFinger(words[next], command.finger))
            return expected + "ID must be a whole number 0 or more, got " + quoted(words[next]);
        ++next;
    }
    // Once a first ID is there the second is required: "move2 1 2 3 4 0" fails with "missing ID2",
    // so a given finger is not paired with a default that could equal it.
    if (syntax->fingerPair && next < words.size()) {
        if (!parseFinger(words[next], command.finger))
            return expected + "ID1 must be a whole number 0 or more, got " + quoted(words[next]);
        if (++next >= words.size()) return expected + "missing ID2";
        if (!parseFinger(words[next], command.finger2))
            return expected + "ID2 must be a whole number 0 or more, got " + quoted(words[next]);
        if (command.finger2 == command.finger)
            return expected + "ID1 and ID2 must be two different fingers, got " + quoted(words[next]) + " twice";
        ++next;
    }
    if (syntax->name) {
        if (next >= words.size()) return expected + "missing NAME";
        if (!validShotName(words[next]))
            return expected + "NAME may hold only letters, digits, '-', '_' and '.' (no folders, not starting with "
                              "'.'), got " + quoted(words[next]);
        command.name = std::string(words[next]);
        ++next;
    }
    // Each argument the row allows has been taken by now, so "tap 1 2 3" ends here with
    // "unexpected '3'".
    if (next < words.size()) return expected + "unexpected " + quoted(words[next]);
    return {};
}

}  // namespace

const char* TouchScript::usage(ScriptOp op) { return syntaxOf(op).usage; }

const char* TouchScript::word(ScriptOp op) { return syntaxOf(op).word; }

TouchScript::Parsed TouchScript::parse(std::string_view text) {
    Parsed result;
    int lineNumber = 0;
    std::size_t pos = 0;
    // pos may equal the size: empty text, or text ending in a line break, gives one last empty
    // line, which is skipped. The final line sets pos to size + 1 and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before the words are split, so a # inside a word ends it too: "shot a#b" reads as
        // "shot a".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string message = parseCommand(words, command); !message.empty()) {
            // A script is taken whole or not at all: the good commands before the bad line are
            // dropped.
            result.commands.clear();
            result.error = ScriptError{lineNumber, std::move(message)};
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}
