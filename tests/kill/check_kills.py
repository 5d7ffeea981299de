#!/usr/bin/env python3
"""Kill test: the player is killed with SIGKILL at moments spread around its
writes of a stored file, a few hundred times; after each kill the file must
be the old one or a new one, complete, and the next start must work.

usage: check_kills.py GRUBBINS WORK_DIR [--kills N] [--jobs J] [--seed S]

The player announces each write in its trace ("store PATH" before it touches
the disk, "store-done PATH" once the file is the new one), and every run here
reads that trace up to the kill. So the test knows where each kill landed,
before, during or after a write, whatever the temporary file is called and
however slow or busy the machine is:

  before  no "store" yet: the file must be the old one;
  during  a "store" without its "store-done": old or new, but whole;
  after   a "store-done": the file must be a new one (a lost write fails).

Where to aim comes from the runs themselves: a few calibration runs measure
when the announcements arrive on this machine, every run that sees them adds
its times, and a side that no kill has reached yet gets a wider window after
each round. Exit 1 for a torn or lost file or a failed next start; exit 77
(a skip) when even the widest window never put kills before, during and after
a write, which says the machine is too slow to aim at, not that a file broke.

Each stored file is one entry of STORED_FILES, a StoredFile: how to put an
old version in place, what the player is started with so that it writes the
file (flags, a touch script, the simulated seconds by which it has), which
traced paths are its writes, and how to tell a complete old or new version
from a damaged one. The settings file is written twice at every launch; a
file kept from a scene (a drawing) names the scene in its flags, the touches
in its script, and matches its folder in is_write. The oldest of a full folder of
drawings goes once the new one is written.
"""

import argparse
import os
import random
import shutil
import re
import signal
import statistics
import struct
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ET
import zlib

SKIPPED = 77            # ctest's skip code (SKIP_RETURN_CODE)
CALIBRATION_RUNS = 3
ROUND = 20              # kills between two looks at where they landed
WIDEST = 10.0           # seconds: no window around a write grows past this
START_TIMEOUT = 300     # seconds for a start that must end by itself


class StoredFile:
    """One file the game stores. Subclasses say how to prepare and judge it."""

    name = ""           # path inside the writable folder
    flags = ()          # player flags of every run (a --scene, say)
    script = None       # touch script that makes the player write it; None: the launch does
    seconds = 0.05      # simulated seconds by which a run has written it

    def is_write(self, traced_path):
        return os.path.normpath(traced_path).endswith(os.sep + os.path.normpath(self.name))

    def prepare(self, folder, generation):
        raise NotImplementedError

    def classify(self, folder, generation):
        """'old', 'new' or 'damaged: why'."""
        raise NotImplementedError

    def check_after_start(self, folder):
        raise NotImplementedError


class SettingsFile(StoredFile):
    """settings.xml: written at every launch (Scale_Ratio, then Ad_Gravity_Bottom)."""

    name = "settings.xml"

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
        try:
            root = ET.parse(os.path.join(folder, self.name)).getroot()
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


def png_picture(data):
    """(width, height) of a complete 8-bit RGB or RGBA PNG, or None: the chunks whole up
    to IEND, every CRC right, the pixels decompressing to the size the header says."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, header, idat = 8, None, b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or data[at + 8 + length:at + 12 + length] != struct.pack(">I", zlib.crc32(kind + body)):
            return None
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    else:
        return None
    if not header or header[2] != 8 or header[3] not in (2, 6):
        return None
    width, height, _, colour = header
    try:
        pixels = zlib.decompress(idat)
    except zlib.error:
        return None
    return (width, height) if len(pixels) == height * (1 + width * (3 if colour == 2 else 4)) else None


def tiny_png(value):
    """A 1 x 1 grey PNG whose grey is the value (0 to 255)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes([0, value, value, value]))) + chunk(b"IEND", b""))


