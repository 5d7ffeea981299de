// Game-thread side of the real audio backend: ids, voice and music state,
// and the hand-offs with the mixer, the decoders and the outputs.
#include "mixer_audio_backend.h"

#include <algorithm>
#include <chrono>

#include "disk_writer.h"
#include "engine/log.h"
#include "sdl_audio_device.h"

namespace engine::audio {
namespace {

// Keeps the game thread's view of effects and music and turns each call into commands for the
// mixer. Calls that change state, and advance(), first run pump(), which sends held-back commands
// and takes in what the mixer reported as ended. A new effect waits in waitingForData_ until its
// sound is decoded, then start() hands it over; its entry in voices_ stays until EffectEnded comes
// back, because the mixer reads the samples that entry owns. Music goes two ways under one serial:
// a request to the decoding stream and a command to the mixer. Only the disk output mixes on this
// thread, inside advance().
constexpr std::size_t kDiskChunk = 1024;  // frames mixed at a time for the disk

// For example 1.5 gives 1 and -0.2 gives 0.
float clampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN goes to 0

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(const std::string& output, std::string* reason) {
    if (output == "sdl") return createDevice(reason);
    // A bare "disk:" has exactly five characters, so it has no file name and is refused as
    // unknown; "disk:out.raw" opens out.raw.
    if (output.rfind("disk:", 0) == 0 && output.size() > 5) return createDisk(output.substr(5), reason);
    logError("audio: unknown output %s", output.c_str());
    if (reason) *reason = "unknown output " + output;
    return nullptr;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::createDevice(std::string* reason) {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::open(&error);
    if (!device) {
        logError("audio: no sound device: %s", error.c_str());
        if (reason) *reason = "no sound device: " + error;
        return nullptr;
    }
    // The device is opened first because its actual sample rate fixes the rate at which the music
    // stream, the effect cache and the mixer are built.
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(Output::Device, device->sampleRate()));
    backend->device_ = std::move(device);
    // Started last: the callback receives the raw backend pointer and mixes through it, so the
    // backend must be fully built by then.
    backend->device_->start(&MixerAudioBackend::render, backend.get());
    return backend;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::createDisk(const std::string& file, std::string* reason) {
    std::string error;
    std::unique_ptr<DiskWriter> disk = DiskWriter::open(file, kDiskRate, &error);
    if (!disk) {
        logError("audio: cannot write %s: %s", file.c_str(), error.c_str());
        if (reason) *reason = "cannot write " + file + ": " + error;
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(Output::Disk, kDiskRate));
    backend->disk_ = std::move(disk);
    backend->diskBuffer_.resize(kDiskChunk * kChannels);
    return backend;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::createPulled(int sampleRate) {
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(Output::Pulled, sampleRate));
}

// The mixer keeps the address of music_. Members are built in the order the header declares them,
// so music_ exists before mixer_ and outlives it.
MixerAudioBackend::MixerAudioBackend(Output output, int sampleRate)
    : output_(output), sampleRate_(sampleRate), music_(sampleRate), cache_(sampleRate), mixer_(sampleRate, &music_) {}

MixerAudioBackend::~MixerAudioBackend() {
    device_.reset();  // no callback after this
}

const char* MixerAudioBackend::name() const {
    switch (output_) {
    case Output::Device: return "sdl";
    case Output::Disk: return "disk";
    case Output::Pulled: return "pulled";
    }
    return "";
}

void MixerAudioBackend::render(void* self, float* out, std::size_t frames) {
    static_cast<MixerAudioBackend*>(self)->mixer_.mix(out, frames);
}

void MixerAudioBackend::pull(float* out, std::size_t frames) { mixer_.mix(out, frames); }

std::size_t MixerAudioBackend::deviceBufferFrames() const { return device_ ? device_->bufferFrames() : 0; }

std::uint64_t MixerAudioBackend::framesWritten() const { return disk_ ? disk_->framesWritten() : 0; }

std::string MixerAudioBackend::outputFailure() const { return disk_ ? disk_->failure() : std::string(); }

// ---- hand-offs -------------------------------------------------------------

void MixerAudioBackend::logFailure(EffectSound& sound) {
    if (sound.failureLogged) return;
    sound.failureLogged = true;
    log("audio: cannot decode %s: %s", sound.path.c_str(), sound.error.c_str());
}

// Hands a decoded voice to the mixer. On false nothing was posted, and the caller must erase the
// voice, or it would stay live without ever sounding.
bool MixerAudioBackend::start(EffectId id, Voice& voice) {
    // The count includes stopped voices whose EffectEnded has not been seen yet. With 256 of them
    // outstanding a new effect is refused, even if some were just stopped.
    if (voicesInMixer_ >= Mixer::kMaxVoices) {
        log("audio: too many effects at once, %s not played", voice.sound->path.c_str());
        return false;
    }
    MixerCommand play{MixerCommand::PlayEffect};
    play.id = id;
    // Borrowed, not copied: the voice's shared_ptr keeps the buffer alive, so an entry that is in
    // the mixer may be erased only on its EffectEnded.
    play.pcm = &voice.sound->pcm;
    play.loop = voice.loop;
    play.paused = voice.paused;
    mixer_.post(play);
    voice.inMixer = true;
    ++voicesInMixer_;
    return true;
}

// Brings the state up to date before a caller tests it. Without it, a pause or stop could act on
// an effect or music that the mixer has already reported as ended.
void MixerAudioBackend::pump() {
    mixer_.flush();
    MixerEvent event;
    while (mixer_.poll(event)) {
        if (event.kind == MixerEvent::EffectEnded) {
            // This drops the reference to the sound and frees one place under the voice limit. It
            // covers both a voice that ran out and one that was stopped.
            if (voices_.erase(event.id)) --voicesInMixer_;
        } else if (event.serial == musicSerial_) {
            // Only the end of the newest serial counts. If music 3 ends just as the game starts
            // music 4, the late event for 3 must not mark 4 as stopped.
            musicState_ = MusicState::Stopped;
        }
    }
    // The disk output starts them at the frame boundary instead, all in order.
    if (output_ != Output::Disk) startWaitingVoices();
    for (const std::string& error : music_.takeErrors()) log("audio: cannot decode %s", error.c_str());
}

void MixerAudioBackend::startWaitingVoices() {
    // Each sound's state is read once per pass, so the voices of one sound
    // start in the order they were played even while its decode completes.
    std::unordered_map<const EffectSound*, int> states;
    // Compacts the list in place, keeping play order. At most one id is written for each id read,
    // so the write position never passes the read position: with 4, 5, 6 waiting and only 5
    // decoded, the list becomes 4, 6, 6 and the tail is cut to leave 4, 6.
    auto stillWaiting = waitingForData_.begin();
    for (EffectId id : waitingForData_) {
        auto it = voices_.find(id);
        // Stopping a waiting effect erases its voice but leaves its id in this list; such ids are
        // dropped here.
        if (it == voices_.end() || !it->second.live) continue;
        Voice& voice = it->second;
        auto [known, fresh] = states.try_emplace(voice.sound.get(), 0);
        if (fresh) known->second = voice.sound->state.load(std::memory_order_acquire);
        if (known->second == EffectSound::Loading) {
            *stillWaiting++ = id;
            continue;
        }
        if (known->second == EffectSound::Failed) logFailure(*voice.sound);
        if (known->second == EffectSound::Failed || !start(id, voice)) voices_.erase(it);
    }
    waitingForData_.erase(stillWaiting, waitingForData_.end());
}

// ---- effects ---------------------------------------------------------------

EffectId MixerAudioBackend::playEffect(const std::string& path, bool loop) {
    pump();
    EffectId id = ++lastId_;
    Voice& voice = voices_[id];
    voice.sound = cache_.acquire(path);
    voice.loop = loop;
    waitingForData_.push_back(id);
    // The pump() above ran before this id was in the list, so a second pass is needed to start an
    // already decoded sound without waiting for the next call.
    if (output_ != Output::Disk) startWaitingVoices();  // at once when it is decoded already
    return id;
}

void MixerAudioBackend::pauseEffect(EffectId id) {
    pump();
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.live || it->second.paused) return;
    it->second.paused = true;
    // A voice still waiting needs no command: start() copies its paused flag into the PlayEffect.
    if (it->second.inMixer) mixer_.post({MixerCommand::PauseEffect, id});
}

void MixerAudioBackend::resumeEffect(EffectId id) {
    pump();
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.live || !it->second.paused) return;
    it->second.paused = false;
    if (it->second.inMixer) mixer_.post({MixerCommand::ResumeEffect, id});
}

void MixerAudioBackend::stopEffect(EffectId id) {
    pump();
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.live) return;
    if (!it->second.inMixer) {
        voices_.erase(it);  // still decoding: it never reached the mixer
        return;
    }
    it->second.live = false;  // kept until the mixer lets go of its data
    mixer_.post({MixerCommand::StopEffect, id});
}

