// Decoded sound effects by full path, decoded on a worker thread.
//
// The game thread asks for a sound and gets its entry at once; the entry turns
// Ready (or Failed) when the worker is done, so the frame loop never waits on
// a decoder. A voice keeps its entry alive, so unloading a sound that is still
// playing is safe: its data goes when the last voice ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "pcm_buffer.h"

namespace engine::audio {

struct EffectSound {
    enum State { Loading, Ready, Failed };

    std::string path;
    std::atomic<int> state{Loading};  // set once by the worker, with release
    PcmBuffer pcm;                    // read-only once Ready
    std::string error;                // set before Failed
    bool failureLogged = false;       // game thread
};

class EffectCache {
public:
    explicit EffectCache(int sampleRate);  // rate of the decoded data, Hz
    ~EffectCache();                        // waits for the file being decoded
    EffectCache(const EffectCache&) = delete;
    EffectCache& operator=(const EffectCache&) = delete;

    // Game thread. The cached entry, or a new one queued for decoding.
    std::shared_ptr<EffectSound> acquire(const std::string& path);
    // Game thread. Forgets the entry; voices holding it keep it alive.
    void unload(const std::string& path);
    bool contains(const std::string& path) const { return sounds_.count(path) != 0; }
    std::size_t size() const { return sounds_.size(); }

    // Blocks until every queued file is decoded. For the disk output only.
    void waitUntilIdle();

private:
    void run();

    int sampleRate_;
    std::unordered_map<std::string, std::shared_ptr<EffectSound>> sounds_;  // game thread
    std::mutex mutex_;
    std::condition_variable wake_;  // work queued or quitting
    std::condition_variable idle_;  // queue drained
    std::deque<std::shared_ptr<EffectSound>> queue_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace engine::audio
