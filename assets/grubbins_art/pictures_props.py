"""Picture recipes for the play scenes: obstacles, dirt, water, tools, props, the leg."""
import math

import cairo

from . import draw as d
from . import kids as k
from . import obstacles as ob
from . import tools as t
from .registry import picture


@picture("obstacle")
def obstacle(ctx, w, h, a):
    kind = a.str("kind")
    if a.str("part", "full") == "back":
        d.ref_frame(ctx, w, h, 448, 595)
        ob.barrel_back(ctx)
        return
    cx, cy = ob.CENTRES[kind]
    d.ref_frame(ctx, w, h, cx, cy)
    ob.WHOLE[kind](ctx)


@picture("obstacle_piece")
def obstacle_piece(ctx, w, h, a):
    ob.piece(ctx, w, h, a.str("kind"), a.point("at"), a.name)


def _critter_face(ctx, cx, cy, r, mouth=True):
    for ex in (-0.35, 0.35):
        d.ellipse(ctx, cx + ex * r, cy - 0.15 * r, r * 0.22, r * 0.26)
        d.fill_stroke(ctx, "#ffffff", width=2)
        d.ellipse(ctx, cx + ex * r + 1, cy - 0.1 * r, r * 0.1, r * 0.12)
        d.set_colour(ctx, "#111111")
        ctx.fill()
    if mouth:
        ctx.arc(cx, cy + 0.2 * r, r * 0.3, 0.2, math.pi - 0.2)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(2.5)
        ctx.stroke()


@picture("germ")
def germ(ctx, w, h, a):
    colour = a.str("colour")
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.3
    for i in range(10):
        ang = math.radians(i * 36)
        ctx.move_to(cx + r * math.cos(ang), cy + r * math.sin(ang))
        ctx.line_to(cx + r * 1.55 * math.cos(ang), cy + r * 1.55 * math.sin(ang))
    d.set_colour(ctx, d.darker(colour, 0.3))
    ctx.set_line_width(4)
    ctx.stroke()
    d.blob(ctx, d.rng_for(a.name), cx, cy, r, r, lumps=8, jitter=0.12)
    d.fill_stroke(ctx, colour, width=3)
    _critter_face(ctx, cx, cy, r)


@picture("louse")
def louse(ctx, w, h, a):
    cx, cy = w / 2, h / 2
    for side in (-1, 1):
        for i in range(3):
            y = cy - h * 0.12 + i * h * 0.14
            ctx.move_to(cx, y)
            ctx.line_to(cx + side * w * 0.46, y + h * 0.08)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    d.ellipse(ctx, cx, cy + h * 0.06, w * 0.3, h * 0.32)
    d.fill_stroke(ctx, "#ffd23f", width=3)
    _critter_face(ctx, cx, cy, w * 0.28)


@picture("foam")
def foam(ctx, w, h, a):
    rng = d.rng_for(a.name)
    for _ in range(int(a.float("count", 9))):
        r = min(w, h) * rng.uniform(0.12, 0.22)
        x, y = rng.uniform(r, w - r), rng.uniform(r, h - r)
        d.ellipse(ctx, x, y, r, r)
        d.fill_stroke(ctx, (1, 1, 1, 0.92), stroke="#9ecae1", width=2)
        d.shine(ctx, x - r * 0.3, y - r * 0.3, r * 0.25, r * 0.18, 0.9)


@picture("leaf")
def leaf(ctx, w, h, a):
    colour = a.str("colour", "#4caf50")
    count = a.int("count", 1)
    for i in range(count):
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.rotate(math.radians(-20 + 40 * i) if count > 1 else 0)
        lw, lh = w * (0.46 if count == 1 else 0.38), h * 0.34
        ctx.move_to(-lw, 0)
        ctx.curve_to(-lw * 0.4, -lh * 1.3, lw * 0.5, -lh * 1.1, lw, 0)
        ctx.curve_to(lw * 0.5, lh * 1.1, -lw * 0.4, lh * 1.3, -lw, 0)
        ctx.close_path()
        d.fill_stroke(ctx, colour, width=3)
        ctx.move_to(-lw, 0)
        ctx.line_to(lw * 0.9, 0)
        d.set_colour(ctx, d.darker(colour, 0.3))
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.restore()


