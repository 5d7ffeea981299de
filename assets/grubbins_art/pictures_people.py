"""Picture recipes for the kids (rig parts, frames, portraits) and their clothes."""
from . import clothes as c
from . import draw as d
from . import kids as k
from .registry import picture


def _on_anchor(ctx, w, h, point, uniform=False):
    """Reference frame with the part's anchor at the picture centre.

    Parts shown at the uniform face scale s (eye whites, eyeballs) stretch differently
    on each axis than fitted parts: s/sx = 1.0625 units per pixel across, s/sy = 0.944 up.
    """
    if uniform:
        d.ref_frame(ctx, w, h, point[0], point[1], 1 / 1.0625, 1 / 0.9444)
    else:
        d.ref_frame(ctx, w, h, point[0], point[1])


@picture("body")
def body(ctx, w, h, a):
    _on_anchor(ctx, w, h, k.ANCHORS[a.int("kid")]["body"])
    k.draw_body(ctx, a.int("kid"))


@picture("shadow")
def shadow(ctx, w, h, a):
    """The back piece: the kid's soft shadow on the floor behind the feet. The dress-up
    scene shows it up to 40 units right of the kid, so it holds nothing that must line up
    with the kid's outline; kid 3 shows kid 2's."""
    _on_anchor(ctx, w, h, k.ANCHORS[1]["back"])
    k.floor_shadow(ctx, "#1b2a4a")


@picture("face")
def face(ctx, w, h, a):
    _on_anchor(ctx, w, h, k.ANCHORS[a.int("kid")]["face"])
    k.draw_face(ctx, a.int("kid"))


@picture("ear")
def ear(ctx, w, h, a):
    kid, side = a.int("kid"), a.str("side")
    _on_anchor(ctx, w, h, k.ANCHORS[kid]["ear" + side])
    k.draw_ear(ctx, kid, side)


@picture("nose")
def nose(ctx, w, h, a):
    _on_anchor(ctx, w, h, k.ANCHORS[a.int("kid")]["nose"])
    k.draw_nose(ctx, a.int("kid"))


@picture("eyewhite")
def eyewhite(ctx, w, h, a):
    k.draw_eye_white(ctx, w, h)


@picture("eyeball")
def eyeball(ctx, w, h, a):
    k.draw_eyeball(ctx, a.int("kid"), w, h)


@picture("eyelid")
def eyelid(ctx, w, h, a):
    kid, side = a.int("kid"), a.str("side")
    _on_anchor(ctx, w, h, k.ANCHORS[kid]["lid" + side])
    k.draw_eyelid(ctx, kid, side, a.int("frame"))


@picture("brow")
def brow(ctx, w, h, a):
    kid, side = a.int("kid"), a.str("side")
    _on_anchor(ctx, w, h, k.ANCHORS[kid]["brow" + side])
    k.draw_brow(ctx, kid, side, a.int("frame"))


@picture("hair")
def hair(ctx, w, h, a):
    kid = a.int("kid")
    _on_anchor(ctx, w, h, k.ANCHORS[kid]["hair"])
    k.draw_hair(ctx, kid, a.str("part", "main"))


@picture("lips")
def lips(ctx, w, h, a):
    kid = a.int("kid")
    _on_anchor(ctx, w, h, k.ANCHORS[kid]["lips"])
    k.draw_lips(ctx, kid, a.int("frame"))


@picture("mouth")
def mouth(ctx, w, h, a):
    _on_anchor(ctx, w, h, k.ANCHORS[1]["lips"])
    k.draw_mouth_open(ctx, 1, dirty=a.int("dirty") == 1)


@picture("portrait")
def portrait(ctx, w, h, a):
    """The kid on the character select. The kid behind the front one stands at half its scale
    on the same centre, its head right at the front kid's neck: the neck fills out to the jaw
    so that nothing of it shows beside the front kid's neck."""
    kid = a.int("kid")
    scale = min((w - 8) / 470, (h - 8) / 870)
    d.ref_frame(ctx, w, h, 448, 452, scale)
    # The neck, as wide as the jaw and shaded under the chin: it shows only between the jaw and
    # the shoulders (its top edge runs under the face).
    neck = [(348, 520), (348, 588), (362, 602), (448, 640), (534, 602), (548, 588), (548, 520)]
    d.polygon(ctx, neck)
    d.set_colour(ctx, d.darker(k.KIDS[kid]["skin"], 0.08))
    ctx.fill()
    for side in (neck[:2], neck[-2:]):
        ctx.move_to(*side[0])
        ctx.line_to(*side[1])
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    k.draw_whole_kid(ctx, kid)


WAVE = {1: None, 2: 20, 3: 48, 4: 26, 5: 52, 6: 30}
WAVE_LIPS = {1: 14, 2: 15, 3: 16, 4: 15, 5: 17, 6: 15}


@picture("waving")
def waving(ctx, w, h, a):
    frame = a.int("frame")
    scale = min((w - 8) / 520, (h - 8) / 870)
    d.ref_frame(ctx, w, h, 470, 452, scale)
    k.draw_whole_kid(ctx, a.int("kid"), wave=WAVE[frame], lips=WAVE_LIPS[frame])


@picture("garment")
def garment(ctx, w, h, a):
    category = a.str("category")
    cx, cy, _, _ = c.PLACES[category]
    d.ref_frame(ctx, w, h, cx, cy)
    if category == "trousers" and a.str("item", "") == "kid1":
        c.draw_trousers(ctx, "Char_1_pant.png")
    else:
        c.draw_category(ctx, category, a.int("n"))


@picture("thumb")
def thumb(ctx, w, h, a):
    c.thumbnail(ctx, w, h, a.str("category"), a.int("n"))


@picture("clothes_mud")
def clothes_mud(ctx, w, h, a):
    part = a.str("part")
    cx, cy, hx, hy = c.PLACES[part]
    d.ref_frame(ctx, w, h, cx, cy)
    path = c.shirt_path if part == "shirt" else c.trousers_path
    c.mud_over(ctx, a.name, path, (cx, cy, hx, hy))


@picture("no_item")
def no_item(ctx, w, h, a):
    """The dress-up strips' 'take it off' button picture: an empty hanger, crossed out."""
    ctx.move_to(w * 0.5, h * 0.22)
    ctx.curve_to(w * 0.62, h * 0.22, w * 0.62, h * 0.36, w * 0.5, h * 0.38)
    ctx.line_to(w * 0.12, h * 0.62)
    ctx.line_to(w * 0.88, h * 0.62)
    ctx.close_path()
    d.set_colour(ctx, "#8d6e63")
    ctx.set_line_width(6)
    ctx.stroke()
    d.ellipse(ctx, w / 2, h / 2, w * 0.42, h * 0.42)
    ctx.move_to(w * 0.2, h * 0.8)
    ctx.line_to(w * 0.8, h * 0.2)
    d.set_colour(ctx, "#e84545")
    ctx.set_line_width(7)
    ctx.stroke()
    d.label(ctx, "none", w / 2, h * 0.82, h * 0.16, colour="#ffffff")
