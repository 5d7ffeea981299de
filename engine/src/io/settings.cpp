// The stored-settings file: pugixml for the format, engine/atomic_file.h for
// the replace (a temporary file beside it, fsync, rename over).
//
// File layout:
//   <settings>
//     <setting key="Scale_Ratio" type="float" value="1"/>
//   </settings>
#include "engine/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// The game stores three short keys; anything far larger is not its file.
constexpr std::size_t kMostSettingsBytes = 1u << 20;

// The format must consume exactly one double. For 0.1f, "%.9g" gives 0.100000001 and "%g" gives
// 0.1.
std::string floatText(float value, const char* format) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

// Empty while no writable directory is set, which callers take as "no file yet". The two parts are
// joined as they stand, with no separator added.
std::string SettingsStore::filePath() const {
    const std::string& dir = FileUtils::shared().writablePath();
    return dir.empty() ? std::string() : dir + kFileName;
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    const std::string path = filePath();
    if (path.empty()) return;  // still in memory only; read the file once the path is known
    // Set before loading, so a missing or unreadable file is tried once and not again on every
    // lookup.
    loaded_ = true;
    load(path);
}

void SettingsStore::load(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return;  // first launch
    // Only a regular file is read: a folder in its place would ask the XML
    // reader for an endless buffer, a pipe would hold the start.
    std::string reason;
    const std::optional<std::string> text = FileUtils::readRegularFile(path, kMostSettingsBytes, &reason);
    if (!text) {
        logWarning("settings file %s is unreadable (%s), using defaults", path.c_str(), reason.c_str());
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size());
    pugi::xml_node root = doc.child("settings");
    if (!result || !root) {
        logWarning("settings file %s is unreadable (%s), using defaults", path.c_str(),
                   result ? "no settings element" : result.description());
        return;
    }
    for (pugi::xml_node node : root.children("setting")) {
        std::string key = node.attribute("key").as_string();
        if (key.empty()) continue;
        // Values set before the file was read are newer than the file's.
        values_.emplace(std::move(key), Value{node.attribute("type").as_string("string"),
                                              node.attribute("value").as_string()});
    }
}

// The pointer refers to the stored entry, so it must not be kept across removeKey() or reset().
const SettingsStore::Value* SettingsStore::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::hasKey(const std::string& key) { return find(key) != nullptr; }

// The getters look at the text and ignore the stored type, so an int saved as 1 reads as true
// here. Any other text, such as "yes", gives the default.
bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (v->text == "true" || v->text == "1") return true;
    if (v->text == "false" || v->text == "0") return false;
    return defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    // Empty text needs its own check: strtol() would stop at the terminator at once and pass for a
    // valid 0.
    if (!v || v->text.empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v->text.c_str(), &end, 10);
    // The whole text must be a number in int range: "12" gives 12, while "12px" and "3000000000"
    // give the default.
    if (*end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return defaultValue;
    return static_cast<int>(n);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) {
    const Value* v = find(key);
    if (!v || v->text.empty()) return defaultValue;
    char* end = nullptr;
    float f = std::strtof(v->text.c_str(), &end);
    // As in getInt(), trailing characters reject the whole value.
    return *end == '\0' ? f : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    return v ? v->text : defaultValue;
}

// Loads first, then replaces type and text together, so a key may change its type. The change
// stays in memory until flush(); traced is the text that goes to the event trace.
void SettingsStore::set(const std::string& key, std::string type, std::string text, const std::string& traced) {
    ensureLoaded();
    values_[key] = Value{std::move(type), std::move(text)};
    traceEvent("setting", key + "=" + traced);
}

void SettingsStore::setBool(const std::string& key, bool value) {
    const char* text = value ? "true" : "false";
    set(key, "bool", text, text);
}

void SettingsStore::setInt(const std::string& key, int value) {
    std::string text = std::to_string(value);
    set(key, "int", text, text);
}

void SettingsStore::setFloat(const std::string& key, float value) {
    // Nine significant digits read back as the same float; the trace keeps the short form.
    set(key, "float", floatText(value, "%.9g"), floatText(value, "%g"));
}

void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, "string", value, value); }

void SettingsStore::removeKey(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

bool SettingsStore::flush() {
    ensureLoaded();
    const std::string path = filePath();
    if (path.empty()) {
        logWarning("settings not saved: the writable directory is not set");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [key, value] : values_) {
        pugi::xml_node node = root.append_child("setting");
        node.append_attribute("key") = key.c_str();
        node.append_attribute("type") = value.type.c_str();
        node.append_attribute("value") = value.text.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");

    // Traced as every stored file is ("store", "store-done").
    const bool stop = stopBeforeRename_;
    return writeBytesAtomically(path, out.str(), [stop](AtomicWriteStep step, const std::string&) {
        return !(stop && step == AtomicWriteStep::TempSynced);
    });
}

// Forgets the values in memory without touching the file; the next access reads it again.
void SettingsStore::reset() {
    values_.clear();
    loaded_ = false;
    stopBeforeRename_ = false;
}

}  // namespace engine
