// Mixing: voices into the effects bus, music blocks into the music bus, both
// scaled by their ramped volumes, summed, then limited.
#include "mixer.h"

#include <algorithm>

#include "music_stream.h"

namespace engine::audio {
namespace {

// Renders the output block by block from commands posted through a queue, and sends back events
// when an effect or the music ends. post() and flush() feed the queue, applyCommands() turns its
// contents into voice, volume and music state, and render() mixes from that state. Music blocks
// carry a serial, which ties them to one start and lets leftovers of earlier ones be thrown away.
constexpr float kRampSeconds = 0.005f;

// The signed difference keeps the order right when serials wrap: 0xFFFFFFFF against 1 gives -2, so
// it counts as older. This holds while the two are less than 2^31 apart.
bool olderSerial(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }

// Maps anything that is not a number to silence and keeps the rest in range.
float safeSample(float x) {
    if (x > 1.0f) return 1.0f;
    if (x < -1.0f) return -1.0f;
    // NaN fails both comparisons above and is the one value unequal to itself.
    return x == x ? x : 0.0f;
}

}  // namespace

// Starts from the current value, so a new target in mid-ramp changes the slope without a jump.
// From 0 to 1 over 220 frames, each step is 1/220. Zero frames sets the value at once and avoids
// the division.
void Mixer::Ramp::set(float to, std::uint32_t frames) {
    target = to;
    if (frames == 0 || to == value) {
        value = to;
        left = 0;
        return;
    }
    left = frames;
    step = (to - value) / static_cast<float>(frames);
}

Mixer::Mixer(int sampleRate, MusicStream* music)
    : sampleRate_(sampleRate),
      rampFrames_(static_cast<std::uint32_t>(kRampSeconds * static_cast<float>(sampleRate))),
      music_(music),
      limiter_(sampleRate) {}

// Once a command is held back, later ones must line up behind it even if the queue has room again;
// otherwise a stop could overtake its own play.
void Mixer::post(const MixerCommand& command) {
    if (heldBack_.empty() && commands_.push(command)) return;
    heldBack_.push_back(command);
    flush();
}

bool Mixer::flush() {
    while (!heldBack_.empty() && commands_.push(heldBack_.front())) heldBack_.pop_front();
    return heldBack_.empty();
}

bool Mixer::poll(MixerEvent& event) { return events_.pop(event); }

void Mixer::applyCommands() {
    MixerCommand command;
    while (commands_.pop(command)) apply(command);
}

Mixer::Voice* Mixer::findVoice(EffectId id) {
    std::size_t count = voiceCount_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i)
        if (voices_[i].id == id && !voices_[i].ended) return &voices_[i];
    return nullptr;
}

void Mixer::apply(const MixerCommand& c) {
    switch (c.kind) {
    case MixerCommand::PlayEffect: {
        std::size_t count = voiceCount_.load(std::memory_order_relaxed);
        // An empty sound must not become a voice: with loop set, mixVoices() would wrap at length
        // 0 forever without advancing.
        bool empty = !c.pcm || c.pcm->frames() == 0;
        if (count == kMaxVoices || empty) {
            // The backend keeps below the limit; this only guards the data.
            events_.push({MixerEvent::EffectEnded, c.id, 0});
            return;
        }
        voices_[count] = Voice{c.id, c.pcm, 0, c.loop, c.paused, false};
        voiceCount_.store(count + 1, std::memory_order_relaxed);
        return;
    }
    case MixerCommand::PauseEffect:
        if (Voice* v = findVoice(c.id)) v->paused = true;
        return;
    case MixerCommand::ResumeEffect:
        if (Voice* v = findVoice(c.id)) v->paused = false;
        return;
    case MixerCommand::StopEffect:
        // Only marked here; reportEnded() removes the voice once its event is queued.
        if (Voice* v = findVoice(c.id)) v->ended = true;
        return;
    // A ramp only where something can be heard; otherwise the new volume holds at once.
    case MixerCommand::EffectsVolume:
        effectsGain_.set(c.volume, voiceCount_.load(std::memory_order_relaxed) ? rampFrames_ : 0);
        return;
    case MixerCommand::MusicVolume:
        musicGain_.set(c.volume, musicActive_ ? rampFrames_ : 0);
        return;
    case MixerCommand::StartMusic:
        // Blocks with an older serial become stale from here on, and dropStaleMusic() discards
        // them.
        musicSerial_ = c.serial;
        musicActive_ = true;
        musicPaused_ = false;
        return;
    case MixerCommand::PauseMusic:
        musicPaused_ = true;
        return;
    case MixerCommand::ResumeMusic:
        musicPaused_ = false;
        return;
    case MixerCommand::StopMusic:
        musicSerial_ = c.serial;
        musicActive_ = false;
        return;
    }
}