void MixerAudioBackend::pauseAllEffects() {
    pump();
    for (auto& [id, voice] : voices_) {
        if (!voice.live || voice.paused) continue;
        voice.paused = true;
        if (voice.inMixer) mixer_.post({MixerCommand::PauseEffect, id});
    }
}

void MixerAudioBackend::resumeAllEffects() {
    pump();
    for (auto& [id, voice] : voices_) {
        if (!voice.live || !voice.paused) continue;
        voice.paused = false;
        if (voice.inMixer) mixer_.post({MixerCommand::ResumeEffect, id});
    }
}

// Waiting voices are erased at once, and those in the mixer are marked dead and kept until their
// EffectEnded. Voices stopped earlier are passed over, so they get no second StopEffect.
void MixerAudioBackend::stopAllEffects() {
    pump();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.live && !voice.inMixer) {
            it = voices_.erase(it);
            continue;
        }
        if (voice.live) {
            voice.live = false;
            mixer_.post({MixerCommand::StopEffect, it->first});
        }
        ++it;
    }
}

void MixerAudioBackend::preloadEffect(const std::string& path) {
    pump();
    cache_.acquire(path);
}

// Voices hold their own reference to the sound, so one that is still playing keeps its samples
// after the unload.
void MixerAudioBackend::unloadEffect(const std::string& path) {
    pump();
    cache_.unload(path);
}

