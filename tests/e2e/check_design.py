#!/usr/bin/env python3
"""The design scene end to end through the headless player.

Usage: check_design.py GRUBBINS SCRIPT OUT_DIR

Plays SCRIPT with `grubbins --headless` and the flags of its "# player
flags:" line (the way in: the dress-up scene, whose paint button saves the
snapshot "Image_Save.png"), GL renderer, null audio, seed 42, sending the screen-view hits to an HTTP server
on 127.0.0.1 started here, and checks the trace: the scenes in order, the host
calls (the full-screen ad among them), the "Design_View" hit, the clicks of
every button, two fingers moving in one event, and the screenshots (the
snapshot under the paint, the picture back to the snapshot once cleared), and
the one drawing kept, by Clear: the picture of the last screenshot before it
without the panels and the home button.
OUT_DIR keeps the screenshots and the trace. Exits non-zero on the first
failed check.
"""

import os
import re
import shutil
import sys

from check_front_screens import CheckFailed, CollectServer, check, check_screenshots, first, play, player_flags, rgb_rows

SCENES = ["DressUp", "Design", "MainView"]

HOST_CALLS = [
    "hideMore",                                          # the splash, replaced at once
    "hideMore", "mainScreenFalse",                       # the dress-up scene
    "hideMore", "mainScreenFalse", "showInterstitialAd",  # the design scene
    "showMore", "mainScreenTrue",                         # the title
]

HITS = ["Dress_Up", "Design_View", "Main_View"]

SHOTS = ["1-opened", "2-painted", "3-erased", "4-brushes", "5-stickers", "6-cleared", "7-title"]

# Pencils 3, 5, 8, the rainbow, the eraser, the rainbow again; main buttons 2,
# 3, 4, 5; twelve brush shapes; two clip-arts; home.
BUTTON_CLICKS = 6 + 4 + 12 + 2 + 1

# Rows of a 960-row screenshot above the strips (reference y 300 and up).
PICTURE_ROWS = 960 * (1024 - 300) // 1024


# Where the home button covers the picture in a 640 x 960 frame: columns, rows.
HOME_BOX = (500, 640, 180, 340)
# Rows below the strips' top (reference y 250 and down): only the snapshot there.
PANEL_ROWS = 960 * (1024 - 250) // 1024
# A channel of a kept drawing may differ this much from the frame...
TOLERANCE = 8
# ...and this share of the pixels by more (edges filtered differently).
MOST_DIFFERING = 0.005
# Under the panels the drawing is the snapshot stretched twice.
MOST_UNDER_PANELS = 0.005


def differing_pixels(a, b):
    return sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])


def far(a, b, i):
    """Whether the RGB pixels at a[i] and b[i] differ by more than TOLERANCE in a channel."""
    return any(abs(a[i + k] - b[i + k]) > TOLERANCE for k in range(3))


def texels_of(pixel, texels):
    """The two texels (of a row or column of that many) that linear filtering mixes at the
    centre of a pixel of the picture stretched twice."""
    first = (2 * pixel - 1) // 4
    return max(0, first), min(texels - 1, first + 1)


def check_drawing(out, shots):
    """The one drawing in the writable folder: Clear kept the picture of 5-stickers as the
    child saw it, and nothing was kept at home after it (nothing painted since)."""
    folder = os.path.join(out, "grubbins", "drawings")
    kept = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    check(len(kept) == 1, f"drawings kept: {kept}, expected the one Clear keeps")
    drawing = os.path.join(folder, kept[0])
    width, height, rows = rgb_rows(drawing)
    check((width, height) == (640, 960), f"{drawing} is {width}x{height}, not 640x960")
    _, _, seen = rgb_rows(os.path.join(shots, "5-stickers.png"), PICTURE_ROWS)
    x0, x1, y0, y1 = HOME_BOX
    differing = total = 0
    for y in range(PICTURE_ROWS):
        for x in range(640):
            if not (x0 <= x < x1 and y0 <= y < y1):
                total += 1
                differing += far(rows[y], seen[y], x * 3)
    check(differing <= total * MOST_DIFFERING,
          f"{differing} of {total} pixels of {drawing} differ from the picture as seen (5-stickers)")
    # Under the panels: the snapshot (320 x 480, stretched twice with linear
    # filtering, so each pixel lies between the two texels either way of it), no panel.
    _, _, snapshot = rgb_rows(os.path.join(out, "grubbins", "Image_Save.png"))
    differing = total = 0
    for y in range(PANEL_ROWS, 960, 2):
        texel_rows = [snapshot[t] for t in texels_of(y, 480)]
        for x in range(0, 640, 2):
            total += 1
            texels = [row[tx * 3:tx * 3 + 3] for row in texel_rows for tx in texels_of(x, 320)]
            differing += any(not min(t[k] for t in texels) - TOLERANCE <= rows[y][x * 3 + k] <=
                             max(t[k] for t in texels) + TOLERANCE for k in range(3))
    check(differing <= total * MOST_UNDER_PANELS,
          f"{differing} of {total} pixels under the panels of {drawing} are not the snapshot")
    return drawing


def main():
    grubbins, script, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")

    server = CollectServer()
    events = play(grubbins, script, out, shots, trace_path, server, extra=player_flags(script))

    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes == SCENES, f"scenes {scenes}, expected {SCENES}")
    hosts = [d for _, k, d in events if k == "host"]
    check(hosts == HOST_CALLS, f"host calls {hosts}, expected {HOST_CALLS}")

    # The snapshot was read: no fall-back, and no picture missing.
    logs = [d for _, k, d in events if k == "log"]
    check(not any("Background_Drawing.png" in line for line in logs), "the design scene fell back to the drawing page")
    missing = [line for line in logs if "not found" in line or "cannot be read" in line]
    check(not missing, f"pictures missing: {missing}")

    gets = [d for _, k, d in events if k == "http" and d.startswith("GET ")]
    names = [re.search(r"&cd=([^&]*)&", g).group(1) for g in gets]
    check(names == HITS, f"hits for {names}, expected {HITS}")

    clicks = [d for _, k, d in events if k == "sound" and d.startswith("Button.m4a ")]
    check(len(clicks) == BUTTON_CLICKS, f"{len(clicks)} button clicks, expected {BUTTON_CLICKS}")

    # Home leaves at once: the title starts in the frame after the tap's press.
    home = first(events, "input", "down 680.0 750.0 0")
    title = first(events, "scene", "MainView")
    check(0 < events[title][0] - events[home][0] < 0.05, "the title did not follow the home button at once")

    # The pinches: both fingers' moves in one frame, finger 0 listed first.
    moves = [(t, d) for t, k, d in events if k == "input" and d.startswith("move ")]
    pairs = [(a, b) for a, b in zip(moves, moves[1:]) if a[0] == b[0] and a[1].endswith(" 0") and b[1].endswith(" 1")]
    check(len(pairs) == 5, f"{len(pairs)} two-finger moves, expected 5")

    check_screenshots(events, shots, SHOTS)

    def picture(name):
        return b"".join(rgb_rows(os.path.join(shots, name + ".png"), PICTURE_ROWS)[2])

    check(picture("2-painted") != picture("1-opened"), "the strokes left nothing on the picture")
    check(picture("3-erased") != picture("2-painted"), "the eraser took nothing away")
    cleared = differing_pixels(picture("6-cleared"), picture("1-opened"))
    check(cleared == 0, f"the cleared picture differs from the snapshot in {cleared} pixels")

    drawing = check_drawing(out, shots)
    print(f"design: {len(events)} trace events, {len(SHOTS)} screenshots in {shots}, the drawing {drawing}")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
