"""A contact sheet: every generated picture on one PNG, grouped by manifest section."""
import cairo

from . import draw as d

CELL_W, CELL_H, PICT_H, COLUMNS = 150, 150, 118, 22


def _checker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.86, 0.86, 0.88)
    ctx.fill()
    size = 10
    for i in range(0, w, size):
        for j in range(0, h, size):
            if (i // size + j // size) % 2:
                ctx.rectangle(x + i, y + j, min(size, w - i), min(size, h - j))
    ctx.set_source_rgb(0.95, 0.95, 0.96)
    ctx.fill()


def build(manifest, out_dir, path):
    pictures = [e for e in manifest.entries if e.kind == "picture"]
    sections = []
    for e in pictures:
        if not sections or sections[-1][0] != e.section:
            sections.append((e.section, []))
        sections[-1][1].append(e)
    header = 40
    height = 20
    for _, items in sections:
        height += header + ((len(items) + COLUMNS - 1) // COLUMNS) * CELL_H + 10
    width = COLUMNS * CELL_W + 20
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    y = 10
    for title, items in sections:
        ctx.select_font_face(d.LABEL_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(24)
        ctx.move_to(12, y + 30)
        ctx.set_source_rgb(0.15, 0.2, 0.45)
        ctx.show_text(f"{title}  ({len(items)})")
        y += header
        for i, e in enumerate(items):
            cx, cy = 10 + (i % COLUMNS) * CELL_W, y + (i // COLUMNS) * CELL_H
            _checker(ctx, cx + 4, cy + 2, CELL_W - 8, PICT_H)
            image = cairo.ImageSurface.create_from_png(f"{out_dir}/{e.name}")
            iw, ih = image.get_width(), image.get_height()
            k = min((CELL_W - 12) / iw, (PICT_H - 4) / ih, 2.0)
            ctx.save()
            ctx.translate(cx + CELL_W / 2 - iw * k / 2, cy + 2 + PICT_H / 2 - ih * k / 2)
            ctx.scale(k, k)
            ctx.set_source_surface(image, 0, 0)
            ctx.paint()
            ctx.restore()
            ctx.select_font_face(d.LABEL_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
            ctx.set_font_size(10)
            text = e.name if len(e.name) <= 26 else e.name[:24] + ".."
            ext = ctx.text_extents(text)
            ctx.move_to(cx + CELL_W / 2 - ext.width / 2, cy + PICT_H + 14)
            ctx.set_source_rgb(0.1, 0.1, 0.1)
            ctx.show_text(text)
            ctx.set_font_size(9)
            size = f"{iw}x{ih}"
            ext = ctx.text_extents(size)
            ctx.move_to(cx + CELL_W / 2 - ext.width / 2, cy + PICT_H + 26)
            ctx.set_source_rgb(0.45, 0.45, 0.5)
            ctx.show_text(size)
        y += ((len(items) + COLUMNS - 1) // COLUMNS) * CELL_H + 10
    surface.write_to_png(path)
    return len(pictures)


# ---- the rig as the scenes assemble it --------------------------------------------------------

W, H = 320, 480
SX, SY = W / 768, H / 1024
S = (SX + SY) / 2


def _place(ctx, out_dir, name, x, y, kx, ky, zoom, anchor=(0.5, 0.5)):
    image = cairo.ImageSurface.create_from_png(f"{out_dir}/{name}")
    iw, ih = image.get_width(), image.get_height()
    ctx.save()
    ctx.translate(x * SX * zoom, (H - y * SY) * zoom)
    ctx.scale(kx * zoom, ky * zoom)
    ctx.translate(-iw * anchor[0], -ih * (1 - anchor[1]))
    ctx.set_source_surface(image, 0, 0)
    ctx.paint()
    ctx.restore()


def rig_preview(out_dir, path, zoom=2):
    """The four kids of the body-wash scene put together from their part pictures, placed and
    scaled as the scene does, in its 320 x 480 window (shown zoomed)."""
    from .kids import ANCHORS, OUTFIT
    panel_w = int(W * zoom)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, panel_w * 4, int(H * zoom))
    ctx = cairo.Context(surface)
    for kid in range(1, 5):
        ctx.save()
        ctx.translate((kid - 1) * panel_w, 0)
        ctx.rectangle(0, 0, panel_w, H * zoom)
        ctx.clip()
        a = ANCHORS[kid]
        _place(ctx, out_dir, "Grubbins_main_bg.png", 384, 512, SX, SY, zoom)
        _place(ctx, out_dir, {1: "CHa1.png", 2: "CHa2.png", 3: "CHa2.png", 4: "CHa4.png"}[kid], *a["back"], SX, SY, zoom)
        _place(ctx, out_dir, f"Char{kid}_Body.png", *a["body"], SX, SY, zoom)
        _place(ctx, out_dir, "Shorts (1).png", 448, 295, SX, SY, zoom)
        shirt, trousers = OUTFIT[kid]
        _place(ctx, out_dir, trousers, 448, 230, SX, SY, zoom)
        _place(ctx, out_dir, f"Dress_shirt_{shirt}.png", 448, 440, SX, SY, zoom)
        parts = [(f"char{kid}_ear_L.png", "earL", 1), (f"char{kid}_ear_R.png", "earR", 1), (f"char{kid}_face.png", "face", 1)]
        if kid == 4:
            parts.append(("char4_hair_F.png", "hair", 1))
        parts += [(f"char{kid}_nose.png", "nose", 1), (f"char{kid}_eye_whitepart_L.png", "whiteL", 0),
                  (f"char{kid}_eye_whitepart_R.png", "whiteR", 0), (f"char{kid}_eyeball_L.png", "ballL", 0),
                  (f"char{kid}_eyeball_R.png", "ballR", 0), (f"char{kid}_eyeani_L_5.png", "lidL", 1),
                  (f"char{kid}_eyeani_R_5.png", "lidR", 1), (f"char{kid}_eyebrow_L_5.png", "browL", 1),
                  (f"char{kid}_eyebrow_R_5.png", "browR", 1),
                  ({1: "char1_hair_f.png", 2: "char2_hair.png", 3: "char3_hair_f.png", 4: "char4_hair_B.png"}[kid], "hair", 1)]
        for name, anchor, fitted in parts:
            kx, ky = (SX, SY) if fitted else (S, S)
            _place(ctx, out_dir, name, *a[anchor], kx, ky, zoom)
        _place(ctx, out_dir, f"char{kid}_lips_14.png", *a["lips"], 0.7 * S, 0.7 * S, zoom)
        ctx.restore()
    surface.write_to_png(path)