bool MixerAudioBackend::isEffectPlaying(EffectId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.live && !it->second.paused;
}

bool MixerAudioBackend::isEffectLooping(EffectId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.live && it->second.loop;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    pump();
    effectsVolume_ = clampVolume(volume);
    MixerCommand c{MixerCommand::EffectsVolume};
    c.volume = effectsVolume_;
    mixer_.post(c);
}

// ---- music -----------------------------------------------------------------

void MixerAudioBackend::preloadMusic(const std::string& path) {
    pump();
    music_.preload(path);
}

void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    pump();
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    MixerCommand c{MixerCommand::StartMusic};
    // The stream tags its blocks with this serial and the mixer gets the same number, which is how
    // blocks and end events are matched to this play and not to an earlier one.
    c.serial = ++musicSerial_;
    music_.start(path, loop, c.serial);
    mixer_.post(c);
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    pump();
    // Already stopped music needs no command, but the stream is still told below, so that
    // releaseData can close a file that was only preloaded or has played out.
    if (musicState_ != MusicState::Stopped) {
        MixerCommand c{MixerCommand::StopMusic};
        c.serial = ++musicSerial_;
        mixer_.post(c);
        musicState_ = MusicState::Stopped;
    }
    music_.stop(releaseData);
}

void MixerAudioBackend::pauseMusic() {
    pump();
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    mixer_.post({MixerCommand::PauseMusic});
}

void MixerAudioBackend::resumeMusic() {
    pump();
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    mixer_.post({MixerCommand::ResumeMusic});
}

void MixerAudioBackend::rewindMusic() {
    pump();
    if (musicState_ == MusicState::Stopped) return;
    // musicPath_ is passed by reference and then assigned to itself in playMusic(), which
    // std::string allows.
    playMusic(musicPath_, musicLoop_);
}

void MixerAudioBackend::setMusicVolume(float volume) {
    pump();
    musicVolume_ = clampVolume(volume);
    MixerCommand c{MixerCommand::MusicVolume};
    c.volume = musicVolume_;
    mixer_.post(c);
}

// ---- the clock ---------------------------------------------------------------

void MixerAudioBackend::advance(double seconds) {
    pump();
    if (output_ == Output::Disk) {
        mixToDisk(disk_->framesDue(seconds));
        // Takes in the ends that fell within the frames just mixed, so the game sees them after
        // this advance() and not one later.
        pump();
    }
}

// Returns once the mixer has enough music for the next frames. The block count is read between two
// checks: a block finished after the first check is found by the second, and one finished later
// changes the count, so waitForBlock() returns at once.
void MixerAudioBackend::waitForMusic(std::size_t frames) {
    while (!mixer_.musicReady(frames)) {
        std::uint64_t seen = music_.blocksProduced();
        if (mixer_.musicReady(frames)) return;
        music_.wakeWorker();  // it may be sleeping on blocks just handed back
        music_.waitForBlock(seen, std::chrono::milliseconds(20));
    }
}

void MixerAudioBackend::mixToDisk(std::size_t frames) {
    // With no frames due, waiting effects stay in the list and start with the next frames that are
    // mixed.
    if (frames == 0) return;
    // Every effect asked for so far starts now, in the order played, as if
    // decoding took no time.
    if (!waitingForData_.empty()) {
        cache_.waitUntilIdle();
        startWaitingVoices();
    }
    for (std::size_t done = 0; done < frames;) {
        // For example, 2500 frames go out as 1024, 1024 and 452.
        std::size_t n = std::min(kDiskChunk, frames - done);
        // Applying commands makes room in the queue and flush() refills it from those held back,
        // until none is left over. The last flush may itself have queued some, hence one more
        // applyCommands(). All of this precedes waitForMusic(), whose answer depends on the music
        // commands already applied.
        do mixer_.applyCommands();
        while (!mixer_.flush());
        mixer_.applyCommands();
        waitForMusic(n);
        mixer_.render(diskBuffer_.data(), n);
        disk_->write(diskBuffer_.data(), n);
        done += n;
    }
}

}  // namespace engine::audio
