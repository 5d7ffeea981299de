// Pictures decoded on worker threads, so that building a scene does not stop
// the game thread for every PNG it names.
//
// A job is a resolved file path; a worker decodes it and prepares it for the
// device (trimmed when asked, premultiplied: see prepared_picture.h).
// The game thread either takes a finished job without waiting (ready()) or
// waits for that one job (wait()). Workers start on the first job and stop
// when the decoder is destroyed. Jobs are shared, so a job the game no longer
// wants finishes harmlessly. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/prepared_picture.h"

namespace engine {

class PictureDecoder {
public:
    class Job {
    public:
        Job(std::string path, bool trim, std::size_t pixels = 0) : path_(std::move(path)), trim_(trim), pixels_(pixels) {}
        const std::string& path() const { return path_; }
        bool ready() const;
        // Blocks until prepared; the picture is empty when the file could not be read.
        const PreparedPicture& wait();

    private:
        friend class PictureDecoder;
        std::string path_;
        bool trim_;
        std::size_t pixels_;  // the picture's, from its header; 0 when unknown
        mutable std::mutex mutex_;
        std::condition_variable done_;
        bool finished_ = false;
        PreparedPicture picture_;
    };

    // Its workers: one fewer than the CPUs this process may run on (its
    // affinity, not the machine's count), so the game thread keeps a core;
    // at least one, at most four.
    static PictureDecoder& shared();
    static unsigned workersForThisProcess();
    explicit PictureDecoder(unsigned workers);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // pixels: the picture's width times height when known (its header), so
    // that decodeNextHere can tell what fits in the time it has.
    std::shared_ptr<Job> submit(const std::string& path, bool trim = true, std::size_t pixels = 0);
    // The job's picture, waiting for it if need be. A job no worker has begun
    // yet is decoded on the calling thread: a game thread that must wait for a
    // picture would otherwise leave its core idle while the workers catch up.
    const PreparedPicture& finish(const std::shared_ptr<Job>& job);
    // Decodes, on the calling thread, the oldest job no worker has begun that
    // is expected to take at most msLeft (from the pixels and the wall time
    // per pixel of the decodes so far), so that a game thread with time to
    // spare in a frame shares the decoding without running far over; false
    // when no such job is waiting.
    bool decodeNextHere(double msLeft);

    // The width and height a PNG file's header gives, without decoding it.
    static bool readSize(const std::string& path, int& width, int& height);

private:
    void work();
    void run(Job& job);
    double expectedMs(const Job& job) const;  // with mutex_ held

    unsigned workerCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    double msPerMegapixel_ = 10;  // a running average of the decodes, under mutex_
};

}  // namespace engine
