"""The four kids: bodies, face parts, eyelid/eyebrow/lip frames, full portraits.

Everything here is drawn on the 768 x 1024 reference canvas with y up, in the frame of
the body-wash and leg-care scenes (body anchor (448, 335), face anchor (448, 686)). A part
picture is drawn with ref_frame() centred on that part's anchor, so whatever scene places
it (the dress-up scene shifts the whole rig 40 units left) the parts meet where they should.
"""
import math

import cairo

from . import draw as d

# Rig anchors of the leg-care scene (the body-wash scene differs by a few units only).
_BASE = dict(body=(448, 335), back=(380, 500), face=(448, 686), nose=(440, 640),
             earL=(334, 663), earR=(558, 663), whiteL=(384, 686), whiteR=(505, 686),
             ballL=(383, 689), ballR=(506, 689), lidL=(382, 696), lidR=(505, 694),
             browL=(377, 730), browR=(515, 730), hair=(443, 750), lips=(443, 600))
ANCHORS = {
    1: dict(_BASE),
    2: dict(_BASE, whiteL=(380, 686), whiteR=(501, 686), ballL=(381, 689), ballR=(504, 689),
            lidL=(382, 694), hair=(445, 765)),
    3: dict(_BASE, earL=(334, 673), earR=(558, 673), ballL=(384, 687), lidL=(382, 694),
            lidR=(503, 694), hair=(438, 756)),
    4: dict(_BASE, earL=(334, 673), earR=(558, 673), whiteL=(384, 690), whiteR=(504, 691),
            ballL=(383, 689), ballR=(505, 689), lidL=(384, 694), lidR=(504, 688),
            browR=(514, 730), hair=(440, 775)),
}

KIDS = {
    1: dict(skin="#f5c79e", hair="#7b4a20", eyes="#3b7dd8", briefs="#56a8e8", cheek="#f08a8a"),
    2: dict(skin="#d89c62", hair="#221c1c", eyes="#6b3e1e", briefs="#f3a23a", cheek="#e07a5a"),
    3: dict(skin="#ffdcc2", hair="#de6a2a", eyes="#3e9d48", briefs="#b07cd8", cheek="#f59a9a"),
    4: dict(skin="#8e5a3a", hair="#2b1a12", eyes="#4a2a18", briefs="#ff6f91", cheek="#b8584a"),
}
# The outfit each kid arrives in at the body wash (shirt number, trousers file).
OUTFIT = {1: (4, "Char_1_pant.png"), 2: (9, "Dress_pent_7.png"), 3: (5, "Dress_pent_10.png"),
          4: (2, "Dress_pent_2.png")}

HEAD = (448, 686, 130, 150)           # centre x, y and radii of the head oval
LEFT_TIPS = [(252, 360), (258, 345), (273, 331), (293, 326), (347, 354)]
RIGHT_TIPS = [(642, 362), (638, 346), (623, 332), (604, 328), (548, 352)]
LEFT_PALM, RIGHT_PALM = (296, 390), (600, 390)
EYE_RADII = (40.4, 30.2)              # an eye white (76 x 64 pixels at the uniform scale) in units


def _skin_stroke(ctx, kid, path_fn, width):
    """Draws a thick limb: a dark outline stroke, then the skin colour inside it."""
    path_fn()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(width + 8)
    ctx.stroke()
    path_fn()
    d.set_colour(ctx, KIDS[kid]["skin"])
    ctx.set_line_width(width)
    ctx.stroke()


