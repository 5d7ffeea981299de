#!/usr/bin/env python3
"""The front screens end to end through the headless player.

Usage: check_front_screens.py GRUBBINS SCRIPT OUT_DIR

Plays SCRIPT with `grubbins --headless` (GL renderer, null audio, seed 42),
sending the screen-view hits to an HTTP server on 127.0.0.1 started here, and
checks the trace: the scenes in order, the host calls of each screen, the sound
switch, one hit per screen that sends one, and a screenshot of each screen.
OUT_DIR keeps the screenshots and the trace. Exits non-zero on the first
failed check.
"""

import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import threading
import zlib

TRACE_LINE = re.compile(r"^t=(\d+\.\d{3}) ([a-z][a-z-]*)(?: (.*))?$")

SCENES = ["SplashActivity", "MainView", "SelectView", "HelloWorld"]

# What each screen asks the host when it is built, in order; between the
# character select and the body wash, choosing a kid hides the more-games button.
HOST_CALLS = [
    "hideMore",                                            # splash
    "showMore", "mainScreenTrue",                          # main menu
    "showMore", "mainScreenFalse", "showInterstitialAd",   # character select
    "hideMore",                                            # a kid chosen
    "hideMore", "mainScreenFalse",                         # body wash
]

HITS = ["Main_View", "Select_View", "Helloworld"]

SHOTS = ["1-splash", "2-main-menu", "3-sound-off", "4-character-select", "5-turned", "6-fading", "7-body-wash"]


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


class CollectServer:
    """Answers every GET with 200 "ok" and keeps the paths it was asked for."""

    def __init__(self):
        self.paths = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                outer.paths.append(self.path)
                body = b"ok"
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/collect"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def read_trace(path):
    events = []
    with open(path) as f:
        for number, line in enumerate(f.read().splitlines(), 1):
            m = TRACE_LINE.match(line)
            check(m, f"trace line {number} is not 't=SECONDS KIND DETAILS': {line!r}")
            events.append((float(m.group(1)), m.group(2), m.group(3) or ""))
    return events


def first(events, kind, details=None, start=0):
    for i in range(start, len(events)):
        _, k, d = events[i]
        if k == kind and (details is None or d == details or (details.endswith("*") and d.startswith(details[:-1]))):
            return i
    raise CheckFailed(f"no '{kind} {details or ''}' in the trace after event {start}")


def png_pixels(path):
    """Width, height and the raw scanlines (filter bytes included) of a PNG."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    width, height = struct.unpack(">II", data[16:24])
    idat = b""
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    return width, height, zlib.decompress(idat)


def rgb_rows(path, count=None):
    """Width, height and the first `count` (default all) RGB rows, top row first and
    unfiltered, of an 8-bit RGB PNG."""
    width, height, raw = png_pixels(path)
    with open(path, "rb") as f:
        header = f.read(26)
    check(header[24] == 8 and header[25] == 2, f"{path} is not 8-bit RGB (colour type {header[25]})")
    stride = width * 3
    rows, previous = [], bytearray(stride)
    at = 0
    for _ in range(height if count is None else min(count, height)):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def play(grubbins, script, out, shots, trace_path, server, extra=(), timeout=1700):
    """Plays the script headless (GL, null audio, seed 42, 640 x 960) with the
    hits going to the server, stops the server, and returns the trace's events.
    The player's log is kept in OUT/player.log."""
    try:
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = out  # settings go here, not into the user's folder
        env.pop("GRUBBINS_ART", None)
        result = subprocess.run(
            [grubbins, "--headless", "--renderer", "gl", "--audio", "null", "--seed", "42", "--frame", "640x960",
             *extra, "--script", script, "--screenshot-dir", shots, "--trace", trace_path,
             "--analytics-url", server.url()],
            cwd=out, env=env, capture_output=True, text=True, timeout=timeout)
    finally:
        server.stop()
    with open(os.path.join(out, "player.log"), "w") as f:
        f.write(result.stderr)
    check(result.returncode == 0, f"the player exited {result.returncode}:\n{result.stderr}")
    return read_trace(trace_path)


def player_flags(script):
    """The flags of the script's "# player flags: ..." line."""
    with open(script) as f:
        for line in f:
            if line.startswith("# player flags:"):
                return line.split(":", 1)[1].split()
    raise CheckFailed(f"{script} has no '# player flags:' line")


