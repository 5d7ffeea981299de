// Asset names in C++ sources (see asset_name_scanner.h).
#include "asset_name_scanner.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace assets {

namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Literal {
    std::string value;
    int line;
    std::size_t end;  // offset just past the literal
};

// Reads an ordinary string literal starting at the opening quote; escapes are decoded enough
// for file names (\" \\ \n \t and octal/hex are rare in names and kept as written).
Literal readQuoted(const std::string& s, std::size_t at, int line) {
    Literal lit{"", line, at + 1};
    std::size_t i = at + 1;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char e = s[i + 1];
            lit.value += (e == 'n') ? '\n' : (e == 't') ? '\t' : e;
            i += 2;
            continue;
        }
        if (s[i] == '\n') break;  // unterminated: stop at the line end
        lit.value += s[i++];
    }
    lit.end = i + 1;
    return lit;
}

// Raw literal R"delim( ... )delim" starting at the quote after R.
Literal readRaw(const std::string& s, std::size_t quote, int line) {
    auto open = s.find('(', quote);
    std::string delim = s.substr(quote + 1, open - quote - 1);
    std::string close = ")" + delim + "\"";
    auto stop = s.find(close, open);
    if (open == std::string::npos || stop == std::string::npos) return {"", line, s.size()};
    return {s.substr(open + 1, stop - open - 1), line, stop + close.size()};
}

}  // namespace

bool AssetNameScanner::hasAssetExtension(const std::string& name) {
    static const std::array<const char*, 11> kExtensions = {".png", ".jpg", ".m4a", ".mp3", ".wav", ".ogg",
                                                            ".caf", ".plist", ".ttf", ".otf", ".fnt"};
    auto l = lower(name);
    return std::any_of(kExtensions.begin(), kExtensions.end(), [&](const char* ext) {
        std::string e(ext);
        return l.size() > e.size() && l.compare(l.size() - e.size(), e.size(), e) == 0;
    });
}

bool AssetNameScanner::hasConversion(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.lhz").find(text[j]) != std::string::npos) ++j;
        if (j < text.size() && std::string("diuxXscfg").find(text[j]) != std::string::npos) return true;
    }
    return false;
}

std::vector<FoundName> AssetNameScanner::scan(const std::string& s) {
    std::vector<FoundName> found;
    std::vector<Literal> run;  // adjacent literals being joined
    int line = 1;
    auto flush = [&]() {
        if (run.empty()) return;
        std::string value;
        for (const auto& piece : run) value += piece.value;
        if (hasAssetExtension(value)) found.push_back({value, run.front().line, hasConversion(value)});
        run.clear();
    };
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            auto stop = s.find("*/", i + 2);
            stop = (stop == std::string::npos) ? s.size() : stop + 2;
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
            i = stop;
        } else if (c == '"') {
            bool raw = i > 0 && s[i - 1] == 'R';
            Literal lit = raw ? readRaw(s, i, line) : readQuoted(s, i, line);
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + std::min(lit.end, s.size()), '\n'));
            run.push_back(lit);
            i = lit.end;
        } else if (c == '\'') {
            // a character literal ('"' must not open a string); digit separators (1'000) also land here
            std::size_t j = i + 1;
            if (j < s.size() && s[j] == '\\') j += 2; else j += 1;
            if (j < s.size() && s[j] == '\'') i = j + 1; else ++i;
            flush();
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            // a prefix of the next literal (u8, L, R) does not end a run of adjacent literals
            bool prefix = (c == 'R' || c == 'L' || c == 'u' || c == 'U' || c == '8') && i + 1 < s.size() &&
                          (s[i + 1] == '"' || s[i + 1] == 'R' || s[i + 1] == '8');
            if (!prefix) flush();
            ++i;
        }
    }
    flush();
    return found;
}

}  // namespace assets
