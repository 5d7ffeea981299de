"""Cairo helpers shared by every picture recipe: canvases, colours, outlined shapes, labels.

Pictures are drawn in pixels with y down, or, for parts that must line up on the
768 x 1024 reference canvas (the kids, the obstacles), in reference units with y up
through ref_frame(). A fitted sprite shows one pixel per reference unit.
"""
import hashlib
import math
import random

import cairo

OUTLINE = (0.18, 0.12, 0.16)
LABEL_FONT = "DejaVu Sans"


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def mix(a, b, t):
    """Blend colour a towards b by t (both given as hex or tuples)."""
    a = rgb(a) if isinstance(a, str) else a
    b = rgb(b) if isinstance(b, str) else b
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3)) + (a[3] if len(a) > 3 else 1.0,)


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, 1), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, 1), t)


def rng_for(name, salt=""):
    """A random source fixed by the file name, so every run draws the same picture."""
    digest = hashlib.sha256((name + "|" + salt).encode()).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def ref_frame(ctx, w, h, cx, cy, kx=1.0, ky=None):
    """Maps reference point (cx, cy) to the picture's centre, y up, kx pixels per unit."""
    ky = kx if ky is None else ky
    ctx.translate(w / 2, h / 2)
    ctx.scale(kx, -ky)
    ctx.translate(-cx, -cy)


def set_colour(ctx, c):
    c = rgb(c) if isinstance(c, str) else c
    if len(c) == 4:
        ctx.set_source_rgba(*c)
    else:
        ctx.set_source_rgb(*c)


def fill_stroke(ctx, fill, stroke=OUTLINE, width=4.0):
    if fill is not None:
        set_colour(ctx, fill)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke is not None:
        set_colour(ctx, stroke)
        ctx.set_line_width(width)
        ctx.stroke()


def shine(ctx, cx, cy, rx, ry, alpha=0.45):
    """A soft white highlight, the cartoon sheen on round things."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.1), max(ry, 0.1))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, size):
    """A heart of the given height, pointing down in a y-down picture."""
    s = size / 2
    ctx.move_to(cx, cy + s)
    ctx.curve_to(cx - 1.6 * s, cy - 0.1 * s, cx - 0.9 * s, cy - 1.3 * s, cx, cy - 0.45 * s)
    ctx.curve_to(cx + 0.9 * s, cy - 1.3 * s, cx + 1.6 * s, cy - 0.1 * s, cx, cy + s)
    ctx.close_path()


def blob(ctx, rng, cx, cy, rx, ry, lumps=9, jitter=0.25):
    """A lumpy closed shape (mud, clouds, splashes)."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps
        k = 1 + rng.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    n = len(pts)
    ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        ctx.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    ctx.close_path()


def jagged(ctx, rng, cx, cy, rx, ry, corners=7, jitter=0.3):
    """A broken-fragment outline: straight edges, uneven corners."""
    pts = []
    start = rng.uniform(0, 2 * math.pi)
    for i in range(corners):
        a = start + 2 * math.pi * i / corners + rng.uniform(-0.25, 0.25)
        k = 1 + rng.uniform(-jitter, jitter * 0.4)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    polygon(ctx, pts)


def label(ctx, text, cx, cy, size, colour="#ffffff", outline="#2e1f29", max_width=None, weight=True):
    """Centred text with an outline, drawn in picture pixels whatever the current transform."""
    ctx.save()
    ctx.identity_matrix()
    ctx.select_font_face(LABEL_FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if weight else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    if max_width and ext.width > max_width:
        ctx.set_font_size(size * max_width / ext.width)
        ext = ctx.text_extents(text)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(text)
    if outline:
        set_colour(ctx, outline)
        ctx.set_line_width(max(2.0, size / 6))
        ctx.stroke_preserve()
    set_colour(ctx, colour)
    ctx.fill()
    ctx.restore()


def badge(ctx, w, h, colour, ring="#ffffff"):
    """The round button face used by icons and menu buttons."""
    r = min(w, h) / 2 - 4
    ellipse(ctx, w / 2, h / 2 + 2, r, r)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    ellipse(ctx, w / 2, h / 2, r, r)
    grad = cairo.RadialGradient(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r)
    c = rgb(colour) if isinstance(colour, str) else colour
    grad.add_color_stop_rgba(0, *lighter(c, 0.45)[:3], 1)
    grad.add_color_stop_rgba(1, *c[:3], 1)
    ctx.set_source(grad)
    ctx.fill_preserve()
    set_colour(ctx, ring)
    ctx.set_line_width(max(3, r * 0.1))
    ctx.stroke_preserve()
    set_colour(ctx, OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()


def hitbox(ctx, w, h, text="hit"):
    """Touch targets that the game keeps hidden: a faint dashed box, seen only on the contact sheet."""
    ctx.set_source_rgba(1, 0.2, 0.7, 0.25)
    ctx.rectangle(2, 2, w - 4, h - 4)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.8, 0, 0.5, 0.8)
    ctx.set_line_width(2)
    ctx.set_dash([6, 4])
    ctx.stroke()
    ctx.set_dash([])
    label(ctx, text, w / 2, h / 2, min(w, h) / 4, colour="#ffffff", outline="#aa0066")


def crescent(ctx, cx, cy, r, fill, stroke=OUTLINE, width=4.0):
    """A moon: a disc with a smaller disc bitten out of its upper right."""
    ctx.push_group()
    ellipse(ctx, cx, cy, r, r)
    set_colour(ctx, fill)
    ctx.fill()
    if stroke is not None:
        ellipse(ctx, cx, cy, r, r)
        set_colour(ctx, stroke)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ellipse(ctx, cx + r * 0.45, cy - r * 0.25, r * 0.78, r * 0.78)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    if stroke is not None:
        ctx.save()
        ellipse(ctx, cx, cy, r - width / 2, r - width / 2)
        ctx.clip()
        ellipse(ctx, cx + r * 0.45, cy - r * 0.25, r * 0.78, r * 0.78)
        set_colour(ctx, stroke)
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint()
