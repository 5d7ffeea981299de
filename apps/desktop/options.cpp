// The flag table: parsing and --help come from the same rows, so a flag and its
// default cannot drift apart from what the help says.
#include "options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "shell/GoogleAnalytics.h"
#include "start_scene.h"

namespace {

// Sets the option from the value; returns what was expected when the value is
// not acceptable (empty when it is).
using Apply = std::string (*)(Options& options, std::string_view value);

// The value field decides the syntax: null makes a switch, whose apply receives an empty string,
// and anything else makes parse demand a value. defaultText is only printed; the default in force
// is the member initializer in Options, or the fallback used for an empty member, so the two have
// to be changed together.
struct Flag {
    const char* name;         // "--frame"
    const char* shortName;    // "-h"; null when there is none
    const char* value;        // "WxH"; null for a switch
    const char* defaultText;  // as --help shows it
    const char* help;
    Apply apply;
};

// Accepts the text only when from_chars consumes all of it, so "12px", " 12" and "+12" are
// refused, as is a number too large for int. A minus sign does parse, which is why callers check
// the range themselves.
bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Same whole-text rule as parseInt. from_chars also reads "inf" and "nan", and the isfinite test
// turns those away.
bool parseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The limit for each side; the error text in applyFrame spells out the same number and has to
// follow any change here.
constexpr int kMaxFrameSide = 8192;

// Splits at the first x: "640x960" gives "640" and "960", while "640x960x2" fails because "960x2"
// is not a whole number. Both sides are checked before either is stored, so a refused value leaves
// the frame size as it was.
std::string applyFrame(Options& o, std::string_view v) {
    const std::string expected = "expected WxH in whole pixels from 1 to 8192, e.g. 640x960";
    const std::size_t x = v.find('x');
    if (x == std::string_view::npos) return expected;
    int w = 0, h = 0;
    if (!parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h)) return expected;
    if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide) return expected;
    o.frameWidth = w;
    o.frameHeight = h;
    return {};
}

// Shared by the rows that name a folder, each passing its own member. Whether the folder exists is
// not looked at here, since parsing stays off the file system. An empty value is refused because
// an empty assets, art or writable means that the flag was not given.
std::string applyDirectory(std::string& field, std::string_view v) {
    if (v.empty()) return "expected a directory";
    field = std::string(v);
    return {};
}

// Parses straight into 64 unsigned bits, because parseInt would stop at the range of int. A minus
// sign does not parse for an unsigned type, and a number above the maximum comes back as a range
// error.
std::string applySeed(Options& o, std::string_view v) {
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return "expected a whole number from 0 to 18446744073709551615";
    o.seed = n;
    return {};
}

// Zero is refused along with negative numbers, so a set seconds is above 0 and an empty optional
// is the one way to say no limit.
std::string applySeconds(Options& o, std::string_view v) {
    double s = 0;
    if (!parseDouble(v, s) || s <= 0) return "expected a number of seconds above 0, e.g. 5 or 2.5";
    o.seconds = s;
    return {};
}

std::string applyRenderer(Options& o, std::string_view v) {
    if (v == "gl") o.renderer = RendererKind::Gl;
    else if (v == "null") o.renderer = RendererKind::Null;
    else return "expected gl or null";
    return {};
}

// The size test demands a file name after the prefix: "disk:" is exactly 5 characters and is
// refused, "disk:a" is accepted. The whole text is stored, prefix included.
std::string applyAudio(Options& o, std::string_view v) {
    const bool disk = v.substr(0, 5) == "disk:";
    if (v != "sdl" && v != "null" && !(disk && v.size() > 5)) return "expected sdl, null or disk:FILE";
    o.audio = std::string(v);
    return {};
}

// "off" is stored like a URL rather than as an empty string, so analyticsEndpoint returns it ahead
// of the environment's endpoint and the flag can switch the hits off for one run.
std::string applyAnalytics(Options& o, std::string_view v) {
    if (v != "off" && v.substr(0, 7) != "http://" && v.substr(0, 8) != "https://")
        return "expected off or an http:// or https:// URL";
    o.analyticsUrl = std::string(v);
    return {};
}

// Checked against the scene table at parse time, so a misspelt name ends as a flag error listing
// the choices, and createStartScene knows any name stored here.
std::string applyScene(Options& o, std::string_view v) {
    if (!isStartScene(v)) return "expected one of " + startSceneNames();
    o.scene = std::string(v);
    return {};
}

// 0 is refused because Options uses it for no kid chosen.
std::string applyKid(Options& o, std::string_view v) {
    int n = 0;
    if (!parseInt(v, n) || n < 1 || n > 4) return "expected a kid number from 1 to 4";
    o.kid = n;
    return {};
}

