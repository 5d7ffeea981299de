#!/usr/bin/env python3
"""Kill test: the player is killed with SIGKILL at random moments while it
writes a stored file, a few hundred times; after each kill the file must be
the old one or a new one, complete, and the next start must work.

usage: check_kills.py GRUBBINS WORK_DIR [--kills N] [--jobs J] [--seed S]

Each stored file the game writes is one entry of WRITES: how to put an old
version in place, what the player is run with so that it writes the file,
and how to tell a complete old or new version from a damaged one. The
settings file is written twice at every launch. The dress-up snapshot
("Image_Save.png", written by the paint button) is the next entry to add:
its old version a small PNG of one colour, its script the soak's path into
the dress-up scene and a tap on the paint button, its check that the file is
absent (never written yet), the old picture, or a PNG of the frame's size.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ET


class SettingsWrite:
    """settings.xml: written at every launch (Scale_Ratio, then Ad_Gravity_Bottom)."""

    name = "settings.xml"
    script = None  # the launch alone writes it

    # Keys the game does not use, kept and written again by every flush: they
    # make each write take a few milliseconds instead of a few microseconds,
    # so that kills fall inside writes often enough to catch a torn one.
    PADDING = 6000

    def prepare(self, folder, generation):
        # An old file that differs from what the launch writes, with a marker
        # the launch keeps: so old and new versions can be told apart.
        padding = "".join(f'  <setting key="pad{i:05}" type="string" value="{"x" * 48}"/>\n'
                          for i in range(self.PADDING))
        with open(os.path.join(folder, self.name), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<settings>\n'
                    f'  <setting key="Ad_Gravity_Bottom" type="bool" value="true"/>\n'
                    f'  <setting key="Scale_Ratio" type="float" value="0.5"/>\n'
                    f'  <setting key="kill_test" type="int" value="{generation}"/>\n' + padding +
                    '</settings>\n')

    def classify(self, folder, generation):
        """'old', 'new' or 'damaged: why'."""
        path = os.path.join(folder, self.name)
        try:
            root = ET.parse(path).getroot()
        except (ET.ParseError, FileNotFoundError) as e:
            return f"damaged: {e}"
        values = {s.get("key"): s.get("value") for s in root.iter("setting")}
        if root.tag != "settings" or values.get("kill_test") != str(generation):
            return f"damaged: marker {values.get('kill_test')}"
        if sum(1 for k in values if k.startswith("pad")) != self.PADDING:
            return "damaged: keys lost"
        old = {"Ad_Gravity_Bottom": "true", "Scale_Ratio": "0.5"}
        first = {"Ad_Gravity_Bottom": "true", "Scale_Ratio": "1"}   # after the first write
        second = {"Ad_Gravity_Bottom": "false", "Scale_Ratio": "1"}  # after the second
        seen = {k: values.get(k) for k in old}
        if seen == old:
            return "old"
        if seen in (first, second):
            return "new"
        return f"damaged: {seen}"

    def check_after_start(self, folder):
        root = ET.parse(os.path.join(folder, self.name)).getroot()
        values = {s.get("key"): s.get("value") for s in root.iter("setting")}
        return values.get("Scale_Ratio") == "1" and values.get("Ad_Gravity_Bottom") == "false"


WRITES = [SettingsWrite()]


def player_args(player, folder, entry, seconds):
    args = [player, "--headless", "--renderer", "null", "--audio", "null", "--analytics-url", "off",
            "--writable", folder, "--art", os.path.join(folder, "no-art")]
    if entry.script:
        args += ["--script", entry.script]
    if seconds:
        args += ["--seconds", str(seconds)]
    else:
        args += ["--seconds", "3600"]  # killed long before
    return args


def write_moment(player, folder, entry):
    """Wall seconds from the start to the first write of the file, and to the
    end of a short run: the kills fall around the first, within the second."""
    os.makedirs(folder, exist_ok=True)
    entry.prepare(folder, 0)
    path = os.path.join(folder, entry.name)
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    started = time.monotonic()
    proc = subprocess.Popen(player_args(player, folder, entry, 0.05), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    written = None
    while proc.poll() is None:
        if written is None and os.path.exists(path) and os.stat(path).st_mtime_ns != before:
            written = time.monotonic() - started
        time.sleep(0.0005)
    whole = time.monotonic() - started
    if proc.returncode != 0:
        raise SystemExit(f"the player does not start: exit {proc.returncode}")
    return (written if written is not None else whole / 2), whole


def one_kill(player, folder, entry, generation, moment, window, rng):
    """Start, kill at a random moment, check the file, start again."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    entry.prepare(folder, generation)
    proc = subprocess.Popen(player_args(player, folder, entry, 0), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    # Two kills in three close around the write, the rest anywhere in the start.
    if rng.random() < 2 / 3:
        time.sleep(max(0.0, rng.uniform(moment - 0.006, moment + 0.006)))
    else:
        time.sleep(rng.uniform(0, window))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    mid_write = any(n.endswith(".tmp") for n in os.listdir(folder))
    state = entry.classify(folder, generation)
    # The next start works and writes a complete file.
    result = subprocess.run(player_args(player, folder, entry, 0.05), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, timeout=120)
    started = result.returncode == 0 and entry.check_after_start(folder)
    why = "" if started else f"exit {result.returncode}: {result.stderr[-400:]}"
    return state, mid_write, started, why


def main():
    p = argparse.ArgumentParser()
    p.add_argument("player")
    p.add_argument("work")
    p.add_argument("--kills", type=int, default=300)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--seed", type=int, default=int(time.time()))
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    failed = False
    for entry in WRITES:
        moment, window = write_moment(args.player, os.path.join(args.work, "probe"), entry)
        counts = {"old": 0, "new": 0, "damaged": 0, "mid-write": 0, "start failed": 0}
        problems = []
        lock = threading.Lock()

        def run(i):
            rng = random.Random(args.seed * 1000003 + i)
            state, mid, started, why = one_kill(args.player, os.path.join(args.work, f"kill-{i % args.jobs}"),
                                                entry, i + 1, moment, window, rng)
            with lock:
                counts["damaged" if state.startswith("damaged") else state] += 1
                counts["mid-write"] += mid
                if not started:
                    counts["start failed"] += 1
                if state.startswith("damaged") or not started:
                    problems.append(f"kill {i + 1}: {state}; next start {'works' if started else why}")

        # One folder per worker: kill i runs in folder i % jobs, so the
        # kills of one worker follow each other.
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            workers = [pool.submit(lambda w=worker: [run(i) for i in range(w, args.kills, args.jobs)])
                       for worker in range(args.jobs)]
            for w in workers:
                w.result()
        print(f"{entry.name}: {args.kills} kills within {window * 1000:.0f} ms of the start, most around the "
              f"write at {moment * 1000:.0f} ms (seed {args.seed}): "
              f"{counts['old']} old files, {counts['new']} new files, {counts['damaged']} damaged; "
              f"{counts['mid-write']} kills left a half-written temporary file; "
              f"{counts['start failed']} next starts failed")
        for line in problems[:10]:
            print("  " + line)
        if problems:
            failed = True
        elif counts["old"] == 0 or counts["new"] == 0:
            print(f"  the kills never fell on both sides of a write: widen the window")
            failed = True
    shutil.rmtree(args.work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
