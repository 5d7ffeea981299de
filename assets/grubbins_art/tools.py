"""Hand tools and props, each drawn to fill a w x h box (pixels, y down, origin top left).

The same drawing serves the tool in the hand (its own picture) and the round tray icon
(drawn smaller inside a badge), so the child recognises the tool it picked.
"""
import math

from . import draw as d


def towel(ctx, w, h):
    d.rounded_rect(ctx, w * 0.08, h * 0.15, w * 0.84, h * 0.7, h * 0.12)
    d.fill_stroke(ctx, "#4fc3f7")
    for i in range(3):
        y = h * (0.3 + 0.2 * i)
        ctx.move_to(w * 0.1, y)
        ctx.line_to(w * 0.9, y)
    d.set_colour(ctx, "#ffffff")
    ctx.set_line_width(max(3, h * 0.05))
    ctx.stroke()
    d.rounded_rect(ctx, w * 0.08, h * 0.62, w * 0.84, h * 0.23, h * 0.1)
    d.fill_stroke(ctx, "#29a3d9")


def comb(ctx, w, h):
    """A comb lying flat, teeth down: the back is the top third."""
    d.rounded_rect(ctx, w * 0.04, h * 0.08, w * 0.92, h * 0.32, h * 0.14)
    d.fill_stroke(ctx, "#ff7eb6")
    n = 14
    for i in range(n):
        x = w * 0.1 + i * w * 0.8 / (n - 1)
        ctx.move_to(x, h * 0.38)
        ctx.line_to(x, h * 0.92)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(max(4, w * 0.03) + 3)
    ctx.stroke()
    for i in range(n):
        x = w * 0.1 + i * w * 0.8 / (n - 1)
        ctx.move_to(x, h * 0.38)
        ctx.line_to(x, h * 0.9)
    d.set_colour(ctx, "#ff7eb6")
    ctx.set_line_width(max(3, w * 0.03))
    ctx.stroke()


def soap(ctx, w, h):
    d.rounded_rect(ctx, w * 0.1, h * 0.22, w * 0.8, h * 0.62, h * 0.25)
    d.fill_stroke(ctx, "#ffd1e8")
    d.rounded_rect(ctx, w * 0.2, h * 0.34, w * 0.6, h * 0.36, h * 0.16)
    d.set_colour(ctx, "#ffb3d6")
    ctx.fill()
    d.shine(ctx, w * 0.32, h * 0.38, w * 0.1, h * 0.06, 0.8)
    for bx, by, r in ((0.82, 0.18, 0.12), (0.68, 0.1, 0.08), (0.18, 0.14, 0.07)):
        d.ellipse(ctx, w * bx, h * by, w * r, w * r)
        d.fill_stroke(ctx, (0.85, 0.95, 1.0, 0.7), stroke="#7fb8d8", width=2)


def toothbrush(ctx, w, h):
    """Handle from the lower left corner to the bristles at the upper right."""
    x0, y0, x1, y1 = w * 0.06, h * 0.9, w * 0.8, h * 0.36
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(h * 0.2 + 6)
    ctx.stroke()
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    d.set_colour(ctx, "#3f88e8")
    ctx.set_line_width(h * 0.2)
    ctx.stroke()
    a = math.atan2(y1 - y0, x1 - x0)
    for i in range(6):
        t = 0.72 + i * 0.05
        bx, by = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        ctx.move_to(bx, by)
        ctx.line_to(bx + math.sin(a) * h * 0.3, by - math.cos(a) * h * 0.3)
    d.set_colour(ctx, "#ffffff")
    ctx.set_line_width(max(4, h * 0.07))
    ctx.stroke()
    d.shine(ctx, (x0 + x1) / 2, (y0 + y1) / 2, w * 0.12, h * 0.03, 0.5)


