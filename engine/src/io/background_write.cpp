// The worker thread behind writePngInBackground, and the reports on the game thread.
#include "engine/background_write.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "io/atomic_write_notes.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without pthreads an Emscripten build cannot start a std::thread, so start() does the write
// itself before it returns.
#define GRUBBINS_WRITES_ON_THE_CALLER 1
#else
#define GRUBBINS_WRITES_ON_THE_CALLER 0
#endif

namespace engine {
namespace {

// Shared by started_ and the queue or worker. Until finished is set, the performing thread alone
// touches image, written and notes; after that finishAll() may read the results.
struct Write {
    Image image;
    std::string path;
    bool withAlpha = false;
    BackgroundWriteDone done;
    // Set once written, under the writer's lock.
    bool finished = false;
    bool written = false;
    std::vector<AtomicWriteNote> notes;
};

// Runs without the writer's lock, so a slow disk holds up neither start() nor pending(). The
// keeper must live on the thread that saves, as it catches only that thread's notes.
void perform(Write& write) {
    KeptAtomicWriteNotes keeper;
    write.written = savePngAtomically(write.image, write.path, write.withAlpha);
    write.notes = keeper.take();
    write.image = Image();  // its memory goes back at once
}

class Writer {
public:
    ~Writer() {
        // Writes still queued at exit are finished, never dropped half-way.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void start(std::shared_ptr<Write> write) {
        traceEvent("store", write->path);
        if (GRUBBINS_WRITES_ON_THE_CALLER) {
            perform(*write);
            write->finished = true;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        started_.push_back(write);
        if (!write->finished) {
            queue_.push_back(std::move(write));
            // The thread starts with the first queued write. It blocks on mutex_ until start()
            // returns, then finds the queue filled, so no wake-up is lost.
            if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
            wake_.notify_one();
        }
    }

    std::size_t finishAll() {
        std::deque<std::shared_ptr<Write>> writes;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Takes the whole list: a write started from a done callback lands in the emptied
            // started_ and waits for the next finishAll().
            writes.swap(started_);
            finished_.wait(lock, [&] {
                for (const auto& w : writes)
                    if (!w->finished) return false;
                return true;
            });
        }
        // The lock is released by now, so a done callback may start another write or ask for the
        // pending count without deadlock.
        for (const auto& w : writes) {
            replayAtomicWriteNotes(w->notes);
            if (w->done) w->done(w->written);
        }
        return writes.size();
    }

    // Counts writes not yet taken by finishAll(), even those already on disk: three started and
    // two finished still give 3.
    std::size_t pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return started_.size();
    }

private:
    void work() {
        for (;;) {
            std::shared_ptr<Write> write;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // An empty queue is tested, not stopping_: with two writes queued at exit, both
                // are performed before the thread returns.
                if (queue_.empty()) return;  // stopping, nothing left
                write = std::move(queue_.front());
                queue_.pop_front();
            }
            perform(*write);
            {
                // Setting the flag under the lock keeps finishAll() from testing it, missing the
                // notification and then sleeping on.
                std::lock_guard<std::mutex> lock(mutex_);
                write->finished = true;
            }
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Write>> queue_;    // for the worker
    std::deque<std::shared_ptr<Write>> started_;  // not yet reported, in order
    std::thread thread_;
    bool stopping_ = false;
};

Writer& writer() {
    static Writer w;
    return w;
}

}  // namespace

void writePngInBackground(Image image, const std::string& path, bool withAlpha, BackgroundWriteDone done) {
    auto write = std::make_shared<Write>();
    write->image = std::move(image);
    write->path = path;
    write->withAlpha = withAlpha;
    write->done = std::move(done);
    writer().start(std::move(write));
}

std::size_t finishBackgroundWrites() { return writer().finishAll(); }

std::size_t backgroundWritesPending() { return writer().pending(); }

}  // namespace engine
