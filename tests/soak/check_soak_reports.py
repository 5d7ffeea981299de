#!/usr/bin/env python3
"""tools/soak reports a failing run: a stand-in player that fails the way a
sanitizer does whenever its script holds a trip to the background and the back
key; the soak must exit 1 and give the seed, the sanitizer's first line and a
minimised script of just those two commands. And a player that holds a frame
is caught by the time limit.

usage: check_soak_reports.py SOURCE_ROOT WORK_DIR
"""

import os
import re
import shutil
import subprocess
import sys

FAILING = r'''#!/usr/bin/env python3
import sys
script = sys.argv[sys.argv.index("--script") + 1]
lines = [l.strip() for l in open(script)]
if "background" in lines and "back" in lines:
    print("==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x602", file=sys.stderr)
    print("    #0 0x55 in HelloWorld::xtTouchesEnded", file=sys.stderr)
    sys.exit(1)
print("grubbins: headless run of 60 frames, 1.000 s simulated", file=sys.stderr)
'''

HOLDING = r'''#!/usr/bin/env python3
import time
time.sleep(600)
'''


def stand_in(work, name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)
    return path


def soak(root, *args):
    return subprocess.run([sys.executable, os.path.join(root, "tools", "soak"), *args], capture_output=True,
                          text=True, timeout=600)


def main():
    root, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    problems = []

    player = stand_in(work, "failing-player", FAILING)
    result = soak(root, "--player", player, "--runs", "2", "--jobs", "1", "--seed", "5", "--events-per-run", "400",
                  "--out", os.path.join(work, "out"))
    report = result.stdout
    if result.returncode != 1:
        problems.append(f"exit {result.returncode}, expected 1")
    for expected in ["--- seed 5 (null): exit 1", "ERROR: AddressSanitizer: heap-use-after-free",
                     "minimised to 2 events"]:
        if expected not in report:
            problems.append(f"the report lacks {expected!r}")
    minimised = os.path.join(work, "out", "run-5", "minimised.script")
    if os.path.exists(minimised):
        kept = [l.strip() for l in open(minimised) if l.strip() and l.strip() != "quit"]
        if sorted(kept) != ["back", "background"]:
            problems.append(f"minimised script is {kept}")
    else:
        problems.append("no minimised script kept")

    player = stand_in(work, "holding-player", HOLDING)
    result = soak(root, "--player", player, "--runs", "1", "--events-per-run", "5", "--slow", "0", "--grace", "2", "--minimise-runs",
                  "0", "--out", os.path.join(work, "held"))
    if result.returncode != 1 or "over the time limit" not in result.stdout:
        problems.append(f"a held frame was not reported:\n{result.stdout}{result.stderr}")

    for p in problems:
        print("FAILED: " + p)
    if problems:
        print(report)
        return 1
    print("ok: failures are reported with seed, sanitizer line and a minimised script; held frames are caught")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