def check_screenshots(events, shots, names):
    """Each named screenshot was traced and written at the frame size, none looks
    blank and no two are alike."""
    seen = {}
    for name in names:
        path = os.path.join(shots, name + ".png")
        check(os.path.exists(path), f"no screenshot {path}")
        first(events, "shot", name + ".png")
        width, height, pixels = png_pixels(path)
        check((width, height) == (640, 960), f"{path} is {width}x{height}, not 640x960")
        check(len(set(pixels[1::97])) > 16, f"{path} looks blank")
        digest = zlib.crc32(pixels)
        check(digest not in seen, f"{path} is the same picture as {seen.get(digest)}")
        seen[digest] = path


def main():
    grubbins, script, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shots = os.path.join(out, "shots")
    trace_path = os.path.join(out, "trace.txt")

    server = CollectServer()
    events = play(grubbins, script, out, shots, trace_path, server)

    # The scenes, in order, each once.
    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes == SCENES, f"scenes {scenes}, expected {SCENES}")

    # Each change of screen follows the touch that asked for it.
    splash_play = first(events, "input", "up 398.0 236.0 0")
    check(first(events, "scene", "MainView") > splash_play, "the main menu came before the play picture was touched")
    play_up = first(events, "input", "up 520.0 180.0 0")
    check(first(events, "scene", "SelectView") > play_up, "the character select came before the play button was let go")
    choose = first(events, "input", "up 405.0 300.0 0", start=play_up + 1)
    wash = first(events, "scene", "HelloWorld")
    check(wash > choose, "the body wash came before a kid was chosen")
    # The kid is chosen at once; the body wash is built 0.1 s later.
    check(abs(events[wash][0] - events[choose][0] - 0.1) < 0.05,
          f"the body wash was built {events[wash][0] - events[choose][0]:.3f} s after the choice, not 0.1 s")

    hosts = [d for _, k, d in events if k == "host"]
    check(hosts == HOST_CALLS, f"host calls {hosts}, expected {HOST_CALLS}")

    # The sound switch: off (click first), then on (click last); the music keeps its stream.
    menu = first(events, "scene", "MainView")
    off_click = first(events, "sound", "button.m4a *", start=menu)
    off = first(events, "volume", "effects=0 music=0", start=menu)
    check(off_click < off, "the click of the sound button came after the sound went off")
    on = first(events, "volume", "effects=1 music=0.4", start=off)
    on_click = first(events, "sound", "button.m4a *", start=on)
    check(events[on_click][0] == events[on][0], "the click of turning the sound on is not in the same frame")
    check(first(events, "sound", "Grubbins Title Ballon.m4a *", start=menu) < off_click,
          "the title's jingle did not play when the title dropped in")
    check(not any(k == "music" for _, k, _ in events[menu:]), "the music was restarted after the launch")

    # One hit per screen that sends one, with the screen's name and the window size.
    gets = [d for _, k, d in events if k == "http" and d.startswith("GET ")]
    names = [re.search(r"&cd=([^&]*)&", g).group(1) for g in gets]
    check(names == HITS, f"hits for {names}, expected {HITS}")
    for g in gets:
        check(g.startswith("GET " + server.url() + "?v=1&ul=en-us&t=appview&sr=320x480&"), f"unexpected hit {g}")
    hit_times = [t for t, k, d in events if k == "http" and d.startswith("GET ")]
    scene_times = [events[first(events, "scene", s)][0] for s in SCENES[1:]]
    for hit, scene in zip(hit_times, scene_times):
        check(hit <= scene, "a hit was sent after its screen started instead of when it was built")
    # Answers that arrived before the run ended were the server's 200; what the server got was traced.
    done = [d for _, k, d in events if k == "http-done"]
    check(all(d == "200" for d in done), f"answers {done}")
    origin = server.url()[:-len("/collect")]
    traced_paths = {g.split(" ", 1)[1][len(origin):] for g in gets}
    check(all(p in traced_paths for p in server.paths), f"the server got hits the trace does not show: {server.paths}")

    # A screenshot of each screen, at the frame size, and no two alike.
    check_screenshots(events, shots, SHOTS)

    print(f"front screens: {len(events)} trace events, {len(SHOTS)} screenshots in {shots}")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
