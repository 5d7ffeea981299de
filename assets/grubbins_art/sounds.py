"""Voice lines (festival), effects (sox) and the music loop, encoded by their file extension.

Every tool runs in its repeatable mode (sox -R, no dither; festival's HTS voice has no
randomness) and the encoders are asked for bit-exact output without metadata, so each run
writes the same bytes.
"""
import array
import math
import os
import re
import subprocess
import sys
import tempfile
import wave
from dataclasses import dataclass

RATE = 44100

# Bit rates by kind of sound: speech and the synthesized effects are mono and need less than
# the stereo music.
BIT_RATES = {"voice": "48k", "effect": "64k", "music": "96k"}

# Largest sample after decoding, in dBFS: the AAC and MP3 encoders overshoot the source's peak,
# so each file is encoded again, softer, until its decoded peak stays below this.
PEAK_CEILING_DB = -1.0


def _run(cmd, stdout=subprocess.DEVNULL):
    return subprocess.run(cmd, check=True, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE).stdout


def _sox(*args):
    _run(["sox", "-R", "-D", "-q", *[str(a) for a in args]])


def _ffmpeg_encode(wav, out, bit_rate):
    ext = os.path.splitext(out)[1].lower()
    codec = {".m4a": ["-c:a", "aac"], ".mp3": ["-c:a", "libmp3lame", "-id3v2_version", "0"]}[ext]
    _run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", wav, *codec, "-b:a", bit_rate, "-ar", str(RATE),
          "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1", out])


def decoded_peak_db(path):
    """The largest absolute sample of the decoded file, in dBFS (float decoding, so above 0
    when the encoder overshot full scale)."""
    pcm = array.array("f", _run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "f32le",
                                 "-c:a", "pcm_f32le", "-"], stdout=subprocess.PIPE))
    if sys.byteorder == "big":
        pcm.byteswap()
    peak = max((abs(v) for v in pcm), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else -math.inf


def encode(wav, out, bit_rate):
    """WAV to AAC in .m4a or to MP3, chosen by the output's extension, at `bit_rate`; made softer
    where the encoded file would peak above PEAK_CEILING_DB."""
    ext = os.path.splitext(out)[1].lower()
    tmp = out + ".part" + ext
    source = wav
    for attempt in range(6):
        _ffmpeg_encode(source, tmp, bit_rate)
        over = decoded_peak_db(tmp) - PEAK_CEILING_DB
        if over <= 0:
            break
        softer = f"{wav}.softer{attempt}.wav"
        _sox(source, softer, "gain", f"{-(over + 0.5):.2f}")
        source = softer
    else:
        raise RuntimeError(f"{out}: still peaks {over:.1f} dB above {PEAK_CEILING_DB} dBFS")
    os.replace(tmp, out)


def spoken_text(name):
    """'I am so Dirty.m4a' -> 'I am so dirty'; leading digits of the file name are not spoken."""
    stem = os.path.splitext(name)[0]
    stem = re.sub(r"^\d+", "", stem).strip()
    return stem[:1] + stem[1:].lower()


def voice_text(entry):
    """What a voice line of the manifest says."""
    return entry.args.get("say") or spoken_text(entry.name)


@dataclass(frozen=True)
class Speaker:
    """One voice of the game: festival's HTS voice, then sox for pitch and pace."""
    cents: int     # pitch shift, formants move with it (a smaller, younger voice upward)
    tempo: float   # sox's tempo, below 1 slower, pitch kept


SPEAKERS = {
    # The trapped kid: raised by a major third and a little slower, young but still clear.
    "kid": Speaker(cents=400, tempo=0.85),
    # The one who praises and warns: the voice's own warm pitch, a touch lower and unhurried.
    "narrator": Speaker(cents=-150, tempo=0.9),
}

VOICE_PEAK_DB = -2  # before encoding; the ceiling above keeps the encoded peak in check


def voice(entry, out, tmp):
    speaker = SPEAKERS[entry.args.get("voice", "kid")]
    text_file = os.path.join(tmp, "line.txt")
    with open(text_file, "w") as f:
        f.write(voice_text(entry) + "\n")
    raw = os.path.join(tmp, "voice.wav")
    _run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", text_file, "-o", raw])
    # A line's own tempo= stretches it further (a drawn-out cry).
    tempo = speaker.tempo * float(entry.args.get("tempo", 1))
    shaped = os.path.join(tmp, "voice-shaped.wav")
    # Festival's own short silences stay at both ends: trimmed lines were heard worse. The gentle
    # compressor lifts the quiet syllables, so every line carries over the music.
    _sox(raw, "-r", RATE, shaped, "pitch", speaker.cents, "tempo", "-s", f"{tempo:.3f}",
         "compand", "0.005,0.2", "-70,-70,-40,-22,-20,-13,0,-8", 0, -70, 0.005, "norm", VOICE_PEAK_DB)
    encode(shaped, out, BIT_RATES["voice"])


# ---- effects: each returns the path of a finished WAV in tmp ---------------------------------

def _synth(tmp, name, seconds, *tail):
    path = os.path.join(tmp, name + ".wav")
    _sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, *tail)
    return path


