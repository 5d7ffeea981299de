"""Writing a drawn picture as a small PNG file.

Every picture is offered to pngquant as a palette PNG first (no dithering: flat cartoon colours
quantise cleanly, and dither would only add noise). The palette version is kept only when it is
smaller and stays within PALETTE_BOUND of the drawing itself; otherwise the picture is written
losslessly. Either way optipng then recompresses the file without changing a pixel. Both tools
are deterministic, so the same drawing still gives the same bytes.

Needs the optipng and pngquant commands (Debian packages of the same names) and numpy.
"""
import os
import struct
import subprocess
import zlib

import cairo
import numpy

# How far a palette picture may be from the drawing, in premultiplied 8-bit channels: the mean
# difference over every channel of every pixel, and the share of pixels of which some channel is
# further off than `far`. The placeholder art measures well inside it (mean below 2, almost no
# far pixels); a picture that does not fit is kept lossless.
PALETTE_BOUND = {"mean": 2.5, "far": 32, "far_share": 0.002}

# pngquant's quality range (0-100): below the minimum it gives up and the picture stays lossless.
QUALITY = "60-85"


def pixels(surface):
    """The surface's premultiplied ARGB bytes as an int16 array of shape (height, width * 4)."""
    surface.flush()
    data = numpy.frombuffer(surface.get_data(), numpy.uint8)
    rows = data.reshape(surface.get_height(), surface.get_stride())
    return rows[:, : surface.get_width() * 4].astype(numpy.int16)


def difference(a, b):
    """(mean channel difference, share of pixels with a channel more than `far` off) of two
    pixel arrays from pixels(); None when their sizes differ."""
    if a.shape != b.shape:
        return None
    d = numpy.abs(a - b)
    if d.size == 0:
        return 0.0, 0.0
    per_pixel = d.reshape(d.shape[0], -1, 4).max(axis=2)
    return float(d.mean()), float((per_pixel > PALETTE_BOUND["far"]).mean())


def within_bound(measured):
    return (measured is not None and measured[0] <= PALETTE_BOUND["mean"]
            and measured[1] <= PALETTE_BOUND["far_share"])


# Palette alphas this close to opaque or clear are made exactly so: a quantiser that turns an
# opaque region into alpha 254 would make an opaque picture blended and a shut eyelid see-through.
ALPHA_SNAP = 5


def _snap_palette_alpha(path):
    """Rewrites the tRNS chunk of the palette PNG at `path` with its near-opaque entries opaque
    and its near-clear entries clear (the chunk layout and CRC as the PNG format defines them)."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at = 8  # past the signature
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"tRNS":
            body = at + 8
            for i in range(body, body + length):
                if data[i] >= 255 - ALPHA_SNAP:
                    data[i] = 255
                elif data[i] <= ALPHA_SNAP:
                    data[i] = 0
            crc = zlib.crc32(bytes(data[at + 4:body + length])) & 0xFFFFFFFF
            data[body + length:body + length + 4] = struct.pack(">I", crc)
            break
        if kind == b"IDAT":
            break  # tRNS comes before the image data or not at all
        at += 12 + length
    with open(path, "wb") as f:
        f.write(data)


def _quantised(lossless, out):
    """Path of pngquant's palette version of the PNG `lossless`, or None when it gave up."""
    palette = out + ".palette"
    # One thread: the generator already runs a picture per core.
    env = dict(os.environ, OMP_NUM_THREADS="1")
    done = subprocess.run(["pngquant", "--quality", QUALITY, "--nofs", "--strip", "--force", "--output", palette,
                           "--", lossless], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0 or not os.path.exists(palette):
        return None
    _snap_palette_alpha(palette)
    return palette


def write(surface, out):
    """Writes the drawn surface to `out` (replaced whole, never half written)."""
    lossless = out + ".part"
    surface.write_to_png(lossless)
    chosen = lossless
    palette = _quantised(lossless, out)
    if palette:
        measured = difference(pixels(surface), pixels(cairo.ImageSurface.create_from_png(palette)))
        if within_bound(measured) and os.path.getsize(palette) < os.path.getsize(lossless):
            chosen = palette
        else:
            os.remove(palette)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", chosen], check=True)
    os.replace(chosen, out)
    if chosen != lossless:
        os.remove(lossless)
