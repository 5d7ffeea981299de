// Music worker: takes requests in order, keeps free blocks filled.
#include "music_stream.h"

#include <utility>

#include "audio_decoder.h"

namespace engine::audio {
namespace {

// How often a streaming worker with no free block looks again. The ring holds
// far more than this, so the mixer never waits for it.
constexpr std::chrono::milliseconds kPoll{5};

}  // namespace

// Decodes music on a worker thread into a fixed set of blocks that circulate through two queues:
// free_ brings empty ones to the worker, filled_ takes decoded ones to the mixer. The game thread
// only appends requests under mutex_; run() takes them one at a time, ahead of decoding, so a
// start or stop takes effect between two blocks. handle() sets the decoder, serial and loop flag
// that fillBlock() then works from. Every block must be in free_ before the worker starts, since
// from then on the mixing thread is the one that pushes there.
MusicStream::MusicStream(int sampleRate) : sampleRate_(sampleRate), blocks_(kBlocks) {
    for (auto& block : blocks_) free_.push(&block);
    worker_ = std::thread([this] { run(); });
}

// Requests not yet taken are dropped. The flag is set under the mutex so that a worker about to
// sleep cannot miss it, and the join comes before the queues and blocks are destroyed.
MusicStream::~MusicStream() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    progress_.notify_all();
    worker_.join();
}

void MusicStream::preload(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({Request::Preload, path});
    }
    wake_.notify_one();
}

void MusicStream::start(const std::string& path, bool loop, std::uint32_t serial) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({Request::Start, path, loop, serial});
    }
    wake_.notify_one();
}

void MusicStream::stop(bool release) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({Request::Stop, {}, false, 0, release});
    }
    wake_.notify_one();
}

std::vector<std::string> MusicStream::takeErrors() {
    std::lock_guard lock(mutex_);
    // Leaves the list empty, so each failure is handed out once.
    return std::exchange(errors_, {});
}

std::uint64_t MusicStream::blocksProduced() {
    std::lock_guard lock(mutex_);
    return produced_;
}

void MusicStream::waitForBlock(std::uint64_t seen, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // If the count has already moved past seen, this returns without sleeping.
    progress_.wait_for(lock, timeout, [&] { return quit_ || produced_ != seen; });
}

void MusicStream::popFront() {
    MusicBlock* block = front();
    if (!block) return;
    filled_.popFront();
    free_.push(block);  // cannot fail: both queues hold every block
}

void MusicStream::reportError(const std::string& path, const std::string& reason) {
    std::lock_guard lock(mutex_);
    errors_.push_back(path + ": " + reason);
}

// Sleeps without limit when idle, for at most kPoll when streaming with no free block, and not at
// all when there is a block to fill. Opening and decoding run outside the lock, so the game thread
// never waits for them when it posts a request.
void MusicStream::run() {
    for (;;) {
        Request request;
        bool haveRequest = false;
        {
            std::unique_lock lock(mutex_);
            auto ready = [this] { return quit_ || !requests_.empty(); };
            if (!streaming_)
                wake_.wait(lock, ready);
            else if (!free_.peek())
                wake_.wait_for(lock, kPoll, ready);
            if (quit_) return;
            if (!requests_.empty()) {
                request = std::move(requests_.front());
                requests_.pop_front();
                haveRequest = true;
            }
        }
        if (haveRequest)
            handle(request);
        else if (streaming_ && free_.peek())
            fillBlock();
    }
}

void MusicStream::handle(const Request& request) {
    switch (request.kind) {
    case Request::Preload: {
        // The same file is already open at its start, so there is nothing to do. If another file
        // fails to open below, the earlier preloaded one is kept.
        if (preloaded_ && preloaded_->path() == request.path) return;
        auto decoder = std::make_unique<AudioDecoder>(sampleRate_);
        if (!decoder->open(request.path)) {
            reportError(request.path, decoder->error());
            return;
        }
        preloaded_ = std::move(decoder);
        return;
    }
    case Request::Start: {
        if (preloaded_ && preloaded_->path() == request.path) {
            // Moving it leaves preloaded_ empty, so a decoder that is about to be read is no
            // longer offered as unread.
            current_ = std::move(preloaded_);
        } else {
            if (!current_) current_ = std::make_unique<AudioDecoder>(sampleRate_);
            current_->open(request.path);  // a failure is reported by the first block
        }
        serial_ = request.serial;
        loop_ = request.loop;
        streaming_ = true;  // a file that failed to open still ends its serial with an empty last block
        passHasSound_ = false;
        return;
    }
    case Request::Stop: {
        streaming_ = false;
        if (request.release) {
            current_.reset();
            preloaded_.reset();
        } else if (current_ && current_->isOpen()) {
            // Kept open at its start, ready for the next play of the same file.
            if (current_->rewind()) preloaded_ = std::move(current_);
        }
        return;
    }
    }
}

// Fills one block across the loop point, so a loop leaves no gap: a looped file of 1500 frames
// gives 1024, then its last 476 followed by 548 from its start. Runs only while streaming_ is set,
// which guarantees that current_ is not null.
void MusicStream::fillBlock() {
    MusicBlock* block = nullptr;
    if (!free_.pop(block)) return;
    block->serial = serial_;
    block->last = false;
    std::size_t filled = 0;
    while (filled < MusicBlock::kFrames) {
        std::size_t n = current_->isOpen()
                            ? current_->read(block->samples + filled * kChannels, MusicBlock::kFrames - filled)
                            : 0;
        filled += n;
        if (n > 0) {
            passHasSound_ = true;
            continue;
        }
        // End of the file, or it broke.
        bool broken = !current_->error().empty();
        if (broken) reportError(current_->path(), current_->error());
        // A pass that gave no frames ends the stream even when looping; otherwise an empty file
        // would be rewound forever. It then yields a last block of 0 frames.
        if (!broken && loop_ && passHasSound_) {
            passHasSound_ = false;
            if (current_->rewind()) continue;
            reportError(current_->path(), current_->error());
        }
        block->last = true;
        streaming_ = false;
        break;
    }
    block->frames = static_cast<std::uint32_t>(filled);
    // From here the block belongs to the mixing thread, so all its fields must be set before the
    // push.
    filled_.push(block);
    {
        std::lock_guard lock(mutex_);
        // Counted after the push, so whoever sees the new count also finds the block in filled_.
        ++produced_;
    }
    progress_.notify_all();
}

}  // namespace engine::audio