def _mix(tmp, name, parts, norm=-3):
    """Mixes (path, start seconds) parts into one file, normalised to `norm` dBFS."""
    padded = []
    for i, (path, start) in enumerate(parts):
        if start > 0:
            p = os.path.join(tmp, f"{name}-pad{i}.wav")
            _sox(path, p, "pad", f"{start:.3f}")
            path = p
        padded.append(path)
    out = os.path.join(tmp, name + ".wav")
    if len(padded) == 1:
        _sox(padded[0], out, "norm", norm)
    else:
        _sox("-m", *padded, out, "norm", norm)
    return out


def _notes(tmp, name, notes, step, length=0.5, voice_kind="pluck"):
    parts = []
    for i, note in enumerate(notes):
        p = _synth(tmp, f"{name}-n{i}", length, voice_kind, note, "fade", 0, length, length * 0.8)
        parts.append((p, i * step))
    return _mix(tmp, name, parts)


def _knock(tmp, name, low, grit, length=0.2):
    tone = _synth(tmp, name + "-t", length, "sine", f"{low}-{low * 0.55:.0f}", "fade", 0, length, length * 0.9)
    hit = _synth(tmp, name + "-h", 0.05, "brownnoise", "lowpass", grit, "fade", 0, 0.05, 0.045)
    return _mix(tmp, name, [(tone, 0), (hit, 0)])


def _break(tmp, name, colour, bright, count=5):
    parts = []
    for i in range(count):
        p = _synth(tmp, f"{name}-b{i}", 0.25, colour, "bandpass", int(bright * (1 - 0.12 * i)), "1q",
                   "fade", 0, 0.25, 0.22)
        parts.append((p, 0.07 * i + 0.015 * (i % 2)))
    thud = _synth(tmp, name + "-thud", 0.35, "sine", "110-50", "fade", 0, 0.35, 0.3)
    parts.append((thud, 0))
    return _mix(tmp, name, parts)


def _loop_noise(tmp, name, seconds, colour, *filters):
    """A steady noise for looping sounds, with 10 ms fades so the loop point does not click."""
    return _synth(tmp, name, seconds, colour, *filters, "fade", 0.01, seconds, 0.01, "norm", -4)