@picture("thorn")
def thorn(ctx, w, h, a):
    """Point at the top, base at the bottom edge (the scenes anchor thorns at their base): a
    dark red-brown spike with a pale point, plain against skin and hair alike."""
    colour = a.str("colour", "#8d3b2f")
    bend = a.float("bend", 0.0)

    def outline():
        ctx.move_to(w * 0.18, h * 0.98)
        ctx.curve_to(w * (0.3 + bend), h * 0.5, w * (0.42 + bend), h * 0.2, w * (0.5 + bend), h * 0.03)
        ctx.curve_to(w * (0.6 + bend), h * 0.22, w * 0.68, h * 0.5, w * 0.82, h * 0.98)
        ctx.close_path()
    outline()
    grad = cairo.LinearGradient(0, h, 0, 0)
    grad.add_color_stop_rgb(0, *d.rgb(colour)[:3])
    grad.add_color_stop_rgb(0.6, *d.rgb(colour)[:3])
    grad.add_color_stop_rgb(1, *d.rgb("#f3d9a4")[:3])
    ctx.set_source(grad)
    ctx.fill()
    outline()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    d.shine(ctx, w * 0.42, h * 0.6, w * 0.06, h * 0.2, 0.35)


@picture("skin_bump")
def skin_bump(ctx, w, h, a):
    """The skin a thorn sits in, drawn over the thorn's foot (and stretched up with it while it
    is pulled): a low, sore swelling, see-through so it takes every kid's own skin colour and
    leaves the thorn in sight."""
    ctx.move_to(w * 0.02, h * 0.98)
    ctx.curve_to(w * 0.3, h * 0.96, w * 0.36, h * 0.55, w * 0.5, h * 0.55)
    ctx.curve_to(w * 0.64, h * 0.55, w * 0.7, h * 0.96, w * 0.98, h * 0.98)
    ctx.close_path()
    d.set_colour(ctx, d.rgb("#e0604f", 0.35))
    ctx.fill()
    ctx.move_to(w * 0.06, h * 0.97)
    ctx.curve_to(w * 0.3, h * 0.95, w * 0.36, h * 0.58, w * 0.5, h * 0.58)
    ctx.curve_to(w * 0.64, h * 0.58, w * 0.7, h * 0.95, w * 0.94, h * 0.97)
    d.set_colour(ctx, d.rgb("#8a3324", 0.8))
    ctx.set_line_width(3)
    ctx.stroke()


def _mud_colour(rng, alpha=0.92):
    return d.mix("#6b4423", "#3e2a14", rng.random())[:3] + (alpha,)


def _mud_blobs(ctx, rng, box, count, rmin, rmax):
    x0, y0, x1, y1 = box
    for _ in range(count):
        d.blob(ctx, rng, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(rmin, rmax),
               rng.uniform(rmin, rmax) * 0.8)
        d.set_colour(ctx, _mud_colour(rng))
        ctx.fill()


@picture("mud_torso")
def mud_torso(ctx, w, h, a):
    d.ref_frame(ctx, w, h, 440, 430)
    rng = d.rng_for(a.name)
    ctx.save()
    d.rounded_rect(ctx, 346, 306, 204, 246, 60)
    ctx.clip()
    _mud_blobs(ctx, rng, (346, 306, 550, 552), 22, 18, 40)
    ctx.restore()


@picture("mud_limbs")
def mud_limbs(ctx, w, h, a):
    """Mud on the arms, hands and legs: blotches masked by the kid's body outline."""
    mask, mctx = d.canvas(w, h)
    d.ref_frame(mctx, w, h, 445, 350)
    k.draw_body(mctx, 1)
    rng = d.rng_for(a.name)
    ctx.push_group()
    d.ref_frame(ctx, w, h, 445, 350)
    _mud_blobs(ctx, rng, (240, 60, 660, 560), 46, 16, 38)
    ctx.identity_matrix()
    ctx.pop_group_to_source()
    ctx.mask_surface(mask, 0, 0)


@picture("mud_splash")
def mud_splash(ctx, w, h, a):
    rng = d.rng_for(a.name)
    d.blob(ctx, rng, w / 2, h / 2, w * 0.47, h * 0.47, lumps=18, jitter=0.06)
    d.set_colour(ctx, "#5d3b1c")
    ctx.fill()
    for _ in range(26):
        ang = rng.uniform(0, 2 * math.pi)
        rr = rng.uniform(0.3, 0.46)
        x, y = w / 2 + w * rr * math.cos(ang), h / 2 + h * rr * math.sin(ang)
        d.blob(ctx, rng, x, y, rng.uniform(20, 60), rng.uniform(20, 60))
        d.set_colour(ctx, _mud_colour(rng, 1.0))
        ctx.fill()
    for _ in range(12):
        d.shine(ctx, rng.uniform(0.2, 0.8) * w, rng.uniform(0.2, 0.8) * h, rng.uniform(20, 50), 10, 0.15)


