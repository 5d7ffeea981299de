"""Picture recipes for screens, buttons, hints, the dress-up and design panels, particle textures."""
import math

import cairo

from . import clothes as c
from . import draw as d
from . import kids as k
from . import tools as t
from .registry import PICTURES, Args, picture


@picture("bathroom")
def bathroom(ctx, w, h, a):
    """The bathroom behind every scene: tiled wall, window, towel rail, tiled floor."""
    floor = h * 0.8
    ctx.rectangle(0, 0, w, floor)
    d.set_colour(ctx, "#bfe9f2")
    ctx.fill()
    step = w / 8
    for i in range(9):
        ctx.move_to(i * step, 0)
        ctx.line_to(i * step, floor)
    for j in range(int(floor / step) + 1):
        ctx.move_to(0, j * step)
        ctx.line_to(w, j * step)
    d.set_colour(ctx, "#9fd3df")
    ctx.set_line_width(3)
    ctx.stroke()
    d.rounded_rect(ctx, w * 0.06, h * 0.06, w * 0.26, h * 0.2, 16)
    d.fill_stroke(ctx, "#8fd3ff", stroke="#ffffff", width=14)
    for cx, cy, r in ((0.14, 0.12, 0.05), (0.22, 0.11, 0.04)):
        d.ellipse(ctx, w * cx, h * cy, w * r, w * r * 0.6)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    ctx.move_to(w * 0.62, h * 0.12)
    ctx.line_to(w * 0.94, h * 0.12)
    d.set_colour(ctx, "#9e9e9e")
    ctx.set_line_width(10)
    ctx.stroke()
    d.rounded_rect(ctx, w * 0.66, h * 0.12, w * 0.16, h * 0.18, 10)
    d.fill_stroke(ctx, "#ff9ec4")
    ctx.rectangle(0, floor, w, h - floor)
    d.set_colour(ctx, "#f2d7a0")
    ctx.fill()
    tile = w / 6
    for i in range(6):
        for j in range(int((h - floor) / tile) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(i * tile, floor + j * tile, tile, tile)
    d.set_colour(ctx, "#e6c384")
    ctx.fill()
    ctx.move_to(0, floor)
    ctx.line_to(w, floor)
    d.set_colour(ctx, "#7fb3c0")
    ctx.set_line_width(8)
    ctx.stroke()
    rng = d.rng_for(a.name)
    for _ in range(10):
        r = rng.uniform(10, 30)
        d.ellipse(ctx, rng.uniform(0, w), rng.uniform(h * 0.3, floor), r, r)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()


@picture("splash_screen")
def splash_screen(ctx, w, h, a):
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *d.rgb("#6a3de8")[:3])
    grad.add_color_stop_rgb(1, *d.rgb("#29b6f6")[:3])
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    rng = d.rng_for(a.name)
    for _ in range(30):
        r = rng.uniform(12, 60)
        d.ellipse(ctx, rng.uniform(0, w), rng.uniform(0, h), r, r)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.fill()
    d.label(ctx, "BREVONA", w / 2, h * 0.2, 96, colour="#ffffff", outline="#3a1f8a")
    d.label(ctx, "presents", w / 2, h * 0.29, 44, colour="#ffe8ff", outline="#3a1f8a")
    d.label(ctx, "Grubbins", w / 2, h * 0.48, 120, colour="#ffd23f", outline="#7a3b00")


@picture("play_button")
def play_button(ctx, w, h, a):
    d.rounded_rect(ctx, 6, 10, w - 12, h - 12, h * 0.3)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    d.rounded_rect(ctx, 6, 4, w - 12, h - 14, h * 0.3)
    d.fill_stroke(ctx, a.str("colour", "#43c15a"), stroke="#ffffff", width=8)
    tri = h * 0.26
    d.polygon(ctx, [(w * 0.18, h / 2 - tri), (w * 0.18, h / 2 + tri), (w * 0.18 + tri * 1.6, h / 2)])
    d.fill_stroke(ctx, "#ffffff", width=3)
    d.label(ctx, a.str("text", "PLAY"), w * 0.64, h * 0.46, h * 0.34, max_width=w * 0.5)