EFFECTS = {
    "click": lambda tmp: _synth(tmp, "click", 0.09, "sine", "900-1500", "fade", 0, 0.09, 0.06, "norm", -3),
    "tick": lambda tmp: _synth(tmp, "tick", 0.07, "triangle", "1300-800", "fade", 0, 0.07, 0.05, "norm", -4),
    "knock_wood": lambda tmp: _knock(tmp, "kw", 190, 1800),
    "knock_brick": lambda tmp: _knock(tmp, "kb", 120, 900, 0.25),
    "knock_ice": lambda tmp: _mix(tmp, "ki", [(_knock(tmp, "ki1", 420, 4000, 0.15), 0),
                                              (_synth(tmp, "ki2", 0.12, "sine", 2600, "fade", 0, 0.12, 0.11), 0.01)]),
    "break_wood": lambda tmp: _break(tmp, "bw", "brownnoise", 1400),
    "break_brick": lambda tmp: _break(tmp, "bb", "pinknoise", 700, 6),
    "break_ice": lambda tmp: _mix(tmp, "bi", [(_break(tmp, "bi1", "whitenoise", 4500), 0),
                                              (_notes(tmp, "bi2", ["E7", "B6", "G7", "D7"], 0.06, 0.4, "sine"), 0.02)]),
    "chime": None,  # notes= in the manifest
    "pop": lambda tmp: _mix(tmp, "pop", [(_synth(tmp, "pop1", 0.08, "sine", "700-160", "fade", 0, 0.08, 0.06), 0),
                                         (_synth(tmp, "pop2", 0.015, "whitenoise", "fade", 0, 0.015, 0.01), 0)]),
    "plop": lambda tmp: _synth(tmp, "plop", 0.16, "sine", "320-90", "fade", 0, 0.16, 0.12, "norm", -3),
    "squirt": lambda tmp: _mix(tmp, "sq", [(_synth(tmp, "sq1", 0.3, "whitenoise", "highpass", 3000, "fade", 0.01, 0.3, 0.25), 0),
                                           (_synth(tmp, "sq2", 0.08, "sine", "240-120", "fade", 0, 0.08, 0.06), 0)]),
    "spit": lambda tmp: _mix(tmp, "sp", [(_synth(tmp, "sp1", 0.03, "square", 180, "fade", 0, 0.03, 0.02), 0),
                                         (_synth(tmp, "sp2", 0.35, "pinknoise", "bandpass", 1200, "1q", "fade", 0, 0.35, 0.3), 0.03)]),
    "snatch": lambda tmp: _mix(tmp, "sn", [(_synth(tmp, "sn1", 0.3, "sine", "240-900", "tremolo", 22, 60, "fade", 0, 0.3, 0.1), 0),
                                           (_synth(tmp, "sn2", 0.07, "sine", "800-200", "fade", 0, 0.07, 0.05), 0.3)]),
    "rustle": lambda tmp: _synth(tmp, "ru", 0.7, "whitenoise", "highpass", 2500, "tremolo", 17, 90,
                                 "fade", 0.05, 0.7, 0.3, "norm", -4),
    "snip": lambda tmp: _mix(tmp, "ns", [(_synth(tmp, "ns1", 0.02, "square", 3200, "fade", 0, 0.02, 0.015), 0),
                                         (_synth(tmp, "ns2", 0.03, "whitenoise", "highpass", 4000, "fade", 0, 0.03, 0.02), 0.1)]),
    "whoosh": lambda tmp: _mix(tmp, "wh", [(_synth(tmp, "wh1", 0.6, "pinknoise", "bandpass", 1500, "2q", "fade", "q", 0.3, 0.6, 0.3), 0),
                                           (_synth(tmp, "wh2", 0.5, "sine", "300-1100", "fade", "q", 0.25, 0.5, 0.25, "gain", -14), 0.05),
                                           (_synth(tmp, "wh3", 0.6, "pluck", "C6", "fade", 0, 0.6, 0.5), 0.55)]),
    "boing": lambda tmp: _mix(tmp, "bo", [(_synth(tmp, "bo1", 0.5, "sine", "180-520", "tremolo", 14, 70, "fade", 0, 0.5, 0.2), 0),
                                          (_notes(tmp, "bo2", ["C5", "E5", "G5", "C6", "E6"], 0.12, 0.45), 0.35)]),
    "bubbles": None,  # built below
    "shower": lambda tmp: _loop_noise(tmp, "sh", 2.0, "pinknoise", "highpass", 1800, "tremolo", 9, 25),
    "spray": lambda tmp: _loop_noise(tmp, "spr", 1.5, "whitenoise", "highpass", 5000),
    "brushing": lambda tmp: _loop_noise(tmp, "br", 1.5, "whitenoise", "bandpass", 3200, "1q", "tremolo", 7, 90),
    "rub": lambda tmp: _loop_noise(tmp, "rb", 1.5, "pinknoise", "lowpass", 1400, "tremolo", 3, 80),
    "scrub": lambda tmp: _loop_noise(tmp, "sc", 1.5, "pinknoise", "bandpass", 1600, "1q", "tremolo", 5, 90),
    "sweep": lambda tmp: _loop_noise(tmp, "sw", 1.6, "pinknoise", "bandpass", 2400, "1q", "tremolo", 1.25, 100),
    "comb": lambda tmp: _loop_noise(tmp, "co", 1.2, "whitenoise", "bandpass", 4200, "2q", "tremolo", 12, 100),
    "pour": lambda tmp: _loop_noise(tmp, "po", 1.6, "brownnoise", "bandpass", 700, "1q", "tremolo", 9, 70),
    "alarm": lambda tmp: _loop_noise(tmp, "al", 1.2, "square", 1900, "tremolo", 16, 100, "lowpass", 5000),
}