@picture("drop")
def drop(ctx, w, h, a):
    """A water drop hanging from its top point (the scene anchors drops at their top)."""
    ctx.move_to(w / 2, 2)
    ctx.curve_to(w * 0.62, h * 0.35, w * 0.95, h * 0.55, w * 0.95, h * 0.72)
    ctx.curve_to(w * 0.95, h * 0.92, w * 0.05, h * 0.92, w * 0.05, h * 0.72)
    ctx.curve_to(w * 0.05, h * 0.55, w * 0.38, h * 0.35, w / 2, 2)
    ctx.close_path()
    d.fill_stroke(ctx, (0.45, 0.75, 1.0, 0.85), stroke="#2b6cb0", width=2)
    d.shine(ctx, w * 0.38, h * 0.68, w * 0.1, h * 0.08, 0.8)


@picture("bubble")
def bubble(ctx, w, h, a):
    r = min(w, h) / 2 - 3
    d.ellipse(ctx, w / 2, h / 2, r, r)
    grad = cairo.RadialGradient(w * 0.4, h * 0.4, r * 0.1, w / 2, h / 2, r)
    grad.add_color_stop_rgba(0, 1, 1, 1, 0.1)
    grad.add_color_stop_rgba(0.8, 0.75, 0.85, 1, 0.45)
    grad.add_color_stop_rgba(1, 0.95, 0.7, 1, 0.85)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.5, 0.6, 0.9, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    d.shine(ctx, w * 0.36, h * 0.34, r * 0.3, r * 0.18, 0.9)


@picture("splash")
def splash(ctx, w, h, a):
    rng = d.rng_for(a.name)
    for _ in range(14):
        r = rng.uniform(6, 16)
        d.ellipse(ctx, rng.uniform(r, w - r), rng.uniform(r, h - r), r, r * 1.2)
        d.fill_stroke(ctx, (0.7, 0.88, 1.0, 0.85), stroke="#4a90c2", width=2)


@picture("tool")
def tool(ctx, w, h, a):
    t.TOOLS[a.str("tool")](ctx, w, h)


@picture("tool_icon")
def tool_icon(ctx, w, h, a):
    """A tray icon: the tool on a round badge with its name underneath."""
    d.badge(ctx, w, h, a.str("colour"))
    inset = a.float("inset", 0.2)
    t.tool_in_box(ctx, a.str("tool"), w * inset, h * (inset - 0.05), w * (1 - 2 * inset), h * (1 - 2 * inset) * 0.85)
    d.label(ctx, a.str("text"), w / 2, h * 0.84, h * 0.15, max_width=w * 0.86)


@picture("water")
def water(ctx, w, h, a):
    """Shower water running from a round shower head at the top; the frames shift the drops.

    The streaks are thin and see-through, so that words and faces under the water
    (the title on the title screen, the kid in the bathroom) stay readable."""
    frame = a.int("frame")
    rng = d.rng_for("shower-water")
    head_y = h * 0.06
    lanes = [rng.uniform(0.15, 0.85) for _ in range(7)]
    for i, lane in enumerate(lanes):
        x0 = w * (0.5 + (lane - 0.5) * 0.45)
        x1 = w * lane
        ctx.move_to(x0, head_y + h * 0.03)
        ctx.line_to(x1, h * 0.98)
        ctx.set_source_rgba(0.55, 0.8, 1.0, 0.38)
        ctx.set_line_width(3 + (i % 3))
        ctx.stroke()
        for j in range(3):
            y = ((j * 0.31 + frame * 0.09 + i * 0.05) % 1.0) * 0.82 + 0.14
            x = x0 + (x1 - x0) * (y - 0.09) / 0.89
            d.ellipse(ctx, x, h * y, 3, 5)
            d.fill_stroke(ctx, (0.85, 0.95, 1.0, 0.55), stroke=(0.24, 0.56, 0.79, 0.6), width=1)
    # The head the water comes from: a rose seen from the side, with its holes.
    d.rounded_rect(ctx, w * 0.18, 0, w * 0.64, head_y * 1.6, head_y * 0.6)
    d.fill_stroke(ctx, "#90a4ae", width=3)
    for i in range(6):
        d.ellipse(ctx, w * (0.26 + i * 0.096), head_y * 1.2, 2.2, 2.2)
        d.set_colour(ctx, "#37474f")
        ctx.fill()


