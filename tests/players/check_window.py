#!/usr/bin/env python3
"""The windowed player under Xvfb with no window manager, used as a person would:
a landscape window, clicks on the picture and on the bars, F11, F12, the F3
overlay (on a dark backing, left out of F12 pictures), Ctrl+Q to quit, and what
the console says from a clean start with no sound device.

Usage: check_window.py GRUBBINS SOURCE_ROOT

Set GRUBBINS_WINDOW_SHOTS=DIR to keep the screen pictures for a person to look
at. Exits 77 (skipped) when Xvfb is not installed.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cairo  # noqa: E402  (reads the F12 pictures)
import xdisplay  # noqa: E402

SKIPPED = 77
FRAME = (640, 960)      # the player's default frame
REFERENCE = (768, 1024)  # the game's reference canvas, origin bottom-left
LANDSCAPE = (1200, 700)


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


# Seconds any wait may take: only a hang runs out of it, a busy machine does not.
GUARD = 120.0


def wait_for(what, condition, guard=GUARD):
    """Polls until condition() is true; the guard only stops a hang."""
    end = time.monotonic() + guard
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise CheckFailed(f"gave up waiting for {what}")


def fit(frame, window):
    """The frame's rectangle in the window, as the player fits it: one scale, centred."""
    scale = min(window[0] / frame[0], window[1] / frame[1])
    w, h = round(frame[0] * scale), round(frame[1] * scale)
    return (window[0] - w) // 2, (window[1] - h) // 2, w, h


def window_point(reference_point, rect):
    """Where a point of the reference canvas shows in the window."""
    x, y, w, h = rect
    return x + reference_point[0] / REFERENCE[0] * w, y + (REFERENCE[1] - reference_point[1]) / REFERENCE[1] * h


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def png_pixel(path, x, y):
    """(r, g, b) of one pixel of a PNG, x and y from its top-left corner."""
    surface = cairo.ImageSurface.create_from_png(path)
    data = surface.get_data()
    i = y * surface.get_stride() + x * 4
    b, g, r = data[i], data[i + 1], data[i + 2]  # cairo's ARGB32, little-endian
    return r, g, b


def is_dark(rgb):
    return max(rgb) <= 90


class Player:
    def __init__(self, grubbins, source, work):
        self.work = work
        self.trace = os.path.join(work, "trace.txt")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.display_name = ":" + f.readline().strip()
        # A clean start with no sound device, whatever this machine has: SDL on
        # ALSA with an empty configuration finds no card.
        alsa_config = os.path.join(work, "alsa.conf")
        open(alsa_config, "w").close()
        env = dict(os.environ, DISPLAY=self.display_name, XDG_DATA_HOME=work, SDL_AUDIODRIVER="alsa",
                   ALSA_CONFIG_PATH=alsa_config)
        env.pop("GRUBBINS_ANALYTICS_URL", None)
        env.pop("GRUBBINS_ART", None)
        self.stderr_path = os.path.join(work, "stderr.txt")
        self.stdout_path = os.path.join(work, "stdout.txt")
        self.process = subprocess.Popen(
            [grubbins, "--assets", os.path.join(os.path.dirname(grubbins), "assets"), "--trace", self.trace],
            cwd=work, env=env, stderr=open(self.stderr_path, "w"), stdout=open(self.stdout_path, "w"))
        self.x = xdisplay.Display(self.display_name)
        self.window = wait_for("the Grubbins window", lambda: self.x.find_window("Grubbins"))

    def events(self, kind):
        if not os.path.exists(self.trace):
            return []
        events = []
        for line in open(self.trace).read().splitlines():
            m = re.match(r"^t=(\d+\.\d{3}) ([a-z][a-z-]*)(?: (.*))?$", line)
            if m and m.group(2) == kind:
                events.append(m.group(3) or "")
        return events

    def geometry(self):
        return self.x.geometry(self.window)

    def click(self, point):
        gx, gy, _, _ = self.geometry()
        self.x.click(gx + point[0], gy + point[1])

    def pixel(self, point):
        gx, gy, _, _ = self.geometry()
        return self.x.pixel(gx + point[0], gy + point[1])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=GUARD)
        self.x.close()
        self.xvfb.terminate()
        self.xvfb.wait(timeout=GUARD)


def is_black(rgb):
    return max(rgb) <= 8


