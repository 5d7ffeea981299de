// What the page's address asks of a run: ?scene=NAME&kid=N&seed=N&trace=1&analytics=URL.
//
// A shared link is typed by people: a value that does not parse is reported
// (the message names the key and what was expected) and left at its default,
// and the game starts anyway. Unknown keys are reported and ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WebOptions {
    static constexpr int kFrameWidth = 640;  // device pixels, as the desktop player's default
    static constexpr int kFrameHeight = 960;

    std::string scene;                  // start at this scene class ("" : the splash)
    int kid = 0;                        // 1-4; 0: none chosen
    std::optional<std::uint64_t> seed;  // none: the game's own random start
    bool trace = false;                 // trace lines on the console
    std::string analytics;              // endpoint of screen-view hits ("" : none sent)

    struct Parsed;
    // query: the address's search part, with or without its leading '?'.
    static Parsed parse(std::string_view query);
};

struct WebOptions::Parsed {
    WebOptions options;
    std::vector<std::string> problems;  // one line per option not taken
};