@picture("mist")
def mist(ctx, w, h, a):
    """A spray's mist: a faint haze and fine droplets, see-through enough that what
    lies under it (the title's word, the kid's hair) stays readable."""
    rng = d.rng_for(a.name)
    for _ in range(14):
        r = rng.uniform(0.1, 0.18) * min(w, h)
        x, y = rng.uniform(r, w - r), rng.uniform(r, h - r)
        d.ellipse(ctx, x, y, r, r * 0.85)
        ctx.set_source_rgba(1, 1, 1, 0.16)
        ctx.fill()
    for _ in range(36):
        d.ellipse(ctx, rng.uniform(0.08, 0.92) * w, rng.uniform(0.08, 0.92) * h, 2, 2)
        ctx.set_source_rgba(0.6, 0.85, 1.0, 0.7)
        ctx.fill()


@picture("basket")
def basket(ctx, w, h, a):
    front = a.str("part") == "front"
    if not front:
        d.ellipse(ctx, w / 2, h * 0.24, w * 0.46, h * 0.16)
        d.fill_stroke(ctx, "#6d4c2f")
        ctx.move_to(w * 0.12, h * 0.24)
        ctx.curve_to(w * 0.12, -h * 0.15, w * 0.88, -h * 0.15, w * 0.88, h * 0.24)
        d.set_colour(ctx, "#8d6e4a")
        ctx.set_line_width(10)
        ctx.stroke()
    ctx.move_to(w * 0.04, h * 0.26)
    ctx.line_to(w * 0.96, h * 0.26)
    ctx.line_to(w * 0.84, h * 0.96)
    ctx.line_to(w * 0.16, h * 0.96)
    ctx.close_path()
    if front:
        d.fill_stroke(ctx, "#c8a46e")
        for i in range(5):
            y = h * (0.34 + i * 0.13)
            ctx.move_to(w * 0.08, y)
            ctx.line_to(w * 0.92, y)
        d.set_colour(ctx, "#9c7a48")
        ctx.set_line_width(4)
        ctx.stroke()
    else:
        d.fill_stroke(ctx, "#a8844e")


@picture("hand_plate")
def hand_plate(ctx, w, h, a):
    skin = k.KIDS[1]["skin"]
    d.rounded_rect(ctx, w * 0.62, h * 0.5, w * 0.3, h * 0.46, w * 0.1)
    d.fill_stroke(ctx, skin)
    d.ellipse(ctx, w * 0.5, h * 0.42, w * 0.46, h * 0.22)
    d.fill_stroke(ctx, "#e0e0e0")
    d.ellipse(ctx, w * 0.5, h * 0.4, w * 0.36, h * 0.14)
    d.fill_stroke(ctx, "#f5f5f5", width=2)
    for i in range(4):
        d.ellipse(ctx, w * (0.6 + i * 0.08), h * 0.55, w * 0.05, h * 0.07)
        d.fill_stroke(ctx, skin, width=2.5)


@picture("pointer")
def pointer(ctx, w, h, a):
    """A hand pointing down; the scenes turn it 90 degrees so that it points left."""
    skin = "#ffe0c2"
    d.rounded_rect(ctx, w * 0.22, h * 0.04, w * 0.56, h * 0.5, w * 0.16)
    d.fill_stroke(ctx, skin)
    d.rounded_rect(ctx, w * 0.4, h * 0.4, w * 0.2, h * 0.56, w * 0.1)
    d.fill_stroke(ctx, skin)
    d.rounded_rect(ctx, w * 0.22, h * 0.04, w * 0.56, h * 0.12, w * 0.05)
    d.fill_stroke(ctx, "#3f88e8")


@picture("hitbox")
def hitbox(ctx, w, h, a):
    d.hitbox(ctx, w, h, a.str("text", "hit"))


