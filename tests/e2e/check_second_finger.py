#!/usr/bin/env python3
"""A second finger on the body wash's hidden menu, end to end through the
headless player.

Usage: check_second_finger.py GRUBBINS OPENING_SCRIPT OUT_DIR

Plays the opening (up to the clothes in the basket), then drags the soap with
finger 1 while finger 2 taps the leg-care button, which the drag has hidden.
The wash must go on: no leg-care scene. After the soap is put down the same
tap, now on the shown button, leaves for the leg care, so the tap was on the
button. Null renderer, null audio, seed 42. OUT_DIR keeps the trace and the
played script. Exits non-zero on the first failed check.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_body_wash_tools import obstacle_kind, run_player  # noqa: E402
from check_front_screens import CheckFailed, check, read_trace  # noqa: E402

ARROW_Y = {1: 450, 2: 450, 3: 450, 4: 730}
LEG_CARE_BUTTON = "710 165"

# Finger 1 takes the soap and rubs; finger 2 taps the hidden leg-care button
# in the middle of the drag; the soap is put down and the button tapped again.
TWO_FINGERS = f"""
down 80 420 1
wait 0.8
move 360 700 1
wait 0.05
move 400 700 1
wait 0.05
down {LEG_CARE_BUTTON} 2
wait 0.05
up {LEG_CARE_BUTTON} 2
wait 0.05
move 440 700 1
wait 0.05
move 480 700 1
wait 1.0
up 480 700 1
wait 1.2
tap {LEG_CARE_BUTTON}
wait 1.0
quit
"""


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    grubbins, opening_path, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    try:
        with open(opening_path) as f:
            opening = f.read()
        kind = obstacle_kind(grubbins, opening, out)
        script = os.path.join(out, "second_finger.script")
        with open(script, "w") as f:
            f.write(opening.replace("ARROW_Y", str(ARROW_Y[kind])) + TWO_FINGERS)
        trace = os.path.join(out, "trace.txt")
        run_player(grubbins, script, out, trace, "null")
        events = read_trace(trace)

        def inputs(details):
            times = [t for t, k, d in events if k == "input" and d == details]
            check(times, f"the trace has no input {details!r}")
            return times

        x, y = (f"{float(v):.1f}" for v in LEG_CARE_BUTTON.split())
        second_down = inputs(f"down {x} {y} 2")[0]
        soap_down = inputs("up 480.0 700.0 1")[-1]
        control_tap = inputs(f"down {x} {y} 0")[-1]
        check(control_tap > soap_down, "the control tap should come after the soap is put down")
        leg_care = [t for t, k, d in events if k == "scene" and d == "LegCare"]
        early = [t for t in leg_care if second_down <= t < control_tap]
        check(not early, f"the hidden leg-care button left the wash at {early[0] if early else 0}")
        check(any(t >= control_tap for t in leg_care),
              "the shown leg-care button did not lead to the leg care: the tap missed the button")
    except CheckFailed as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    print("second finger on the hidden menu: the wash went on; the shown button left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
