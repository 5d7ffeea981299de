"""The four obstacles that trap the kid, drawn whole on the reference canvas.

Break pieces are cut out of the whole drawing around each piece's own position, so the
fragments that fly away show the very planks, bricks or ice they came from.
"""
import cairo

from . import draw as d

# Centre of the front piece of each obstacle (reference units).
CENTRES = {"barrel": (448, 360), "brick": (448, 360), "iceblock": (448, 360), "icemask": (448, 720)}


def barrel(ctx):
    def body():
        ctx.move_to(258, 572)
        ctx.curve_to(226, 460, 226, 250, 262, 140)
        ctx.curve_to(330, 118, 566, 118, 634, 140)
        ctx.curve_to(670, 250, 670, 460, 638, 572)
        ctx.close_path()
    body()
    grad = cairo.LinearGradient(238, 0, 658, 0)
    for t, col in ((0, "#7a4a20"), (0.35, "#c68642"), (0.6, "#b07432"), (1, "#6b3f18")):
        grad.add_color_stop_rgb(t, *d.rgb(col)[:3])
    ctx.set_source(grad)
    ctx.fill()
    ctx.save()
    body()
    ctx.clip()
    for x in range(262, 660, 44):
        ctx.move_to(x, 120)
        ctx.curve_to(x - (x - 448) * 0.12, 300, x - (x - 448) * 0.12, 420, x, 590)
    d.set_colour(ctx, "#5a3412")
    ctx.set_line_width(4)
    ctx.stroke()
    for y in (200, 500):
        ctx.rectangle(200, y - 16, 500, 32)
        d.fill_stroke(ctx, "#6d7b86", stroke="#3c454d", width=4)
    ctx.restore()
    body()
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    d.ellipse(ctx, 448, 570, 192, 26)
    d.fill_stroke(ctx, None, stroke="#8d5a2b", width=14)


def barrel_back(ctx):
    """The far half of the barrel's rim, seen behind the kid."""
    ctx.save()
    ctx.rectangle(240, 570, 420, 80)
    ctx.clip()
    d.ellipse(ctx, 448, 570, 192, 26)
    d.fill_stroke(ctx, "#4a2c10", stroke="#8d5a2b", width=14)
    ctx.restore()


def brick(ctx):
    d.rounded_rect(ctx, 232, 124, 432, 472, 10)
    d.set_colour(ctx, "#c9b8a6")
    ctx.fill()
    rng = d.rng_for("brick-wall")
    row_h = 38
    for r, y in enumerate(range(126, 590, row_h)):
        offset = 0 if r % 2 == 0 else -36
        for x in range(234 + offset, 664, 72):
            x0, x1 = max(x, 234), min(x + 68, 662)
            if x1 - x0 < 10:
                continue
            ctx.rectangle(x0, y + 3, x1 - x0, row_h - 6)
            d.fill_stroke(ctx, d.mix("#c0472e", "#8e2f1e", rng.random()), stroke="#6b2416", width=2.5)
    d.rounded_rect(ctx, 232, 124, 432, 472, 10)
    d.fill_stroke(ctx, None, width=6)


def iceblock(ctx):
    d.rounded_rect(ctx, 236, 128, 424, 466, 36)
    grad = cairo.LinearGradient(236, 128, 660, 594)
    grad.add_color_stop_rgba(0, 0.78, 0.93, 1.0, 0.86)
    grad.add_color_stop_rgba(1, 0.45, 0.75, 0.95, 0.86)
    ctx.set_source(grad)
    ctx.fill_preserve()
    d.set_colour(ctx, "#3f7fb5")
    ctx.set_line_width(6)
    ctx.stroke()
    _ice_marks(ctx, "iceblock", 448, 360, 200, 220)


def icemask(ctx):
    rng = d.rng_for("icemask")
    d.jagged(ctx, rng, 448, 720, 170, 180, corners=11, jitter=0.08)
    ctx.set_source_rgba(0.72, 0.9, 1.0, 0.85)
    ctx.fill_preserve()
    d.set_colour(ctx, "#3f7fb5")
    ctx.set_line_width(6)
    ctx.stroke()
    _ice_marks(ctx, "icemask", 448, 720, 140, 150)


def _ice_marks(ctx, name, cx, cy, hx, hy):
    rng = d.rng_for(name, "marks")
    for _ in range(6):
        x, y = cx + rng.uniform(-hx, hx) * 0.8, cy + rng.uniform(-hy, hy) * 0.8
        ctx.move_to(x, y)
        for _ in range(3):
            x, y = x + rng.uniform(-40, 40), y + rng.uniform(-40, 40)
            ctx.line_to(x, y)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    for _ in range(5):
        d.shine(ctx, cx + rng.uniform(-hx, hx) * 0.7, cy + rng.uniform(-hy, hy) * 0.7, 26, 8, 0.5)


WHOLE = {"barrel": barrel, "brick": brick, "iceblock": iceblock, "icemask": icemask}


def piece(ctx, w, h, kind, at, name):
    """One fragment: the whole obstacle seen through a broken outline around `at`."""
    rng = d.rng_for(name)
    d.ref_frame(ctx, w, h, at[0], at[1])
    ctx.save()
    d.jagged(ctx, rng, at[0], at[1], w / 2 - 6, h / 2 - 6, corners=7, jitter=0.22)
    path = ctx.copy_path()
    ctx.clip()
    WHOLE[kind](ctx)
    ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    d.set_colour(ctx, d.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