@picture("wardrobe")
def wardrobe(ctx, w, h, a):
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *d.rgb("#b07a4a")[:3])
    grad.add_color_stop_rgb(1, *d.rgb("#8a5a30")[:3])
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    d.rounded_rect(ctx, 40, 70, w - 80, h - 110, 24)
    d.fill_stroke(ctx, "#f3e2c7", stroke="#6d4220", width=8)
    ctx.move_to(60, 130)
    ctx.line_to(w - 60, 130)
    d.set_colour(ctx, "#9e9e9e")
    ctx.set_line_width(10)
    ctx.stroke()
    for x in range(120, w - 80, 110):
        ctx.move_to(x, 130)
        ctx.line_to(x - 20, 160)
        ctx.line_to(x + 20, 160)
        ctx.close_path()
        d.set_colour(ctx, "#8d6e63")
        ctx.set_line_width(4)
        ctx.stroke()


@picture("close_button")
def close_button(ctx, w, h, a):
    d.badge(ctx, w, h, "#e84545")
    for s in (1, -1):
        ctx.move_to(w * 0.32, h * (0.5 - 0.18 * s))
        ctx.line_to(w * 0.68, h * (0.5 + 0.18 * s))
    d.set_colour(ctx, "#ffffff")
    ctx.set_line_width(w * 0.1)
    ctx.stroke()


# ---- leg-care scene -------------------------------------------------------------------------

@picture("ear_dirt")
def ear_dirt(ctx, w, h, a):
    rng = d.rng_for(a.name)
    for _ in range(6):
        d.blob(ctx, rng, w * rng.uniform(0.35, 0.65), h * rng.uniform(0.3, 0.7), w * 0.22, h * 0.16)
        d.set_colour(ctx, d.mix("#8d6e1a", "#5d4010", rng.random())[:3] + (0.85,))
        ctx.fill()


@picture("nail")
def nail(ctx, w, h, a):
    """A long fingernail growing down from the fingertip at the top of the picture."""
    ctx.move_to(w * 0.2, h * 0.05)
    ctx.line_to(w * 0.8, h * 0.05)
    ctx.curve_to(w * 0.86, h * 0.5, w * 0.7, h * 0.85, w * 0.5, h * 0.97)
    ctx.curve_to(w * 0.3, h * 0.85, w * 0.14, h * 0.5, w * 0.2, h * 0.05)
    ctx.close_path()
    d.fill_stroke(ctx, "#fff5d6", stroke="#b8a060", width=2.5)
    d.shine(ctx, w * 0.4, h * 0.4, w * 0.08, h * 0.2, 0.7)