def bottle(ctx, w, h, colour="#7e57c2", cap="#ffd23f"):
    """A bottle with a plain white label: a child knows it by its colour and shape."""
    d.rounded_rect(ctx, w * 0.18, h * 0.3, w * 0.64, h * 0.64, w * 0.18)
    d.fill_stroke(ctx, colour)
    d.rounded_rect(ctx, w * 0.34, h * 0.14, w * 0.32, h * 0.18, w * 0.06)
    d.fill_stroke(ctx, cap)
    d.rounded_rect(ctx, w * 0.44, h * 0.04, w * 0.4, h * 0.1, w * 0.04)
    d.fill_stroke(ctx, cap)
    d.rounded_rect(ctx, w * 0.26, h * 0.48, w * 0.48, h * 0.28, w * 0.08)
    d.fill_stroke(ctx, "#ffffff", width=2.5)
    d.shine(ctx, w * 0.3, h * 0.4, w * 0.05, h * 0.08, 0.5)


def shampoo(ctx, w, h):
    bottle(ctx, w, h, "#7e57c2")


def spray(ctx, w, h):
    bottle(ctx, w, h, "#26a69a", cap="#ff7043")


def hammer(ctx, w, h):
    """Handle upright, head on top, striking face to the right."""
    d.rounded_rect(ctx, w * 0.4, h * 0.22, w * 0.2, h * 0.76, w * 0.08)
    d.fill_stroke(ctx, "#c68642")
    for i in range(3):
        y = h * (0.7 + 0.08 * i)
        ctx.move_to(w * 0.4, y)
        ctx.line_to(w * 0.6, y)
    d.set_colour(ctx, "#8d5a2b")
    ctx.set_line_width(3)
    ctx.stroke()
    d.rounded_rect(ctx, w * 0.06, h * 0.04, w * 0.88, h * 0.2, w * 0.06)
    d.fill_stroke(ctx, "#9aa6b2")
    d.rounded_rect(ctx, w * 0.78, h * 0.02, w * 0.18, h * 0.24, w * 0.04)
    d.fill_stroke(ctx, "#7b8794")
    d.shine(ctx, w * 0.35, h * 0.09, w * 0.22, h * 0.025, 0.6)


def glass(ctx, w, h):
    d.polygon(ctx, [(w * 0.14, h * 0.08), (w * 0.86, h * 0.08), (w * 0.76, h * 0.95), (w * 0.24, h * 0.95)])
    d.fill_stroke(ctx, (0.85, 0.95, 1.0, 0.5), stroke="#5a7d9a")
    d.polygon(ctx, [(w * 0.2, h * 0.3), (w * 0.8, h * 0.3), (w * 0.74, h * 0.92), (w * 0.26, h * 0.92)])
    d.set_colour(ctx, (0.3, 0.65, 0.95, 0.75))
    ctx.fill()
    d.shine(ctx, w * 0.34, h * 0.55, w * 0.05, h * 0.2, 0.6)


def broom(ctx, w, h):
    """Lying down: handle to the left, bristles to the right, sweeping the floor."""
    ctx.move_to(w * 0.04, h * 0.35)
    ctx.line_to(w * 0.62, h * 0.45)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(h * 0.12 + 6)
    ctx.stroke()
    ctx.move_to(w * 0.04, h * 0.35)
    ctx.line_to(w * 0.62, h * 0.45)
    d.set_colour(ctx, "#c68642")
    ctx.set_line_width(h * 0.12)
    ctx.stroke()
    d.polygon(ctx, [(w * 0.6, h * 0.3), (w * 0.68, h * 0.28), (w * 0.98, h * 0.08), (w * 0.98, h * 0.94),
                    (w * 0.68, h * 0.64), (w * 0.6, h * 0.6)])
    d.fill_stroke(ctx, "#f2c94c")
    for i in range(7):
        y = h * (0.18 + i * 0.11)
        ctx.move_to(w * 0.7, h * 0.46)
        ctx.line_to(w * 0.96, y)
    d.set_colour(ctx, "#c9a227")
    ctx.set_line_width(2)
    ctx.stroke()
    d.rounded_rect(ctx, w * 0.58, h * 0.26, w * 0.1, h * 0.4, 4)
    d.fill_stroke(ctx, "#e84545")


def dustpan(ctx, w, h):
    d.polygon(ctx, [(w * 0.05, h * 0.9), (w * 0.7, h * 0.9), (w * 0.7, h * 0.2), (w * 0.05, h * 0.6)])
    d.fill_stroke(ctx, "#3f88e8")
    d.rounded_rect(ctx, w * 0.7, h * 0.45, w * 0.27, h * 0.14, h * 0.06)
    d.fill_stroke(ctx, "#2c3e78")