def draw_body(ctx, kid, wave=None):
    """Body in the scene frame; wave = raised right-arm angle in degrees, or None."""
    k = KIDS[kid]
    skin = k["skin"]
    for x0 in (374, 466):
        d.rounded_rect(ctx, x0, 70, 56, 240, 24)
        d.fill_stroke(ctx, skin)
    for fx in (392, 504):
        d.ellipse(ctx, fx, 60, 42, 21)
        d.fill_stroke(ctx, d.darker(skin, 0.05))
    # neck and torso
    d.rounded_rect(ctx, 420, 520, 56, 90, 12)
    d.fill_stroke(ctx, skin)
    ctx.move_to(362, 300)
    ctx.line_to(534, 300)
    ctx.curve_to(552, 380, 556, 470, 548, 510)
    ctx.curve_to(540, 548, 500, 556, 448, 556)
    ctx.curve_to(396, 556, 356, 548, 348, 510)
    ctx.curve_to(340, 470, 344, 380, 362, 300)
    ctx.close_path()
    d.fill_stroke(ctx, skin)
    # the chest's sheen in a lighter shade of the skin (white would turn grey on dark skin)
    d.ellipse(ctx, 410, 480, 26, 40)
    d.set_colour(ctx, d.lighter(skin, 0.08))
    ctx.fill()
    # briefs keep the undressed kid decent in every scene
    d.polygon(ctx, [(350, 322), (546, 322), (548, 268), (520, 236), (470, 244), (448, 258),
                    (426, 244), (376, 236), (348, 268)])
    d.fill_stroke(ctx, k["briefs"])
    ctx.move_to(352, 306)
    ctx.line_to(544, 306)
    d.set_colour(ctx, d.lighter(k["briefs"], 0.5))
    ctx.set_line_width(6)
    ctx.stroke()
    # left arm and hand, fingers reaching the nail points of the leg-care scene
    _skin_stroke(ctx, kid, lambda: (ctx.move_to(360, 520), ctx.curve_to(320, 480, 300, 450, 298, 410)), 46)
    _hand(ctx, kid, LEFT_PALM, LEFT_TIPS)
    if wave is None:
        _skin_stroke(ctx, kid, lambda: (ctx.move_to(536, 520), ctx.curve_to(576, 480, 596, 450, 598, 410)), 46)
        _hand(ctx, kid, RIGHT_PALM, RIGHT_TIPS)
    else:
        a = math.radians(wave)
        ex, ey = 560 + 90 * math.sin(a), 530 + 90 * math.cos(a)
        hx, hy = ex + 80 * math.sin(a + 0.3), ey + 80 * math.cos(a + 0.3)
        _skin_stroke(ctx, kid, lambda: (ctx.move_to(536, 520), ctx.curve_to(ex, ey, ex, ey, hx, hy)), 46)
        d.ellipse(ctx, hx, hy, 34, 36)
        d.fill_stroke(ctx, skin)
        for i in range(4):
            fa = a + math.radians(-30 + 20 * i)
            _skin_stroke(ctx, kid, lambda fa=fa: (ctx.move_to(hx, hy),
                                                  ctx.line_to(hx + 44 * math.sin(fa), hy + 44 * math.cos(fa))), 14)
        d.ellipse(ctx, hx, hy, 30, 32)
        d.set_colour(ctx, skin)
        ctx.fill()


def _hand(ctx, kid, palm, tips):
    skin = KIDS[kid]["skin"]
    for tip in tips:
        _skin_stroke(ctx, kid, lambda tip=tip: (ctx.move_to(*palm), ctx.line_to(*tip)), 15)
    d.ellipse(ctx, palm[0], palm[1], 36, 32)
    d.fill_stroke(ctx, skin)
    for tip in tips:  # redraw the finger roots over the palm outline
        ctx.move_to(*palm)
        ctx.line_to(palm[0] + (tip[0] - palm[0]) * 0.6, palm[1] + (tip[1] - palm[1]) * 0.6)
        d.set_colour(ctx, skin)
        ctx.set_line_width(14)
        ctx.stroke()
    for tip in tips:
        d.ellipse(ctx, tip[0], tip[1], 6, 6)
        d.set_colour(ctx, d.lighter(skin, 0.3))
        ctx.fill()


def _skin_source(kid):
    """The face's skin: lighter towards the upper left. Lids drawn with it in the scene
    frame match the face under them."""
    cx, cy, rx, ry = HEAD
    grad = cairo.RadialGradient(cx - 30, cy + 40, 20, cx, cy, ry * 1.1)
    skin = d.rgb(KIDS[kid]["skin"])
    grad.add_color_stop_rgba(0, *d.lighter(skin, 0.18)[:3], 1)
    grad.add_color_stop_rgba(1, *skin[:3], 1)
    return grad