// A voice leaves only when its event fits in the queue; otherwise it stays, silent, and is tried
// again at the next call. The last voice moves into the freed slot, so the index stays put to
// examine it too.
void Mixer::reportEnded() {
    std::size_t count = voiceCount_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count;) {
        if (voices_[i].ended && events_.push({MixerEvent::EffectEnded, voices_[i].id, 0})) {
            voices_[i] = voices_[--count];  // order of voices does not matter
            continue;
        }
        ++i;
    }
    voiceCount_.store(count, std::memory_order_relaxed);
    if (musicEndPending_ && events_.push({MixerEvent::MusicEnded, 0, musicEndSerial_})) musicEndPending_ = false;
}

void Mixer::dropStaleMusic() {
    if (!music_) return;
    while (MusicBlock* block = music_->front()) {
        if (!olderSerial(block->serial, musicSerial_)) break;
        music_->popFront();
        blockPosition_ = 0;
    }
}

// True when rendering need not wait: enough music is queued, its last block is there, or no music
// is to be heard. With 24 frames left in the front block and 1024 in the next, a request for 512
// passes at the second block.
bool Mixer::musicReady(std::size_t frames) {
    if (!music_) return true;
    dropStaleMusic();
    if (!musicActive_ || musicPaused_) return true;
    std::size_t waiting = 0;
    for (std::size_t i = 0; MusicBlock* block = music_->peek(i); ++i) {
        if (block->serial != musicSerial_) return true;  // a newer start the commands have not told yet
        waiting += block->frames - (i == 0 ? blockPosition_ : 0);
        if (block->last || waiting >= frames) return true;
    }
    return false;
}

void Mixer::mixVoices(std::size_t frames) {
    std::size_t count = voiceCount_.load(std::memory_order_relaxed);
    float* bus = effectsBus_.data();
    for (std::size_t v = 0; v < count; ++v) {
        Voice& voice = voices_[v];
        if (voice.paused || voice.ended) continue;
        const float* data = voice.pcm->samples.data();
        std::size_t length = voice.pcm->frames();
        std::size_t done = 0;
        while (done < frames) {
            // Wrapping inside the loop lets a short sound repeat within one call: 100 looping
            // frames fill 256 as 100, 100 and 56.
            if (voice.position == length) {
                if (!voice.loop) break;
                voice.position = 0;
            }
            std::size_t n = std::min(length - voice.position, frames - done);
            const float* src = data + voice.position * kChannels;
            float* dst = bus + done * kChannels;
            for (std::size_t s = 0; s < n * kChannels; ++s) dst[s] += src[s];
            voice.position += n;
            done += n;
        }
        // Catches a sound that ends exactly with the chunk, so its end is reported in this
        // render() and not one later.
        if (!voice.loop && voice.position == length) voice.ended = true;
    }
}

void Mixer::readMusic(std::size_t frames) {
    if (!music_) return;
    dropStaleMusic();
    if (!musicActive_ || musicPaused_) return;
    std::size_t done = 0;
    while (done < frames) {
        MusicBlock* block = music_->front();
        if (!block || block->serial != musicSerial_) {
            // The rest of the bus stays at the zeros set by renderChunk(). Music remains active
            // and goes on from the next matching block.
            underruns_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        std::size_t n = std::min<std::size_t>(block->frames - blockPosition_, frames - done);
        std::copy_n(block->samples + blockPosition_ * kChannels, n * kChannels, musicBus_.data() + done * kChannels);
        blockPosition_ += n;
        done += n;
        if (blockPosition_ == block->frames) {
            // Read before popFront() gives the block up.
            bool last = block->last;
            music_->popFront();
            blockPosition_ = 0;
            if (last) {
                musicActive_ = false;
                musicEndPending_ = true;
                musicEndSerial_ = musicSerial_;
                return;
            }
        }
    }
}

void Mixer::renderChunk(float* out, std::size_t frames) {
    std::size_t samples = frames * kChannels;
    std::fill_n(effectsBus_.data(), samples, 0.0f);
    std::fill_n(musicBus_.data(), samples, 0.0f);
    mixVoices(frames);
    readMusic(frames);
    const float* effects = effectsBus_.data();
    const float* music = musicBus_.data();
    for (std::size_t i = 0; i < frames; ++i) {
        // Both ramps advance once per frame, also through silence, and left and right share the
        // same gain.
        float ge = effectsGain_.next();
        float gm = musicGain_.next();
        out[2 * i] = effects[2 * i] * ge + music[2 * i] * gm;
        out[2 * i + 1] = effects[2 * i + 1] * ge + music[2 * i + 1] * gm;
    }
    limiter_.process(out, frames);
    for (std::size_t s = 0; s < samples; ++s) out[s] = safeSample(out[s]);
}

// The first reportEnded() handles voices stopped by commands and events that did not fit before;
// the second handles sounds that ran out during this call.
void Mixer::render(float* out, std::size_t frames) {
    reportEnded();
    for (std::size_t done = 0; done < frames;) {
        std::size_t n = std::min(kChunk, frames - done);
        renderChunk(out + done * kChannels, n);
        done += n;
    }
    reportEnded();
}

}  // namespace engine::audio