@picture("dim")
def dim(ctx, w, h, a):
    """The dark surround of the leg close-up; the lower panel fades toward its top edge."""
    grad = cairo.LinearGradient(0, 0, 0, h)
    if a.str("edge") == "bottom":
        grad.add_color_stop_rgba(0, 0.08, 0.1, 0.2, 0.82)
        grad.add_color_stop_rgba(1, 0.05, 0.06, 0.14, 0.95)
    else:  # over the face; its lower edge fades so the top of the leg dims away
        grad.add_color_stop_rgba(0, 0.05, 0.06, 0.14, 0.95)
        grad.add_color_stop_rgba(0.8, 0.08, 0.1, 0.2, 0.88)
        grad.add_color_stop_rgba(1, 0.08, 0.1, 0.2, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()


def leg_path(ctx, shrink=1.0):
    ctx.save()
    ctx.translate(480, 290)
    ctx.scale(shrink, shrink)
    ctx.translate(-480, -290)
    ctx.move_to(400, 585)
    ctx.curve_to(404, 500, 418, 460, 425, 420)
    ctx.curve_to(436, 360, 458, 320, 462, 260)
    ctx.curve_to(466, 220, 470, 200, 462, 178)
    ctx.curve_to(430, 170, 396, 150, 392, 110)
    ctx.curve_to(388, 70, 398, 44, 430, 38)
    ctx.curve_to(500, 28, 580, 30, 612, 44)
    ctx.curve_to(642, 60, 646, 110, 630, 150)
    ctx.curve_to(620, 180, 616, 220, 622, 260)
    ctx.curve_to(630, 320, 648, 370, 646, 420)
    ctx.curve_to(644, 470, 630, 520, 622, 585)
    ctx.close_path()
    ctx.restore()


@picture("leg")
def leg(ctx, w, h, a):
    d.ref_frame(ctx, w, h, 480, 290)
    skin = k.KIDS[1]["skin"]
    if a.str("part", "clean") == "mud":
        rng = d.rng_for(a.name)
        ctx.save()
        leg_path(ctx, 0.95)   # inside the clean leg (shown at 0.98) so no mud peeks past it
        ctx.clip()
        _mud_blobs(ctx, rng, (400, 60, 640, 580), 60, 20, 46)
        ctx.restore()
        return
    leg_path(ctx)
    grad = cairo.LinearGradient(390, 0, 650, 0)
    grad.add_color_stop_rgb(0, *d.darker(skin, 0.12)[:3])
    grad.add_color_stop_rgb(0.4, *d.lighter(skin, 0.12)[:3])
    grad.add_color_stop_rgb(1, *d.darker(skin, 0.15)[:3])
    ctx.set_source(grad)
    ctx.fill_preserve()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    for x in (404, 424, 446):
        d.ellipse(ctx, x, 62, 10, 12)
        d.fill_stroke(ctx, d.lighter(skin, 0.1), width=3)
    ctx.move_to(520, 430)
    ctx.curve_to(540, 420, 560, 420, 580, 432)
    ctx.set_line_width(3)
    ctx.stroke()


@picture("cracks")
def cracks(ctx, w, h, a):
    rng = d.rng_for(a.name)
    d.ellipse(ctx, w / 2, h / 2, w * 0.44, h * 0.38)
    ctx.set_source_rgba(0.85, 0.7, 0.55, 0.7)
    ctx.fill()
    for _ in range(7):
        x, y = rng.uniform(0.2, 0.8) * w, rng.uniform(0.3, 0.7) * h
        ctx.move_to(x, y)
        for _ in range(3):
            x, y = x + rng.uniform(-22, 22), y + rng.uniform(-14, 14)
            ctx.line_to(x, y)
    d.set_colour(ctx, "#6d3b1f")
    ctx.set_line_width(3)
    ctx.stroke()


@picture("gum")
def gum(ctx, w, h, a):
    """Stuck gum (1), the gum stretched into strands (2), what is left on the skin (3).

    The scenes anchor all three at their right edge, where the gum sticks to the leg.
    """
    stage = a.int("stage")
    pink, dark = "#ff8fc8", "#c2185b"
    if stage == 1:
        d.blob(ctx, d.rng_for(a.name), w * 0.5, h * 0.5, w * 0.44, h * 0.4, lumps=8, jitter=0.12)
        d.fill_stroke(ctx, pink, stroke=dark, width=3)
        d.shine(ctx, w * 0.38, h * 0.36, w * 0.12, h * 0.08, 0.7)
    elif stage == 2:
        d.ellipse(ctx, w * 0.14, h * 0.5, w * 0.12, h * 0.4)
        d.fill_stroke(ctx, pink, stroke=dark, width=3)
        for dy in (-0.18, 0.0, 0.18):
            ctx.move_to(w * 0.2, h * (0.5 + dy))
            ctx.curve_to(w * 0.5, h * (0.5 + dy * 2), w * 0.7, h * (0.5 - dy), w * 0.94, h * 0.5)
        d.set_colour(ctx, pink)
        ctx.set_line_width(h * 0.12)
        ctx.stroke()
        d.ellipse(ctx, w * 0.92, h * 0.5, w * 0.07, h * 0.3)
        d.fill_stroke(ctx, pink, stroke=dark, width=3)
    else:
        rng = d.rng_for(a.name)
        for _ in range(4):
            d.blob(ctx, rng, w * rng.uniform(0.5, 0.85), h * rng.uniform(0.3, 0.7), w * 0.14, h * 0.18)
            d.set_colour(ctx, d.rgb(pink, 0.75))
            ctx.fill()


@picture("clock")
def clock(ctx, w, h, a):
    t.alarm_clock(ctx, w, h, a.float("face_y"))


@picture("clock_hand")
def clock_hand(ctx, w, h, a):
    """The minute hand, pivoting at its left end (the scenes anchor it at (0, 0.5))."""
    ctx.move_to(4, h / 2)
    ctx.line_to(w - 6, h / 2)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(h * 0.7)
    ctx.stroke()
    d.polygon(ctx, [(w - 16, 1), (w - 1, h / 2), (w - 16, h - 1)])
    d.set_colour(ctx, "#e84545")
    ctx.fill()
    d.ellipse(ctx, h / 2, h / 2, h / 2 - 1, h / 2 - 1)
    ctx.fill()


@picture("soft_brush")
def soft_brush(ctx, w, h, a):
    """A round stamp whose alpha falls off softly; the scrubber erases mud with it."""
    r = min(w, h) / 2
    grad = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, r)
    grad.add_color_stop_rgba(0, 1, 1, 1, 1)
    grad.add_color_stop_rgba(0.6, 1, 1, 1, 0.9)
    grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