def draw_face(ctx, kid):
    k = KIDS[kid]
    cx, cy, rx, ry = HEAD
    ctx.move_to(cx, cy + ry)
    ctx.curve_to(cx + rx * 1.1, cy + ry, cx + rx * 1.05, cy - ry * 0.55, cx + rx * 0.45, cy - ry * 0.9)
    ctx.curve_to(cx + rx * 0.2, cy - ry * 1.02, cx - rx * 0.2, cy - ry * 1.02, cx - rx * 0.45, cy - ry * 0.9)
    ctx.curve_to(cx - rx * 1.05, cy - ry * 0.55, cx - rx * 1.1, cy + ry, cx, cy + ry)
    ctx.close_path()
    ctx.set_source(_skin_source(kid))
    ctx.fill_preserve()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    for bx in (372, 524):
        d.ellipse(ctx, bx, 628, 24, 14)
        d.set_colour(ctx, d.rgb(k["cheek"], 0.45))
        ctx.fill()


def draw_ear(ctx, kid, side):
    x, y = ANCHORS[kid]["ear" + side]
    skin = KIDS[kid]["skin"]
    d.ellipse(ctx, x, y, 30, 44)
    d.fill_stroke(ctx, skin)
    d.ellipse(ctx, x + (6 if side == "L" else -6), y, 14, 26)
    d.set_colour(ctx, d.darker(skin, 0.18))
    ctx.fill()


def draw_nose(ctx, kid):
    x, y = ANCHORS[kid]["nose"]
    skin = KIDS[kid]["skin"]
    d.ellipse(ctx, x, y, 22, 16)
    d.fill_stroke(ctx, d.darker(skin, 0.08), width=3.5)
    d.shine(ctx, x - 6, y + 5, 7, 4, 0.6)


def draw_eye_white(ctx, w, h):
    d.ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    d.fill_stroke(ctx, "#ffffff", width=3.5)


def draw_eyeball(ctx, kid, w, h):
    r = min(w, h) / 2 - 1.5
    d.ellipse(ctx, w / 2, h / 2, r, r)
    d.fill_stroke(ctx, KIDS[kid]["eyes"], width=2)
    d.ellipse(ctx, w / 2, h / 2, r * 0.5, r * 0.5)
    d.set_colour(ctx, "#101010")
    ctx.fill()
    d.ellipse(ctx, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.28, r * 0.28)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


# The open eyelid frames as (upper, lower, bow): how far the upper lid has come down and the
# lower lid up, each 0 open to 1 where the two meet, on the line through the eyeball's centre,
# so that a half-shut eye always shows its pupil in the slit and never the white alone; bow is
# the lower lid's upward curve in units (the cheeks pushing it up in a smile). 5 is the
# wide-awake rest eye; 4 to 2 smile ever more (the joy look runs 5 to 1); 6 to 9 close for the
# blink; 11 and 12 are sleepy; 16 a flat half lid (the puzzled look, left eye only).
LID = {5: (0.0, 0.0, 0), 4: (0.0, 0.15, 10), 3: (0.1, 0.4, 10), 2: (0.35, 0.55, 10),
       6: (0.3, 0.3, 3), 7: (0.55, 0.55, 3), 8: (0.7, 0.7, 3), 9: (0.8, 0.8, 3),
       11: (0.6, 0.0, 0), 12: (0.8, 0.0, 0), 16: (0.75, 0.0, 0)}
# The shut frames: 1 closed and smiling (the end of the joy look, the face a scene is built
# with), 10 closed and relaxed (the blink), 13 to 15 squeezed ever harder (the flinch, the
# shut eye of a wince), with the half height of the squeezed eye's chevron in units.
HAPPY_SHUT, RELAXED_SHUT = 1, 10
SQUEEZE = {13: 8, 14: 13, 15: 18}


def _eye_lines(ctx, width):
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(width)
    ctx.stroke()