// The order of the rows is the order of --help. The lambdas capture nothing, which is what lets
// them convert to the plain function pointer in Flag; they reach the options through their
// argument alone.
const Flag kFlags[] = {
    {"--headless", nullptr, nullptr, "off",
     "No window: render off screen, step 1/60 s as fast as the CPU allows, play --script.",
     [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
    {"--frame", nullptr, "WxH", "640x960", "The game's frame in device pixels, as a phone's screen; a window shows it scaled to fit, with bars.",
     applyFrame},
    {"--assets", nullptr, "DIR", "<folder of grubbins>/assets", "The generated placeholder art and sound.",
     [](Options& o, std::string_view v) { return applyDirectory(o.assets, v); }},
    {"--art", nullptr, "DIR", "$GRUBBINS_ART, else $XDG_DATA_HOME/grubbins/art",
     "Real art; a file found here is used instead of the generated one.",
     [](Options& o, std::string_view v) { return applyDirectory(o.art, v); }},
    {"--writable", nullptr, "DIR", "$XDG_DATA_HOME/grubbins", "Where stored settings, Image_Save.png and F12 shots go.",
     [](Options& o, std::string_view v) { return applyDirectory(o.writable, v); }},
    {"--seed", nullptr, "N", "42", "Seed of the game's one random source; the same seed plays the same game.", applySeed},
    {"--script", nullptr, "FILE", "none", "Touch script to play (see the README for its commands).",
     [](Options& o, std::string_view v) {
         // An empty script in Options means none was asked for, so an empty value given on
         // purpose, as in "--script=", is an error instead of being ignored.
         if (v.empty()) return std::string("expected a file");
         o.script = std::string(v);
         return std::string();
     }},
    {"--fast", nullptr, nullptr, "off; always on with --headless", "Fixed 1/60 s steps with no waiting.",
     [](Options& o, std::string_view) { o.fast = true; return std::string(); }},
    {"--seconds", nullptr, "S", "none", "Quit after S simulated seconds.", applySeconds},
    {"--screenshot-dir", nullptr, "DIR", "the current folder", "Where the script's `shot NAME` writes NAME.png (created if missing).",
     [](Options& o, std::string_view v) { return applyDirectory(o.screenshotDir, v); }},
    {"--trace", nullptr, "FILE", "none", "Write the trace (t=SECONDS KIND DETAILS) to FILE; - is standard output.",
     [](Options& o, std::string_view v) {
         // "-" passes through as ordinary text; it gets its meaning of standard output where the
         // trace is opened.
         if (v.empty()) return std::string("expected a file or -");
         o.trace = std::string(v);
         return std::string();
     }},
    {"--stats", nullptr, "FILE", "none",
     "Write frame statistics to FILE: a CSV row a frame with the update and draw milliseconds, draw "
     "calls, texture binds, vertices, live objects and resident memory.",
     [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("expected a file");
         o.stats = std::string(v);
         return std::string();
     }},
    {"--renderer", nullptr, "gl|null", "gl", "null draws nothing (headless only; screenshots come out black).",
     applyRenderer},
    {"--audio", nullptr, "sdl|null|disk:FILE", "sdl in a window, null with --headless",
     "Sound output; disk:FILE mixes raw 16-bit stereo 44.1 kHz in step with the game clock.", applyAudio},
    {"--analytics-url", nullptr, "URL|off", "$GRUBBINS_ANALYTICS_URL, else off",
     "Where the screen-view hits go; without an endpoint none is sent.", applyAnalytics},
    {"--verbose", "-v", nullptr, "off", "Print every engine log line on standard error too (the trace has them all).",
     [](Options& o, std::string_view) { o.verbose = true; return std::string(); }},
    {"--version", nullptr, nullptr, "", "Show the version and exit.",
     [](Options& o, std::string_view) { o.version = true; return std::string(); }},
    {"--scene", nullptr, "NAME", "none (the splash)",
     "Start at this scene (a scene class, e.g. DressUp) right after the launch.", applyScene},
    {"--kid", nullptr, "N", "none", "The kid (1-4) as if chosen on the character select.", applyKid},
    {"--help", "-h", nullptr, "", "Show this help and exit.",
     [](Options& o, std::string_view) { o.help = true; return std::string(); }},
};

// Matches whole names, case included, with no abbreviations. The result points into the static
// table, so it stays valid for the whole run; null means no such flag.
const Flag* findFlag(std::string_view name) {
    for (const Flag& f : kFlags) {
        if (name == f.name || (f.shortName && name == f.shortName)) return &f;
    }
    return nullptr;
}

// Gives "--frame WxH" for a flag with a value and the bare name for a switch. The error for a
// missing value uses it too, so that message shows the same form as --help.
std::string usage(const Flag& f) { return std::string(f.name) + (f.value ? std::string(" ") + f.value : ""); }

std::string helpUsage(const Flag& f) {
    return (f.shortName ? std::string(f.shortName) + ", " : std::string()) + usage(f);
}

}  // namespace

// An empty environment value counts as unset, so it also ends in "off".
std::string Options::analyticsEndpoint(const char* fromEnvironment) const {
    if (!analyticsUrl.empty()) return analyticsUrl;
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return "off";
}

// The default is worked out here instead of being written into audio, because audioExplicit takes
// a non-empty audio as proof that the user asked for it.
std::string Options::audioOutput() const {
    if (!audio.empty()) return audio;
    return headless ? "null" : "sdl";
}

// Applies the arguments from left to right, so a repeated flag keeps its last value. The first bad
// argument stops the loop, and the result then carries the error beside whatever the earlier flags
// had set. Rules that involve several flags wait until the loop is over, which makes the order of
// the flags irrelevant to them.
Options::Parsed Options::parse(const std::vector<std::string>& args) {
    Parsed result;
    Options& o = result.options;
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const std::size_t eq = arg.find('='); arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Flag* flag = findFlag(name);
        if (!flag) {
            if (arg.substr(0, 1) != "-") return fail("unexpected argument '" + std::string(arg) + "' (flags begin with --)");
            return fail("unknown flag " + std::string(name));
        }
        std::string_view value;
        if (flag->value) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, which is how "--trace -" works,
                // and steps i past it so that it is not read as a flag.
                value = args[++i];
            } else {
                return fail(std::string(flag->name) + " needs a value: " + usage(*flag));
            }
        } else if (inlineValue) {
            return fail(std::string(flag->name) + " takes no value");
        }
        // apply returns what it expected, not a full message; the flag's name and the offending
        // value are added here, once for every row.
        const std::string expected = flag->apply(o, value);
        if (!expected.empty())
            return fail(std::string(flag->name) + ": " + expected + ", got '" + std::string(value) + "'");
    }
    // Help and version skip the checks on combinations, so "--help --headless" still prints the
    // help. A bad flag anywhere on the line has already failed in the loop.
    if (o.help || o.version) return result;
    if (o.renderer == RendererKind::Null && !o.headless)
        return fail("--renderer null: needs --headless (a window always draws with gl)");
    if (o.headless && o.script.empty() && !o.seconds)
        return fail("--headless: needs --script FILE or --seconds S, or the run would never end");
    return result;
}

