#!/usr/bin/env python3
"""A whole body wash end to end through the headless player.

Usage: check_body_wash_tools.py GRUBBINS OPENING_SCRIPT TOOLS_SCRIPT OUT_DIR

Plays the opening (up to the clothes in the basket) and then the tools script
(thorns, comb, broom, soap, shower, towel, teeth, glass, shampoo, a hat, new
shorts) with `grubbins --headless` (GL renderer, null audio, seed 42). A first,
short run on the null renderer reads which obstacle the seed gives, so that the
hammer is held where the arrow points (the opening's ARROW_Y).

Checks on the trace: the voices and rewards in the wash's order, each star
burst ("Goggles Change.m4a" with its particle file in the same frame), a sparkle
with "Hat Change.m4a" 1.5 s after each choice of hat or shorts, every looping
sound stopped at the latest in the frame its finger lifted and none left on
at the end; and a screenshot for each step. OUT_DIR keeps the screenshots,
the trace and the played script. Exits non-zero on the first failed check.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_front_screens import CheckFailed, check, check_screenshots, read_trace  # noqa: E402

OPENING_VOICE = {
    1: "I am Stuck Here Please Get me Out.m4a",
    2: "I am Stuck Here Please Get me Out.m4a",
    3: "AAh its Freezing Please Break it fast.m4a",
    4: "AAh its Freezing Please Break it fast.m4a",
}
STAR = "Goggles Change.m4a"
SPARKLE = "Hat Change.m4a"
REMINDER = "Remove The Clothes Please.m4a"
# Voices and rewards in the order a whole wash gives them (the undress reminder
# repeats every 5 s; it is counted once).
WASH_ORDER = [
    "OPENING", "Be Carefull.m4a", "1Excellent.m4a", "I am so Dirty.m4a", REMINDER, "Thank you.m4a",
    STAR,                    # ten thorns out
    "Clean your Hair.m4a",   # the comb's first use
    STAR,                    # the leaves combed out
    "Shower Please.m4a",     # the soap put down after more than 10 strokes
    STAR,                    # the mud gone, the bubbles rinsed
    "Rub It.m4a",            # the towel's first use
    STAR,                    # every drop dried
    STAR,                    # the teeth brushed
    SPARKLE,                 # a hat
    SPARKLE,                 # new shorts
]
WATCHED = set(WASH_ORDER) | {"I am Stuck Here Please Get me Out.m4a", "AAh its Freezing Please Break it fast.m4a"}
SOUND = re.compile(r"^(.*) id=(\d+) loop=([01])$")


def run_player(grubbins, script, out, trace, renderer, shots=None):
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = out
    env.pop("GRUBBINS_ART", None)
    args = [grubbins, "--headless", "--renderer", renderer, "--audio", "null", "--seed", "42", "--frame",
            "640x960", "--script", script, "--trace", trace, "--analytics-url", "off"]
    if shots:
        args += ["--screenshot-dir", shots]
    result = subprocess.run(args, cwd=out, env=env, capture_output=True, text=True, timeout=1700)
    check(result.returncode == 0, f"the player exited {result.returncode}:\n{result.stderr}")
    return result


def obstacle_kind(grubbins, opening, out):
    """The obstacle the seed gives: the opening up to the first screenshot, on the null renderer."""
    lines = []
    for line in opening.splitlines():
        lines.append(line.replace("ARROW_Y", "450"))
        if line.startswith("shot "):
            break
    probe = os.path.join(out, "probe.script")
    with open(probe, "w") as f:
        f.write("\n".join(lines) + "\nquit\n")
    trace = os.path.join(out, "probe-trace.txt")
    run_player(grubbins, probe, out, trace, "null")
    for _, kind, details in read_trace(trace):
        m = re.match(r"HelloWorld: obstacle (\d), kid \d$", details) if kind == "log" else None
        if m:
            return int(m.group(1))
    raise CheckFailed("the probe run did not reach the body wash")


def sounds(events):
    """(index, time, file, id, loop) of every sound effect started."""
    out = []
    for i, (t, kind, details) in enumerate(events):
        if kind == "sound":
            m = SOUND.match(details)
            check(m, f"unreadable sound event {details!r}")
            out.append((i, t, m.group(1), int(m.group(2)), m.group(3) == "1"))
    return out


def check_order(events, kind):
    heard = []
    for _, _, file, _, _ in sounds(events):
        if file not in WATCHED or (file == REMINDER and heard and heard[-1] == REMINDER):
            continue
        heard.append(file)
    expected = [OPENING_VOICE[kind] if v == "OPENING" else v for v in WASH_ORDER]
    check(heard == expected, "voices and rewards out of order:\n  heard    " + "\n           ".join(heard) +
          "\n  expected " + "\n           ".join(expected))


def check_rewards(events):
    def frames(kind, details):
        return [t for t, k, d in events if k == kind and d == details]
    stars = [t for _, t, f, _, _ in sounds(events) if f == STAR]
    check(stars == frames("particle", "starsExplosion.plist"),
          f"star bursts {stars} and star particles {frames('particle', 'starsExplosion.plist')} differ")
    sparkles = [t for _, t, f, _, _ in sounds(events) if f == SPARKLE]
    check(sparkles == frames("particle", "puzzleExplosion.plist"),
          f"sparkle sounds {sparkles} and sparkles {frames('particle', 'puzzleExplosion.plist')} differ")
    # Each sparkle 1.5 s after its choice: the hat tile (190, 450) and the shorts tile (550, 620).
    for sparkle, tile in zip(sparkles, ["up 190.0 450.0 0", "up 550.0 620.0 0"]):
        chosen = [t for t, k, d in events if k == "input" and d == tile and t < sparkle]
        check(chosen and abs(sparkle - chosen[-1] - 1.5) < 0.05,
              f"the sparkle at {sparkle} is not 1.5 s after the choice ({tile})")


def check_loops(events):
    ups = [t for t, k, d in events if k == "input" and d.startswith("up ")]
    for index, t, file, effect, loop in sounds(events):
        if not loop:
            continue
        stop = None
        for t2, k, d in events[index + 1:]:
            if (k == "sound-stop" and d == f"id={effect}") or k == "sound-stop-all":
                stop = t2
                break
        check(stop is not None, f"the loop {file} (id {effect}, started at {t}) is still on at the end")
        lift = next((u for u in ups if u >= t), None)
        check(lift is not None and stop <= lift,
              f"the loop {file} (id {effect}) stopped at {stop}, after the finger lifted at {lift}")


def main():
    grubbins, opening_path, tools_path, out = sys.argv[1:5]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    with open(opening_path) as f:
        opening = f.read()
    with open(tools_path) as f:
        tools = f.read()

    kind = obstacle_kind(grubbins, opening, out)
    arrow_y = "730" if kind == 4 else "450"
    script = os.path.join(out, "whole_wash.script")
    with open(script, "w") as f:
        f.write(opening.replace("ARROW_Y", arrow_y) + "\n" + tools)
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")
    result = run_player(grubbins, script, out, trace_path, "gl", shots)
    with open(os.path.join(out, "player.log"), "w") as f:
        f.write(result.stderr)
    events = read_trace(trace_path)

    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes[-1:] == ["HelloWorld"], f"the run did not stay in the body wash: {scenes}")
    check_order(events, kind)
    check_rewards(events)
    check_loops(events)
    names = [line.split()[1] for line in tools.splitlines() if line.startswith("shot ")]
    check_screenshots(events, shots, names)
    print(f"body wash tools: obstacle {kind}, {len(events)} trace events, {len(names)} screenshots in {shots}")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
