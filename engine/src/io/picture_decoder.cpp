// The worker threads behind PictureDecoder.
#include "io/picture_decoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace engine {

// Runs each picture job once, on a lazily started worker or on a calling thread that takes it from
// the queue. Removing a job from queue_ under the decoder's mutex_ is what claims it, whether
// work(), finish() or decodeNextHere() does so. run() then decodes with no lock held and publishes
// the result under the job's own mutex, which ready() and wait() read. Its timings feed the
// average that decodeNextHere() uses to choose a job.
bool PictureDecoder::Job::ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

const PreparedPicture& PictureDecoder::Job::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers a job finished before the call as well as spurious wakeups. picture_ is
    // not written again after finished_ is set, so the returned reference can be read without the
    // lock while the job lives.
    done_.wait(lock, [this] { return finished_; });
    return picture_;
}

unsigned PictureDecoder::workersForThisProcess() {
    unsigned cpus = std::thread::hardware_concurrency();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // A count of 0 (unknown) or 1 gives one worker, 4 gives three, and 8 gives 7, capped to four.
    return std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, 4u);
}

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder decoder(workersForThisProcess());
    return decoder;
}

PictureDecoder::PictureDecoder(unsigned workers) : workerCount_(std::max(1u, workers)) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Workers leave only once the queue is empty, so joining waits for the jobs still queued.
    for (std::thread& t : workers_) t.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path, bool trim, std::size_t pixels) {
    auto job = std::make_shared<Job>(path, trim, pixels);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        // Another thread starts only when more jobs wait than there are threads: the first job
        // starts one, and a second needs two jobs waiting.
        if (workers_.size() < workerCount_ && workers_.size() < queue_.size())
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return job;
}

void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, nothing left
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        run(*job);
    }
}

void PictureDecoder::run(Job& job) {
    const auto start = std::chrono::steady_clock::now();
    Image image;
    // A failed load still goes on to finish the job with an empty picture; otherwise wait() would
    // block forever.
    if (!image.loadPng(job.path_)) image = Image();
    PreparedPicture picture = preparePicture(std::move(image), job.trim_);
    if (job.pixels_ > 0) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard<std::mutex> lock(mutex_);
        // Moves a quarter of the way to the new rate: from 10, two million pixels in 40 ms (20 per
        // megapixel) gives 12.5.
        msPerMegapixel_ += 0.25 * (ms * 1e6 / static_cast<double>(job.pixels_) - msPerMegapixel_);
    }
    {
        std::lock_guard<std::mutex> lock(job.mutex_);
        job.picture_ = std::move(picture);
        job.finished_ = true;
    }
    job.done_.notify_all();
}

const PreparedPicture& PictureDecoder::finish(const std::shared_ptr<Job>& job) {
    bool mine = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A job missing from the queue is already running or finished, so waiting is enough.
        auto queued = std::find(queue_.begin(), queue_.end(), job);
        if (queued != queue_.end()) {
            queue_.erase(queued);
            mine = true;
        }
    }
    if (mine) run(*job);
    return job->wait();
}

double PictureDecoder::expectedMs(const Job& job) const {
    // An unknown size (0 pixels) is expected to take 0 ms, so it fits any non-negative budget.
    return static_cast<double>(job.pixels_) * 1e-6 * msPerMegapixel_;
}

bool PictureDecoder::decodeNextHere(double msLeft) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto fits = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const std::shared_ptr<Job>& j) { return expectedMs(*j) <= msLeft; });
        if (fits == queue_.end()) return false;
        job = std::move(*fits);
        queue_.erase(fits);
    }
    run(*job);
    return true;
}

bool PictureDecoder::readSize(const std::string& path, int& width, int& height) {
    // Only regular files: a pipe or a device would block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The signature, then the IHDR chunk, which a PNG must open with.
    unsigned char head[24];
    // 24 bytes: signature 8, chunk length 4, chunk type 4, width 4, height 4.
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t w = be32(head + 16), h = be32(head + 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
