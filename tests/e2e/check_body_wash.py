#!/usr/bin/env python3
"""The body wash's opening end to end through the headless player, once for
each of the four obstacle kinds.

Usage: check_body_wash.py GRUBBINS SCRIPT OUT_DIR

SCRIPT chooses kid 1, breaks the obstacle with three held hammer blows, waits
for the mud reveal and drags shirt and trousers into the basket. Its ARROW_Y
is filled in for the obstacle (the arrow points at the ice mask higher up).
For each kind a seed that draws it is found with quick runs on the null
renderer (the scene logs the kind it drew); the run with the GL renderer then
writes the trace and the screenshots into OUT_DIR/KIND. Exits non-zero on the
first failed check.
"""

import os
import re
import shutil
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_front_screens import CheckFailed, CollectServer, check, first, png_pixels, read_trace  # noqa: E402

KINDS = {
    1: ("barrel", "I am Stuck Here Please Get me Out.m4a", "Hamering.m4a", "Barrel breaking.m4a", 450),
    2: ("brick-wall", "I am Stuck Here Please Get me Out.m4a", "Hammering on brick.m4a", "Brick break.m4a", 450),
    3: ("ice-block", "AAh its Freezing Please Break it fast.m4a", "Hammering on snow.m4a", "Snow break.m4a", 450),
    4: ("ice-mask", "AAh its Freezing Please Break it fast.m4a", "Hammering on snow.m4a", "Snow break.m4a", 730),
}
SHOTS = ["1-trapped", "2-mud-splash", "3-dirty", "4-undressed"]
KIND_LOG = re.compile(r"HelloWorld: obstacle (\d)")


def player(grubbins, out, *flags, timeout):
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = out  # settings go here, not into the user's folder
    env.pop("GRUBBINS_ART", None)
    return subprocess.run([grubbins, "--headless", "--audio", "null", "--frame", "640x960", *flags],
                          cwd=out, env=env, capture_output=True, text=True, timeout=timeout)


def seeds_by_kind(grubbins, script, out):
    found = {}
    for seed in range(1, 200):
        result = player(grubbins, out, "--renderer", "null", "--analytics-url", "off", "--seed", str(seed),
                        "--script", script, "--seconds", "6", "--trace", "-", timeout=300)
        m = KIND_LOG.search(result.stdout)
        check(m, f"seed {seed}: the body wash did not log its obstacle:\n{result.stderr}")
        found.setdefault(int(m.group(1)), seed)
        if len(found) == len(KINDS):
            return found
    raise CheckFailed(f"no seed below 200 draws every obstacle kind: {found}")


def check_run(grubbins, template, kind, seed, out):
    name, opening, blow, breaking, arrow_y = KINDS[kind]
    os.makedirs(out)
    script = os.path.join(out, "body_wash.script")
    with open(script, "w") as f:
        f.write(template.replace("ARROW_Y", str(arrow_y)))
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")
    server = CollectServer()
    try:
        result = player(grubbins, out, "--renderer", "gl", "--seed", str(seed), "--script", script,
                        "--screenshot-dir", shots, "--trace", trace_path, "--analytics-url", server.url(),
                        timeout=1700)
    finally:
        server.stop()
    with open(os.path.join(out, "player.log"), "w") as f:
        f.write(result.stderr)
    check(result.returncode == 0, f"{name}: the player exited {result.returncode}:\n{result.stderr}")
    events = read_trace(trace_path)
    check(any(k == "log" and d == f"HelloWorld: obstacle {kind}, kid 1" for _, k, d in events),
          f"{name}: seed {seed} did not draw obstacle {kind}")

    # The voices and sounds of the opening, in order.
    at = first(events, "scene", "HelloWorld")
    for sound in [opening, "Be Carefull.m4a"]:
        at = first(events, "sound", sound + " *", start=at)
    careful = at
    at = first(events, "sound", breaking + " *", start=at)
    blows = [i for i in range(careful, at) if events[i][1] == "sound" and events[i][2].startswith(blow + " ")]
    check(len(blows) >= 3, f"{name}: {len(blows)} blow sounds before the break, expected one a swing over three holds")
    for sound in ["1Excellent.m4a", "I am so Dirty.m4a", "Plate coming.m4a", "Remove The Clothes Please.m4a",
                  "Thank you.m4a"]:
        at = first(events, "sound", sound + " *", start=at)
    thanks = [d for _, k, d in events if k == "sound" and d.startswith("Thank you.m4a ")]
    check(len(thanks) == 1, f"{name}: 'Thank you' {len(thanks)} times")
    # The smoke over the rubble, and the one screen-view hit of the scene.
    first(events, "particle", "smoke_particle.plist")
    gets = [d for _, k, d in events if k == "http" and d.startswith("GET ")]
    wash_hits = [g for g in gets if "&cd=Helloworld&" in g]
    check(len(wash_hits) == 1, f"{name}: {len(wash_hits)} 'Helloworld' hits")

    seen = {}
    for shot in SHOTS:
        path = os.path.join(shots, shot + ".png")
        check(os.path.exists(path), f"no screenshot {path}")
        width, height, pixels = png_pixels(path)
        check((width, height) == (640, 960), f"{path} is {width}x{height}, not 640x960")
        check(len(set(pixels[1::97])) > 16, f"{path} looks blank")
        digest = zlib.crc32(pixels)
        check(digest not in seen, f"{path} is the same picture as {seen.get(digest)}")
        seen[digest] = path
    return len(events)


def main():
    grubbins, script, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    with open(script) as f:
        template = f.read()
    probe = os.path.join(out, "probe.script")
    with open(probe, "w") as f:
        f.write(template.replace("ARROW_Y", "450"))
    seeds = seeds_by_kind(grubbins, probe, out)
    for kind in sorted(KINDS):
        events = check_run(grubbins, template, kind, seeds[kind], os.path.join(out, KINDS[kind][0]))
        print(f"body wash, {KINDS[kind][0]} (seed {seeds[kind]}): {events} trace events, {len(SHOTS)} screenshots")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
