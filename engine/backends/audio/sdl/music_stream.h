// Background music decoded ahead on a worker thread into a ring of blocks.
//
// The worker fills free blocks with the current stream, looping it without a
// gap when asked; the mixer takes filled blocks in order and hands them back.
// Every start gets a serial from the game thread, and each block carries the
// serial it was decoded for, so the mixer drops blocks of an older start
// without the two threads ever flushing the ring together. The mixer side is
// lock-free; the game thread and the worker share a small locked request list.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pcm_buffer.h"
#include "spsc_queue.h"

namespace engine::audio {

class AudioDecoder;

struct MusicBlock {
    static constexpr std::size_t kFrames = 1024;
    std::uint32_t serial = 0;
    std::uint32_t frames = 0;  // frames filled, < kFrames only in a last block
    bool last = false;         // the stream ends after this block
    float samples[kFrames * kChannels];
};

class MusicStream {
public:
    static constexpr std::size_t kBlocks = 32;  // about 0.74 s ahead at 44.1 kHz

    explicit MusicStream(int sampleRate);  // rate of the decoded data, Hz
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Game thread. Opens the file ahead so that starting it needs no open.
    void preload(const std::string& path);
    // Game thread. Decodes the file from its start, tagged with `serial`.
    void start(const std::string& path, bool loop, std::uint32_t serial);
    // Game thread. Stops decoding; `release` also closes the file.
    void stop(bool release);
    // Game thread. Failures the worker met since the last call, "PATH: reason".
    std::vector<std::string> takeErrors();

    // Game thread, for the disk output: blocks until the worker produced a
    // block after `seen` (see blocksProduced) or the timeout passed.
    std::uint64_t blocksProduced();
    void waitForBlock(std::uint64_t seen, std::chrono::milliseconds timeout);
    // The mixing thread may call this when it can take a lock (disk output only),
    // so the worker sees blocks it handed back before its next poll.
    void wakeWorker() { wake_.notify_one(); }

    // Mixing thread: the oldest filled block (null when none waits) ...
    MusicBlock* front() { MusicBlock** b = filled_.peek(); return b ? *b : nullptr; }
    // ... and giving it back to the worker once used.
    void popFront();
    // Mixing thread: the index-th waiting block, for looking ahead.
    MusicBlock* peek(std::size_t index) { MusicBlock** b = filled_.peek(index); return b ? *b : nullptr; }

private:
    struct Request {
        enum Kind { Preload, Start, Stop } kind;
        std::string path;
        bool loop = false;
        std::uint32_t serial = 0;
        bool release = false;
    };

    void run();
    void handle(const Request& request);
    void fillBlock();
    void reportError(const std::string& path, const std::string& reason);

    int sampleRate_;
    std::vector<MusicBlock> blocks_;
    SpscQueue<MusicBlock*, 64> filled_;  // worker to mixer
    SpscQueue<MusicBlock*, 64> free_;    // mixer to worker

    std::mutex mutex_;
    std::condition_variable wake_;      // a request, or time to look for free blocks
    std::condition_variable progress_;  // a block was filled
    std::deque<Request> requests_;
    std::vector<std::string> errors_;
    std::uint64_t produced_ = 0;
    bool quit_ = false;

    // Worker thread only.
    std::unique_ptr<AudioDecoder> current_;
    std::unique_ptr<AudioDecoder> preloaded_;  // opened, nothing read yet
    bool streaming_ = false;
    bool loop_ = false;
    bool passHasSound_ = false;  // the current pass through the file gave frames
    std::uint32_t serial_ = 0;

    std::thread worker_;
};

}  // namespace engine::audio
