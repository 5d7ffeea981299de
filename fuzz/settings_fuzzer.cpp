// Fuzz target: the settings loader. The input is written as settings.xml in
// a scratch writable folder and read at the next launch; every read of a
// stored setting then gives either the file's value or the default.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace {
std::string settingsPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setStderrLogging(false);
    char folder[] = "/tmp/grubbins-fuzz-settings-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    engine::FileUtils::shared().setWritablePath(folder);
    settingsPath = engine::FileUtils::shared().writablePath() + engine::SettingsStore::kFileName;
    std::atexit([] {
        ::unlink(settingsPath.c_str());
        ::rmdir(engine::FileUtils::shared().writablePath().c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(settingsPath.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.reset();  // the next launch
    (void)store.getFloat("Scale_Ratio", 1.0f);
    (void)store.getString("Scale_Ratio", "");
    (void)store.getBool("Ad_Gravity_Bottom", false);
    (void)store.getInt("isAdColonyAdAvailable", 0);
    (void)store.hasKey("");
    // A value set now wins over the file's and reads back exactly.
    store.setInt("isAdColonyAdAvailable", 3);
    if (store.getInt("isAdColonyAdAvailable", 0) != 3) __builtin_trap();
    return 0;
}
