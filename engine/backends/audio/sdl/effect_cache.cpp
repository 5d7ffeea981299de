// Effect cache and its decoding worker.
#include "effect_cache.h"

#include "audio_decoder.h"

namespace engine::audio {

// Hands each new path to one worker thread, which decodes it and publishes the outcome through the
// entry's atomic state. The map belongs to the game thread; the queue and flags are shared under
// mutex_. The thread starts in the initialiser list, which works because worker_ is declared last.
EffectCache::EffectCache(int sampleRate) : sampleRate_(sampleRate), worker_([this] { run(); }) {}

EffectCache::~EffectCache() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Drops the waiting files, so join() lasts no longer than the current decode.
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<EffectSound> EffectCache::acquire(const std::string& path) {
    auto& slot = sounds_[path];
    if (slot) return slot;
    slot = std::make_shared<EffectSound>();
    slot->path = path;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(slot);
    }
    wake_.notify_one();
    return slot;
}

void EffectCache::unload(const std::string& path) { sounds_.erase(path); }

void EffectCache::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void EffectCache::run() {
    AudioDecoder decoder(sampleRate_);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) break;
        std::shared_ptr<EffectSound> sound = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so waitUntilIdle() cannot take an empty queue for
        // finished work.
        busy_ = true;
        lock.unlock();

        bool ok = decoder.decodeAll(sound->path, sound->pcm);
        if (!ok) sound->error = decoder.error();
        // The release store comes after pcm and error are filled in; a reader that acquires the
        // new state sees both.
        sound->state.store(ok ? EffectSound::Ready : EffectSound::Failed, std::memory_order_release);
        sound.reset();

        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine::audio
