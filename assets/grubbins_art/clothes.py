"""Garments and their wardrobe thumbnails, drawn in the scene frame of the kids (see kids.py).

Each category has one fixed place on the kid (the scenes put every item of a category at
the same point), so all items of a category share one picture size and one outline.
"""
import math

from . import draw as d

PALETTE = ["#e84545", "#3f88e8", "#3cb371", "#ff9a3c", "#9b59d0", "#f7d33c", "#1fb5ad",
           "#ff7eb6", "#2c3e78", "#9ccf3c"]
PATTERNS = ["star", "stripes", "dots", "sun", "heart", "zigzag", "checks", "flower", "rocket", "ball"]

# Centre of each garment picture in the scene frame, and its half extents in units.
PLACES = {
    "shirt": (448, 440, 150, 125), "trousers": (448, 230, 135, 125), "shorts": (448, 295, 110, 60),
    "socks": (448, 105, 110, 55), "shoes": (448, 87, 120, 40), "cap": (448, 830, 140, 75),
    "goggles": (443, 690, 115, 45), "locket": (448, 480, 55, 65), "hat": (440, 760, 150, 130),
}


def _motif(ctx, kind, cx, cy, size, colour):
    light = d.lighter(colour, 0.6)
    if kind == "star":
        d.star(ctx, cx, cy, size, size * 0.45)
        d.fill_stroke(ctx, "#ffffff", width=3)
    elif kind == "sun":
        for i in range(8):
            a = math.radians(i * 45)
            ctx.move_to(cx + size * 0.55 * math.cos(a), cy + size * 0.55 * math.sin(a))
            ctx.line_to(cx + size * math.cos(a), cy + size * math.sin(a))
        d.set_colour(ctx, "#fff176")
        ctx.set_line_width(6)
        ctx.stroke()
        d.ellipse(ctx, cx, cy, size * 0.45, size * 0.45)
        d.fill_stroke(ctx, "#ffeb3b", width=3)
    elif kind == "heart":
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1, -1)  # the scene frame has y up; hearts point down
        d.heart(ctx, 0, 0, size * 1.6)
        ctx.restore()
        d.fill_stroke(ctx, "#ff4d6d", stroke="#ffffff", width=4)
    elif kind == "flower":
        for i in range(5):
            a = math.radians(i * 72)
            d.ellipse(ctx, cx + size * 0.5 * math.cos(a), cy + size * 0.5 * math.sin(a), size * 0.35, size * 0.35)
            d.fill_stroke(ctx, "#ffffff", width=2.5)
        d.ellipse(ctx, cx, cy, size * 0.3, size * 0.3)
        d.fill_stroke(ctx, "#ffd23f", width=2.5)
    elif kind == "rocket":
        d.polygon(ctx, [(cx, cy + size), (cx + size * 0.3, cy + size * 0.4), (cx + size * 0.3, cy - size * 0.6),
                        (cx - size * 0.3, cy - size * 0.6), (cx - size * 0.3, cy + size * 0.4)])
        d.fill_stroke(ctx, "#eeeeee", width=3)
        d.ellipse(ctx, cx, cy + size * 0.2, size * 0.15, size * 0.15)
        d.fill_stroke(ctx, "#4fc3f7", width=2)
        d.polygon(ctx, [(cx - size * 0.2, cy - size * 0.6), (cx + size * 0.2, cy - size * 0.6), (cx, cy - size)])
        d.fill_stroke(ctx, "#ff7043", width=2)
    elif kind == "ball":   # a football: a dark patch in the middle, seams out to the rim
        d.ellipse(ctx, cx, cy, size, size)
        d.fill_stroke(ctx, "#ffffff", width=3)
        patch = [(cx + size * 0.38 * math.cos(math.radians(90 + 72 * i)),
                  cy + size * 0.38 * math.sin(math.radians(90 + 72 * i))) for i in range(5)]
        for x, y in patch:
            ctx.move_to(x, y)
            ctx.line_to(cx + (x - cx) * 2.6, cy + (y - cy) * 2.6)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(2.5)
        ctx.stroke()
        d.polygon(ctx, patch)
        d.fill_stroke(ctx, d.OUTLINE, width=2)
    else:
        del light


