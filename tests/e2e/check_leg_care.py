#!/usr/bin/env python3
"""The leg care end to end through the headless player.

Usage: check_leg_care.py GRUBBINS SCRIPT OUT_DIR

Expands the script's `rub X Y N` lines, plays it with `grubbins --headless`
(GL renderer, null audio, seed 42) with the screen-view hits going to an HTTP
server on 127.0.0.1 started here, and checks the trace: the scenes in order,
the leg care opened by the body wash's leg-care button, its "Leg_Care" hit, the
voice prompts and the reward bursts in order, the dress-up scene arriving by
itself after the clock, and no loop of the leg care still playing once the
scene has changed. OUT_DIR keeps the screenshots, the expanded script and the
trace. Exits non-zero on the first failed check.
"""

import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_front_screens import CheckFailed, CollectServer, check, check_screenshots, first, play  # noqa: E402

SCENES = ["SplashActivity", "MainView", "SelectView", "HelloWorld", "LegCare", "DressUp"]

# What the kid says in the leg care, in order.
VOICES = ["Clean your Ears.m4a", "AAh Look at your Foot.m4a"]

# Reward bursts in the order the script earns them: the fourteenth germ, more
# than nine nails cut, the left ear, the right ear, the face sprayed; the fifth
# thorn; the mud; the heel.
STARS = "starsExplosion.plist"
SPARKLE = "dressup_particle2.plist"
BURSTS = [STARS] * 5 + [SPARKLE, STARS, SPARKLE]

LOOPS = {"sweeping.m4a", "foot scrub.m4a", "12Spray.m4a", "12Clock.m4a"}

RUB = re.compile(r"^rub (\S+) (\S+) (\d+)\s*(#.*)?$")


def expand(script, out):
    """The script with every `rub X Y N` turned into N moves a frame apart."""
    lines = []
    with open(script) as f:
        for line in f.read().splitlines():
            m = RUB.match(line.strip())
            if not m:
                lines.append(line)
                continue
            x, y, n = float(m.group(1)), m.group(2), int(m.group(3))
            for i in range(n):
                lines.append(f"move {x + (2 if i % 2 else -2):g} {y}")
                lines.append("wait 0.016")
    path = os.path.join(out, "leg_care.expanded.script")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def sound_file(details):
    return details.rsplit(" id=", 1)[0]


def loops_playing(events, until):
    """Looping effects started before event `until` and not stopped by then, by id."""
    playing = {}
    for _, kind, details in events[:until]:
        if kind == "sound" and details.endswith(" loop=1"):
            effect_id = re.search(r" id=(\d+) loop=1$", details).group(1)
            playing[effect_id] = sound_file(details)
        elif kind == "sound-stop":
            playing.pop(details.split("=", 1)[1], None)
        elif kind == "sound-stop-all":
            playing.clear()
    return playing


def main():
    grubbins, script, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")
    played = expand(script, out)

    events = play(grubbins, played, out, shots, trace_path, CollectServer(), timeout=1700)

    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes == SCENES, f"scenes {scenes}, expected {SCENES}")
    leg = first(events, "scene", "LegCare")
    dress = first(events, "scene", "DressUp")
    check(leg > first(events, "input", "up 710.0 170.0 0"), "the leg care came before its button was touched")

    # Its one screen hit, sent while it was built.
    gets = [(i, d) for i, (_, k, d) in enumerate(events) if k == "http" and d.startswith("GET ")]
    leg_hits = [i for i, d in gets if "&cd=Leg_Care&" in d]
    check(len(leg_hits) == 1, f"{len(leg_hits)} Leg_Care hits")
    check(leg_hits[0] < leg and all(i > first(events, "scene", "HelloWorld") for i in leg_hits),
          "the Leg_Care hit was not sent while the scene was built")

    # Voices and bursts, in order, within the leg care.
    in_leg = events[leg:dress]
    voices = [sound_file(d) for _, k, d in in_leg if k == "sound" and sound_file(d) in VOICES]
    check(voices == VOICES, f"voices {voices}, expected {VOICES}")
    bursts = [d for _, k, d in in_leg if k == "particle" and d in (STARS, SPARKLE)]
    check(bursts == BURSTS, f"bursts {bursts}, expected {BURSTS}")
    chimes = [d for _, k, d in in_leg if k == "sound" and sound_file(d) == "Goggles Change.m4a"]
    check(len(chimes) == len(BURSTS), f"{len(chimes)} chimes for {len(BURSTS)} bursts")
    ears = first(events, "sound", "Clean your Ears.m4a *", start=leg)
    foot = first(events, "sound", "AAh Look at your Foot.m4a *", start=leg)
    check(ears < foot, "the leg came before the ears were asked for")

    # Every loop the scene started was one of its four, and each was stopped.
    started = {sound_file(d) for _, k, d in in_leg if k == "sound" and d.endswith(" loop=1")}
    check(started == LOOPS, f"loops started {sorted(started)}, expected {sorted(LOOPS)}")
    left_over = loops_playing(events, dress)
    check(not left_over, f"loops still playing when the dress-up scene started: {left_over}")
    late = [sound_file(d) for _, k, d in events[dress:] if k == "sound" and sound_file(d) in LOOPS | set(VOICES)]
    check(not late, f"the leg care played {late} after the scene changed")

    # The dress-up scene comes by itself: no touch after the last one of the
    # script, 2 s after the clock rang, through a 0.5 s fade.
    last_touch = max(i for i, (_, k, d) in enumerate(events) if k == "input" and d.startswith("up "))
    check(last_touch < dress, "a touch came after the dress-up scene started")
    clock = max(i for i, (_, k, d) in enumerate(in_leg) if k == "sound" and sound_file(d) == "12Clock.m4a") + leg
    waited = events[dress][0] - events[clock][0]
    check(2.0 <= waited <= 2.6, f"the dress-up scene started {waited:.3f} s after the clock rang")

    # The screenshots, at the frame size, none blank, no two alike.
    names = sorted(f[:-4] for f in os.listdir(shots) if f.endswith(".png"))
    check(len(names) == 18, f"{len(names)} screenshots: {names}")
    check_screenshots(events, shots, names)

    print(f"leg care: {len(events)} trace events, {len(names)} screenshots in {shots}")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