namespace {

// Appends words to text, wrapped at kWidth columns, continuation lines indented.
void appendWrapped(std::string& text, const std::string& words, std::size_t column, std::size_t indent) {
    // "column > indent" means that the line already holds a word. With the column at 75, a word of
    // 4 letters ends at 80 and stays, while one of 5 would reach 81 and wraps. A word too long for
    // any line is written whole, since nothing wraps before the first word.
    constexpr std::size_t kWidth = 80;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos) end = words.size();
        const std::size_t length = end - start;
        if (column > indent && column + 1 + length > kWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            text += ' ';
            ++column;
        }
        text.append(words, start, length);
        column += length;
        start = end + 1;
    }
    text += '\n';
}

}  // namespace

std::string Options::helpText() {
    constexpr std::size_t kIndent = 30;
    std::string text =
        "Usage: grubbins [FLAGS]\n"
        "Plays Grubbins in a window with mouse, keyboard and sound. With --headless it\n"
        "plays a touch script off screen as fast as the CPU allows, writing screenshots\n"
        "and a trace.\n"
        "\n"
        "The window shows the frame scaled to fit, centred, with black bars on the\n"
        "spare sides. The left mouse button is a finger; hold Ctrl with the button down\n"
        "for a second finger mirrored about the window centre (a pinch). Esc or\n"
        "Backspace is the back key, F3 shows the frame figures, F11 toggles full screen,\n"
        "F12 saves a screenshot into the writable folder and Ctrl+Q quits.\n"
        "\n"
        "Flags:\n";
    for (const Flag& f : kFlags) {
        std::string left = "  " + helpUsage(f);
        std::size_t column = left.size();
        // A left part of 30 columns or more would touch the help text, so the help then starts on
        // the next line. The longest row now, --audio with its value, takes 28 and leaves two
        // spaces.
        if (column >= kIndent) {
            left += "\n" + std::string(kIndent, ' ');
        } else {
            left.resize(kIndent, ' ');
        }
        text += left;
        std::string words = f.help;
        // The rows with an empty defaultText, --version and --help, get no Default sentence.
        if (*f.defaultText) words += std::string(" Default: ") + f.defaultText + ".";
        appendWrapped(text, words, kIndent, kIndent);
    }
    text += "\nExit status: 0 success; 2 a bad flag or script line; 1 a failure while running.\n";
    return text;
}

std::string Options::versionText() {
    return std::string("grubbins ") + GoogleAnalytics::kApplicationVersion + " (" + GoogleAnalytics::kApplicationId +
           ")\n";
}