def _fabric(ctx, path_fn, colour, pattern, extent):
    """Fills the outline with colour, lays the pattern inside it, then outlines it."""
    cx, cy, hx, hy = extent
    path_fn()
    d.set_colour(ctx, colour)
    ctx.fill()
    ctx.save()
    path_fn()
    ctx.clip()
    light = d.lighter(colour, 0.45)
    if pattern == "stripes":
        for y in range(int(cy - hy), int(cy + hy), 28):
            ctx.rectangle(cx - hx, y, 2 * hx, 12)
        d.set_colour(ctx, light)
        ctx.fill()
    elif pattern == "dots":
        for i, y in enumerate(range(int(cy - hy), int(cy + hy), 30)):
            for x in range(int(cx - hx) + (i % 2) * 15, int(cx + hx), 30):
                d.ellipse(ctx, x, y, 7, 7)
        d.set_colour(ctx, light)
        ctx.fill()
    elif pattern == "zigzag":
        for y in range(int(cy - hy), int(cy + hy), 36):
            ctx.move_to(cx - hx, y)
            for i, x in enumerate(range(int(cx - hx), int(cx + hx) + 20, 20)):
                ctx.line_to(x, y + (10 if i % 2 else -10))
        d.set_colour(ctx, light)
        ctx.set_line_width(7)
        ctx.stroke()
    elif pattern == "checks":
        for x in range(int(cx - hx), int(cx + hx), 32):
            ctx.rectangle(x, cy - hy, 14, 2 * hy)
        for y in range(int(cy - hy), int(cy + hy), 32):
            ctx.rectangle(cx - hx, y, 2 * hx, 14)
        d.set_colour(ctx, d.rgb("#ffffff", 0.35))
        ctx.fill()
    ctx.restore()
    path_fn()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    if pattern in ("star", "sun", "heart", "flower", "rocket", "ball"):
        _motif(ctx, pattern, cx, cy, min(hx, hy) * 0.42, colour)