def tweezers(ctx, w, h, closed=False):
    """Upright, tips at the top; closed when a germ is held."""
    gap = 0.02 if closed else 0.16
    for side in (-1, 1):
        ctx.move_to(w * 0.5, h * 0.96)
        ctx.curve_to(w * (0.5 + side * 0.28), h * 0.7, w * (0.5 + side * 0.24), h * 0.35, w * (0.5 + side * gap), h * 0.04)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(w * 0.16 + 5)
    ctx.stroke()
    for side in (-1, 1):
        ctx.move_to(w * 0.5, h * 0.96)
        ctx.curve_to(w * (0.5 + side * 0.28), h * 0.7, w * (0.5 + side * 0.24), h * 0.35, w * (0.5 + side * gap), h * 0.04)
    d.set_colour(ctx, "#b0bec5")
    ctx.set_line_width(w * 0.16)
    ctx.stroke()


def nail_cutter(ctx, w, h, closed=False):
    """Jaws at the upper right (where the cutter's hit box sits), lever to the lower left."""
    lever = 0.08 if closed else 0.22
    d.rounded_rect(ctx, w * 0.18, h * 0.3, w * 0.7, h * 0.22, h * 0.1)
    d.fill_stroke(ctx, "#90a4ae")
    ctx.move_to(w * 0.82, h * 0.3)
    ctx.line_to(w * 0.2, h * (0.3 - lever))
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(h * 0.1 + 5)
    ctx.stroke()
    ctx.move_to(w * 0.82, h * 0.3)
    ctx.line_to(w * 0.2, h * (0.3 - lever))
    d.set_colour(ctx, "#cfd8dc")
    ctx.set_line_width(h * 0.1)
    ctx.stroke()
    ctx.move_to(w * 0.5, h * 0.52)
    ctx.line_to(w * 0.3, h * 0.92)
    d.set_colour(ctx, "#ff7043")
    ctx.set_line_width(h * 0.12)
    ctx.stroke()
    d.polygon(ctx, [(w * 0.72, h * 0.28), (w * 0.95, h * 0.2), (w * 0.95, h * 0.56), (w * 0.72, h * 0.52)])
    d.fill_stroke(ctx, "#78909c")


def ear_bud(ctx, w, h):
    ctx.move_to(w * 0.5, h * 0.12)
    ctx.line_to(w * 0.5, h * 0.88)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(w * 0.2 + 5)
    ctx.stroke()
    ctx.move_to(w * 0.5, h * 0.12)
    ctx.line_to(w * 0.5, h * 0.88)
    d.set_colour(ctx, "#81d4fa")
    ctx.set_line_width(w * 0.2)
    ctx.stroke()
    for y in (0.1, 0.9):
        d.ellipse(ctx, w * 0.5, h * y, w * 0.4, h * 0.08)
        d.fill_stroke(ctx, "#ffffff")


def foot_brush(ctx, w, h):
    """Handle at the left (the finger), scrubbing head at the right."""
    d.rounded_rect(ctx, w * 0.04, h * 0.38, w * 0.5, h * 0.24, h * 0.12)
    d.fill_stroke(ctx, "#ff9a3c")
    d.rounded_rect(ctx, w * 0.5, h * 0.12, w * 0.46, h * 0.5, h * 0.14)
    d.fill_stroke(ctx, "#3cb371")
    for i in range(8):
        x = w * (0.53 + i * 0.055)
        ctx.move_to(x, h * 0.62)
        ctx.line_to(x, h * 0.92)
    d.set_colour(ctx, "#f2c94c")
    ctx.set_line_width(max(3, w * 0.02))
    ctx.stroke()


def pumice(ctx, w, h):
    rng = d.rng_for("pumice")
    d.blob(ctx, rng, w * 0.5, h * 0.5, w * 0.44, h * 0.38, lumps=10, jitter=0.08)
    d.fill_stroke(ctx, "#b0a89a")
    for _ in range(14):
        d.ellipse(ctx, w * rng.uniform(0.2, 0.8), h * rng.uniform(0.25, 0.75), w * 0.03, w * 0.03)
        d.set_colour(ctx, "#7d7466")
        ctx.fill()


