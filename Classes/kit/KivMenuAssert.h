// The kit menus' state check: a failed check is written to the log and the
// game carries on. The source file, handler name and line are those the log
// has always shown for that check (they identify the check, nothing more).
#pragma once

// Logs "Assert failed: <message>", then the error line
// "<sourceFile> function:<function> line:<line>".
void kivMenuAssertFailed(const char* message, const char* sourceFile, const char* function, int line);

// The messages of the three state checks.
inline constexpr const char* kMenuMovedInvalidState = "[Menu ccTouchMoved] -- invalid state";
inline constexpr const char* kMenuEndedInvalidState = "[Menu ccTouchEnded] -- invalid state";
inline constexpr const char* kMenuCancelledInvalidState = "[Menu ccTouchCancelled] -- invalid state";
