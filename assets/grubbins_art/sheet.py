"""A contact sheet: every generated picture on one PNG, grouped by manifest section."""
import math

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
    preview = scene_preview(out_dir)
    header = 40
    height = 20 + preview.get_height() + 20
    for _, items in sections:
        height += header + ((len(items) + COLUMNS - 1) // COLUMNS) * CELL_H + 10
    width = COLUMNS * CELL_W + 20
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.set_source_surface(preview, 0, 10)
    ctx.paint()
    y = 30 + preview.get_height()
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


# ---- the scenes put together from the generated files -----------------------------------------

W, H = 320, 480
SX, SY = W / 768, H / 1024
S = (SX + SY) / 2
BACK = {1: "CHa1.png", 2: "CHa2.png", 3: "CHa2.png", 4: "CHa4.png"}
HAIR = {1: "char1_hair_f.png", 2: "char2_hair.png", 3: "char3_hair_f.png", 4: "char4_hair_B.png"}


def _place(ctx, out_dir, name, x, y, kx=SX, ky=SY, anchor=(0.5, 0.5), rot=0.0, flip=False, alpha=1.0,
           flip_y=False):
    """Draws a generated picture as a scene would: reference position, scale, anchor, rotation."""
    image = cairo.ImageSurface.create_from_png(f"{out_dir}/{name}")
    iw, ih = image.get_width(), image.get_height()
    ctx.save()
    ctx.translate(x * SX, H - y * SY)
    ctx.rotate(math.radians(rot))
    ctx.scale(kx, ky)
    ctx.translate(-iw * anchor[0], -ih * (1 - anchor[1]))
    if flip or flip_y:  # mirrored within its own content, as a flipped sprite is
        ctx.translate(iw / 2, ih / 2)
        ctx.scale(-1 if flip else 1, -1 if flip_y else 1)
        ctx.translate(-iw / 2, -ih / 2)
    ctx.set_source_surface(image, 0, 0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def _rig(ctx, out_dir, kid, dx=0, lid=5, brow=5, lips=14):
    """The face rig of one kid, each part on its anchor (dx shifts it, as the dress-up scene does)."""
    from .kids import ANCHORS
    a = {k: (v[0] + dx, v[1]) for k, v in ANCHORS[kid].items()}
    parts = [(f"char{kid}_ear_L.png", "earL", 1), (f"char{kid}_ear_R.png", "earR", 1),
             (f"char{kid}_face.png", "face", 1)]
    if kid == 4:
        parts.append(("char4_hair_F.png", "hair", 1))
    parts += [(f"char{kid}_nose.png", "nose", 1), (f"char{kid}_eye_whitepart_L.png", "whiteL", 0),
              (f"char{kid}_eye_whitepart_R.png", "whiteR", 0), (f"char{kid}_eyeball_L.png", "ballL", 0),
              (f"char{kid}_eyeball_R.png", "ballR", 0), (f"char{kid}_eyeani_L_{lid}.png", "lidL", 1),
              (f"char{kid}_eyeani_R_{lid}.png", "lidR", 1), (f"char{kid}_eyebrow_L_{brow}.png", "browL", 1),
              (f"char{kid}_eyebrow_R_{brow}.png", "browR", 1), (HAIR[kid], "hair", 1)]
    for name, anchor, fitted in parts:
        _place(ctx, out_dir, name, *a[anchor], *((SX, SY) if fitted else (S, S)))
    _place(ctx, out_dir, f"char{kid}_lips_{lips}.png", *a["lips"], 0.7 * S, 0.7 * S)
    return a


def _body(ctx, out_dir, kid, dx=0):
    from .kids import ANCHORS
    a = ANCHORS[kid]
    _place(ctx, out_dir, "Grubbins_main_bg.png", 384, 512)
    _place(ctx, out_dir, BACK[kid], a["back"][0] + (dx if kid == 1 else 0) * 0.625, a["back"][1])
    _place(ctx, out_dir, f"Char{kid}_Body.png", a["body"][0] + dx, a["body"][1])


OBSTACLES = {1: ("bar_full.png", 448, 360), 2: ("brick_Full.png", 448, 360), 3: ("iceb_full.png", 448, 360),
             4: ("icef_Face.png", 448, 720)}
GERMS = [(594, 405), (323, 470), (397, 529), (425, 423), (388, 367), (495, 521), (503, 462), (517, 368),
         (493, 274), (401, 274), (402, 215), (491, 213), (486, 143), (407, 134)]
LICE = [(334, 746), (409, 815), (498, 799), (558, 742)]
THORNS = [(420, 495, -40), (457, 451, 10), (487, 495, 20), (400, 380, -20), (490, 395, 20), (415, 204, -40),
          (486, 162, 20)]


def _body_wash_start(ctx, out_dir, kid):
    from .kids import OUTFIT
    _body(ctx, out_dir, kid)
    if kid == 1:
        _place(ctx, out_dir, "bar_Bac_part.png", 448, 595)
    _place(ctx, out_dir, "Shorts (1).png", 448, 295)
    shirt, trousers = OUTFIT[kid]
    _place(ctx, out_dir, trousers, 448, 230)
    _place(ctx, out_dir, f"Dress_shirt_{shirt}.png", 448, 440)
    _rig(ctx, out_dir, kid)
    _place(ctx, out_dir, *OBSTACLES[kid])
    for y, icon in zip((870, 720, 570, 420, 270, 120), ("Shorts_Demo", "Towl_Demo", "comb_Demo", "Soap_Demo",
                                                        "Brush_Demo", "Shampoo_Demo")):
        _place(ctx, out_dir, icon + ".png", 80, y, alpha=0.4)
    _place(ctx, out_dir, "Hand_Plate.png", 630, 310)
    _place(ctx, out_dir, "Hammer_Small_buttons.png", 605, 333)
    arrow = (630, 730) if kid == 4 else (630, 450)
    _place(ctx, out_dir, "indcator.png", *arrow, rot=90)
    _place(ctx, out_dir, "set_0.png", 710, 65, S, S)
    _place(ctx, out_dir, "set_4.png", 710, 165, S, S)
    _place(ctx, out_dir, f"phase3_hint_{min(kid, 3)}.png", 654, 860, S, S)


def _body_wash_dirty(ctx, out_dir, kid):
    from .kids import OUTFIT
    _body(ctx, out_dir, kid)
    _place(ctx, out_dir, "Shorts (1).png", 448, 295)
    for x, y, r in THORNS:
        _place(ctx, out_dir, "Thorns_1.png", x, y, 0.8 * SX, 0.8 * SY, anchor=(0.5, 0), rot=r)
    shirt, trousers = OUTFIT[kid]
    _place(ctx, out_dir, trousers, 448, 230)
    _place(ctx, out_dir, "Char_1_pant_mud.png", 448, 230)
    _place(ctx, out_dir, f"Dress_shirt_{shirt}.png", 448, 440)
    _place(ctx, out_dir, "Char1_Shirt_mud.png", 448, 440)
    a = _rig(ctx, out_dir, kid)
    _place(ctx, out_dir, "mud_lowerto_body.png", 445, 350)
    for i, (x, y) in enumerate(GERMS):
        _place(ctx, out_dir, "jurm02.png" if i == 1 else "jurm01.png", x, y)
    for x, y in LICE:
        _place(ctx, out_dir, "yellow_monster.png", x, y)
    for name, x, y in (("Tree2.png", 341, 766), ("Tree2.png", 390, 830), ("Tree2.png", 557, 769)):
        _place(ctx, out_dir, name, x, y)
    for x, y in ((400, 790), (495, 780), (563, 732)):
        _place(ctx, out_dir, "Thorns_1.png", x, y, 0.8 * SX, 0.8 * SY, anchor=(0.5, 0))
    _place(ctx, out_dir, "big_sower.png", 580, 910, anchor=(0, 1))
    _place(ctx, out_dir, "basket-part02.png", 630, 100)
    _place(ctx, out_dir, "basket-part01.png", 630, 100)
    _place(ctx, out_dir, "phase1_hint_1.png", 680, 620, S, S)
    del a


def _washed_with_hat(ctx, out_dir, kid):
    _body(ctx, out_dir, kid)
    _place(ctx, out_dir, f"Shorts ({kid + 2}).png", 448, 295)
    _rig(ctx, out_dir, kid, lid=1, brow=1, lips=16)
    hat = {1: (440, 760), 2: (440, 780), 3: (445, 785), 4: (440, 780)}[kid]
    _place(ctx, out_dir, f"Hats ({kid * 2}).png", *hat)
    for i, (x, y) in enumerate(((385, 630), (450, 430), (480, 380), (380, 275), (515, 279))):
        _place(ctx, out_dir, "showe_drops.png", x, y, anchor=(0.5, 1))
    _place(ctx, out_dir, "Soap_Bubble2.png", 360, 300, S, S)
    _place(ctx, out_dir, "comm_towel.png", 560, 520)


def _dress_up(ctx, out_dir, kid):
    _body(ctx, out_dir, kid, dx=-40)
    _rig(ctx, out_dir, kid, dx=-40)
    n = {1: 3, 2: 6, 3: 8, 4: 10}[kid]
    socks_x = 410 if kid == 3 else 407
    for name, x, y in ((f"dress_shock_{n}.png", socks_x, 105), (f"Dress_shoes_{n}.png", 407, 87),
                       (f"Dress_pent_{n}.png", 407, 226), (f"Dress_shirt_{n}.png", 408, 438),
                       (f"dress_cap_{n}.png", 407, 830), (f"Dress_goggle_{n}.png", 402, 690),
                       (f"Dress_locket_{n}.png", 407, 480)):
        _place(ctx, out_dir, name, x, y)
    for c, y in zip(range(1, 8), (870, 740, 610, 480, 350, 220, 90)):
        _place(ctx, out_dir, f"dress_{c}.png", 80, y)
    for i, y in enumerate((960, 830, 700, 570, 440, 310, 180)):
        _place(ctx, out_dir, "dress_Back_buttns.png", 681, y, S, S)
        thumb = "Character_Makeup_Thumb_Lips0.png" if i == 0 else f"Shirts_thumbs ({i}).png"
        _place(ctx, out_dir, thumb, 681, y, S, S)
    _place(ctx, out_dir, "paint.png", 580, 850)
    _place(ctx, out_dir, "set_0.png", 220, 65, S, S)


NAILS = [("right_5", 642, 362), ("right_4", 548, 352), ("right_3", 623, 332), ("right_2", 604, 328),
         ("right_1", 638, 346), ("left_5", 347, 354), ("left_4", 293, 326), ("left_3", 273, 331),
         ("left_2", 258, 345), ("left_1", 252, 360)]
TRAY = ["tweezer_Demo", "nail_cuttor_Demo", "ear_demo", "spray_Demo", "foot_Demo", "foot_scrub_Demo"]


def _leg_care_body(ctx, out_dir, kid):
    _body(ctx, out_dir, kid)
    _rig(ctx, out_dir, kid)
    y = 661 if kid <= 2 else 671
    _place(ctx, out_dir, "Ear_dirt.png", 334, y)
    _place(ctx, out_dir, "Ear_dirt.png", 562, y, flip=True)
    for i, (gx, gy) in enumerate(GERMS):
        _place(ctx, out_dir, "jurm02.png" if i == 1 else "jurm01.png", gx, gy)
    for name, nx, ny in NAILS:
        _place(ctx, out_dir, name + ".png", nx, ny)
    _place(ctx, out_dir, "Hand_Plate.png", 630, 310)
    for i, (icon, ty) in enumerate(zip(TRAY, (870, 720, 570, 420, 270, 120))):
        _place(ctx, out_dir, icon + ".png", 80, ty, alpha=0.4 if i >= 4 else 1.0)
    _place(ctx, out_dir, "leg_tweezer02.png", 470, 190)
    _place(ctx, out_dir, "phase2_hint_1.png", 680, 770, S, S)
    _place(ctx, out_dir, "set_0.png", 700, 870, S, S)


LEG_THORNS = [((463, 518), (465, 515), "Thorns_1.png", (0.5, 0), False, 0), ((619, 385), (623, 383), "Thorn.png", (0.5, 1), True, 0),
              ((457, 393), (461, 390), "Thorn.png", (0.5, 1), True, 0), ((518, 190), (521, 187), "Thorn.png", (0.5, 0), False, 20),
              ((538, 123), (541, 120), "Thorn.png", (0.5, 1), True, 10)]
LEAVES = [("leav_1.png", 490, 300), ("leav_2.png", 548, 138), ("leav_4.png", 480, 159), ("leav_5.png", 532, 436),
          ("leav_6.png", 531, 311)]


def _leg_care_leg(ctx, out_dir, kid):
    _body(ctx, out_dir, kid)
    _place(ctx, out_dir, "blackpart.png", 384, 42)
    _place(ctx, out_dir, "leg-copy.png", 480, 290)
    if kid != 4:   # the last panel shows the leg scrubbed clean
        _place(ctx, out_dir, "mud-no-foot.png", 480, 290)
    _rig(ctx, out_dir, kid)
    _place(ctx, out_dir, "blackpart12.png", 384, 860.5)
    if kid <= 2:
        _place(ctx, out_dir, "cracks-Trim.png", 510, 127)
        for name, lx, ly in LEAVES:
            _place(ctx, out_dir, name, lx, ly)
        for skin, point, name, anchor, flip_y, rot in LEG_THORNS:
            _place(ctx, out_dir, "Thorn_skin.png", *skin, 0.8 * SX, 0.8 * SY, anchor=anchor, flip_y=flip_y, rot=rot)
            _place(ctx, out_dir, name, *point, 0.8 * SX, 0.8 * SY, anchor=anchor, flip_y=flip_y, rot=rot)
        _place(ctx, out_dir, "gum_1.png", 615, 380, anchor=(1, 0.5))
    elif kid == 3:
        _place(ctx, out_dir, "gum_2.png", 615, 380, 1.1 * S, SX, anchor=(1, 0.5))
        _place(ctx, out_dir, "foot-scrubber.png", 440, 330)
    else:
        _place(ctx, out_dir, "alarm_clock.png", 670, 890, S, S)
        _place(ctx, out_dir, "clock_pin.png", 665, 910, anchor=(0, 0.5), rot=-60)
    for i, (icon, ty) in enumerate(zip(TRAY, (870, 720, 570, 420, 270, 120))):
        _place(ctx, out_dir, icon + ".png", 80, ty, alpha=1.0 if i >= 4 else 0.4)
    _place(ctx, out_dir, "indcator.png", 690, 410, rot=90)
    _place(ctx, out_dir, "phase2_hint_4.png", 680, 610, S, S)


def _front_screens(ctx, out_dir, panel):
    if panel == 1:
        _place(ctx, out_dir, "splash_brevona_portarit.png", 384, 512)
        _place(ctx, out_dir, "play_portrait.png", 398, 236)
    elif panel == 2:
        _place(ctx, out_dir, "Grubbins_main_bg.png", 384, 512)
        _place(ctx, out_dir, "title_english.png", 384, 650)
        _place(ctx, out_dir, "main_scr_cha3.png", 610, 266)
        _place(ctx, out_dir, "main_more.png", 144, 237, S, S)
        _place(ctx, out_dir, "main_sound-on.png", 250, 100, S, S)
        _place(ctx, out_dir, "main_play.png", 394, 283, S, S)
        _place(ctx, out_dir, "1Spray_White.png", 195, 660, flip=True)
        _place(ctx, out_dir, "shower_anim2.png", 563, 833, rot=30)
    elif panel == 3:
        _place(ctx, out_dir, "Grubbins_main_bg.png", 384, 512)
        _place(ctx, out_dir, "set_3.png", 60, 865, S, S)
        _place(ctx, out_dir, "choose-character.png", 384, 768)
        _place(ctx, out_dir, "choose_char2.png", 405, 370, 0.5 * S, 0.5 * S)
        _place(ctx, out_dir, "choose_char4.png", 190, 360, 0.7 * S, 0.7 * S)
        _place(ctx, out_dir, "choose_char3.png", 600, 360, 0.7 * S, 0.7 * S)
        _place(ctx, out_dir, "choose_char1.png", 405, 370, S, S)
    else:
        _place(ctx, out_dir, "Background_Drawing.png", 384, 512, 1, 1)
        for n, x in enumerate((120, 300, 470), 1):
            _place(ctx, out_dir, f"Category2_Clip_Art_{n}.png", x, 600)
        _place(ctx, out_dir, "Mainpanel.png", 384, 64, 1.2 * SX, 1.15 * SY)
        _place(ctx, out_dir, "panel_down.png", 384, 189, 1.2 * SX, 1.15 * SY)
        _place(ctx, out_dir, "Home_More.png", 680, 750, S, S)
        pencils = ["eraser.png", "multicolor.png"] + ["pencil-icon01.png"] * 10
        for i, name in enumerate(pencils):
            x = 40 + i * (64 + 4 / SX)
            _place(ctx, out_dir, name, x, 190)
            if name == "pencil-icon01.png":
                _place(ctx, out_dir, "pencil-icon02.png", x, 190)
        for n, x in zip(range(1, 6), (94, 239, 384, 529, 674)):
            _place(ctx, out_dir, f"Mainpanel_{n}_paint.png", x, 65)


SCENES = [("Splash, title screen, character select, design", _front_screens),
          ("Body wash, start: each kid behind one obstacle", _body_wash_start),
          ("Body wash, after the mud: clothes, mud, germs, lice, leaves, thorns", _body_wash_dirty),
          ("Body wash, washed: new shorts and hats, drops", _washed_with_hat),
          ("Leg care, body phase: nails on the fingertips, ear dirt, germs, the plate", _leg_care_body),
          ("Leg care, leg phase: thorns, gum, leaves, mud, cracks; stretching gum; clean leg and clock", _leg_care_leg),
          ("Dress-up: one outfit per kid at the dress-up scene's places", _dress_up)]


def scene_preview(out_dir, zoom=1.0):
    """Four rows of four window-sized panels, one row per scene state, one panel per kid."""
    pw, ph, title = int(W * zoom), int(H * zoom), 34
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, pw * 4 + 50, (ph + title + 10) * len(SCENES))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for row, (caption, draw_scene) in enumerate(SCENES):
        y0 = row * (ph + title + 10)
        ctx.select_font_face(d.LABEL_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(20)
        ctx.move_to(12, y0 + 26)
        ctx.set_source_rgb(0.15, 0.2, 0.45)
        ctx.show_text(caption)
        for kid in range(1, 5):
            ctx.save()
            ctx.translate(10 + (kid - 1) * (pw + 10), y0 + title)
            ctx.rectangle(0, 0, pw, ph)
            ctx.clip()
            ctx.scale(zoom, zoom)
            draw_scene(ctx, out_dir, kid)
            ctx.restore()
    return surface