@picture("title_balloon")
def title_balloon(ctx, w, h, a):
    """The title: a balloon with the game's name; its string hangs to the picture's bottom edge
    so that, when the title lands, its box reaches down over the play button."""
    cx, cy, rx, ry = w / 2, h * 0.36, w * 0.45, h * 0.33
    for colour, width in ((d.OUTLINE, 9), ("#ffffff", 4)):
        ctx.move_to(cx, cy + ry + 16)
        ctx.curve_to(cx - 40, h * 0.8, cx + 40, h * 0.9, cx, h - 6)
        d.set_colour(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    d.ellipse(ctx, cx, cy, rx, ry)
    grad = cairo.RadialGradient(cx - rx * 0.4, cy - ry * 0.4, 10, cx, cy, rx)
    grad.add_color_stop_rgb(0, *d.rgb("#ff8fb8")[:3])
    grad.add_color_stop_rgb(1, *d.rgb("#e8336b")[:3])
    ctx.set_source(grad)
    ctx.fill_preserve()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(7)
    ctx.stroke()
    d.polygon(ctx, [(cx - 16, cy + ry + 18), (cx + 16, cy + ry + 18), (cx, cy + ry - 4)])
    d.fill_stroke(ctx, "#e8336b", width=4)
    d.shine(ctx, cx - rx * 0.45, cy - ry * 0.45, rx * 0.18, ry * 0.12, 0.7)
    d.label(ctx, "Grubbins", cx, cy, w * 0.16, colour="#ffd23f", outline="#5a1030", max_width=rx * 1.8)
    d.label(ctx, "wash the kids!", cx, cy + ry * 0.45, w * 0.055, colour="#ffffff", outline="#5a1030")


def _speaker(ctx, w, h, on):
    d.polygon(ctx, [(w * 0.26, h * 0.42), (w * 0.36, h * 0.42), (w * 0.5, h * 0.3), (w * 0.5, h * 0.7),
                    (w * 0.36, h * 0.58), (w * 0.26, h * 0.58)])
    d.fill_stroke(ctx, "#ffffff", width=3)
    if on:
        for r in (0.1, 0.18):
            ctx.arc(w * 0.52, h * 0.5, w * r, -0.7, 0.7)
            ctx.new_sub_path()
        d.set_colour(ctx, "#ffffff")
        ctx.set_line_width(w * 0.05)
        ctx.stroke()
    else:
        for s in (1, -1):
            ctx.move_to(w * 0.58, h * (0.5 - 0.1 * s))
            ctx.line_to(w * 0.76, h * (0.5 + 0.1 * s))
        d.set_colour(ctx, "#ff5252")
        ctx.set_line_width(w * 0.06)
        ctx.stroke()


def _gear(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.26
    for i in range(8):
        ang = math.radians(i * 45)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        ctx.rectangle(-w * 0.05, -r - w * 0.08, w * 0.1, w * 0.12)
        ctx.restore()
    d.set_colour(ctx, "#ffffff")
    ctx.fill()
    d.ellipse(ctx, cx, cy, r, r)
    ctx.fill()
    d.ellipse(ctx, cx, cy, r * 0.4, r * 0.4)
    d.set_colour(ctx, "#607d8b")
    ctx.fill()


def _house(ctx, w, h):
    d.polygon(ctx, [(w * 0.5, h * 0.24), (w * 0.76, h * 0.48), (w * 0.24, h * 0.48)])
    d.fill_stroke(ctx, "#ffffff", width=3)
    ctx.rectangle(w * 0.31, h * 0.47, w * 0.38, h * 0.28)
    d.fill_stroke(ctx, "#ffffff", width=3)
    ctx.rectangle(w * 0.45, h * 0.58, w * 0.1, h * 0.17)
    d.set_colour(ctx, "#e84545")
    ctx.fill()


def _arrow(ctx, w, h, direction):
    s = 1 if direction == "next" else -1
    cx = w / 2
    d.polygon(ctx, [(cx - s * w * 0.22, h * 0.42), (cx, h * 0.42), (cx, h * 0.28), (cx + s * w * 0.24, h * 0.5),
                    (cx, h * 0.72), (cx, h * 0.58), (cx - s * w * 0.22, h * 0.58)])
    d.fill_stroke(ctx, "#ffffff", width=3)


def _kid_face_icon(ctx, w, h):
    d.ellipse(ctx, w * 0.5, h * 0.48, w * 0.24, h * 0.24)
    d.fill_stroke(ctx, "#ffe0c2", width=3)
    for ex in (0.42, 0.58):
        d.ellipse(ctx, w * ex, h * 0.45, w * 0.03, h * 0.04)
        d.set_colour(ctx, d.OUTLINE)
        ctx.fill()
    ctx.arc(w * 0.5, h * 0.5, w * 0.1, 0.3, math.pi - 0.3)
    ctx.set_line_width(3)
    ctx.stroke()


ICON_COLOURS = {"gear": "#607d8b", "home": "#3f88e8", "kids": "#ff9a3c", "back": "#3cb371",
                "next": "#9b59d0", "star": "#f7d33c", "sound_off": "#9e9e9e", "sound_on": "#1fb5ad",
                "more": "#ff7043", "pencil": "#e84545", "brush": "#3f88e8", "clipart": "#f7b733",
                "sticker": "#3cb371", "clear": "#9e9e9e"}


@picture("icon_button")
def icon_button(ctx, w, h, a):
    """Round buttons of the menus: the settings fan, sound switches, the design bar."""
    icon = a.str("icon")
    d.badge(ctx, w, h, ICON_COLOURS[icon])
    if icon == "gear":
        _gear(ctx, w, h)
    elif icon == "home":
        _house(ctx, w, h)
    elif icon in ("back", "next"):
        _arrow(ctx, w, h, icon)
    elif icon == "kids":
        _kid_face_icon(ctx, w, h)
    elif icon == "star":
        d.star(ctx, w / 2, h / 2, w * 0.26, w * 0.11)
        d.fill_stroke(ctx, "#ffffff", width=3)
    elif icon in ("sound_on", "sound_off"):
        _speaker(ctx, w, h, icon == "sound_on")
    elif icon == "more":
        ctx.rectangle(w * 0.3, h * 0.4, w * 0.4, h * 0.3)
        d.fill_stroke(ctx, "#ffffff", width=3)
        ctx.rectangle(w * 0.46, h * 0.4, w * 0.08, h * 0.3)
        d.set_colour(ctx, "#e84545")
        ctx.fill()
        ctx.rectangle(w * 0.26, h * 0.32, w * 0.48, h * 0.1)
        d.fill_stroke(ctx, "#ffffff", width=3)
    elif icon == "pencil":
        _pencil_shape(ctx, w * 0.32, h * 0.18, w * 0.36, h * 0.64, "#ffffff", "#e84545")
    elif icon == "brush":
        ctx.move_to(w * 0.32, h * 0.74)
        ctx.line_to(w * 0.62, h * 0.34)
        d.set_colour(ctx, "#ffffff")
        ctx.set_line_width(w * 0.08)
        ctx.stroke()
        d.ellipse(ctx, w * 0.66, h * 0.3, w * 0.08, h * 0.1)
        d.fill_stroke(ctx, "#ffd23f", width=2)
    elif icon == "clipart":
        d.star(ctx, w / 2, h / 2, w * 0.26, w * 0.11)
        d.fill_stroke(ctx, "#ffffff", width=3)
    elif icon == "sticker":
        _cat_face(ctx, w / 2, h / 2, w * 0.24)
    elif icon == "clear":
        ctx.rectangle(w * 0.34, h * 0.36, w * 0.32, h * 0.36)
        d.fill_stroke(ctx, "#ffffff", width=3)
        ctx.rectangle(w * 0.3, h * 0.3, w * 0.4, h * 0.06)
        d.fill_stroke(ctx, "#ffffff", width=3)
    text = a.str("text", "")
    if text:
        d.label(ctx, text, w / 2, h * 0.86, h * 0.14, max_width=w * 0.8)


@picture("banner")
def banner(ctx, w, h, a):
    colour = a.str("colour", "#ff7043")
    d.polygon(ctx, [(0, h * 0.3), (w * 0.1, h * 0.3), (w * 0.1, h * 0.85), (0, h * 0.85), (w * 0.05, h * 0.57)])
    d.fill_stroke(ctx, d.darker(colour, 0.2), width=3)
    d.polygon(ctx, [(w, h * 0.3), (w * 0.9, h * 0.3), (w * 0.9, h * 0.85), (w, h * 0.85), (w * 0.95, h * 0.57)])
    d.fill_stroke(ctx, d.darker(colour, 0.2), width=3)
    d.rounded_rect(ctx, w * 0.07, h * 0.12, w * 0.86, h * 0.64, h * 0.16)
    d.fill_stroke(ctx, colour, stroke="#ffffff", width=6)
    d.label(ctx, a.str("text"), w / 2, h * 0.44, h * 0.36, max_width=w * 0.78)


# Small pictures for the hints: a tool, a garment, an obstacle, or another picture recipe.
_MINI_RECIPES = {"basket": ("basket", {"part": "front"}), "louse": ("louse", {}), "leaf": ("leaf", {}),
                 "drop": ("drop", {}), "germ": ("germ", {"colour": "#7cc242"}),
                 "nail": ("nail", {}), "gum": ("gum", {"stage": "1"}), "cracks": ("cracks", {})}
_MINI_OBSTACLES = {"barrel": "barrel", "brick": "brick", "ice": "iceblock"}


def _thorn_in_skin(ctx, w, h):
    """A thorn as the kid wears it: the thorn picture, its skin over its foot (40 x 90 and
    60 x 60 pictures on one base, as the scenes place them)."""
    unit = h * 0.95 / 90
    for recipe, pw, ph in (("thorn", 40, 90), ("skin_bump", 60, 60)):
        ctx.save()
        ctx.translate(w / 2 - pw * unit / 2, h * 0.975 - ph * unit)
        ctx.scale(unit, unit)
        PICTURES[recipe](ctx, pw, ph, Args(recipe, {}))
        ctx.restore()


def _mini(ctx, icon, x, y, w, h):
    ctx.save()
    ctx.translate(x, y)
    if icon == "kid_shirt":
        pass   # the scene lays the kid's own shirt picture here (see the manifest)
    elif icon == "thorn":
        _thorn_in_skin(ctx, w, h)
    elif icon in t.TOOLS:
        t.TOOLS[icon](ctx, w, h)
    elif icon in c.PLACES:
        c.thumbnail(ctx, w, h, icon, 4, card=False)
    elif icon == "mud":
        rng = d.rng_for("hint-mud")
        for _ in range(5):
            d.blob(ctx, rng, w * rng.uniform(0.3, 0.7), h * rng.uniform(0.3, 0.7), w * 0.22, h * 0.18)
            d.set_colour(ctx, d.mix("#6b4423", "#3e2a14", rng.random()))
            ctx.fill()
    elif icon in _MINI_OBSTACLES:
        from . import obstacles as ob
        kind = _MINI_OBSTACLES[icon]
        cx, cy = ob.CENTRES[kind]
        d.ref_frame(ctx, w, h, cx, cy, min(w, h) / 500)
        ob.WHOLE[kind](ctx)
    elif icon in ("ear", "face"):
        a = k.ANCHORS[1]
        if icon == "ear":
            d.ref_frame(ctx, w, h, a["earL"][0], a["earL"][1], min(w, h) / 110)
            k.draw_ear(ctx, 1, "L")
            d.ellipse(ctx, a["earL"][0] + 4, a["earL"][1], 14, 20)
            d.set_colour(ctx, d.rgb("#8d6e1a", 0.8))
            ctx.fill()
        else:
            d.ref_frame(ctx, w, h, 448, 700, min(w, h) / 360)
            k.draw_head(ctx, 1)
    else:
        recipe, values = _MINI_RECIPES[icon]
        PICTURES[recipe](ctx, w, h, Args(icon, values))
    ctx.restore()


@picture("hint")
def hint(ctx, w, h, a):
    """A speech bubble that tells the next job: one or two small pictures and a word or two."""
    colour = a.str("colour", "#ffffff")
    d.rounded_rect(ctx, 4, 4, w - 8, h * 0.8, 22)
    ctx.move_to(14, h * 0.7)
    ctx.line_to(4, h - 4)
    ctx.line_to(44, h * 0.78)
    d.fill_stroke(ctx, colour, stroke="#3f88e8", width=5)
    icons = a.str("icon").split("+")
    box = min(w / len(icons), h * 0.56) * 0.8
    for i, icon in enumerate(icons):
        x = w * (i + 0.5) / len(icons) - box / 2
        _mini(ctx, icon, x, 12, box, box)
    d.label(ctx, a.str("text"), w / 2, h * 0.67, h * 0.12, colour="#2c3e78", outline="#ffffff", max_width=w * 0.86)


@picture("panel")
def panel(ctx, w, h, a):
    colour = a.str("colour", "#5c6bc0")
    d.rounded_rect(ctx, 3, 3, w - 6, h - 6, min(h * 0.3, 30))
    d.fill_stroke(ctx, d.rgb(colour, a.float("alpha", 1.0)) if isinstance(colour, str) else colour,
                  stroke="#ffffff", width=5)
    text = a.str("text", "")
    if text:
        d.label(ctx, text, w / 2, h / 2, h * 0.3)


@picture("dimmer")
def dimmer(ctx, w, h, a):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(0.04, 0.04, 0.1)
    ctx.fill()


@picture("alert_box")
def alert_box(ctx, w, h, a):
    d.rounded_rect(ctx, 6, 6, w - 12, h - 12, 26)
    d.fill_stroke(ctx, "#fff8e1", stroke="#ff9a3c", width=10)
    d.rounded_rect(ctx, 20, 20, w - 40, 44, 16)
    d.set_colour(ctx, "#ffe0b2")
    ctx.fill()


@picture("alert_button")
def alert_button(ctx, w, h, a):
    colour = a.str("colour")
    if a.int("down", 0):
        colour = d.darker(colour, 0.3)
    d.rounded_rect(ctx, 4, 4, w - 8, h - 8, h * 0.35)
    d.fill_stroke(ctx, colour, stroke="#ffffff", width=4)
    d.shine(ctx, w * 0.5, h * 0.3, w * 0.35, h * 0.1, 0.35)


@picture("tab")
def tab(ctx, w, h, a):
    """A dress-up category tab: the category's first item on a coloured card."""
    category = a.str("category")
    colour = c.PALETTE[a.int("n") - 1]
    d.rounded_rect(ctx, 4, 4, w - 8, h - 8, 24)
    d.fill_stroke(ctx, d.lighter(colour, 0.35), stroke="#ffffff", width=6)
    c.thumbnail(ctx, w, h * 0.86, category, 1, card=False)
    d.label(ctx, a.str("text"), w / 2, h * 0.86, h * 0.14, max_width=w * 0.86)


@picture("blank")
def blank(ctx, w, h, a):
    """Fully transparent: the dress-up strips' spacer keeps room above the buttons."""


@picture("round_button")
def round_button(ctx, w, h, a):
    d.badge(ctx, w, h, a.str("colour", "#ffffff"), ring=a.str("ring", "#3f88e8"))


@picture("paint_button")
def paint_button(ctx, w, h, a):
    d.rounded_rect(ctx, 4, 4, w - 8, h - 8, 18)
    d.fill_stroke(ctx, "#fff3e0", stroke="#ff7043", width=5)
    d.blob(ctx, d.rng_for(a.name), w / 2, h * 0.38, w * 0.36, h * 0.22, lumps=8, jitter=0.1)
    d.fill_stroke(ctx, "#e0b080", width=3)
    for i, colour in enumerate(("#e84545", "#3f88e8", "#3cb371", "#f7d33c")):
        d.ellipse(ctx, w * (0.3 + 0.14 * i), h * (0.36 + 0.04 * (i % 2)), w * 0.07, w * 0.07)
        d.set_colour(ctx, colour)
        ctx.fill()
    d.label(ctx, "PAINT", w / 2, h * 0.78, w * 0.22, max_width=w * 0.84)


# ---- design scene -----------------------------------------------------------------------------

@picture("paper")
def paper(ctx, w, h, a):
    """The design scene's page when there is no snapshot: paper with a kid to colour in."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(1, 0.99, 0.95)
    ctx.fill()
    for y in range(0, h, 16):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.set_source_rgba(0.6, 0.75, 0.9, 0.35)
    ctx.set_line_width(1)
    ctx.stroke()
    scale = min(w / 560, h / 1000) * 0.9
    mask, mctx = d.canvas(w, h)
    d.ref_frame(mctx, w, h, 448, 420, scale)
    k.draw_whole_kid(mctx, 1, clothes=True)
    d.set_colour(ctx, d.rgb("#b0bec5", 0.35))
    ctx.mask_surface(mask, 0, 0)


def _pencil_shape(ctx, x, y, w, h, body, tip):
    d.polygon(ctx, [(x, y + h * 0.25), (x + w / 2, y), (x + w, y + h * 0.25), (x + w, y + h), (x, y + h)])
    d.fill_stroke(ctx, body, width=3)
    d.polygon(ctx, [(x + w * 0.3, y + h * 0.1), (x + w / 2, y), (x + w * 0.7, y + h * 0.1)])
    d.set_colour(ctx, tip)
    ctx.fill()


@picture("pencil")
def pencil(ctx, w, h, a):
    """Two layers of one pencil: 'body' is near white so the game's tint colours it,
    'outline' is drawn over it with the wood and the lines, clear where the colour shows."""
    layer = a.str("layer")
    x0, y0, pw, ph = w * 0.2, 6, w * 0.6, h - 12
    if layer == "body":
        d.polygon(ctx, [(x0, y0 + ph * 0.25), (x0 + pw / 2, y0), (x0 + pw, y0 + ph * 0.25), (x0 + pw, y0 + ph),
                        (x0, y0 + ph)])
        ctx.set_source_rgb(0.96, 0.96, 0.96)
        ctx.fill()
        return
    d.polygon(ctx, [(x0, y0 + ph * 0.25), (x0 + pw * 0.3, y0 + ph * 0.1), (x0 + pw * 0.7, y0 + ph * 0.1),
                    (x0 + pw, y0 + ph * 0.25)])
    d.set_colour(ctx, "#f3d2a2")
    ctx.fill()
    d.polygon(ctx, [(x0, y0 + ph * 0.25), (x0 + pw / 2, y0), (x0 + pw, y0 + ph * 0.25), (x0 + pw, y0 + ph),
                    (x0, y0 + ph)])
    d.fill_stroke(ctx, None, width=3)
    for fx in (0.33, 0.66):
        ctx.move_to(x0 + pw * fx, y0 + ph * 0.25)
        ctx.line_to(x0 + pw * fx, y0 + ph)
    d.set_colour(ctx, d.rgb("#000000", 0.3))
    ctx.set_line_width(2)
    ctx.stroke()
    d.shine(ctx, x0 + pw * 0.2, y0 + ph * 0.6, pw * 0.06, ph * 0.25, 0.5)


@picture("eraser")
def eraser(ctx, w, h, a):
    d.rounded_rect(ctx, w * 0.2, h * 0.1, w * 0.6, h * 0.8, w * 0.14)
    d.fill_stroke(ctx, "#ff9ec4")
    d.rounded_rect(ctx, w * 0.2, h * 0.6, w * 0.6, h * 0.3, w * 0.14)
    d.fill_stroke(ctx, "#3f88e8")


@picture("rainbow_pencil")
def rainbow_pencil(ctx, w, h, a):
    x0, y0, pw, ph = w * 0.2, 6, w * 0.6, h - 12
    ctx.save()
    d.polygon(ctx, [(x0, y0 + ph * 0.25), (x0 + pw / 2, y0), (x0 + pw, y0 + ph * 0.25), (x0 + pw, y0 + ph),
                    (x0, y0 + ph)])
    ctx.clip()
    colours = ["#e84545", "#ff9a3c", "#f7d33c", "#3cb371", "#3f88e8", "#9b59d0"]
    for i, colour in enumerate(colours):
        ctx.rectangle(x0, y0 + i * ph / 6, pw, ph / 6 + 1)
        d.set_colour(ctx, colour)
        ctx.fill()
    ctx.restore()
    d.polygon(ctx, [(x0, y0 + ph * 0.25), (x0 + pw / 2, y0), (x0 + pw, y0 + ph * 0.25), (x0 + pw, y0 + ph),
                    (x0, y0 + ph)])
    d.fill_stroke(ctx, None, width=3)


BRUSHES = ["soft", "round", "star", "heart", "square", "splat", "ring", "flower", "triangle", "leaf",
           "spray", "moon"]


@picture("brush_shape")
def brush_shape(ctx, w, h, a):
    """White stamps (the game tints them) with soft or hard edges."""
    shape = BRUSHES[a.int("n") - 1]
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    rng = d.rng_for(a.name)
    ctx.set_source_rgb(1, 1, 1)
    if shape == "soft":
        grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        grad.add_color_stop_rgba(0, 1, 1, 1, 1)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(grad)
        ctx.rectangle(0, 0, w, h)
    elif shape == "round":
        d.ellipse(ctx, cx, cy, r * 0.8, r * 0.8)
    elif shape == "star":
        d.star(ctx, cx, cy, r, r * 0.45)
    elif shape == "heart":
        d.heart(ctx, cx, cy, r * 1.6)
    elif shape == "square":
        d.rounded_rect(ctx, cx - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5, r * 0.2)
    elif shape == "splat":
        d.blob(ctx, rng, cx, cy, r * 0.7, r * 0.7, lumps=12, jitter=0.35)
    elif shape == "ring":
        for i in range(8):
            ang = math.radians(i * 45)
            d.ellipse(ctx, cx + r * 0.65 * math.cos(ang), cy + r * 0.65 * math.sin(ang), r * 0.18, r * 0.18)
    elif shape == "flower":
        for i in range(5):
            ang = math.radians(i * 72)
            d.ellipse(ctx, cx + r * 0.45 * math.cos(ang), cy + r * 0.45 * math.sin(ang), r * 0.38, r * 0.38)
    elif shape == "triangle":
        d.polygon(ctx, [(cx, cy - r), (cx + r * 0.9, cy + r * 0.7), (cx - r * 0.9, cy + r * 0.7)])
    elif shape == "leaf":
        ctx.move_to(cx - r, cy + r * 0.6)
        ctx.curve_to(cx - r * 0.6, cy - r, cx + r * 0.6, cy - r, cx + r, cy - r * 0.8)
        ctx.curve_to(cx + r * 0.6, cy + r, cx - r * 0.4, cy + r, cx - r, cy + r * 0.6)
    elif shape == "spray":
        for _ in range(40):
            ang, rr = rng.uniform(0, 2 * math.pi), r * math.sqrt(rng.random())
            d.ellipse(ctx, cx + rr * math.cos(ang), cy + rr * math.sin(ang), 2.2, 2.2)
    else:
        d.crescent(ctx, cx, cy, r * 0.85, "#ffffff", stroke=None)
        return
    ctx.fill()


def _cat_face(ctx, cx, cy, r, colour="#ffb74d"):
    for s in (-1, 1):
        d.polygon(ctx, [(cx + s * r * 0.9, cy - r * 0.3), (cx + s * r * 0.75, cy - r * 1.15), (cx + s * r * 0.2, cy - r * 0.8)])
        d.fill_stroke(ctx, colour, width=3)
    d.ellipse(ctx, cx, cy, r, r * 0.85)
    d.fill_stroke(ctx, colour, width=3)
    for s in (-1, 1):
        d.ellipse(ctx, cx + s * r * 0.38, cy - r * 0.1, r * 0.12, r * 0.16)
        d.set_colour(ctx, d.OUTLINE)
        ctx.fill()
    d.polygon(ctx, [(cx - r * 0.1, cy + r * 0.15), (cx + r * 0.1, cy + r * 0.15), (cx, cy + r * 0.28)])
    d.set_colour(ctx, "#ff6f91")
    ctx.fill()


CLIPART = {
    1: [("star", "#f7d33c"), ("heart", "#ff4d6d"), ("flower", "#ff7eb6"), ("sun", "#ffb300"),
        ("rainbow", None), ("moon", "#ffe082"), ("balloon", "#42a5f5"), ("crown", "#ffd23f"),
        ("bow", "#e84545"), ("cloud", "#e3f2fd")],
    2: [("cat", "#ffb74d"), ("dog", "#a1887f"), ("fish", "#4fc3f7"), ("bird", "#ef5350"),
        ("butterfly", "#ba68c8"), ("ladybug", "#e53935"), ("frog", "#66bb6a"), ("bear", "#8d6e63"),
        ("duck", "#ffee58"), ("bunny", "#f5f5f5")],
}


@picture("clipart")
def clipart(ctx, w, h, a):
    kind, colour = CLIPART[a.int("set")][a.int("n") - 1]
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.38
    if kind == "star":
        d.star(ctx, cx, cy, r, r * 0.45)
        d.fill_stroke(ctx, colour)
    elif kind == "heart":
        d.heart(ctx, cx, cy + 4, r * 1.7)
        d.fill_stroke(ctx, colour)
    elif kind == "flower":
        for i in range(6):
            ang = math.radians(i * 60)
            d.ellipse(ctx, cx + r * 0.55 * math.cos(ang), cy + r * 0.55 * math.sin(ang), r * 0.4, r * 0.4)
            d.fill_stroke(ctx, colour, width=3)
        d.ellipse(ctx, cx, cy, r * 0.35, r * 0.35)
        d.fill_stroke(ctx, "#ffd23f", width=3)
    elif kind == "sun":
        for i in range(12):
            ang = math.radians(i * 30)
            ctx.move_to(cx + r * 0.6 * math.cos(ang), cy + r * 0.6 * math.sin(ang))
            ctx.line_to(cx + r * math.cos(ang), cy + r * math.sin(ang))
        d.set_colour(ctx, colour)
        ctx.set_line_width(7)
        ctx.stroke()
        d.ellipse(ctx, cx, cy, r * 0.55, r * 0.55)
        d.fill_stroke(ctx, "#ffeb3b")
    elif kind == "rainbow":
        for i, col in enumerate(["#e84545", "#ff9a3c", "#f7d33c", "#3cb371", "#3f88e8", "#9b59d0"]):
            ctx.arc(cx, cy + r * 0.5, r * (1.1 - i * 0.12), math.pi, 2 * math.pi)
            d.set_colour(ctx, col)
            ctx.set_line_width(r * 0.12)
            ctx.stroke()
    elif kind == "moon":
        d.crescent(ctx, cx, cy, r, colour)
    elif kind == "balloon":
        ctx.move_to(cx, cy + r * 0.8)
        ctx.curve_to(cx - 10, cy + r, cx + 10, cy + r * 1.1, cx, h - 4)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(2)
        ctx.stroke()
        d.ellipse(ctx, cx, cy - r * 0.1, r * 0.7, r * 0.85)
        d.fill_stroke(ctx, colour)
        d.shine(ctx, cx - r * 0.3, cy - r * 0.4, r * 0.12, r * 0.2, 0.7)
    elif kind == "crown":
        d.polygon(ctx, [(cx - r, cy + r * 0.6), (cx + r, cy + r * 0.6), (cx + r, cy - r * 0.5), (cx + r * 0.5, cy),
                        (cx, cy - r * 0.7), (cx - r * 0.5, cy), (cx - r, cy - r * 0.5)])
        d.fill_stroke(ctx, colour)
    elif kind == "bow":
        for s in (-1, 1):
            d.polygon(ctx, [(cx, cy), (cx + s * r, cy - r * 0.6), (cx + s * r, cy + r * 0.6)])
            d.fill_stroke(ctx, colour)
        d.ellipse(ctx, cx, cy, r * 0.2, r * 0.25)
        d.fill_stroke(ctx, d.darker(colour, 0.2))
    elif kind == "cloud":
        for bx, by, br in ((-0.45, 0.1, 0.4), (0.0, -0.15, 0.5), (0.45, 0.1, 0.4)):
            d.ellipse(ctx, cx + bx * r, cy + by * r, br * r, br * r)
        d.fill_stroke(ctx, colour)
    elif kind in ("cat", "dog", "bear", "bunny", "frog"):
        _animal_face(ctx, kind, cx, cy, r, colour)
    elif kind in ("fish", "bird", "duck"):
        d.ellipse(ctx, cx, cy, r, r * 0.6)
        d.fill_stroke(ctx, colour)
        if kind == "fish":
            d.polygon(ctx, [(cx + r * 0.9, cy), (cx + r * 1.3, cy - r * 0.5), (cx + r * 1.3, cy + r * 0.5)])
        else:
            d.polygon(ctx, [(cx - r * 0.9, cy - r * 0.1), (cx - r * 1.3, cy), (cx - r * 0.9, cy + r * 0.15)])
        d.fill_stroke(ctx, d.darker(colour, 0.2) if kind == "fish" else "#ff9800")
        d.ellipse(ctx, cx - r * 0.45, cy - r * 0.15, r * 0.1, r * 0.1)
        d.set_colour(ctx, d.OUTLINE)
        ctx.fill()
    elif kind == "butterfly":
        for s in (-1, 1):
            d.ellipse(ctx, cx + s * r * 0.5, cy - r * 0.3, r * 0.5, r * 0.45)
            d.fill_stroke(ctx, colour)
            d.ellipse(ctx, cx + s * r * 0.4, cy + r * 0.4, r * 0.35, r * 0.3)
            d.fill_stroke(ctx, d.lighter(colour, 0.3))
        d.rounded_rect(ctx, cx - 5, cy - r * 0.7, 10, r * 1.4, 5)
        d.fill_stroke(ctx, d.OUTLINE, width=1)
    elif kind == "ladybug":
        d.ellipse(ctx, cx, cy - r * 0.75, r * 0.35, r * 0.3)
        d.fill_stroke(ctx, d.OUTLINE, width=2)
        d.ellipse(ctx, cx, cy, r * 0.8, r * 0.9)
        d.fill_stroke(ctx, colour)
        ctx.move_to(cx, cy - r * 0.9)
        ctx.line_to(cx, cy + r * 0.9)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(3)
        ctx.stroke()
        for sx, sy in ((-0.4, -0.3), (0.4, -0.3), (-0.35, 0.35), (0.35, 0.35)):
            d.ellipse(ctx, cx + sx * r, cy + sy * r, r * 0.13, r * 0.13)
            ctx.fill()
    label = a.str("text", "")
    if label:
        d.label(ctx, label, w / 2, h - 10, 13, max_width=w - 8)


def _animal_face(ctx, kind, cx, cy, r, colour):
    if kind == "cat":
        _cat_face(ctx, cx, cy, r, colour)
        return
    if kind in ("dog", "bear"):
        for s in (-1, 1):
            d.ellipse(ctx, cx + s * r * 0.75, cy - r * (0.7 if kind == "bear" else 0.2), r * 0.3, r * (0.3 if kind == "bear" else 0.5))
            d.fill_stroke(ctx, d.darker(colour, 0.2))
    if kind == "bunny":
        for s in (-1, 1):
            d.ellipse(ctx, cx + s * r * 0.35, cy - r * 1.0, r * 0.18, r * 0.5)
            d.fill_stroke(ctx, colour)
    d.ellipse(ctx, cx, cy, r * 0.9, r * 0.8)
    d.fill_stroke(ctx, colour)
    eye_y = cy - r * (0.35 if kind == "frog" else 0.1)
    for s in (-1, 1):
        if kind == "frog":
            d.ellipse(ctx, cx + s * r * 0.4, eye_y, r * 0.25, r * 0.25)
            d.fill_stroke(ctx, "#ffffff", width=2)
        d.ellipse(ctx, cx + s * r * 0.38, eye_y, r * 0.1, r * 0.12)
        d.set_colour(ctx, d.OUTLINE)
        ctx.fill()
    d.ellipse(ctx, cx, cy + r * 0.2, r * 0.12, r * 0.09)
    ctx.fill()


# ---- particle textures -----------------------------------------------------------------------

@picture("particle")
def particle(ctx, w, h, a):
    """Near-white textures: the particle colours tint them."""
    kind = a.str("kind")
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    if kind == "star":
        d.star(ctx, cx, cy, r, r * 0.45)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    elif kind == "spark":
        grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        grad.add_color_stop_rgba(0, 1, 1, 1, 1)
        grad.add_color_stop_rgba(0.25, 1, 1, 1, 0.8)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(grad)
        ctx.paint()
        for ang in (0, math.pi / 2):
            ctx.move_to(cx + r * math.cos(ang), cy + r * math.sin(ang))
            ctx.line_to(cx - r * math.cos(ang), cy - r * math.sin(ang))
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(2)
        ctx.stroke()
    elif kind == "bubble":
        d.ellipse(ctx, cx, cy, r - 1, r - 1)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(max(2, r * 0.1))
        ctx.stroke()
        d.shine(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.15, 0.95)
    elif kind in ("smoke", "mist"):
        grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        grad.add_color_stop_rgba(0, 1, 1, 1, 0.9 if kind == "smoke" else 0.7)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(grad)
        ctx.paint()
    else:  # confetti
        d.rounded_rect(ctx, w * 0.2, h * 0.35, w * 0.6, h * 0.3, 3)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