def _draw_shut_eye(ctx, kid, side, frame, ex, ey, rx, ry):
    """Skin over the whole eye, reaching well above it: the winces show a shut lid up to 10
    points below its anchor over an eyeball that stays in place. Then the eye's line."""
    inner = 1 if side == "L" else -1   # +x is toward the nose for the left eye
    d.ellipse(ctx, ex, ey + 8, rx + 2, ry + 10)
    ctx.set_source(_skin_source(kid))
    ctx.fill()
    if frame in SQUEEZE:
        h = SQUEEZE[frame]
        ctx.move_to(ex - inner * rx * 0.75, ey + h)
        ctx.line_to(ex + inner * rx * 0.55, ey)
        ctx.line_to(ex - inner * rx * 0.75, ey - h)
        _eye_lines(ctx, 7)
    elif frame == HAPPY_SHUT:   # a smiling closed eye: an arch, the cheek pushing it up
        ctx.move_to(ex - rx * 0.8, ey - 8)
        ctx.curve_to(ex - rx * 0.35, ey + 16, ex + rx * 0.35, ey + 16, ex + rx * 0.8, ey - 8)
        _eye_lines(ctx, 7)
        outer = ex - inner * rx * 0.8
        ctx.move_to(outer, ey - 8)
        ctx.line_to(outer - inner * 10, ey - 2)
        _eye_lines(ctx, 4)
    else:   # relaxed: a soft downward arc
        ctx.move_to(ex - rx * 0.85, ey + 4)
        ctx.curve_to(ex - rx * 0.3, ey - 12, ex + rx * 0.3, ey - 12, ex + rx * 0.85, ey + 4)
        _eye_lines(ctx, 6)


def draw_eyelid(ctx, kid, side, frame):
    """The lids over one eye; drawn around the eye-white anchor so that shut covers it."""
    a = ANCHORS[kid]
    ex, ey = a["white" + side]
    by = a["ball" + side][1]
    rx, ry = EYE_RADII[0] + 3, EYE_RADII[1] + 3
    if frame == HAPPY_SHUT or frame == RELAXED_SHUT or frame in SQUEEZE:
        _draw_shut_eye(ctx, kid, side, frame, ex, ey, rx, ry)
        return
    upper, lower, bow = LID[frame]
    if frame == 16 and side == "R":   # puzzled: one eye narrowed, the other wide open
        upper, lower, bow = 0.0, 0.0, 0
    skin = KIDS[kid]["skin"]
    inner = 1 if side == "L" else -1   # +x is toward the nose for the left eye
    top = ey + ry - upper * (ey + ry - by)        # the upper lid's edge at the corners
    bottom = ey - ry + lower * (by - ey + ry)     # the lower lid's edge at the corners
    # The upper lid droops in the middle and the lower lid bows up; both flatten as they meet.
    sag = 0 if frame == 16 else 8 * min(1.0, upper * 3) * (1 - upper)
    rise = bow * (1 - lower)
    ctx.save()
    d.ellipse(ctx, ex, ey, rx, ry)
    ctx.clip()
    if upper > 0:
        ctx.move_to(ex - rx - 2, top)
        ctx.curve_to(ex - rx / 2, top - sag, ex + rx / 2, top - sag, ex + rx + 2, top)
        ctx.line_to(ex + rx + 2, ey + ry + 40)
        ctx.line_to(ex - rx - 2, ey + ry + 40)
        ctx.close_path()
        ctx.set_source(_skin_source(kid))
        ctx.fill()
    if lower > 0:
        ctx.move_to(ex - rx - 2, ey - ry - 4)
        ctx.line_to(ex - rx - 2, bottom)
        ctx.curve_to(ex - rx / 2, bottom + rise, ex + rx / 2, bottom + rise, ex + rx + 2, bottom)
        ctx.line_to(ex + rx + 2, ey - ry - 4)
        ctx.close_path()
        ctx.set_source(_skin_source(kid))
        ctx.fill()
        ctx.move_to(ex - rx * 0.8, bottom + rise * 0.2)
        ctx.curve_to(ex - rx / 2, bottom + rise * 0.9, ex + rx / 2, bottom + rise * 0.9, ex + rx * 0.8,
                     bottom + rise * 0.2)
        d.set_colour(ctx, d.darker(skin, 0.35))
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.restore()
    # the lash line along the upper lid's edge
    ctx.save()
    d.ellipse(ctx, ex, ey, rx + 6, ry + 6)
    ctx.clip()
    lash_y = top if upper > 0 else ey + ry - 2
    ctx.move_to(ex - rx, lash_y - (0 if upper > 0 else 8))
    ctx.curve_to(ex - rx / 2, lash_y - sag + (0 if upper > 0 else 6), ex + rx / 2,
                 lash_y - sag + (0 if upper > 0 else 6), ex + rx, lash_y - (0 if upper > 0 else 8))
    _eye_lines(ctx, 5)
    ctx.restore()
    # two lashes at the outer corner: the eye reads as open and awake
    outer = ex - inner * rx * 0.92
    base_y = (lash_y if upper > 0 else ey + ry * 0.45)
    for k, (dx, dy) in enumerate(((-inner * 12, 10), (-inner * 6, 14))):
        ox = outer + inner * 8 * k
        ctx.move_to(ox, base_y - 2 * k)
        ctx.line_to(ox + dx, base_y - 2 * k + dy)
        _eye_lines(ctx, 4)


