#!/usr/bin/env python3
"""End-to-end checks of `grubbins --headless`: exit codes, screenshots, trace.

Usage: check_headless.py CASE GRUBBINS SOURCE_ROOT

Each CASE runs the built player on a small script in a fresh temporary folder
(which is also the XDG data home, so nothing is written into the user's) and
checks what it wrote. A failed check raises and the script exits non-zero.
"""

import csv
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

GRUBBINS = ""
SOURCE = ""
WORK = ""

TRACE_LINE = re.compile(r"^t=(\d+\.\d{3}) ([a-z][a-z-]*)(?: (.*))?$")


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def write(name, text):
    path = os.path.join(WORK, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def run(*args, env_extra=None, timeout=300):
    # No screen-view hits leave the machine, and their answers cannot make two runs differ.
    if args and args[0] == "--headless" and "--analytics-url" not in args:
        args = (*args, "--analytics-url", "off")
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = WORK
    env.pop("GRUBBINS_ART", None)
    env.update(env_extra or {})
    result = subprocess.run([GRUBBINS, *args], cwd=WORK, env=env, capture_output=True, text=True, timeout=timeout)
    return result


def expect_exit(result, code, what):
    check(result.returncode == code,
          f"{what}: exit {result.returncode}, expected {code}\nstdout:\n{result.stdout}\nstderr:\n{result.stderr}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    check(head[12:16] == b"IHDR", f"{path} has no IHDR first")
    return struct.unpack(">II", head[16:24])


def read_trace(path_or_text, from_text=False):
    text = path_or_text if from_text else open(path_or_text).read()
    events = []
    for number, line in enumerate(text.splitlines(), 1):
        m = TRACE_LINE.match(line)
        check(m, f"trace line {number} is not 't=SECONDS KIND DETAILS': {line!r}")
        events.append((float(m.group(1)), m.group(2), m.group(3) or ""))
    times = [t for t, _, _ in events]
    check(times == sorted(times), "trace times go backwards")
    return events


def index_of(events, kind, details=None, start=0):
    for i in range(start, len(events)):
        _, k, d = events[i]
        if k == kind and (details is None or d == details):
            return i
    raise CheckFailed(f"no '{kind} {details or ''}' event in the trace (from event {start})")


def frames_in(stderr):
    m = re.search(r"headless run of (\d+) frames, ([\d.]+) s simulated", stderr)
    check(m, f"no run summary on standard error:\n{stderr}")
    return int(m.group(1)), float(m.group(2))


SCRIPT = """# splash, the play picture, a trip to the background
shot splash
tap 398 236          # the play picture
wait 0.25
background
wait 1
foreground
shot later
"""


# --- cases ---------------------------------------------------------------------

def case_screenshots_gl():
    """Screenshots through the GL renderer come out at the frame size."""
    script = write("shots.script", "shot first\nwait 0.1\nshot second\n")
    for frame, size in ((None, (640, 960)), ("360x640", (360, 640)), ("768x1024", (768, 1024))):
        out = os.path.join(WORK, f"shots-{size[0]}")
        args = ["--headless", "--script", script, "--screenshot-dir", out]
        if frame:
            args += ["--frame", frame]
        result = run(*args)
        expect_exit(result, 0, f"gl run at {size}")
        for name in ("first", "second"):
            path = os.path.join(out, name + ".png")
            check(os.path.exists(path), f"{path} was not written")
            check(png_size(path) == size, f"{path} is {png_size(path)}, expected {size}")
        check(f"2 screenshots in {out}" in result.stderr, f"the summary does not say where the shots are:\n{result.stderr}")


def case_trace_order():
    """The trace holds the launch, the scene, the sound and the script's events in order, in simulated time."""
    script = write("trace.script", SCRIPT)
    trace = os.path.join(WORK, "trace.txt")
    result = run("--headless", "--renderer", "null", "--script", script, "--trace", trace,
                 "--screenshot-dir", os.path.join(WORK, "shots"))
    expect_exit(result, 0, "null run")
    events = read_trace(trace)

    music = index_of(events, "music", "BG Low.mp3 loop=1")
    volume = index_of(events, "volume", "effects=1 music=0.4", music)
    index_of(events, "setting", "Scale_Ratio=1", volume)
    index_of(events, "setting", "Ad_Gravity_Bottom=false", volume)
    scene = index_of(events, "scene", "SplashActivity", volume)
    check(events[music][0] == 0.0, "the music starts at launch, before the first frame")
    check(events[scene][0] == 0.017, f"the first scene starts in the first frame, at {events[scene][0]}")

    # Frame 1 is shot; the tap goes down in frame 2 and up in frame 3, where the
    # 0.25 s wait begins; 15 frames later (frame 18) comes the background, and
    # 60 frames after it (frame 78) the foreground and the last shot.
    shot = index_of(events, "shot", "splash.png")
    check(events[shot][0] == 0.017, f"the first shot is of the first frame, at {events[shot][0]}")
    background = index_of(events, "app", "background", shot)
    check(events[background][0] == 0.300, f"background at {events[background][0]}, expected 0.300")
    foreground = index_of(events, "app", "foreground", background)
    check(events[foreground][0] == 1.300, f"foreground at {events[foreground][0]}, expected 1.300")
    down = index_of(events, "input", "down 398.0 236.0 0", shot)
    up = index_of(events, "input", "up 398.0 236.0 0", down)
    check((events[down][0], events[up][0]) == (0.033, 0.050),
          f"the tap went down at {events[down][0]} and up at {events[up][0]}, expected 0.033 and 0.050")
    later = index_of(events, "shot", "later.png", foreground)
    check(events[later][0] == events[foreground][0], "the shot after foreground is of the same frame")

    # Every engine log line is traced once, as kind log.
    design = [e for e in events if e[1] == "log" and e[2].startswith("designResolutionSize: ")]
    check(len(design) == 1, f"the launch log line is traced {len(design)} times")
    check(design[0][2] == "designResolutionSize: (320.000000, 480.000000)", design[0][2])
    frames, seconds = frames_in(result.stderr)
    check(frames == 78 and abs(seconds - 78 / 60) < 0.001, f"{frames} frames, {seconds} s: expected 78 frames")


def case_trace_stdout():
    """--trace - writes the trace, and only the trace, to standard output."""
    result = run("--headless", "--renderer", "null", "--seconds", "0.1", "--trace", "-")
    expect_exit(result, 0, "trace to stdout")
    events = read_trace(result.stdout, from_text=True)  # every line of stdout is a trace line
    index_of(events, "scene", "SplashActivity")
    check("headless run of" in result.stderr, "the run summary is not on standard error")
    check(not any(TRACE_LINE.match(line) for line in result.stderr.splitlines()),
          "trace lines leak into standard error")


def case_determinism():
    """The same seed and script give the same trace, event for event."""
    script = write("same.script", SCRIPT)
    traces = []
    for run_number in (1, 2):
        trace = os.path.join(WORK, f"trace{run_number}.txt")
        result = run("--headless", "--renderer", "null", "--seed", "7", "--script", script, "--trace", trace,
                     "--screenshot-dir", os.path.join(WORK, "shots"))
        expect_exit(result, 0, f"run {run_number}")
        traces.append(open(trace).read())
    check(traces[0] == traces[1], "two runs with one seed traced differently")


def case_seconds():
    """--seconds stops after that many simulated seconds of 1/60 s frames."""
    result = run("--headless", "--renderer", "null", "--seconds", "1.5")
    expect_exit(result, 0, "--seconds 1.5")
    frames, seconds = frames_in(result.stderr)
    check(frames == 90, f"{frames} frames for 1.5 s, expected 90")
    # A script that ends later is cut short by --seconds; one that quits first ends there.
    script = write("long.script", "wait 10\nshot never\n")
    result = run("--headless", "--renderer", "null", "--seconds", "0.5", "--script", script)
    expect_exit(result, 0, "--seconds before the script ends")
    check(frames_in(result.stderr)[0] == 30, result.stderr)
    check(not os.path.exists(os.path.join(WORK, "never.png")), "a shot after --seconds was taken")
    script = write("quit.script", "wait 0.2\nquit\nwait 5\n")
    result = run("--headless", "--renderer", "null", "--seconds", "3", "--script", script)
    expect_exit(result, 0, "quit")
    check(frames_in(result.stderr)[0] == 13, f"quit after 0.2 s: {result.stderr}")


def case_empty_script():
    """A script with no commands in it is over at once; the run does not go on for ever."""
    script = write("empty.script", "# nothing to do yet\n\n")
    try:
        result = run("--headless", "--renderer", "null", "--script", script, timeout=20)
    except subprocess.TimeoutExpired:
        raise CheckFailed("a headless run of an empty script never ended")
    expect_exit(result, 0, "empty script")
    check(frames_in(result.stderr)[0] == 0, f"an empty script played frames: {result.stderr}")


def case_disk_audio():
    """disk:FILE writes exactly S seconds of 16-bit stereo 44.1 kHz for S simulated seconds."""
    out = os.path.join(WORK, "sound.raw")
    # Minutes of 1/60 s steps must not drift by a single frame of sound.
    for seconds in (2, 300):
        result = run("--headless", "--renderer", "null", "--seconds", str(seconds), "--audio", "disk:" + out)
        expect_exit(result, 0, f"disk audio for {seconds} s")
        size = os.path.getsize(out)
        check(size == seconds * 44100 * 4, f"{size} bytes of sound for {seconds} s, expected {seconds * 44100 * 4}")
    # Time in the background is simulated time too: the output goes on (silent) through it.
    script = write("away.script", "wait 0.5\nbackground\nwait 1\nforeground\nwait 0.5\nquit\n")
    result = run("--headless", "--renderer", "null", "--script", script, "--audio", "disk:" + out)
    expect_exit(result, 0, "disk audio with a trip to the background")
    frames, seconds = frames_in(result.stderr)
    size = os.path.getsize(out)
    check(size == frames * 735 * 4, f"{size} bytes of sound for {frames} frames ({seconds} s), expected {frames * 735 * 4}")


def case_bad_script():
    """A malformed line stops the run with exit 2, its line number and what was expected."""
    table = [
        ("tap 1 2\n\n# fine so far\ndrag 1 2 3 4\n", 4, "expected `drag X1 Y1 X2 Y2 S [ID]`: missing S"),
        ("wait 1\njump 3 4\n", 2, "unknown command 'jump'"),
        ("shot ../../escape\n", 1, "expected `shot NAME`: NAME may hold only"),
    ]
    for text, line, expected in table:
        script = write("bad.script", text)
        result = run("--headless", "--renderer", "null", "--script", script)
        expect_exit(result, 2, f"bad line {line}")
        check(f"bad.script:{line}: {expected}" in result.stderr, f"message does not name line {line}:\n{result.stderr}")
        check("headless run of" not in result.stderr, "the run started despite the bad script")
    result = run("--headless", "--script", os.path.join(WORK, "missing.script"))
    expect_exit(result, 2, "missing script")
    check("--script: cannot read" in result.stderr and "No such file" in result.stderr, result.stderr)
    # A folder opens for reading on Linux but holds no script.
    result = run("--headless", "--renderer", "null", "--script", WORK)
    expect_exit(result, 2, "a folder as the script")
    check("--script: cannot read" in result.stderr and "Is a directory" in result.stderr, result.stderr)
    # A device or a pipe would be read (or waited on) for ever, a huge file
    # would fill the memory: each is refused by name before anything runs.
    fifo = os.path.join(WORK, "pipe.script")
    os.mkfifo(fifo)
    huge = os.path.join(WORK, "huge.script")
    with open(huge, "wb") as f:
        f.truncate(17 << 20)
    for path, reason in [("/dev/zero", "not a regular file"), (fifo, "not a regular file"), (huge, "larger than")]:
        try:
            result = run("--headless", "--renderer", "null", "--script", path, timeout=20)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"--script {path} never came back")
        expect_exit(result, 2, f"--script {path}")
        check(f"--script: cannot read {path}: " in result.stderr and reason in result.stderr, result.stderr)


def case_bad_flags():
    """Bad flags exit 2 and name the flag and what was expected."""
    table = [
        (["--frame", "12"], "--frame: expected WxH"),
        (["--headless", "--seconds", "-1"], "--seconds: expected a number of seconds above 0"),
        (["--renderer", "null"], "--renderer null: needs --headless"),
        (["--headless"], "--headless: needs --script FILE or --seconds S"),
        (["--audio", "pulse"], "--audio: expected sdl, null or disk:FILE"),
        (["--wat"], "unknown flag --wat"),
    ]
    for args, expected in table:
        result = run(*args)
        expect_exit(result, 2, " ".join(args))
        check(expected in result.stderr, f"{' '.join(args)}: {result.stderr}")
    result = run("--help")
    expect_exit(result, 0, "--help")
    check("--screenshot-dir DIR" in result.stdout and "Default: 640x960." in result.stdout, result.stdout)


def case_runtime_failures():
    """Failures while running exit 1 with their reason."""
    blocker = write("a-file", "in the way\n")
    script = write("shot.script", "shot x\n")
    table = [
        (["--trace", os.path.join(WORK, "no", "trace.txt")], "cannot create the trace file"),
        (["--script", script, "--screenshot-dir", os.path.join(blocker, "shots")], "cannot create the screenshot folder"),
        (["--writable", os.path.join(blocker, "w")], "cannot create the writable folder"),
        (["--audio", "disk:" + os.path.join(WORK, "no", "x.raw")], "--audio disk:"),
    ]
    if os.path.exists("/dev/full"):  # opens, then takes no byte: the run must not pass for a good one
        table.append((["--audio", "disk:/dev/full"], "--audio disk:/dev/full: cannot write /dev/full"))
    for args, expected in table:
        result = run("--headless", "--renderer", "null", "--seconds", "0.1", *args)
        expect_exit(result, 1, " ".join(args))
        check("grubbins: error: " in result.stderr and expected in result.stderr, f"{' '.join(args)}: {result.stderr}")


def case_writable_default():
    """Without --writable the stored settings go to the XDG data home's grubbins folder."""
    result = run("--headless", "--renderer", "null", "--seconds", "0.1")
    expect_exit(result, 0, "default writable folder")
    settings = os.path.join(WORK, "grubbins", "settings.xml")
    check(os.path.exists(settings), f"{settings} was not written")
    check("Scale_Ratio" in open(settings).read(), "the launch settings are not in the file")


def case_demo_script():
    """tools/demo.script stays a valid script for the screens on main."""
    shots = os.path.join(WORK, "demo")
    result = run("--headless", "--renderer", "null", "--script", os.path.join(SOURCE, "tools", "demo.script"),
                 "--screenshot-dir", shots)
    expect_exit(result, 0, "demo script")
    check(len([f for f in os.listdir(shots) if f.endswith(".png")]) >= 2, "the demo wrote fewer than 2 screenshots")


def case_null_frames_undrawn():
    """The null renderer plays the same game whether its frames are drawn or left out: the demo's
    trace is the same without --stats (frames undrawn) as with it (every frame drawn, counted)."""
    demo = os.path.join(SOURCE, "tools", "demo.script")
    traces = {}
    for name, extra in (("undrawn", []), ("drawn", ["--stats", os.path.join(WORK, "stats.csv")])):
        trace = os.path.join(WORK, f"trace-{name}.txt")
        result = run("--headless", "--renderer", "null", "--seed", "7", "--script", demo, "--trace", trace,
                     "--screenshot-dir", os.path.join(WORK, "shots"), *extra)  # one folder: the trace names it
        expect_exit(result, 0, f"the demo, frames {name}")
        # A kept drawing is named by the wall clock (and numbered when the name is taken).
        traces[name] = re.sub(r"drawing-\d{8}-\d{6}(-\d+)?\.png", "drawing.png", open(trace).read())
    check(traces["undrawn"] == traces["drawn"], "leaving out the null renderer's drawing changed the trace")
    with open(os.path.join(WORK, "stats.csv")) as f:
        header = f.readline().strip().split(",")
        rows = [dict(zip(header, line.strip().split(","))) for line in f]
    check(header[-1] == "fill", f"the stats have no fill column last: {header}")
    check(rows and all(int(r["draw_calls"]) > 0 for r in rows), "a frame of the stats run drew nothing")
    # Every screen of the demo covers the frame with its background at least once.
    check(all(float(r["fill"]) >= 1.0 for r in rows), "a frame shaded less than the whole frame")


def case_start_scene():
    """--scene starts the run at that scene with the --kid chosen, and a run that ends while
    its screen-view hit is still in flight ends cleanly."""
    import socket
    silent = socket.socket()  # takes the connection and never answers
    silent.bind(("127.0.0.1", 0))
    silent.listen(4)
    try:
        trace = os.path.join(WORK, "trace.txt")
        script = write("short.script", "wait 0.1\n")
        result = run("--headless", "--renderer", "null", "--scene", "DressUp", "--kid", "3", "--script", script,
                     "--trace", trace,
                     "--analytics-url", f"http://127.0.0.1:{silent.getsockname()[1]}/collect")
    finally:
        silent.close()
    expect_exit(result, 0, "--scene DressUp with a hit in flight at the end")
    events = read_trace(trace)
    scenes = [d for _, k, d in events if k == "scene"]
    check(scenes == ["DressUp"], f"scenes {scenes}, expected the dress-up alone")
    check(any(k == "http" and d.startswith("GET ") for _, k, d in events), "no screen-view hit was sent")
    check(not any(k == "http-done" for _, k, _ in events), "the silent server answered")


class HitServer:
    """A loopback endpoint for the screen-view hits: it records every request
    and answers after `delay` seconds, or never when delay is None."""

    def __init__(self, delay):
        self.paths = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                outer.paths.append(self.path)
                if delay is None:
                    time.sleep(60)  # holds the connection; the player must give up on it
                    return
                time.sleep(delay)
                body = b"ok"
                try:
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the player gave up on this one

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/collect"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# The splash's play picture, the title screen until it has landed, then PLAY:
# the character select's hit is sent, and the run ends a few frames later.
HITS_SCRIPT = "wait 0.5\ntap 398 236\nwait 3.2\ntap 394 240\nwait 0.05\nquit\n"
NO_PROXY = {"http_proxy": "", "HTTP_PROXY": "", "all_proxy": "", "ALL_PROXY": "", "no_proxy": "127.0.0.1"}


def case_hits_at_exit():
    """A run that ends right after a hit still delivers it: the exit waits for the slow answer."""
    # Slow enough that the run ends first; well inside the exit's 2 s even on a busy machine.
    server = HitServer(delay=0.25)
    try:
        trace = os.path.join(WORK, "trace.txt")
        result = run("--headless", "--renderer", "null", "--script", write("hits.script", HITS_SCRIPT),
                     "--analytics-url", server.url, "--trace", trace, env_extra=NO_PROXY)
        expect_exit(result, 0, "hits at exit")
        events = read_trace(trace)
        sent = [d for _, k, d in events if k == "http"]
        check(len(sent) == 2, f"expected the title's and the character select's hits, the trace has {sent}")
        check(any("cd=Select_View" in d for d in sent), f"no character-select hit in {sent}")
        done = [d for _, k, d in events if k == "http-done"]
        check(done == ["200", "200"], f"answers delivered: {done}")
        check(len(server.paths) == 2, f"the server got {server.paths}")
        check("dropped" not in result.stderr, result.stderr)
    finally:
        server.close()


def case_hits_never_answered():
    """A server that never answers holds the exit up for the bound only, and the dropped hit is reported."""
    server = HitServer(delay=None)
    try:
        trace = os.path.join(WORK, "trace.txt")
        result = run("--headless", "--renderer", "null", "--script", write("hits.script", HITS_SCRIPT),
                     "--analytics-url", server.url, "--trace", trace, env_extra=NO_PROXY)
        expect_exit(result, 0, "hits never answered")
        check(len(server.paths) >= 1, f"no hit reached the server: {server.paths}")
        check(re.search(r"grubbins: [12] HTTP requests? dropped at exit: no answer within 2 s", result.stderr),
              f"the dropped hits are not reported:\n{result.stderr}")
        # Each transfer would wait 10 s for its answer and then end as a
        # time-out ("http-done 0"); the exit's bound of 2 s in all comes first
        # and drops the last hit unfinished (the title's may have timed out
        # already on a slow machine).
        events = read_trace(trace)
        sent = [d for _, k, d in events if k == "http"]
        done = [d for _, k, d in events if k == "http-done"]
        check(len(done) < len(sent), f"the exit waited for every transfer to end: sent {sent}, done {done}")
    finally:
        server.close()


def case_analytics_only_when_asked():
    """With no flag and no GRUBBINS_ANALYTICS_URL no hit leaves; the variable alone names an endpoint."""
    server = HitServer(delay=0)
    try:
        script = write("hits.script", HITS_SCRIPT)
        env = dict(os.environ, XDG_DATA_HOME=WORK, **NO_PROXY)
        env.pop("GRUBBINS_ANALYTICS_URL", None)
        env.pop("GRUBBINS_ART", None)
        trace = os.path.join(WORK, "quiet-trace.txt")
        result = subprocess.run([GRUBBINS, "--headless", "--renderer", "null", "--script", script, "--trace", trace],
                                cwd=WORK, env=env, capture_output=True, text=True, timeout=300)
        expect_exit(result, 0, "no endpoint")
        check(not [d for _, k, d in read_trace(trace) if k == "http"], "a hit was sent with no endpoint named")
        check(server.paths == [], f"the server got {server.paths}")

        env["GRUBBINS_ANALYTICS_URL"] = server.url
        result = subprocess.run([GRUBBINS, "--headless", "--renderer", "null", "--script", script], cwd=WORK, env=env,
                                capture_output=True, text=True, timeout=300)
        expect_exit(result, 0, "endpoint from the environment")
        check(len(server.paths) == 2 and all(p.startswith("/collect?v=1&") for p in server.paths),
              f"the environment's endpoint got {server.paths}")
    finally:
        server.close()


def case_quiet_console():
    """By default the console holds only what a user must know; --verbose adds the engine's lines."""
    quiet = run("--headless", "--renderer", "null", "--seconds", "0.5")
    expect_exit(quiet, 0, "quiet run")
    lines = quiet.stderr.splitlines()
    check(len(lines) == 1 and "headless run of" in lines[0], f"a quiet run printed:\n{quiet.stderr}")
    check(quiet.stdout == "", f"a quiet run printed on standard output:\n{quiet.stdout}")
    for flag in ("--verbose", "-v"):
        loud = run("--headless", "--renderer", "null", "--seconds", "0.5", flag)
        expect_exit(loud, 0, flag)
        check("player: frame 640x960, renderer null" in loud.stderr, f"{flag} shows no engine lines:\n{loud.stderr}")
    missing = run("--headless", "--renderer", "null", "--seconds", "0.5", "--assets", os.path.join(WORK, "none"))
    expect_exit(missing, 0, "no assets")
    check("grubbins: no assets in" in missing.stderr, f"the missing assets are not said:\n{missing.stderr}")
    check(re.search(r'grubbins: error: .*"splash_bg\.png"|grubbins: error: .*not found', missing.stderr),
          f"a missing picture is not named on the console:\n{missing.stderr}")


def case_help_and_version():
    """-h is --help; --version names the program and the game's version."""
    for flag in ("-h", "--help"):
        result = run(flag)
        expect_exit(result, 0, flag)
        check("-h, --help" in result.stdout and "-v, --verbose" in result.stdout, result.stdout)
    result = run("--version")
    expect_exit(result, 0, "--version")
    check(re.fullmatch(r"grubbins \d+\.\d+\.\d+ \(com\.brevona\.grubbins\)\n", result.stdout), result.stdout)


def case_drawings():
    """--drawings prints the kept drawings' folder; the design scene keeps its picture when the
    game closes (the end of the script), after a trip to the background and more paint still as
    one drawing, and nothing when nothing was painted."""
    writable = os.path.join(WORK, "w")
    result = run("--drawings", "--writable", writable)
    expect_exit(result, 0, "--drawings")
    folder = result.stdout.strip()
    check(folder == os.path.join(writable, "drawings") + "/", f"--drawings printed {result.stdout!r}")
    default = run("--drawings")
    check(default.stdout.strip() == os.path.join(WORK, "grubbins", "drawings") + "/", default.stdout)

    paint = "wait 0.5\ndrag 200 600 500 700 0.3\n"
    table = [
        ("painted, then closed", paint, 1),
        ("painted, away and back, painted again, closed",
         paint + "background\nwait 0.5\nforeground\nwait 0.1\ndrag 200 500 500 500 0.3\n", 1),
        ("nothing painted", "wait 0.5\ntap 384 65\nwait 0.5\n", 0),
    ]
    for what, text, count in table:
        shutil.rmtree(writable, ignore_errors=True)
        script = write("drawings.script", text)
        result = run("--headless", "--scene", "Design", "--kid", "2", "--writable", writable, "--script", script)
        expect_exit(result, 0, what)
        kept = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        check(len(kept) == count, f"{what}: {kept} kept, expected {count} drawing(s)")
        for name in kept:
            check(re.fullmatch(r"drawing-\d{8}-\d{6}\.png", name), f"{what}: {name} is not a drawing's name")
            check(png_size(os.path.join(folder, name)) == (640, 960), f"{what}: {name} is not 640 x 960")
def case_temporaries_in_the_way():
    """A named pipe or a link to a file elsewhere under the temporary names earlier versions
    used for the settings and the snapshot neither holds the launch or the paint button nor
    takes their writes out of the writable folder; the files are written all the same."""
    outside = write("outside.txt", "not the game's\n")
    script = write("paint.script", "wait 2.5\ntap 580 850\nwait 1.0\n")  # the dress-up's paint button
    for name in ("settings.xml.tmp", "Image_Save.png.part"):
        for kind in ("pipe", "link"):
            writable = tempfile.mkdtemp(dir=WORK)
            blocker = os.path.join(writable, name)
            os.mkfifo(blocker) if kind == "pipe" else os.symlink(outside, blocker)
            what = f"a {kind} at {name}"
            try:
                result = run("--headless", "--renderer", "null", "--scene", "DressUp", "--kid", "2", "--script",
                             script, "--writable", writable, timeout=120)
            except subprocess.TimeoutExpired:
                raise CheckFailed(f"{what}: the player hung")
            expect_exit(result, 0, what)
            check(open(outside).read() == "not the game's\n", f"{what}: the file elsewhere was written")
            check(os.path.islink(blocker) if kind == "link" else os.path.exists(blocker),
                  f"{what}: it did not stay as it was")
            for stored in ("settings.xml", "Image_Save.png"):
                path = os.path.join(writable, stored)
                check(os.path.isfile(path) and not os.path.islink(path), f"{what}: {stored} is not a file of its own")
            check(png_size(os.path.join(writable, "Image_Save.png")) == (320, 480), f"{what}: the snapshot")
            check("Scale_Ratio" in open(os.path.join(writable, "settings.xml")).read(), f"{what}: the settings")


def case_far_touches():
    """Moves a million points off the canvas in the design scene: the run goes on, and the
    strokes cost no memory that grows with the distance."""
    stats = os.path.join(WORK, "stats.csv")
    script = write("far.script", "wait 0.5\ndown 384 512\nwait 0.1\n"
                   + "".join(f"move {x} {y}\nwait 0.02\n" for x, y in
                             [(1000000, 512), (-1000000, -1000000), (384, 512), (1000000, 1000000),
                              (-1000000, 512), (384, -1000000)])
                   + "up 384 512\nwait 0.1\ndrag 100 100 -1000000 1000000 0.3\nwait 0.1\n")
    result = run("--headless", "--renderer", "null", "--scene", "Design", "--script", script, "--stats", stats,
                 timeout=120)
    expect_exit(result, 0, "far touches")
    with open(stats) as f:
        rows = list(csv.DictReader(f))
    settled = int(rows[20]["rss_kb"])  # the scene built, before the first touch
    peak = max(int(r["rss_kb"]) for r in rows)
    check(peak - settled < 24 * 1024, f"resident memory grew from {settled} to {peak} KiB with the far moves")


CASES = {name[len("case_"):]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    global GRUBBINS, SOURCE, WORK
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        print(f"usage: {sys.argv[0]} {{{','.join(CASES)}}} GRUBBINS SOURCE_ROOT", file=sys.stderr)
        return 2
    GRUBBINS, SOURCE = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    with tempfile.TemporaryDirectory(prefix="grubbins-players-") as work:
        WORK = work
        try:
            CASES[sys.argv[1]]()
        except CheckFailed as failure:
            print(f"FAILED {sys.argv[1]}: {failure}", file=sys.stderr)
            return 1
    print(f"ok {sys.argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