def shorts_icon(ctx, w, h):
    d.polygon(ctx, [(w * 0.1, h * 0.15), (w * 0.9, h * 0.15), (w * 0.95, h * 0.85), (w * 0.58, h * 0.85),
                    (w * 0.5, h * 0.45), (w * 0.42, h * 0.85), (w * 0.05, h * 0.85)])
    d.fill_stroke(ctx, "#3f88e8")
    ctx.rectangle(w * 0.1, h * 0.15, w * 0.8, h * 0.14)
    d.fill_stroke(ctx, "#ffffff", width=3)


def shower_head(ctx, w, h):
    """The hand shower: head at the upper left spraying down-left, handle to the lower right."""
    ctx.move_to(w * 0.35, h * 0.2)
    ctx.curve_to(w * 0.6, h * 0.3, w * 0.75, h * 0.55, w * 0.85, h * 0.95)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(w * 0.16 + 6)
    ctx.stroke()
    ctx.move_to(w * 0.35, h * 0.2)
    ctx.curve_to(w * 0.6, h * 0.3, w * 0.75, h * 0.55, w * 0.85, h * 0.95)
    d.set_colour(ctx, "#cfd8dc")
    ctx.set_line_width(w * 0.16)
    ctx.stroke()
    ctx.save()
    ctx.translate(w * 0.24, h * 0.2)
    ctx.rotate(math.radians(40))
    d.rounded_rect(ctx, -w * 0.2, -h * 0.1, w * 0.4, h * 0.2, h * 0.06)
    d.fill_stroke(ctx, "#90a4ae")
    for i in range(5):
        d.ellipse(ctx, -w * 0.15 + i * w * 0.075, h * 0.07, 2.5, 2.5)
        d.set_colour(ctx, "#37474f")
        ctx.fill()
    ctx.restore()


def alarm_clock(ctx, w, h, face_y):
    """A ringing clock; face_y is the face centre (the hand's pivot), in pixels from the top."""
    cx = w / 2
    for side in (-1, 1):
        d.ellipse(ctx, cx + side * w * 0.28, h * 0.12, w * 0.14, h * 0.09)
        d.fill_stroke(ctx, "#ffd23f")
        ctx.move_to(cx + side * w * 0.2, h * 0.92)
        ctx.line_to(cx + side * w * 0.3, h * 0.99)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(8)
        ctx.stroke()
    r = w * 0.38
    d.ellipse(ctx, cx, face_y, r, r)
    d.fill_stroke(ctx, "#e84545", width=6)
    d.ellipse(ctx, cx, face_y, r * 0.8, r * 0.8)
    d.fill_stroke(ctx, "#ffffff", width=3)
    for i in range(12):
        a = math.radians(i * 30)
        ctx.move_to(cx + r * 0.68 * math.cos(a), face_y + r * 0.68 * math.sin(a))
        ctx.line_to(cx + r * 0.76 * math.cos(a), face_y + r * 0.76 * math.sin(a))
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx, face_y)
    ctx.line_to(cx, face_y - r * 0.45)
    ctx.set_line_width(5)
    ctx.stroke()


TOOLS = {
    "towel": towel, "comb": comb, "soap": soap, "toothbrush": toothbrush, "shampoo": shampoo,
    "spray": spray, "hammer": hammer, "glass": glass, "broom": broom, "dustpan": dustpan,
    "tweezers": tweezers, "tweezers_closed": lambda c, w, h: tweezers(c, w, h, True),
    "nail_cutter": nail_cutter, "nail_cutter_closed": lambda c, w, h: nail_cutter(c, w, h, True),
    "ear_bud": ear_bud, "foot_brush": foot_brush, "pumice": pumice, "shorts": shorts_icon,
    "shower": shower_head,
}


def tool_in_box(ctx, tool, x, y, w, h):
    ctx.save()
    ctx.translate(x, y)
    TOOLS[tool](ctx, w, h)
    ctx.restore()