# Eyebrow shapes per frame: (lift of the whole brow, inner-end lift, arch), in units. 5 is the
# friendly rest brow, well above the eye; 6 a little lower (the blink); 3 worried, the inner
# ends up (the flinch); 1 raised high and arched (one brow of the puzzled look).
BROW = {1: (28, -6, 12), 2: (16, 2, 10), 3: (4, 14, 2), 4: (10, 8, 6), 5: (12, 2, 8), 6: (8, 0, 7)}


def draw_brow(ctx, kid, side, frame):
    x, y = ANCHORS[kid]["brow" + side]
    lift, inner_lift, arch = BROW[frame]
    inner = 1 if side == "L" else -1
    xi, xo = x + inner * 34, x - inner * 34
    yi, yo = y + lift + inner_lift - 4, y + lift - 4
    ctx.move_to(xo, yo)
    ctx.curve_to(xo + inner * 22, yo + arch * 1.6, xi - inner * 22, yi + arch * 1.6, xi, yi)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(14)
    ctx.stroke()
    ctx.move_to(xo, yo)
    ctx.curve_to(xo + inner * 22, yo + arch * 1.6, xi - inner * 22, yi + arch * 1.6, xi, yi)
    d.set_colour(ctx, d.darker(KIDS[kid]["hair"], 0.1))
    ctx.set_line_width(8)
    ctx.stroke()


def _cap(ctx, rx=142, ry=168, cy=690, fringe=772):
    """The hair cap above the brows: top of an oval down to the fringe line."""
    cx = 448
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx, cy + ry * 1.35, cx + rx, cy + ry * 1.35, cx + rx, cy)
    ctx.line_to(cx + rx - 22, cy)
    ctx.curve_to(cx + rx - 30, fringe, cx + 60, fringe + 6, cx, fringe)
    ctx.curve_to(cx - 60, fringe + 6, cx - rx + 30, fringe, cx - rx + 22, cy)
    ctx.close_path()


def _strands(ctx, colour, strands):
    """The hair's sheen: a few strands in a lighter shade of the hair itself."""
    for x0, y0, x1, y1 in strands:
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 4, (y0 + y1) / 2 + 6, x1 - 6, y1 - 2, x1, y1)
        d.set_colour(ctx, d.lighter(colour, 0.2))
        ctx.set_line_width(5)
        ctx.stroke()


