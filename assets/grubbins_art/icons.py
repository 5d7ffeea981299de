"""The game's icons for the browser page and a home screen: a cheerful muddy kid's face with a soap
bubble, on the splash's purple-to-blue sky.

"any" icons are a rounded square with clear corners; the maskable one fills its whole square
and keeps the face inside the middle circle of 80 % of its width, the part every launcher shows
whatever mask it cuts. Drawn in units of the icon's width, so every size is the same picture.
"""
import math
import os

import cairo

from . import draw as d, png_out

SKY_TOP, SKY_BOTTOM = "#6a3de8", "#29b6f6"  # the splash's gradient
SKIN, CHEEK, MUD = "#ffc48a", "#ff8f8f", "#8a5a2b"

# File name, width in pixels, whether it is the maskable (full-bleed) kind.
ICONS = [
    ("icon-192.png", 192, False),
    ("icon-512.png", 512, False),
    ("icon-maskable-512.png", 512, True),
    ("apple-touch-icon.png", 180, True),  # iOS rounds the corners itself
    ("favicon-32.png", 32, False),
]


def _sky(ctx, maskable):
    if maskable:
        ctx.rectangle(0, 0, 1, 1)
    else:
        d.rounded_rect(ctx, 0.02, 0.02, 0.96, 0.96, 0.22)
    grad = cairo.LinearGradient(0, 0, 0, 1)
    grad.add_color_stop_rgb(0, *d.rgb(SKY_TOP)[:3])
    grad.add_color_stop_rgb(1, *d.rgb(SKY_BOTTOM)[:3])
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for x, y, r in ((0.16, 0.2, 0.09), (0.86, 0.3, 0.06), (0.2, 0.86, 0.07), (0.9, 0.84, 0.1)):
        d.ellipse(ctx, x, y, r, r)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.fill()
    ctx.restore()


def _face(ctx, cx, cy, r):
    line = r * 0.09
    d.ellipse(ctx, cx, cy, r, r)
    d.fill_stroke(ctx, SKIN, width=line)
    # Mud on the forehead and one cheek: this kid needs a wash.
    for x, y, rx, ry in ((-0.35, -0.62, 0.34, 0.2), (0.5, 0.38, 0.2, 0.15)):
        d.ellipse(ctx, cx + x * r, cy + y * r, rx * r, ry * r)
        d.set_colour(ctx, MUD)
        ctx.fill()
    for side in (-1, 1):
        ex, ey = cx + side * 0.36 * r, cy - 0.12 * r
        d.ellipse(ctx, ex, ey, 0.2 * r, 0.24 * r)
        d.fill_stroke(ctx, "#ffffff", width=line * 0.7)
        d.ellipse(ctx, ex + 0.04 * r, ey + 0.04 * r, 0.1 * r, 0.12 * r)
        d.set_colour(ctx, d.OUTLINE)
        ctx.fill()
        d.ellipse(ctx, ex + 0.07 * r, ey - 0.01 * r, 0.035 * r, 0.035 * r)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        d.ellipse(ctx, cx + side * 0.6 * r, cy + 0.25 * r, 0.13 * r, 0.08 * r)
        ctx.set_source_rgba(*d.rgb(CHEEK)[:3], 0.7)
        ctx.fill()
    ctx.arc(cx, cy + 0.2 * r, 0.34 * r, math.radians(20), math.radians(160))
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(line)
    ctx.stroke()


def _bubble(ctx, cx, cy, r):
    d.ellipse(ctx, cx, cy, r, r)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(r * 0.12)
    ctx.stroke()
    d.ellipse(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.14)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def draw_icon(ctx, size, maskable):
    ctx.scale(size, size)
    _sky(ctx, maskable)
    # The maskable icon's face stays inside the safe circle (radius 0.4 about the centre).
    k = 0.85 if maskable else 1.0
    _face(ctx, 0.5, 0.5 + 0.04 * k, 0.3 * k)
    _bubble(ctx, 0.5 + 0.27 * k, 0.5 - 0.25 * k, 0.1 * k)


def make_all(out_dir):
    """Writes every icon of ICONS into out_dir; their names."""
    os.makedirs(out_dir, exist_ok=True)
    for name, size, maskable in ICONS:
        surface, ctx = d.canvas(size, size)
        draw_icon(ctx, size, maskable)
        png_out.write(surface, os.path.join(out_dir, name))
    return [name for name, _, _ in ICONS]
