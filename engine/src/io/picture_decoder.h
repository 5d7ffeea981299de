// Pictures decoded on worker threads, so that building a scene does not stop
// the game thread for every PNG it names.
//
// A job is a resolved file path; a worker decodes it into straight-alpha RGBA.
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

#include "engine/image.h"

namespace engine {

class PictureDecoder {
public:
    class Job {
    public:
        explicit Job(std::string path) : path_(std::move(path)) {}
        const std::string& path() const { return path_; }
        bool ready() const;
        // Blocks until decoded; the picture is empty when the file could not be read.
        const Image& wait();

    private:
        friend class PictureDecoder;
        std::string path_;
        mutable std::mutex mutex_;
        std::condition_variable done_;
        bool finished_ = false;
        Image image_;
    };

    static PictureDecoder& shared();
    explicit PictureDecoder(unsigned workers);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::shared_ptr<Job> submit(const std::string& path);

    // The width and height a PNG file's header gives, without decoding it.
    static bool readSize(const std::string& path, int& width, int& height);

private:
    void work();

    unsigned workerCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