def shirt_path(ctx):
    pts = [(420, 556), (372, 552), (330, 522), (296, 470), (334, 446), (350, 480), (344, 326),
           (552, 326), (546, 480), (562, 446), (600, 470), (566, 522), (524, 552), (476, 556)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.curve_to(470, 530, 426, 530, 420, 556)
    ctx.close_path()


def draw_shirt(ctx, n):
    _fabric(ctx, lambda: shirt_path(ctx), PALETTE[n - 1], PATTERNS[n - 1],
            (448, 420, 110, 110))
    ctx.move_to(350, 332)
    ctx.line_to(546, 332)
    d.set_colour(ctx, d.rgb("#000000", 0.15))
    ctx.set_line_width(8)
    ctx.stroke()


def trousers_path(ctx):
    ctx.move_to(344, 350)
    ctx.line_to(552, 350)
    ctx.line_to(540, 112)
    ctx.line_to(462, 112)
    ctx.line_to(452, 270)
    ctx.line_to(444, 270)
    ctx.line_to(434, 112)
    ctx.line_to(356, 112)
    ctx.close_path()


PANTS = ["#3a6ea5", "#8d6e4a", "#d94848", "#333a44", "#6b8e4e", "#8e5bc9", "#9aa0a8", "#f08c2a",
         "#4b7bbd", "#ff8fb8"]
PANTS_PATTERN = ["", "stripes", "", "", "dots", "", "", "", "checks", "dots"]


def draw_trousers(ctx, which):
    """which: a number 1-10 of the wardrobe, or the kid-1 trousers file name."""
    if isinstance(which, str) and which.startswith("Char_1"):
        colour, pattern = "#c9a36a", ""
    else:
        n = which if isinstance(which, int) else int(which.split("_")[-1].split(".")[0])
        colour, pattern = PANTS[n - 1], PANTS_PATTERN[n - 1]
    _fabric(ctx, lambda: trousers_path(ctx), colour, pattern, (448, 230, 110, 125))
    ctx.rectangle(344, 330, 208, 20)
    d.fill_stroke(ctx, d.darker(colour, 0.25), width=3)
    ctx.rectangle(440, 330, 16, 20)
    d.fill_stroke(ctx, "#d4af37", width=2)
    if isinstance(which, str) and which.startswith("Char_1"):
        for px, py in ((392, 190), (500, 240)):
            d.rounded_rect(ctx, px - 18, py - 16, 36, 32, 6)
            d.fill_stroke(ctx, "#7a5a2a", width=3)


def shorts_path(ctx):
    """Within the trousers' outline (waist 344-552 below y 350), so none shows beside them."""
    ctx.move_to(346, 348)
    ctx.line_to(550, 348)
    ctx.line_to(556, 240)
    ctx.line_to(462, 240)
    ctx.line_to(450, 286)
    ctx.line_to(446, 286)
    ctx.line_to(434, 240)
    ctx.line_to(340, 240)
    ctx.close_path()


SHORTS = ["#ffffff", "#3f88e8", "#e84545", "#3cb371", "#f7d33c", "#9b59d0", "#ff9a3c", "#1fb5ad",
          "#ff7eb6", "#2c3e78"]
SHORTS_PATTERN = ["stripes", "", "dots", "stripes", "", "checks", "zigzag", "dots", "", "stripes"]


def draw_shorts(ctx, n):
    colour = SHORTS[n - 1]
    _fabric(ctx, lambda: shorts_path(ctx), colour, SHORTS_PATTERN[n - 1], (448, 298, 120, 60))
    ctx.rectangle(346, 332, 204, 16)
    d.fill_stroke(ctx, d.darker(colour, 0.2) if n != 1 else "#3f88e8", width=3)


def draw_socks(ctx, n):
    colour = PALETTE[(n + 2) % 10]
    for x0, fx, toe in ((374, 392, -1), (466, 504, 1)):
        def sock(x0=x0, fx=fx, toe=toe):
            ctx.move_to(x0 - 4, 156)
            ctx.line_to(x0 + 60, 156)
            ctx.line_to(x0 + 60, 72)
            ctx.curve_to(fx + toe * 60, 70, fx + toe * 60, 40, fx, 40)
            ctx.curve_to(fx - toe * 40, 40, x0 - 8, 46, x0 - 4, 80)
            ctx.close_path()
        _fabric(ctx, sock, colour, "stripes" if n % 2 else "dots", (448, 100, 110, 60))
        ctx.rectangle(x0 - 4, 140, 64, 16)
        d.fill_stroke(ctx, "#ffffff", width=3)


def draw_shoes(ctx, n):
    colour = PALETTE[(n + 5) % 10]
    for fx, toe in ((392, -1), (504, 1)):
        ctx.move_to(fx - toe * 44, 56)
        ctx.curve_to(fx - toe * 46, 100, fx + toe * 10, 104, fx + toe * 28, 84)
        ctx.curve_to(fx + toe * 62, 80, fx + toe * 72, 66, fx + toe * 70, 56)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        ctx.rectangle(fx - 48, 48, 120 if toe > 0 else 120, 10)
        ctx.new_path()
        ctx.move_to(fx - toe * 48, 50)
        ctx.line_to(fx + toe * 74, 50)
        d.set_colour(ctx, "#ffffff" if n % 3 else "#222222")
        ctx.set_line_width(10)
        ctx.stroke()
        for i in range(3):
            lx = fx + toe * (-8 + i * 12)
            ctx.move_to(lx - 6, 76 + i * 4)
            ctx.line_to(lx + 6, 80 + i * 4)
        d.set_colour(ctx, "#ffffff")
        ctx.set_line_width(3)
        ctx.stroke()


def draw_cap(ctx, n):
    """Dress-up caps: the brim sits at the bottom of the picture, above the brows."""
    colour = PALETTE[(n + 7) % 10]
    kind = (n - 1) % 5
    if kind == 0:    # baseball cap
        ctx.move_to(330, 770)
        ctx.curve_to(330, 900, 566, 900, 566, 770)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        ctx.move_to(540, 772)
        ctx.curve_to(580, 790, 600, 770, 586, 760)
        ctx.line_to(540, 760)
        ctx.close_path()
        d.fill_stroke(ctx, d.darker(colour, 0.2))
    elif kind == 1:  # beanie with bobble
        ctx.move_to(326, 770)
        ctx.curve_to(326, 896, 570, 896, 570, 770)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        d.rounded_rect(ctx, 320, 758, 256, 30, 12)
        d.fill_stroke(ctx, d.lighter(colour, 0.4))
        d.ellipse(ctx, 448, 880, 22, 22)
        d.fill_stroke(ctx, "#ffffff")
    elif kind == 2:  # party hat
        d.polygon(ctx, [(360, 764), (536, 764), (448, 900)])
        d.fill_stroke(ctx, colour)
        for y in (800, 840):
            ctx.move_to(448 - (900 - y) * 0.62, y)
            ctx.line_to(448 + (900 - y) * 0.62, y)
        d.set_colour(ctx, "#ffffff")
        ctx.set_line_width(8)
        ctx.stroke()
    elif kind == 3:  # crown
        d.polygon(ctx, [(346, 764), (550, 764), (560, 880), (510, 820), (448, 892), (386, 820), (336, 880)])
        d.fill_stroke(ctx, "#ffd23f")
        for gx in (396, 448, 500):
            d.ellipse(ctx, gx, 790, 10, 10)
            d.fill_stroke(ctx, colour, width=2)
    else:            # sun hat with band
        d.ellipse(ctx, 448, 776, 138, 20)
        d.fill_stroke(ctx, colour)
        ctx.move_to(360, 780)
        ctx.curve_to(360, 890, 536, 890, 536, 780)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        ctx.rectangle(362, 784, 172, 20)
        d.fill_stroke(ctx, d.darker(colour, 0.35), width=3)


def draw_goggles(ctx, n):
    """Over both eyes of the dress-up face (eye whites 60 units either side of the centre)."""
    colour = PALETTE[(n + 1) % 10]
    kind = (n - 1) % 5
    lx, rx, y = 384, 505, 688
    ctx.move_to(lx, y)
    ctx.line_to(rx, y)
    ctx.move_to(lx - 50, y)
    ctx.line_to(334, y)
    ctx.move_to(rx + 50, y)
    ctx.line_to(556, y)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke()
    for x in (lx, rx):
        if kind == 0:
            d.ellipse(ctx, x, y, 50, 36)
        elif kind == 1:
            d.rounded_rect(ctx, x - 52, y - 32, 104, 64, 14)
        elif kind == 2:
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(1, -1)
            d.heart(ctx, 0, 4, 78)
            ctx.restore()
        elif kind == 3:
            d.star(ctx, x, y, 52, 26)
        else:
            d.ellipse(ctx, x, y, 46, 40)
        d.fill_stroke(ctx, d.mix(colour, "#ffffff", 0.1)[:3] + (0.6,), stroke=colour, width=8)
        d.shine(ctx, x - 16, y + 12, 12, 7, 0.7)


def draw_locket(ctx, n):
    colour = PALETTE[(n + 4) % 10]
    ctx.move_to(402, 540)
    ctx.curve_to(404, 480, 492, 480, 494, 540)
    d.set_colour(ctx, "#d4af37")
    ctx.set_line_width(5)
    ctx.stroke()
    cx, cy = 448, 470
    kind = (n - 1) % 5
    if kind == 0:
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1, -1)
        d.heart(ctx, 0, 0, 50)
        ctx.restore()
    elif kind == 1:
        d.star(ctx, cx, cy, 28, 13)
    elif kind == 2:
        d.ellipse(ctx, cx, cy, 24, 24)
    elif kind == 3:
        d.polygon(ctx, [(cx, cy + 28), (cx + 22, cy), (cx, cy - 28), (cx - 22, cy)])
    else:
        for i in range(4):
            a = math.radians(45 + 90 * i)
            d.ellipse(ctx, cx + 13 * math.cos(a), cy + 13 * math.sin(a), 13, 13)
    d.fill_stroke(ctx, colour, stroke="#8a6d1a", width=4)
    d.shine(ctx, cx - 7, cy + 7, 6, 4, 0.7)


