// Web Audio backend: the C++ side keeps ids and volumes and reads the files;
// the JavaScript side (Module["webAudio"], set up by webaudio_open) owns the
// context, the decoded buffers and every playing sound, because decodes and
// ends arrive there as browser events.
#include "web_audio_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

// The JavaScript side. Comments inside the bodies are dropped by the
// preprocessor before the text reaches the page. Names read from outside
// (Module["webAudio"], the node tags) are quoted so that a minifier keeps them.

// 1 when opened, 0 without an AudioContext, 2 when one is open already.
EM_JS(int, webaudio_open, (), {
    if (Module["webAudio"]) return 2;
    var Context = typeof AudioContext !== "undefined" ? AudioContext
                : typeof webkitAudioContext !== "undefined" ? webkitAudioContext : null;
    if (!Context) return 0;
    var ctx;
    try {
        ctx = new Context();
    } catch (e) {
        return 0;
    }
    var LOADING = 0, READY = 1, FAILED = 2;
    var A = {
        ctx: ctx,
        unlocked: ctx.state === "running",
        gains: [ctx.createGain(), ctx.createGain()],
        tables: [new Map(), new Map()],  // path to decoded entry, effects and music
        voices: new Map(),               // effect id to player
        music: null,
        preloadedMusic: "",
        failures: [],
        events: ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"]
    };
    A.gains.forEach(function(g) { g.connect(ctx.destination); });

    // A player is one sound playing from a decoded entry, an effect voice or the
    // music: its position is `offset` seconds into the buffer at `startedAt`
    // (context time) while it has a node, or at `heldSince` (wall clock) while
    // it waits for the context's first run.
    function wallClock() { return performance.now() / 1000; }
    function position(p) {
        if (p.node) return p.offset + ctx.currentTime - p.startedAt;
        if (p.held) return p.offset + wallClock() - p.heldSince;
        return p.offset;
    }
    function ranOut(p) {
        return !p.loop && p.entry.state === READY && position(p) >= p.entry.buffer.duration;
    }
    function silence(node) {
        node.onended = null;
        try {
            node.stop();
        } catch (e) {
        }
        node.disconnect();
    }
    function retire(p) {
        p.live = false;
        p.onFinish();
    }
    function start(p) {
        if (!p.live || p.paused || p.node || p.held || p.entry.state !== READY) return;
        if (!A.unlocked) {
            p.held = true;
            p.heldSince = wallClock();
            return;
        }
        var buffer = p.entry.buffer;
        if (p.loop) {
            if (buffer.duration > 0) p.offset %= buffer.duration;
        } else if (p.offset >= buffer.duration) {
            retire(p);
            return;
        }
        var node = ctx.createBufferSource();
        node.buffer = buffer;
        node.loop = p.loop;
        node.connect(A.gains[p.kind]);
        node["grubbinsName"] = p.entry.name;
        node["grubbinsPath"] = p.entry.path;
        node.onended = function() {
            if (p.node !== node) return;
            p.node = null;
            retire(p);
        };
        node.start(0, p.offset);
        p.node = node;
        p.startedAt = ctx.currentTime;
    }
    function halt(p) {
        if (p.node || p.held) p.offset = position(p);
        if (p.node) silence(p.node);
        p.node = null;
        p.held = false;
    }
    function pause(p) {
        if (!p.live || p.paused) return;
        p.paused = true;
        halt(p);
        if (!p.loop && p.entry.state === READY && p.offset >= p.entry.buffer.duration) retire(p);
    }
    function resume(p) {
        if (!p.live || !p.paused) return;
        p.paused = false;
        start(p);
    }
    function stop(p) {
        halt(p);
        retire(p);
    }
    var operations = [pause, resume, stop];
    // Ends a one-shot whose time is up before its ended event arrives; its
    // node, if any, plays out the last few samples by itself.
    function current(p) {
        if (p && p.live && ranOut(p)) {
            if (p.node) p.node.onended = null;
            p.node = null;
            p.held = false;
            retire(p);
        }
        return p && p.live ? p : null;
    }
    function player(kind, entry, loop, onFinish) {
        var p = {kind: kind, entry: entry, loop: !!loop, paused: false, live: entry.state !== FAILED,
                 node: null, held: false, offset: 0, startedAt: 0, heldSince: 0, onFinish: onFinish};
        if (entry.state === LOADING) entry.waiting.push(p);
        start(p);
        return p;
    }

    A.load = function(kind, path, name, bytes) {
        var entry = {path: path, name: name, state: bytes ? LOADING : FAILED, buffer: null, waiting: []};
        A.tables[kind].set(path, entry);
        if (!bytes) return;
        var settle = function(buffer, error) {
            if (entry.state !== LOADING) return;
            entry.state = buffer ? READY : FAILED;
            entry.buffer = buffer;
            if (!buffer) A.failures.push(path + ": " + error);
            var waiting = entry.waiting;
            entry.waiting = [];
            waiting.forEach(function(p) {
                if (buffer) start(p);
                else if (p.live) retire(p);
            });
        };
        var failed = function(e) { settle(null, (e && e.message) || "unknown format"); };
        try {
            var decoding = ctx.decodeAudioData(bytes, function(buffer) { settle(buffer, ""); }, failed);
            if (decoding && decoding.catch) decoding.catch(function() {});
        } catch (e) {
            failed(e);
        }
    };
    A.has = function(kind, path) { return A.tables[kind].has(path); };
    A.unload = function(path) { A.tables[0].delete(path); };

    A.playEffect = function(id, path, loop) {
        var p = player(0, A.tables[0].get(path), loop, function() {
            if (A.voices.get(id) === p) A.voices.delete(id);
        });
        if (p.live) A.voices.set(id, p);
    };
    A.effectOp = function(op, id) {
        var targets = id ? [A.voices.get(id)] : Array.from(A.voices.values());
        targets.forEach(function(p) {
            if (p) operations[op](p);
        });
    };
    // Bit 1: playing; bit 2: looping.
    A.effectState = function(id) {
        var p = current(A.voices.get(id));
        return p ? (p.paused ? 0 : 1) | (p.loop ? 2 : 0) : 0;
    };

    // The decoded music kept: the playing one and the last preloaded one.
    A.pruneMusic = function() {
        var keep = [A.preloadedMusic, A.music ? A.music.entry.path : ""];
        Array.from(A.tables[1].keys()).forEach(function(path) {
            if (keep.indexOf(path) < 0) A.tables[1].delete(path);
        });
    };
    A.preloadMusic = function(path) {
        A.preloadedMusic = path;
        A.pruneMusic();
    };
    A.playMusic = function(path, loop) {
        if (A.music) stop(A.music);
        var p = player(1, A.tables[1].get(path), loop, function() {
            if (A.music === p) A.music = null;
        });
        A.music = p.live ? p : null;
        A.pruneMusic();
    };
    A.musicOp = function(op, release) {
        var p = current(A.music);
        if (op === 3) {
            if (p) A.playMusic(p.entry.path, p.loop);
            return;
        }
        if (p) operations[op](p);
        if (op === 2 && release) {
            A.tables[1].clear();
            A.preloadedMusic = "";
        }
    };
    // 0 stopped, 1 playing, 2 paused.
    A.musicState = function() {
        var p = current(A.music);
        return p ? (p.paused ? 2 : 1) : 0;
    };

    // The first run of the context: what waited for it starts where the wall
    // clock says it would be.
    A.release = function() {
        if (A.unlocked || ctx.state !== "running") return;
        A.unlocked = true;
        var players = Array.from(A.voices.values());
        if (A.music) players.push(A.music);
        players.forEach(function(p) {
            if (!p.held) return;
            p.offset = position(p);
            p.held = false;
            start(p);
        });
    };
    // Browsers let a context start only inside a user gesture.
    A.wake = function() {
        if (ctx.state === "running" || ctx.state === "closed") return;
        var resuming = ctx.resume();
        if (resuming && resuming.then) resuming.then(A.release, function() {});
    };
    ctx.onstatechange = A.release;
    if (typeof window !== "undefined") {
        A.events.forEach(function(type) { window.addEventListener(type, A.wake, true); });
    }
    Module["webAudio"] = A;
    return 1;
});