def draw_hair(ctx, kid, part="main"):
    colour = KIDS[kid]["hair"]
    if kid == 1:
        _cap(ctx, fringe=776)
        d.fill_stroke(ctx, colour, width=5)
        for i, x in enumerate(range(360, 560, 34)):
            ctx.move_to(x, 806)
            ctx.line_to(x + 16, 870 + (i % 2) * 12)
            ctx.line_to(x + 34, 806)
            d.fill_stroke(ctx, colour, width=4)
        _strands(ctx, colour, [(388, 800, 412, 838), (410, 796, 436, 830)])
    elif kid == 2:
        _cap(ctx, rx=146, ry=172, fringe=770)
        d.fill_stroke(ctx, colour, width=5)
        for x in range(340, 560, 26):
            ctx.move_to(x, 772)
            ctx.line_to(x + 6, 800)
            d.set_colour(ctx, d.lighter(colour, 0.25))
            ctx.set_line_width(3)
            ctx.stroke()
        _strands(ctx, colour, [(392, 808, 420, 846), (414, 806, 444, 842)])
    elif kid == 3:
        for px, py in ((292, 712), (598, 712)):
            d.ellipse(ctx, px, py, 26, 50)
            d.fill_stroke(ctx, colour)
            d.ellipse(ctx, px, py + 50, 14, 12)
            d.fill_stroke(ctx, "#4fc3f7", width=3)
        _cap(ctx, rx=140, ry=166, cy=692, fringe=774)
        d.fill_stroke(ctx, colour, width=5)
        _strands(ctx, colour, [(386, 806, 410, 842), (408, 802, 434, 838)])
    elif part == "front":   # kid 4: the curls around the head, under the eyes
        rng = d.rng_for("kid4-curls")
        for i in range(16):
            a = math.radians(180 * i / 15)
            x = 448 + 150 * math.cos(a) * -1
            y = 700 + 150 * math.sin(a) + rng.uniform(-6, 6)
            d.ellipse(ctx, x, y, 38, 38)
            d.fill_stroke(ctx, colour, width=4)
        _cap(ctx, rx=150, ry=172, cy=700, fringe=790)
        d.set_colour(ctx, colour)
        ctx.fill()
    else:                   # kid 4: the band and top curls, drawn over the brows
        ctx.move_to(330, 790)
        ctx.curve_to(380, 834, 516, 834, 566, 790)
        d.set_colour(ctx, d.OUTLINE)
        ctx.set_line_width(22)
        ctx.stroke()
        ctx.move_to(330, 790)
        ctx.curve_to(380, 834, 516, 834, 566, 790)
        d.set_colour(ctx, "#ffd23f")
        ctx.set_line_width(15)
        ctx.stroke()
        d.heart(ctx, 560, 812, 40)
        ctx.save()
        ctx.translate(560, 812)
        ctx.scale(1, -1)
        ctx.translate(-560, -812)
        d.heart(ctx, 560, 812, 40)
        ctx.restore()
        d.fill_stroke(ctx, "#ff5fa2", width=3)


# Mouth shapes per lip frame: 11 unsure, 12-13 ouch, 14 rest smile, 15-17 joy.
def draw_lips(ctx, kid, frame):
    x, y = ANCHORS[kid]["lips"]
    lip = d.darker(KIDS[kid]["cheek"], 0.25)
    inside, tongue, teeth = "#6e1b22", "#ff7a8a", "#ffffff"
    ctx.set_line_width(5)
    if frame == 11:   # unsure: a wobbly mouth pulled up on one side
        ctx.move_to(x - 36, y - 6)
        ctx.curve_to(x - 20, y + 6, x - 8, y - 14, x + 6, y - 2)
        ctx.curve_to(x + 16, y + 8, x + 28, y + 2, x + 38, y + 14)
        d.set_colour(ctx, lip)
        ctx.set_line_width(11)
        ctx.stroke()
    elif frame in (12, 13):
        r = 16 if frame == 12 else 24
        d.ellipse(ctx, x, y, r * 1.1, r)
        d.fill_stroke(ctx, inside, stroke=lip, width=8)
        d.ellipse(ctx, x, y - r * 0.5, r * 0.6, r * 0.35)
        d.set_colour(ctx, tongue)
        ctx.fill()
    elif frame == 14:   # the rest smile: a wide closed smile with dimples
        ctx.move_to(x - 50, y + 12)
        ctx.curve_to(x - 26, y - 26, x + 26, y - 26, x + 50, y + 12)
        ctx.curve_to(x + 24, y - 8, x - 24, y - 8, x - 50, y + 12)
        ctx.close_path()
        d.fill_stroke(ctx, lip, width=5)
        for side in (-1, 1):
            ctx.move_to(x + side * 46, y + 20)
            ctx.curve_to(x + side * 54, y + 14, x + side * 56, y + 10, x + side * 54, y + 4)
            d.set_colour(ctx, d.OUTLINE)
            ctx.set_line_width(4)
            ctx.stroke()
    else:
        wide = {15: 40, 16: 50, 17: 56}[frame]
        deep = {15: 22, 16: 30, 17: 34}[frame]
        ctx.move_to(x - wide, y + 10)
        ctx.curve_to(x - wide * 0.6, y - deep * 1.4, x + wide * 0.6, y - deep * 1.4, x + wide, y + 10)
        ctx.close_path()
        d.fill_stroke(ctx, inside, stroke=lip, width=7)
        ctx.save()
        ctx.move_to(x - wide, y + 10)
        ctx.curve_to(x - wide * 0.6, y - deep * 1.4, x + wide * 0.6, y - deep * 1.4, x + wide, y + 10)
        ctx.close_path()
        ctx.clip()
        ctx.rectangle(x - wide, y + 1, wide * 2, 12)
        d.set_colour(ctx, teeth)
        ctx.fill()
        if frame >= 16:
            d.ellipse(ctx, x, y - deep * 0.85, wide * 0.45, deep * 0.45)
            d.set_colour(ctx, tongue)
            ctx.fill()
        ctx.restore()