def draw_hat(ctx, n):
    """Body-wash hats: the brim lies on the picture's middle line, the crown above it."""
    colour = SHORTS[(n + 3) % 10] if n != 7 else "#5d4037"
    kind = (n - 1) % 5
    y0 = 762
    if kind == 0:    # sun hat
        d.ellipse(ctx, 440, y0 + 10, 146, 22)
        d.fill_stroke(ctx, colour)
        ctx.move_to(350, y0 + 14)
        ctx.curve_to(350, y0 + 130, 530, y0 + 130, 530, y0 + 14)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        ctx.rectangle(352, y0 + 18, 176, 22)
        d.fill_stroke(ctx, "#e84545", width=3)
    elif kind == 1:  # top hat
        d.ellipse(ctx, 440, y0 + 10, 120, 18)
        d.fill_stroke(ctx, "#333333")
        ctx.rectangle(370, y0 + 14, 140, 110)
        d.fill_stroke(ctx, "#333333")
        ctx.rectangle(370, y0 + 20, 140, 18)
        d.fill_stroke(ctx, colour, width=3)
    elif kind == 2:  # cowboy hat
        ctx.move_to(294, y0 + 30)
        ctx.curve_to(340, y0, 540, y0, 586, y0 + 30)
        ctx.curve_to(540, y0 + 16, 340, y0 + 16, 294, y0 + 30)
        ctx.close_path()
        d.fill_stroke(ctx, "#a0683a")
        ctx.move_to(370, y0 + 12)
        ctx.curve_to(360, y0 + 120, 520, y0 + 120, 510, y0 + 12)
        ctx.close_path()
        d.fill_stroke(ctx, "#a0683a")
        ctx.rectangle(372, y0 + 18, 136, 16)
        d.fill_stroke(ctx, colour, width=3)
    elif kind == 3:  # chef's hat
        ctx.rectangle(376, y0, 128, 40)
        d.fill_stroke(ctx, "#ffffff")
        for bx, by in ((390, y0 + 80), (440, y0 + 100), (490, y0 + 80)):
            d.ellipse(ctx, bx, by, 46, 42)
            d.fill_stroke(ctx, "#ffffff")
        ctx.rectangle(378, y0 + 30, 124, 30)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    else:            # cap with a pompom
        ctx.move_to(356, y0 + 6)
        ctx.curve_to(356, y0 + 120, 524, y0 + 120, 524, y0 + 6)
        ctx.close_path()
        d.fill_stroke(ctx, colour)
        d.rounded_rect(ctx, 348, y0, 184, 28, 12)
        d.fill_stroke(ctx, d.lighter(colour, 0.45))
        d.ellipse(ctx, 440, y0 + 112, 20, 20)
        d.fill_stroke(ctx, "#ffffff")


