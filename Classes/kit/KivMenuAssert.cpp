// Logging of the kit menus' failed state checks.
#include "kit/KivMenuAssert.h"

#include "engine/log.h"

void kivMenuAssertFailed(const char* message, const char* sourceFile, const char* function, int line) {
    engine::log("Assert failed: %s", message);
    engine::logError("%s function:%s line:%d", sourceFile, function, line);
}