def draw_mouth_open(ctx, kid, dirty):
    """The wide-open mouth shown while brushing (clean) and the bad teeth laid over it."""
    x, y = ANCHORS[kid]["lips"]
    lip = d.darker(KIDS[kid]["cheek"], 0.25)
    d.rounded_rect(ctx, x - 56, y - 26, 112, 52, 24)
    if not dirty:
        d.fill_stroke(ctx, "#6e1b22", stroke=lip, width=7)
    ctx.save()
    d.rounded_rect(ctx, x - 56, y - 26, 112, 52, 24)
    ctx.clip()
    for row_y, h in ((y + 8, 16), (y - 24, 16)):
        for i in range(6):
            tx = x - 54 + i * 18
            d.rounded_rect(ctx, tx, row_y, 16, h, 4)
            fill = "#ffffff"
            if dirty:
                fill = ("#d9c25a", "#8a6a2a", "#e8dc9a", "#6b4a1a", "#cdb450", "#a08040")[(i + row_y) % 6]
            d.fill_stroke(ctx, fill, width=2)
    ctx.restore()
    if dirty:
        rng = d.rng_for("bad-teeth")
        for _ in range(7):
            d.ellipse(ctx, x + rng.uniform(-50, 50), y + rng.uniform(-20, 20), 5, 4)
            d.set_colour(ctx, "#4a3a10")
            ctx.fill()


def draw_head(ctx, kid, lid=5, brow=5, lips=14):
    """The whole face rig in place (for portraits): the order is the rig's drawing order."""
    a = ANCHORS[kid]
    draw_ear(ctx, kid, "L")
    draw_ear(ctx, kid, "R")
    draw_face(ctx, kid)
    if kid == 4:
        draw_hair(ctx, kid, "front")
    draw_nose(ctx, kid)
    for side in "LR":
        ex, ey = a["white" + side]
        d.ellipse(ctx, ex, ey, EYE_RADII[0] - 2, EYE_RADII[1] - 2)
        d.fill_stroke(ctx, "#ffffff", width=3.5)
    for side in "LR":
        bx, by = a["ball" + side]
        d.ellipse(ctx, bx, by, 15, 15)
        d.fill_stroke(ctx, KIDS[kid]["eyes"], width=2)
        d.ellipse(ctx, bx, by, 7, 7)
        d.set_colour(ctx, "#101010")
        ctx.fill()
        d.ellipse(ctx, bx - 5, by + 5, 4, 4)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    for side in "LR":
        draw_eyelid(ctx, kid, side, lid)
    for side in "LR":
        draw_brow(ctx, kid, side, brow)
    draw_hair(ctx, kid, "main")
    x, y = a["lips"]
    ctx.save()  # the rig shows the lips at 0.7 of the uniform scale
    ctx.translate(x, y)
    ctx.scale(0.7 * 1.0625, 0.7 * 0.944)
    ctx.translate(-x, -y)
    draw_lips(ctx, kid, lips)
    ctx.restore()


def draw_whole_kid(ctx, kid, wave=None, lips=14, clothes=True):
    from . import clothes as c
    draw_body(ctx, kid, wave=wave)
    if clothes:
        shirt, trousers = OUTFIT[kid]
        c.draw_trousers(ctx, trousers)
        c.draw_shirt(ctx, shirt)
    draw_head(ctx, kid, lips=lips)


def floor_shadow(ctx, colour):
    """The kid's shadow on the floor just behind the feet, soft at the edges (scene frame)."""
    for i in range(6):
        d.ellipse(ctx, 440, 84, 120 + i * 6, 12 + i * 2)
        d.set_colour(ctx, d.rgb(colour, 0.07))
        ctx.fill()