def _bubbles(tmp):
    parts = []
    for i, (start, f0) in enumerate(((0.0, 300), (0.23, 420), (0.41, 350), (0.7, 500), (0.95, 380),
                                     (1.18, 460), (1.37, 330), (1.62, 520), (1.8, 400))):
        p = _synth(tmp, f"bu{i}", 0.08, "sine", f"{f0}-{f0 * 2.6:.0f}", "fade", 0.005, 0.08, 0.04)
        parts.append((p, start))
    silence = _synth(tmp, "bu-len", 2.0, "sine", 100, "vol", 0)
    parts.append((silence, 0))
    return _mix(tmp, "bubbles", parts, norm=-4)


def effect(entry, out, tmp):
    fx = entry.args["fx"]
    if fx == "chime":
        wav = _notes(tmp, "chime", entry.args["notes"].split(","), float(entry.args.get("step", 0.09)))
    elif fx == "bubbles":
        wav = _bubbles(tmp)
    else:
        wav = EFFECTS[fx](tmp)
    encode(wav, out, BIT_RATES["effect"])


# ---- music ------------------------------------------------------------------------------------

def _freq(note):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[note[0]] + (1 if "#" in note else 0) + 12 * (int(note[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


# The loop's peak (full scale 1): it stays background, a good 6 dB under every voice line even
# where the game plays it at full volume.
MUSIC_PEAK = 0.28


def render_music(bpm=100, bars=4):
    """A calm four-bar loop as two lists of samples (-1..1). Notes are added into a circular
    buffer, so the tail of the last chord continues at the start and the loop has no seam."""
    beat = 60 / bpm
    n = int(round(bars * 4 * beat * RATE))
    left = [0.0] * n
    right = [0.0] * n

    def add(freq, start, length, gain, pan, decay):
        s0 = int(start * RATE)
        count = int(length * RATE)
        w = 2 * math.pi * freq / RATE
        gl, gr = gain * (1 - pan), gain * (1 + pan)
        for i in range(count):
            env = min(1.0, i / 400, (count - i) / 2000) * math.exp(-decay * i / RATE)
            v = env * (math.sin(w * i) + 0.3 * math.sin(2 * w * i))
            j = (s0 + i) % n
            left[j] += v * gl
            right[j] += v * gr

    chords = [("C3", "E4", "G4"), ("A2", "C4", "E4"), ("F2", "A3", "C4"), ("G2", "B3", "D4")]
    for bar, chord in enumerate(chords):
        for k, note in enumerate(chord):
            add(_freq(note), bar * 4 * beat, 4.5 * beat, 0.07 if k == 0 else 0.045, -0.2 + 0.2 * k, 1.1)
    melody = ["E5", "G5", "C6", "G5", "E5", "C5", "E5", "A5", "F5", "A5", "C6", "A5", "D5", "G5", "B5", "D6"]
    for i, note in enumerate(melody):
        add(_freq(note), i * beat, 1.5 * beat, 0.06, 0.3 if i % 2 else -0.3, 3.0)
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    return [v / peak * MUSIC_PEAK for v in left], [v / peak * MUSIC_PEAK for v in right]


def music(entry, out, tmp):
    left, right = render_music()
    scale = 32767
    pcm = array.array("h", (int(v * scale) for pair in zip(left, right) for v in pair))
    if sys.byteorder == "big":
        pcm.byteswap()  # WAV samples are little-endian
    path = os.path.join(tmp, "music.wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(pcm.tobytes())
    encode(path, out, BIT_RATES["music"])


KINDS = {"voice": voice, "effect": effect, "music": music}


def make(entry, out):
    with tempfile.TemporaryDirectory(prefix="grubbins-sound-") as tmp:
        KINDS[entry.recipe](entry, out, tmp)