def draw_category(ctx, category, n):
    {"shirt": draw_shirt, "trousers": draw_trousers, "shorts": draw_shorts, "socks": draw_socks,
     "shoes": draw_shoes, "cap": draw_cap, "goggles": draw_goggles, "locket": draw_locket,
     "hat": draw_hat}[category](ctx, n)


def _card(ctx, w, h, colour):
    d.rounded_rect(ctx, 3, 3, w - 6, h - 6, min(w, h) * 0.18)
    d.fill_stroke(ctx, d.lighter(colour, 0.75), stroke=d.darker(colour, 0.2), width=4)


def thumbnail(ctx, w, h, category, n, card=True):
    """A wardrobe tile: the item itself, scaled to fit, on a card of its colour."""
    cx, cy, hx, hy = PLACES[category]
    if card:
        _card(ctx, w, h, PALETTE[(n - 1) % 10])
    k = min((w - 18) / (2 * hx), (h - 18) / (2 * hy))
    if category == "hat":   # the hat's crown is the top half of its picture
        cy, k = cy + hy * 0.45, min((w - 18) / (2 * hx), (h - 18) / hy)
    ctx.save()
    d.ref_frame(ctx, w, h, cx, cy, k)
    draw_category(ctx, category, n)
    ctx.restore()


def mud_over(ctx, name, path_fn, extent):
    """Mud blotches clipped to a garment outline."""
    rng = d.rng_for(name)
    cx, cy, hx, hy = extent
    ctx.save()
    path_fn(ctx)
    ctx.clip()
    for _ in range(16):
        d.blob(ctx, rng, cx + rng.uniform(-hx, hx), cy + rng.uniform(-hy, hy), rng.uniform(18, 44),
               rng.uniform(14, 34))
        d.set_colour(ctx, d.mix("#6b4423", "#3e2a14", rng.random())[:3] + (0.9,))
        ctx.fill()
    ctx.restore()
