// Pictures written to disk on a worker thread, so that the game thread does
// not wait for a PNG encode and the syncs of an atomic write
// (engine/atomic_file.h, which every such write goes through).
//
// Starting a write traces "store PATH" at once. What the write then logs,
// and its "store-done PATH", are given out on the game thread when it
// collects the write: finishBackgroundWrites(), which the director calls at
// the start of every frame and at its reset, waits for every write started
// so far and reports each in the order they were started, so that a run's
// trace does not depend on when the worker got to them. Each write's done
// function runs there too. A reader of a file being written calls
// finishBackgroundWrites() first. In a build without threads (the
// browser's) a write happens at once and is reported at the next collection
// all the same. Game thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/image.h"

namespace engine {

// written: false when the write failed (already logged by then).
using BackgroundWriteDone = std::function<void(bool written)>;

// image: straight alpha, written as RGBA, or RGB when withAlpha is false.
void writePngInBackground(Image image, const std::string& path, bool withAlpha, BackgroundWriteDone done = {});
// Waits for every write started so far and reports each; returns how many.
std::size_t finishBackgroundWrites();
// Writes started and not yet reported.
std::size_t backgroundWritesPending();

}  // namespace engine
