// Stored settings: typed values by key, kept in "settings.xml" in the writable
// directory and written there by flush().
//
// The file is read on the first use after FileUtils knows the writable path;
// values set before that are kept and win over the file's. A missing file means
// defaults; a corrupt one means defaults and a warning naming the file. flush()
// replaces the file atomically (temporary file, fsync, rename), so a crash
// leaves either the old or the new file, never a torn one. Every set traces
// "setting KEY=VALUE"; flush() traces "store PATH" before it writes and
// "store-done PATH" once the file is replaced. Game thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& shared();

    static constexpr const char* kFileName = "settings.xml";

    // A stored value of another type is converted when it reads as the asked
    // type ("true"/"1" for a bool, a whole number for an int); otherwise the
    // default is returned.
    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    std::string getString(const std::string& key, const std::string& defaultValue = {});
    bool hasKey(const std::string& key);

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes every value to the file. False (and a logged warning) when the
    // writable path is unknown or the file cannot be written; the old file is
    // then still intact.
    bool flush();

    // Full path of the settings file, "" while the writable path is unknown.
    std::string filePath() const;

    // Tests: forget every value and the loaded state (the next use reads the file again).
    void reset();
    // Tests: make flush() stop after the temporary file is written and synced,
    // as a crash before the rename would.
    void setStopBeforeRenameForTesting(bool stop) { stopBeforeRename_ = stop; }

private:
    struct Value {
        std::string type;  // "bool", "int", "float" or "string"
        std::string text;
    };

    void ensureLoaded();
    void load(const std::string& path);
    void set(const std::string& key, std::string type, std::string text, const std::string& traced);
    const Value* find(const std::string& key);

    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool stopBeforeRename_ = false;
};

}  // namespace engine
