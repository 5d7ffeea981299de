// The audio front: name resolution, the trace and forwarding to the backend.
//
// Depends on FileUtils for lookups and on the null backend as the default.
#include "engine/audio.h"

#include "engine/files.h"
#include "engine/log.h"
#include "null_audio_backend.h"

namespace engine {

// Gives the program one audio object that forwards playback to an exchangeable backend. File names
// are resolved to full paths on the way, and some calls also write trace events. Volumes and
// playing state are asked of the backend, not stored here.
Audio& Audio::shared() {
    static Audio instance;
    return instance;
}

// backend_ is set from nullBackend_, so nullBackend_ must be declared first in the class. From
// then on there is a backend to call without null checks.
Audio::Audio() : nullBackend_(std::make_unique<NullAudioBackend>()), backend_(nullBackend_.get()) {}

// Defined here, where the backend type is complete, as the unique_ptr needs to delete it.
Audio::~Audio() = default;

// Null goes back to the built-in backend. A backend passed in is not owned, so it must outlive its
// use here.
void Audio::setBackend(AudioBackend* backend) { backend_ = backend ? backend : nullBackend_.get(); }

std::string Audio::resolve(const std::string& file) const {
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (!path.empty()) return path;
    log("audio: file not found: %s", file.c_str());
    // The name goes on as given, so the backend still gets the request and decides what to do with
    // it.
    return file;
}

void Audio::traceVolumes() const {
    if (!traceEnabled()) return;
    // Both volumes are read back from the backend, so the trace shows what it holds, not what was
    // asked for.
    traceEvent("volume", formatString("effects=%g music=%g", static_cast<double>(backend_->effectsVolume()),
                                      static_cast<double>(backend_->musicVolume())));
}

void Audio::preloadMusic(const std::string& file) { backend_->preloadMusic(resolve(file)); }

void Audio::playMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    // Traces the caller's name, not the resolved path, so the trace does not depend on where the
    // files lie.
    if (traceEnabled()) traceEvent("music", formatString("%s loop=%d", file.c_str(), loop ? 1 : 0));
    backend_->playMusic(path, loop);
}

void Audio::stopMusic(bool releaseData) { backend_->stopMusic(releaseData); }
void Audio::pauseMusic() { backend_->pauseMusic(); }
void Audio::resumeMusic() { backend_->resumeMusic(); }
void Audio::rewindMusic() { backend_->rewindMusic(); }
bool Audio::willPlayMusic() const { return backend_->willPlayMusic(); }
bool Audio::isMusicPlaying() const { return backend_->isMusicPlaying(); }
float Audio::musicVolume() const { return backend_->musicVolume(); }

void Audio::setMusicVolume(float volume) {
    backend_->setMusicVolume(volume);
    traceVolumes();
}

float Audio::effectsVolume() const { return backend_->effectsVolume(); }

void Audio::setEffectsVolume(float volume) {
    backend_->setEffectsVolume(volume);
    traceVolumes();
}

EffectId Audio::playEffect(const std::string& file, bool loop) {
    EffectId id = backend_->playEffect(resolve(file), loop);
    // Traced after the call, because the id exists only once the backend has returned it.
    if (traceEnabled()) traceEvent("sound", formatString("%s id=%u loop=%d", file.c_str(), id, loop ? 1 : 0));
    return id;
}

void Audio::pauseEffect(EffectId id) { backend_->pauseEffect(id); }
void Audio::resumeEffect(EffectId id) { backend_->resumeEffect(id); }

void Audio::stopEffect(EffectId id) {
    if (traceEnabled()) traceEvent("sound-stop", formatString("id=%u", id));
    backend_->stopEffect(id);
}

void Audio::pauseAllEffects() { backend_->pauseAllEffects(); }
void Audio::resumeAllEffects() { backend_->resumeAllEffects(); }
void Audio::stopAllEffects() {
    if (traceEnabled()) traceEvent("sound-stop-all", "");
    backend_->stopAllEffects();
}
void Audio::preloadEffect(const std::string& file) { backend_->preloadEffect(resolve(file)); }
void Audio::unloadEffect(const std::string& file) {
    // Unloading a file that is not there is not worth a log line.
    std::string path = FileUtils::shared().fullPathForFilename(file);
    backend_->unloadEffect(path.empty() ? file : path);
}
bool Audio::isEffectPlaying(EffectId id) const { return backend_->isEffectPlaying(id); }
bool Audio::isEffectLooping(EffectId id) const { return backend_->isEffectLooping(id); }

void Audio::advance(double seconds) { backend_->advance(seconds); }

}  // namespace engine