def check_fitted(player, size, what):
    """Bars black, the frame's picture inside the fitted rectangle, up to its edges."""
    rect = fit(FRAME, size)
    x, y, w, h = rect
    mid_y, mid_x = y + h // 2, x + w // 2
    if x > 0:
        check(is_black(player.pixel((x // 2, mid_y))), f"{what}: the left bar is not black")
        check(is_black(player.pixel((x + w + (size[0] - x - w) // 2, mid_y))), f"{what}: the right bar is not black")
        check(not is_black(player.pixel((x + 2, mid_y))), f"{what}: the picture does not reach its left edge")
        check(not is_black(player.pixel((x + w - 3, mid_y))), f"{what}: the picture does not reach its right edge")
    if y > 0:
        check(is_black(player.pixel((mid_x, y // 2))), f"{what}: the top bar is not black")
    check(not is_black(player.pixel((mid_x, mid_y))), f"{what}: no picture in the middle")
    return rect


def wait_fitted(player, size, what):
    """check_fitted once the picture is drawn: a busy machine draws late, not wrong."""
    end = time.monotonic() + GUARD
    while True:
        try:
            return check_fitted(player, size, what)
        except CheckFailed:
            if time.monotonic() > end:
                raise
            time.sleep(0.1)


def shot(player, shots, name):
    if shots:
        player.x.screenshot(os.path.join(shots, name + ".png"))


def run_checks(grubbins, source, work, shots):
    player = Player(grubbins, source, work)
    try:
        wait_for("the splash", lambda: "SplashActivity" in player.events("scene"))

        # A landscape window, resized as a window manager would.
        player.x.place(player.window, 0, 0, *LANDSCAPE)
        wait_for("the landscape window", lambda: player.geometry()[2:] == LANDSCAPE)
        rect = wait_fitted(player, LANDSCAPE, "landscape")  # the splash's picture fades in
        shot(player, shots, "1-landscape-splash")

        # A click on a bar touches nothing.
        player.click((rect[0] // 2, rect[1] + rect[3] // 2))
        time.sleep(0.5)
        check(player.events("input") == [], f"a click on a bar touched the game: {player.events('input')}")

        # The splash's play picture, clicked where it shows.
        player.click(window_point((398, 236), rect))
        wait_for("the title screen", lambda: "MainView" in player.events("scene"))
        down = [e for e in player.events("input") if e.startswith("down")][0].split()
        check(abs(float(down[1]) - 398) < 3 and abs(float(down[2]) - 236) < 3,
              f"the click reached the game at {down[1]},{down[2]}, not at 398,236")
        time.sleep(3.5)  # the title lands
        shot(player, shots, "2-landscape-title")

        # F11 without a window manager: nothing changes but one line on the console.
        player.x.key("F11")
        time.sleep(2.5)
        check(player.geometry()[2:] == LANDSCAPE, f"F11 changed the window to {player.geometry()}")
        wait_fitted(player, LANDSCAPE, "after F11")
        shot(player, shots, "3-after-f11")
        player.x.key("F11")
        time.sleep(2.0)
        wait_fitted(player, LANDSCAPE, "after a second F11")

        # F12 saves the frame at its own size, without bars.
        # The player says where once the file is complete; the picture is read then.
        player.x.key("F12")
        said = wait_for("the F12 screenshot",
                        lambda: [e for e in player.events("log") if e.startswith("player: screenshot saved to ")])
        saved = said[0][len("player: screenshot saved to "):]
        check(os.path.dirname(saved) == os.path.join(work, "grubbins"), f"the F12 picture went to {saved}")
        size = png_size(saved)
        check(size == FRAME, f"the F12 picture is {size[0]}x{size[1]}, not the frame's {FRAME[0]}x{FRAME[1]}")
        corner = (3, 3)  # a frame pixel inside the F3 overlay's backing, top left
        check(not is_dark(png_pixel(saved, *corner)), "the title's top-left corner is dark")

        # F3: the figures on a dark backing in the frame's top-left corner, and F12
        # pictures of the game alone.
        player.x.key("F3")
        corner_on_screen = (rect[0] + 2, rect[1] + 2)
        try:
            wait_for("the F3 overlay's dark backing", lambda: is_dark(player.pixel(corner_on_screen)), guard=120.0)
        except CheckFailed:
            on_screen = player.pixel(corner_on_screen)
            raise CheckFailed(f"the F3 overlay has no dark backing: {on_screen} in the frame's corner")
        shot(player, shots, "4-f3-overlay")
        player.x.key("F12")
        said = wait_for("the F12 screenshot with F3 on",
                        lambda: [e for e in player.events("log") if e.startswith("player: screenshot saved to ")][1:])
        in_picture = png_pixel(said[0][len("player: screenshot saved to "):], *corner)
        check(not is_dark(in_picture), f"the F3 overlay is in the F12 picture: {in_picture} in its corner")
        player.x.key("F3")

        # PLAY, after F11, lands on PLAY.
        player.click(window_point((394, 240), rect))
        wait_for("the character select", lambda: "SelectView" in player.events("scene"))
        time.sleep(0.8)
        shot(player, shots, "5-character-select")

        # Ctrl+Q quits: with no window manager there is no other way out.
        player.x.key("q", held=("Control_L",))
        code = wait_for("the player to quit at Ctrl+Q", lambda: player.process.poll() is not None and [player.process.returncode])
        check(code == [0], f"Ctrl+Q ended the player with {code[0]}")
    finally:
        player.stop()

    stderr = open(player.stderr_path).read()
    if shots:
        shutil.copy(player.stderr_path, os.path.join(shots, "console.txt"))
    lines = stderr.splitlines()
    check(not any("ALSA lib" in line for line in lines), f"the sound library's probing reached the console:\n{stderr}")
    sound = [line for line in lines if "no sound device" in line]
    check(len(sound) == 1 and sound[0].startswith("grubbins: no sound device") and "playing on silently" in sound[0],
          f"the missing sound device is not said once:\n{stderr}")
    refused = [line for line in lines if "full screen" in line]
    check(len(refused) == 1, f"the refused full screen is not said exactly once:\n{stderr}")
    check(len(lines) <= 3, f"the console holds more than a user must know:\n{stderr}")
    check(open(player.stdout_path).read() == "", "the player printed on standard output")


def main():
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} GRUBBINS SOURCE_ROOT", file=sys.stderr)
        return 2
    if not shutil.which("Xvfb"):
        print("skipped: Xvfb is not installed (tools/setup installs it)")
        return SKIPPED
    grubbins, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = os.environ.get("GRUBBINS_WINDOW_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="grubbins-window-") as work:
        try:
            run_checks(grubbins, source, work, shots)
        except CheckFailed as failure:
            print(f"FAILED window: {failure}", file=sys.stderr)
            print(open(os.path.join(work, "stderr.txt")).read() if os.path.exists(os.path.join(work, "stderr.txt"))
                  else "", file=sys.stderr)
            return 1
    print("ok window")
    return 0


if __name__ == "__main__":
    sys.exit(main())