class Drawing(StoredFile):
    """drawings/: a picture painted in the design scene, kept when the back key
    leaves it, into a folder already holding the most drawings it keeps: the new
    one is written whole, then the oldest is removed."""

    name = "drawings"
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drawing.script")
    flags = ("--scene", "Design", "--kid", "2")
    seconds = 1.5
    KEPT = 200          # the game's limit
    FRAME = (640, 960)  # the player's default frame: a drawing's size
    NAME = re.compile(r"drawing-\d{8}-\d{6}(-[1-9]\d{0,5})?\.png")

    def is_write(self, traced_path):
        folder, name = os.path.split(os.path.normpath(traced_path))
        return os.path.basename(folder) == self.name and bool(self.NAME.fullmatch(name))

    def old_files(self, generation):
        # Old drawings named in the year 2000, minutes apart; their grey tells the kill's generation.
        return {f"drawing-20000101-{i // 60:02}{i % 60:02}00.png": tiny_png((generation + i) % 256)
                for i in range(self.KEPT)}

    def prepare(self, folder, generation):
        os.makedirs(os.path.join(folder, self.name), exist_ok=True)
        for name, data in self.old_files(generation).items():
            with open(os.path.join(folder, self.name, name), "wb") as f:
                f.write(data)

    def drawings(self, folder):
        found = {}
        for name in os.listdir(os.path.join(folder, self.name)):
            if self.NAME.fullmatch(name):
                with open(os.path.join(folder, self.name, name), "rb") as f:
                    found[name] = f.read()
        return found

    def classify(self, folder, generation):
        old = self.old_files(generation)
        found = self.drawings(folder)
        oldest = min(old)
        for name, data in old.items():
            if name not in found and name != oldest:
                return f"damaged: the old {name} is gone"
            if name in found and found[name] != data:
                return f"damaged: the old {name} changed"
        new = {name: data for name, data in found.items() if name not in old}
        if len(new) > 1:
            return f"damaged: {len(new)} drawings for one picture: {sorted(new)}"
        if not new:
            return "old" if oldest in found else "damaged: the oldest went with no new drawing"
        name, data = next(iter(new.items()))
        size = png_picture(data)
        if size != self.FRAME:
            return f"damaged: {name} is {'not a complete PNG' if size is None else f'{size[0]}x{size[1]}'}"
        return "new"

    def check_after_start(self, folder):
        found = self.drawings(folder)
        return len(found) == self.KEPT and all(png_picture(data) for data in found.values())


STORED_FILES = [SettingsFile(), Drawing()]


def player_args(player, folder, entry, seconds):
    args = [player, "--headless", "--renderer", "null", "--audio", "null", "--analytics-url", "off",
            "--writable", folder, "--art", os.path.join(folder, "no-art"), "--trace", "-", *entry.flags]
    if entry.script:
        args += ["--script", entry.script]
    return args + ["--seconds", str(seconds)]


