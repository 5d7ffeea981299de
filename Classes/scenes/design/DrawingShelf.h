// The child's kept drawings: PNG files in the folder "drawings/" of the
// writable folder, named by the local date and time of their first keep
// ("drawing-YYYYMMDD-HHMMSS.png", then "-2", "-3", ... within one second), at
// most kMaxDrawings of them: writing one more removes the oldest.
//
// put() hands over a finished picture. With writing off the game thread (the
// players turn it on) a worker encodes it, writes it through the engine's
// atomic write (engine/atomic_file.h) and removes what is past the limit, and
// put() returns at once; otherwise (the browser has one thread) put() does all
// of it before it returns. settle() waits, bounded in wall time, for what is
// still queued: an exit calls it so that a drawing made just before is not lost,
// and a write cut off by the exit leaves the previous file whole. A folder that
// cannot be made or written is logged once per run and the game goes on.
//
// Game thread only (the worker touches nothing but its queue and the files;
// it makes no engine object).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/image.h"

class DrawingShelf {
public:
    static constexpr std::size_t kMaxDrawings = 200;
    static constexpr const char* kFolderName = "drawings";

    static DrawingShelf& shared();

    // On in the players, off in the browser and by default in tests.
    void setWritingOffThread(bool on) { offThread_ = on; }
    bool writingOffThread() const { return offThread_; }

    // The writable folder's drawings folder, ending in '/'.
    static std::string folder();
    // "drawing-YYYYMMDD-HHMMSS.png" for the local time `when`, with "-N" added
    // when a drawing of that name is in the folder or queued.
    std::string newName(std::time_t when);
    // Queues the picture (top row first; written without alpha, the colours as
    // they are) as the drawing `name` in folder(), replacing one of that name
    // (and a picture of that name still waiting in the queue).
    void put(engine::Image picture, const std::string& name);
    // Waits at most wallSeconds of real time for the queued drawings to be
    // written; how many are still waiting or being written when it returns.
    std::size_t settle(double wallSeconds);
    std::size_t pending() const;

    // The kept drawings of a folder (regular files with a drawing's name), oldest first.
    static std::vector<std::string> list(const std::string& folder);
    // Tells whether name is a drawing's ("drawing-" date "-" time [-N] ".png").
    static bool isDrawingName(const std::string& name);

    // Tests: forgets that a failure was logged.
    void resetFailureLog();

private:
    struct Job {
        engine::Image picture;
        std::string folder, name;
    };

    DrawingShelf() = default;
    void write(const Job& job);
    void prune(const std::string& folder, const std::string& keep);
    void failed(const std::string& folder, const std::string& why);
    void work();

    bool offThread_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<std::string> queuedNames_;  // waiting or being written
    bool busy_ = false;                     // the worker holds a job
    bool failureLogged_ = false;
    std::thread worker_;  // started with the first drawing put off the game thread
};