EM_JS(void, webaudio_close, (), {
    var A = Module["webAudio"];
    if (!A) return;
    if (typeof window !== "undefined") {
        A.events.forEach(function(type) { window.removeEventListener(type, A.wake, true); });
    }
    A.ctx.onstatechange = null;
    var closing = A.ctx.close();
    if (closing && closing.catch) closing.catch(function() {});
    delete Module["webAudio"];
});

// The bytes are copied: decodeAudioData takes its buffer over. Null bytes
// record a file that could not be read. `name` tags the file's source nodes.
EM_JS(void, webaudio_load, (int kind, const char* path, const char* name, const char* bytes, int size), {
    Module["webAudio"].load(kind, UTF8ToString(path), UTF8ToString(name),
                            bytes ? HEAPU8.slice(bytes, bytes + size).buffer : null);
});
EM_JS(int, webaudio_has, (int kind, const char* path), {
    return Module["webAudio"].has(kind, UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, webaudio_unload, (const char* path), { Module["webAudio"].unload(UTF8ToString(path)); });
EM_JS(void, webaudio_set_volume, (int kind, float volume), {
    Module["webAudio"].gains[kind].gain.value = volume;
});

EM_JS(void, webaudio_play_effect, (unsigned id, const char* path, int loop), {
    Module["webAudio"].playEffect(id, UTF8ToString(path), loop);
});
EM_JS(void, webaudio_effect_op, (int op, unsigned id), { Module["webAudio"].effectOp(op, id); });
EM_JS(int, webaudio_effect_state, (unsigned id), { return Module["webAudio"].effectState(id); });

EM_JS(void, webaudio_preload_music, (const char* path), {
    Module["webAudio"].preloadMusic(UTF8ToString(path));
});
EM_JS(void, webaudio_play_music, (const char* path, int loop), {
    Module["webAudio"].playMusic(UTF8ToString(path), loop);
});
EM_JS(void, webaudio_music_op, (int op, int release), { Module["webAudio"].musicOp(op, release); });
EM_JS(int, webaudio_music_state, (), { return Module["webAudio"].musicState(); });

// The oldest decode failure not yet taken: its length in bytes, or -1 when
// there is none; then its text ("PATH: reason") into `out`.
EM_JS(int, webaudio_failure_length, (), {
    var failures = Module["webAudio"].failures;
    return failures.length ? lengthBytesUTF8(failures[0]) : -1;
});
EM_JS(void, webaudio_take_failure, (char* out, int size), {
    stringToUTF8(Module["webAudio"].failures.shift(), out, size);
});

namespace engine::audio {
namespace {

// Shared with the JavaScript side: cache and gain index, and the operations.
enum Kind { kEffects = 0, kMusic = 1 };
enum Operation { kPause = 0, kResume = 1, kStop = 2, kRewind = 3 };
constexpr EffectId kAllEffects = 0;  // ids count from 1

float clampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN goes to 0

// The name the game knows the file by: its path under the search path that
// holds it, or else its file name.
std::string assetName(const std::string& path) {
    for (const std::string& dir : FileUtils::shared().searchPaths()) {
        if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0) return path.substr(dir.size());
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::create(std::string* reason) {
    const int opened = webaudio_open();
    if (opened != 1) {
        const char* why =
            opened == 0 ? "the browser has no AudioContext" : "another backend has the AudioContext";
        logError("audio: no Web Audio: %s", why);
        if (reason) *reason = why;
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() { webaudio_close(); }

void WebAudioBackend::load(int kind, const std::string& path) {
    if (webaudio_has(kind, path.c_str())) return;
    std::string reason;
    const std::optional<std::string> bytes =
        FileUtils::readRegularFile(path, FileUtils::kMaxFileBytes, &reason);
    const std::string name = assetName(path);
    if (!bytes) {
        log("audio: cannot decode %s: %s", path.c_str(), reason.c_str());
        webaudio_load(kind, path.c_str(), name.c_str(), nullptr, 0);
        return;
    }
    // An empty file is handed over too, so that the browser's decoder reports it.
    webaudio_load(kind, path.c_str(), name.c_str(), bytes->data(), static_cast<int>(bytes->size()));
}

void WebAudioBackend::logDecodeFailures() {
    for (int length; (length = webaudio_failure_length()) >= 0;) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        webaudio_take_failure(text.data(), static_cast<int>(text.size()));
        log("audio: cannot decode %s", text.data());
    }
}

// ---- effects ---------------------------------------------------------------

EffectId WebAudioBackend::playEffect(const std::string& path, bool loop) {
    logDecodeFailures();
    load(kEffects, path);
    const EffectId id = ++lastId_;
    webaudio_play_effect(id, path.c_str(), loop ? 1 : 0);
    return id;
}

void WebAudioBackend::pauseEffect(EffectId id) {
    if (id != kAllEffects) webaudio_effect_op(kPause, id);
}

void WebAudioBackend::resumeEffect(EffectId id) {
    if (id != kAllEffects) webaudio_effect_op(kResume, id);
}

void WebAudioBackend::stopEffect(EffectId id) {
    if (id != kAllEffects) webaudio_effect_op(kStop, id);
}

void WebAudioBackend::pauseAllEffects() { webaudio_effect_op(kPause, kAllEffects); }
void WebAudioBackend::resumeAllEffects() { webaudio_effect_op(kResume, kAllEffects); }
void WebAudioBackend::stopAllEffects() { webaudio_effect_op(kStop, kAllEffects); }

void WebAudioBackend::preloadEffect(const std::string& path) {
    logDecodeFailures();
    load(kEffects, path);
}

void WebAudioBackend::unloadEffect(const std::string& path) { webaudio_unload(path.c_str()); }

bool WebAudioBackend::isEffectPlaying(EffectId id) const { return (webaudio_effect_state(id) & 1) != 0; }
bool WebAudioBackend::isEffectLooping(EffectId id) const { return (webaudio_effect_state(id) & 2) != 0; }

void WebAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    webaudio_set_volume(kEffects, effectsVolume_);
}

// ---- music -----------------------------------------------------------------

void WebAudioBackend::preloadMusic(const std::string& path) {
    logDecodeFailures();
    load(kMusic, path);
    webaudio_preload_music(path.c_str());
}

void WebAudioBackend::playMusic(const std::string& path, bool loop) {
    logDecodeFailures();
    load(kMusic, path);
    webaudio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic(bool releaseData) { webaudio_music_op(kStop, releaseData ? 1 : 0); }
void WebAudioBackend::pauseMusic() { webaudio_music_op(kPause, 0); }
void WebAudioBackend::resumeMusic() { webaudio_music_op(kResume, 0); }
void WebAudioBackend::rewindMusic() { webaudio_music_op(kRewind, 0); }
bool WebAudioBackend::willPlayMusic() const { return webaudio_music_state() != 0; }
bool WebAudioBackend::isMusicPlaying() const { return webaudio_music_state() == 1; }

void WebAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    webaudio_set_volume(kMusic, musicVolume_);
}

void WebAudioBackend::advance(double) { logDecodeFailures(); }

}  // namespace engine::audio