class Run:
    """One start of the player, its trace read as it comes: the moments (wall
    seconds since the start) at which the entry's writes were announced."""

    def __init__(self, player, folder, entry, seconds):
        self.entry = entry
        self.begun = []  # arrival of each "store"
        self.done = []   # arrival of each "store-done"
        self.started = time.monotonic()
        self.proc = subprocess.Popen(player_args(player, folder, entry, seconds), stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        # Lines already in the pipe survive a kill: the reader gets every
        # event the player wrote before it died.
        for raw in self.proc.stdout:
            parts = raw.decode("utf-8", "replace").rstrip("\n").split(" ", 2)
            if len(parts) == 3 and parts[1] in ("store", "store-done") and self.entry.is_write(parts[2]):
                (self.begun if parts[1] == "store" else self.done).append(time.monotonic() - self.started)

    def kill_at(self, seconds):
        time.sleep(max(0.0, self.started + seconds - time.monotonic()))
        self.proc.send_signal(signal.SIGKILL)
        return self.finish(None)

    def finish(self, timeout):
        code = self.proc.wait(timeout=timeout)
        self.reader.join()
        self.proc.stdout.close()
        return code

    def landing(self):
        if not self.begun:
            return "before"
        return "during" if len(self.begun) > len(self.done) else "after"

    def write_span(self):
        """(first announcement, last completion) when both were seen."""
        return (self.begun[0], self.done[-1]) if self.begun and self.done else None


class Aim:
    """Where kills go: around write spans seen on this machine, with a margin
    on each side that doubles while no kill has landed on that side."""

    def __init__(self, spans):
        self.spans = list(spans)
        self.margin = {"before": max(0.002, self.typical_length()), "after": max(0.002, self.typical_length())}
        self.lock = threading.Lock()

    def typical_length(self):
        return statistics.median(end - begin for begin, end in self.spans)

    def add(self, span):
        with self.lock:
            self.spans.append(span)

    def moment(self, rng):
        with self.lock:
            begin, end = rng.choice(self.spans[-30:])
            before, after = self.margin["before"], self.margin["after"]
        # Most kills inside the write itself, where a torn file would show;
        # the rest anywhere in the margins, so that both sides are reached.
        if rng.random() < 0.6:
            return rng.uniform(begin, end)
        return max(0.0, rng.uniform(begin - before, end + after))

    def widen(self, side):
        """False once that margin is as wide as it gets."""
        with self.lock:
            self.margin[side] = min(WIDEST, self.margin[side] * 2)
            return self.margin[side] < WIDEST

    def window(self):
        begins = [b for b, _ in self.spans]
        ends = [e for _, e in self.spans]
        return (max(0.0, min(begins) - self.margin["before"]), max(ends) + self.margin["after"])


def calibrate(player, folder, entry):
    """Write spans of a few short runs that end by themselves."""
    spans = []
    for _ in range(CALIBRATION_RUNS):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        entry.prepare(folder, 0)
        run = Run(player, folder, entry, entry.seconds)
        code = run.finish(START_TIMEOUT)
        if code != 0:
            raise SystemExit(f"{entry.name}: the player does not start: exit {code}")
        if not run.write_span():
            raise SystemExit(f"{entry.name}: the player ran without announcing a complete write "
                             f"(\"store\" / \"store-done\" in its trace)")
        spans.append(run.write_span())
    return spans


def one_kill(player, folder, entry, generation, aim, rng):
    """Start, kill at an aimed moment, judge the file by where the kill
    landed, start again. Returns (landing, state, problem or None)."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    entry.prepare(folder, generation)
    run = Run(player, folder, entry, 3600)  # killed long before
    run.kill_at(aim.moment(rng))
    if run.write_span():
        aim.add(run.write_span())
    landing, state = run.landing(), entry.classify(folder, generation)
    problem = None
    if state.startswith("damaged"):
        problem = state
    elif landing == "before" and state != "old":
        problem = f"a {state} file before any write was announced"
    elif landing == "after" and state != "new":
        problem = f"the {state} file after a write was done: the write was lost"
    # The next start works and writes a complete file.
    result = subprocess.run(player_args(player, folder, entry, entry.seconds), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, timeout=START_TIMEOUT)
    if result.returncode != 0 or not entry.check_after_start(folder):
        problem = (problem + "; " if problem else "") + f"next start fails: exit {result.returncode}: " \
            f"{result.stderr[-400:]}"
    return landing, state, problem


def kill_round(args, entry, aim, first, count, seed):
    """count kills, args.jobs at a time, each worker in its own folder."""
    outcomes = [None] * count

    def worker(w):
        for i in range(w, count, args.jobs):
            rng = random.Random(seed * 1000003 + first + i)
            outcomes[i] = one_kill(args.player, os.path.join(args.work, f"kill-{w}"), entry, first + i + 1,
                                   aim, rng)

    threads = [threading.Thread(target=worker, args=(w,)) for w in range(min(args.jobs, count))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return outcomes


def check(args, entry):
    """0 passed, 1 a file broke, SKIPPED when the kills could not be aimed."""
    spans = calibrate(args.player, os.path.join(args.work, "probe"), entry)
    aim = Aim(spans)
    landings = {"before": 0, "during": 0, "after": 0}
    states = {"old": 0, "new": 0, "damaged": 0}
    problems = []
    done = 0
    widest = False
    # The asked number of kills, and more rounds while a side is unreached
    # and its window can still grow.
    while done < args.kills or (not all(landings.values()) and not widest and done < 4 * args.kills):
        for kill, (landing, state, problem) in enumerate(kill_round(args, entry, aim, done, ROUND, args.seed)):
            landings[landing] += 1
            states["damaged" if state.startswith("damaged") else state] += 1
            if problem:
                problems.append(f"kill {done + kill + 1} ({landing} a write): {problem}")
        done += ROUND
        for side in ("before", "after"):
            if not landings[side]:
                widest |= not aim.widen(side)
    low, high = aim.window()
    print(f"{entry.name}: {done} kills between {low * 1000:.0f} and {high * 1000:.0f} ms after the start, "
          f"writes seen {aim.typical_length() * 1000:.1f} ms long from "
          f"{min(b for b, _ in aim.spans) * 1000:.0f} ms on (seed {args.seed}): "
          f"{landings['before']} before a write, {landings['during']} during one, {landings['after']} after; "
          f"{states['old']} old files, {states['new']} new files, {states['damaged']} damaged")
    for line in problems[:10]:
        print("  " + line)
    if problems:
        return 1
    if not all(landings.values()):
        print("  SKIPPED: the kills never landed before, during and after a write, even in the widest window")
        return SKIPPED
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("player")
    p.add_argument("work")
    p.add_argument("--kills", type=int, default=300)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--seed", type=int, default=int(time.time()))
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    results = [check(args, entry) for entry in STORED_FILES]
    shutil.rmtree(args.work, ignore_errors=True)
    if 1 in results:
        return 1
    return SKIPPED if SKIPPED in results else 0


if __name__ == "__main__":
    sys.exit(main())
