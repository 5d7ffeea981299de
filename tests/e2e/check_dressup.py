#!/usr/bin/env python3
"""The dress-up scene end to end through the headless player.

Usage: check_dressup.py GRUBBINS SCRIPT OUT_DIR

Starts `grubbins --headless` (GL renderer, null audio, seed 42) with the
flags of the script's "# player flags:" line (the way into the dress-up, e.g.
"--scene DressUp --kid 3"), sending the screen-view hits to an HTTP server on
127.0.0.1 started here, plays SCRIPT and checks the trace (the "Dress_Up" hit,
the change sounds in order, the removal's click, the scene change to the
design without a transition) and the snapshot "Image_Save.png" the paint
button left in the writable folder: RGB without alpha, upright, the window's
size, and the dressed kid that was on screen. OUT_DIR keeps the screenshots,
the trace and the snapshot. Exits non-zero on the first failed check.
"""

import os
import shutil
import sys

from check_front_screens import CheckFailed, CollectServer, check, check_screenshots, first, play, player_flags, rgb_rows

# Item taps, in the script's order, and the chime each should play: the
# second shirt comes within the 0.3 s lock and plays none; the lockets chime
# as the goggles do.
CHANGES = ["Shirt Change.m4a", "Pant Change.m4a", "Socks Change.m4a", "Shoe Change.m4a", "Hat Change.m4a",
           "Goggles Change.m4a", "Goggles Change.m4a"]

SHOTS = ["1-dress-up", "2-shirt", "3-strips-swapping", "4-dressed", "5-settings", "6-before-paint", "7-design"]


def pixel(rows, x, y):
    """RGB at (x, y), y counted from the top."""
    return tuple(rows[y][x * 3:x * 3 + 3])


def frame_point(rows, x, y):
    """The frame's 2 x 2 device pixels of window point (x, y), averaged."""
    block = [pixel(rows, 2 * x + dx, 2 * y + dy) for dx in (0, 1) for dy in (0, 1)]
    return tuple(sum(p[i] for p in block) / 4 for i in range(3))


def main():
    grubbins, script, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")
    writable = os.path.join(out, "writable")

    events = play(grubbins, script, out, shots, trace_path, CollectServer(),
                  extra=(*player_flags(script), "--writable", writable))

    # Whatever way in, the dress-up once, then the design.
    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes[-2:] == ["DressUp", "Design"] and scenes.count("DressUp") == 1,
          f"scenes {scenes}, expected to end with DressUp then Design")
    dress = first(events, "scene", "DressUp")

    # The screen-view hit with the scene's name.
    gets = [d for _, k, d in events if k == "http" and d.startswith("GET ")]
    check(any("&cd=Dress_Up&" in g for g in gets), f"no Dress_Up hit among {gets}")

    # The chimes of the garment changes, in order, and nothing else chimes.
    chimes = [d.split(" id=")[0] for _, k, d in events[dress:] if k == "sound" and "Change.m4a" in d]
    check(chimes == CHANGES, f"change sounds {chimes}, expected {CHANGES}")
    # Every change and the removal sparkle: nine taps on items and remove buttons.
    sparkles = [d for _, k, d in events if k == "particle" and d == "dressup_particle2.plist"]
    check(len(sparkles) == 9, f"{len(sparkles)} sparkles, expected 9")
    # The removal: its log line and a click right after the lockets' chime.
    removal = first(events, "log", "___________________________________504")
    locket = max(i for i, (_, k, d) in enumerate(events) if k == "sound" and d.startswith("Goggles Change.m4a"))
    check(removal > locket, "the cap was taken off before the lockets were tried")
    first(events, "sound", "button.m4a *", start=removal)

    # The paint button: the design at once, never through a transition.
    paint = first(events, "input", "up 580.0 850.0 0")
    design = first(events, "scene", "Design")
    check(design > paint and events[design][0] - events[paint][0] < 0.05,
          "the design scene did not follow the paint button at once")

    # The screenshots: the frame's size, none blank, no two alike.
    check_screenshots(events, shots, SHOTS)

    # The snapshot: the window's size, RGB, the frame that was on screen.
    snapshot = os.path.join(writable, "Image_Save.png")
    check(os.path.exists(snapshot), f"no snapshot {snapshot}")
    check(not os.path.exists(snapshot + ".part"), "the snapshot's temporary file was left behind")
    shutil.copy(snapshot, os.path.join(out, "Image_Save.png"))
    width, height, saved = rgb_rows(snapshot)
    check((width, height) == (320, 480), f"the snapshot is {width}x{height}, not 320x480")
    _, _, before = rgb_rows(os.path.join(shots, "6-before-paint.png"))
    _, _, undressed = rgb_rows(os.path.join(shots, "1-dress-up.png"))
    # Compared on a grid of window points (2 x 2 frame pixels each; the
    # snapshot is drawn at the window's size, so outlines blur a little): the
    # snapshot is the frame before the tap, upright.
    far = 0
    samples = 0
    for y in range(4, 480, 8):
        for x in range(4, 320, 8):
            a, b = pixel(saved, x, y), frame_point(before, x, y)
            samples += 1
            far += max(abs(p - q) for p, q in zip(a, b)) > 48
    check(far <= samples // 100, f"{far} of {samples} snapshot points differ from the frame on screen")
    # At once: the frame right after the tap shows the design, not tiles of the kid fading.
    _, _, design_frame = rgb_rows(os.path.join(shots, "7-design.png"))
    x, y = round(380 * 320 / 768), round(480 - 180 * 480 / 1024)  # the dark pants over the floor
    check(max(abs(p - q) for p, q in zip(frame_point(design_frame, x, y), frame_point(before, x, y))) > 48,
          "the kid still shows in the frame after the paint button")
    # Dressed: where the shirt, pants and goggles sit (reference points), the
    # snapshot shows what the dressed frame showed, not the bare kid.
    for name, rx, ry in (("shirt", 408, 400), ("pants", 380, 180), ("goggles", 350, 690)):
        x, y = round(rx * 320 / 768), round(480 - ry * 480 / 1024)
        s, bare = pixel(saved, x, y), frame_point(undressed, x, y)
        check(max(abs(p - q) for p, q in zip(s, frame_point(before, x, y))) <= 48,
              f"the snapshot's {name} is not what the screen showed")
        check(max(abs(p - q) for p, q in zip(s, bare)) > 48, f"the snapshot shows no {name} at ({rx}, {ry})")

    print(f"dress-up: {len(events)} trace events, {len(SHOTS)} screenshots and the snapshot in {out}")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
