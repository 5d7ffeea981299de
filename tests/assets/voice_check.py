#!/usr/bin/env python3
"""Is every voice line of the generated set understood? A check by an independent recogniser.

  voice_check.py --assets DIR [--manifest FILE] [--show]

A child who cannot read hears the voice lines as the game's only guidance, so each one is given
to pocketsphinx (its US English model): decoded from the generated file, resampled to 16 kHz
mono and also lowered in pitch by 300, 600 and 900 cents, so that the kid's high pitch is not
held against the line. The best of the four hypotheses counts. Each file is decoded whole, as
one utterance (pocketsphinx_batch, one model load for all): the live decoder with its voice
detector (pocketsphinx_continuous) hears lines this short far worse, often losing a soft first
consonant ("shower please" as "to our place"), whichever voice speaks them. The set passes when its word
error rate is at most 0.3 and no line is fully misheard (not one of its words heard).

Exit codes: 0 understood, 1 not, 77 when pocketsphinx or its model is missing (a skip for ctest).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("GRUBBINS_ASSETS_SOURCE", os.path.join(HERE, "..", "..", "assets"))
sys.path.insert(0, SOURCE)

from grubbins_art import manifest, sounds  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
RECOGNISER = "pocketsphinx_batch"
PITCH_SHIFTS = (0, -300, -600, -900)  # cents
MAX_SET_RATE = 0.3
SKIP = 77


def words(text):
    """Lower-case words without punctuation; drawn-out interjections ("Aaah", "aah") are "ah",
    the one spelling the recogniser's dictionary has."""
    out = []
    for word in re.findall(r"[a-z']+", text.lower()):
        word = word.strip("'")
        if re.fullmatch(r"a+h+", word):
            word = "ah"
        if word:
            out.append(word)
    return out


def word_errors(reference, heard):
    """Substitutions, deletions and insertions that turn `reference` into `heard` (word lists)."""
    previous = list(range(len(heard) + 1))
    for i, ref in enumerate(reference, 1):
        row = [i]
        for j, hyp in enumerate(heard, 1):
            row.append(min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (ref != hyp)))
        previous = row
    return previous[-1]


def fully_misheard(said, heard):
    """Not one word of the line was heard."""
    return not set(words(said)) & set(words(heard))


def voice_lines(manifest_path):
    return [(e.name, sounds.voice_text(e)) for e in manifest.parse(manifest_path).entries
            if e.kind == "sound" and e.recipe == "voice"]


def _run(cmd):
    subprocess.run(cmd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _prepare(path, tmp, index):
    """The line as 16 kHz mono raw samples, once per pitch shift; returns the utterance ids."""
    wav = os.path.join(tmp, f"line{index}.wav")
    _run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", path, "-ac", "1", "-ar", "16000", "-c:a", "pcm_s16le", wav])
    ids = []
    for cents in PITCH_SHIFTS:
        utterance = f"line{index}_{abs(cents)}"
        effects = ["pitch", str(cents)] if cents else []
        _run(["sox", "-R", "-D", "-q", wav, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", "16000",
              os.path.join(tmp, utterance + ".raw"), *effects])
        ids.append(utterance)
    return ids


def recognise(utterances, tmp):
    """Runs the recogniser once over every prepared utterance; returns {id: heard text}."""
    control = os.path.join(tmp, "utterances.ctl")
    with open(control, "w") as f:
        f.write("".join(u + "\n" for u in utterances))
    hypotheses = os.path.join(tmp, "heard.hyp")
    _run([RECOGNISER, "-adcin", "yes", "-cepdir", tmp, "-cepext", ".raw", "-ctl", control, "-hyp", hypotheses,
          "-hmm", os.path.join(MODEL, "en-us"), "-lm", os.path.join(MODEL, "en-us.lm.bin"),
          "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", os.devnull])
    heard = {}
    with open(hypotheses) as f:
        for line in f:  # "words of the hypothesis (id score)"
            m = re.fullmatch(r"(.*?)\s*\((\S+)(?: \S+)*\)\s*", line)
            if m:
                heard[m.group(2)] = m.group(1)
    return heard


def score(lines, assets_dir):
    """[(name, text, best heard text, errors, reference words)] for every voice line."""
    with tempfile.TemporaryDirectory(prefix="grubbins-voices-") as tmp:
        prepared = [_prepare(os.path.join(assets_dir, name), tmp, i) for i, (name, _) in enumerate(lines)]
        heard = recognise([u for ids in prepared for u in ids], tmp)
    results = []
    for (name, text), ids in zip(lines, prepared):
        reference = words(text)
        best = min((heard.get(u, "") for u in ids), key=lambda h: word_errors(reference, words(h)))
        results.append((name, text, best, word_errors(reference, words(best)), len(reference)))
    return results


def missing_tools():
    tools = [t for t in (RECOGNISER, "sox", "ffmpeg") if not shutil.which(t)]
    return tools + ([MODEL] if not os.path.isdir(os.path.join(MODEL, "en-us")) else [])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the generated set")
    parser.add_argument("--manifest", default=os.path.join(SOURCE, "manifest.txt"))
    parser.add_argument("--show", action="store_true", help="print every line, worst first")
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print("voice check skipped: missing " + ", ".join(missing) + " (tools/setup installs them)")
        return SKIP

    results = score(voice_lines(args.manifest), args.assets)
    errors = sum(r[3] for r in results)
    total = sum(r[4] for r in results)
    rate = errors / total
    misheard = [r for r in results if fully_misheard(r[1], r[2])]
    shown = sorted(results, key=lambda r: -r[3] / r[4])
    for name, text, best, e, n in shown if args.show else shown[:3]:
        print(f"{e / n:4.2f}  {name}: said {text!r}, heard {best!r}")
    print(f"voice lines: {len(results)}, word error rate {rate:.2f} ({errors}/{total} words), "
          f"{len(misheard)} fully misheard")
    for name, text, best, _, _ in misheard:
        print(f"fully misheard: {name}: said {text!r}, heard {best!r}")
    if rate > MAX_SET_RATE:
        print(f"word error rate {rate:.2f} is above {MAX_SET_RATE}")
    return 0 if rate <= MAX_SET_RATE and not misheard else 1


if __name__ == "__main__":
    sys.exit(main())
