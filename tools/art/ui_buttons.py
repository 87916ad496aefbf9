"""Buttons, round icon buttons, rank tiles, shop tabs: everything the player presses.

A pressable thing has, from the back: a soft drop shadow, a dark lip (its side, seen from
above), the face with a vertical gradient, an inner light rim along the top, a glossy band in
the upper half and a small highlight pill in the top-left corner, and the dark outline.
"""

import math

from artlib import HUES, INK, GOLD, Svg, circle_d, f, lighter, darker, mix, poly_d, rrect_d

OUT = 5  # outline width of buttons and tiles


def face_gradient(svg, hue, y0, y1):
    return svg.vgrad([(0, hue["light"]), (0.45, hue["base"]), (1, hue["dark"])], y0, y1)


def pill_button(svg, hue, x, y, w, h, r, lip=12, shadow=6):
    """A rounded-rectangle button filling (x, y, w, h) including its lip and shadow."""
    body_h = h - shadow
    # drop shadow
    svg.path(rrect_d(x + 2, y + shadow + 2, w - 4, body_h - 2, r), INK, opacity=0.35)
    # lip (the side of the button)
    svg.path(rrect_d(x, y, w, body_h, r), hue["deep"], INK, OUT)
    # face
    fh = body_h - lip
    svg.path(rrect_d(x, y, w, fh, r), face_gradient(svg, hue, y, y + fh), INK, OUT)
    # light rim inside the top edge
    svg.path(rrect_d(x + 5, y + 4.5, w - 10, fh - 9, r - 4), "none", hue["hi"], 2.5, opacity=0.7)
    # gloss: a soft white band over the upper half
    gy0, gy1 = y + 8, y + fh * 0.48
    gloss = svg.vgrad([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.08)], gy0, gy1)
    svg.path(rrect_d(x + 12, gy0, w - 24, gy1 - gy0, min(r - 8, (gy1 - gy0) / 2)), gloss)
    # highlight pill and dot in the top-left corner
    svg.path(f"M{f(x + r * 0.55)} {f(y + fh * 0.52)} Q{f(x + r * 0.5)} {f(y + r * 0.45)} "
             f"{f(x + r * 1.05)} {f(y + 11)}", "none", "#FFFFFF", 5, opacity=0.85)
    svg.circle(x + r * 1.55, y + 10.5, 2.6, "#FFFFFF", opacity=0.85)


def make_button(name, hue_name):
    w, h = 300, 110
    hue = HUES[hue_name]
    svg = Svg(w, h, border=(44, 52, 44, 44), title=name)
    pill_button(svg, hue, 4, 4, w - 8, h - 6, 32)
    return name, svg


def round_button(svg, hue, cx, cy, r, lip=7, shadow=5):
    """A round button centred on (cx, cy) with radius r (face); returns the face centre."""
    svg.ellipse(cx, cy + r + shadow - 2, r * 0.8, 6, INK, opacity=0.3)
    svg.circle(cx, cy + lip / 2, r, hue["deep"], INK, OUT)
    fcy = cy - lip / 2
    svg.circle(cx, fcy, r - 1, face_gradient(svg, hue, fcy - r, fcy + r), INK, OUT)
    svg.circle(cx, fcy, r - 6, "none", hue["hi"], 2.5, opacity=0.55)
    gloss = svg.vgrad([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.05)], fcy - r + 6, fcy)
    svg.ellipse(cx, fcy - r * 0.42, r * 0.7, r * 0.42, gloss)
    a0, a1 = math.radians(200), math.radians(245)
    rr = r - 11
    svg.path(f"M{f(cx + rr * math.cos(a0))} {f(fcy + rr * math.sin(a0))} A{f(rr)} {f(rr)} 0 0 1 "
             f"{f(cx + rr * math.cos(a1))} {f(fcy + rr * math.sin(a1))}", "none", "#FFFFFF", 5,
             opacity=0.85)
    return cx, fcy


def symbol(svg, d, fill="#FFFFFF", sw=4.5, shade=None):
    """A white symbol with the dark outline and a faint shade at its bottom."""
    svg.path(d, fill, INK, sw)


def make_round(name, hue_name, draw_symbol, size=120):
    svg = Svg(size, size, raster=2, title=name)
    k = size / 120
    svg.group(f"scale({f(k)})" if k != 1 else None)
    cx, cy = round_button(svg, HUES[hue_name], 60, 56, 50)
    draw_symbol(svg, cx, cy)
    svg.end()
    return name, svg


def sym_close(svg, cx, cy):
    s = 17
    d = (f"M{f(cx - s)} {f(cy - s)} L{f(cx + s)} {f(cy + s)} M{f(cx + s)} {f(cy - s)} "
         f"L{f(cx - s)} {f(cy + s)}")
    svg.path(d, "none", INK, 21)
    svg.path(d, "none", "#FFFFFF", 11)


def sym_back(svg, cx, cy):
    d = (f"M{f(cx + 18)} {f(cy)} L{f(cx - 14)} {f(cy)} M{f(cx)} {f(cy - 16)} L{f(cx - 16)} {f(cy)} "
         f"L{f(cx)} {f(cy + 16)}")
    svg.path(d, "none", INK, 21)
    svg.path(d, "none", "#FFFFFF", 11)


def sym_pause(svg, cx, cy):
    for dx in (-10, 10):
        svg.rect(cx + dx - 6.5, cy - 19, 13, 38, "#FFFFFF", r=4, stroke=INK, sw=4.5)


def sym_play(svg, cx, cy):
    d = poly_d([(cx - 13, cy - 22), (cx + 23, cy), (cx - 13, cy + 22)])
    svg.path(d, "#FFFFFF", INK, 5)


def gear_d(cx, cy, r_out, r_in, teeth=8):
    out = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / teeth / 8)
        r = r_out if (i % 4) in (1, 2) else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(out)


def sym_settings(svg, cx, cy):
    svg.path(gear_d(cx, cy, 25, 18.5), "#FFFFFF", INK, 4.5)
    svg.circle(cx, cy, 8.5, HUES["gray"]["dark"], INK, 4)


def sym_video(svg, cx, cy):
    # a little screen with a play triangle, and a film strip hint of two side tabs
    svg.rect(cx - 25, cy - 18, 50, 36, "#FFFFFF", r=7, stroke=INK, sw=4.5)
    svg.path(poly_d([(cx - 7, cy - 10), (cx + 11, cy), (cx - 7, cy + 10)]), HUES["purple"]["dark"],
             INK, 3)
    svg.path(f"M{f(cx - 10)} {f(cy + 24)} H{f(cx + 10)}", "none", INK, 8)
    svg.path(f"M{f(cx - 10)} {f(cy + 24)} H{f(cx + 10)}", "none", "#FFFFFF", 3)


def make_tile(name, hue_name, sparkle=False):
    """Rank tile: a framed square behind an item icon."""
    size = 160
    hue = HUES[hue_name]
    svg = Svg(size, size, border=(40, 44, 40, 40), title=name)
    x, y, w, h, r = 5, 4, 150, 148, 24
    svg.path(rrect_d(x + 2, y + 6, w - 4, h - 4, r), INK, opacity=0.35)
    # frame
    svg.path(rrect_d(x, y, w, h - 4, r), svg.vgrad([(0, hue["light"]), (1, hue["dark"])], y, y + h),
             INK, OUT)
    # well
    ix, iy, iw, ih = x + 9, y + 9, w - 18, h - 24
    svg.path(rrect_d(ix, iy, iw, ih, r - 8),
             svg.vgrad([(0, hue["base"]), (0.55, mix(hue["base"], hue["dark"], 0.35)),
                        (1, hue["dark"])], iy, iy + ih), darker(hue["deep"], 0.2), 3)
    # a soft light in the middle of the well
    svg.path(rrect_d(ix + 4, iy + 4, iw - 8, ih - 8, r - 11),
             svg.radial([(0, hue["hi"], 0.55), (0.7, hue["light"], 0.12), (1, hue["light"], 0)],
                        80, 70, 70))
    # gloss over the top of the well
    svg.path(rrect_d(ix + 6, iy + 4, iw - 12, 26, 12),
             svg.vgrad([(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.0)], iy + 4, iy + 30))
    # frame highlight and corner studs
    svg.path(rrect_d(x + 3.5, y + 3.5, w - 7, h - 11, r - 3), "none", hue["hi"], 2, opacity=0.6)
    svg.path(f"M{f(x + 12)} {f(y + 36)} Q{f(x + 11)} {f(y + 12)} {f(x + 36)} {f(y + 11)}", "none",
             "#FFFFFF", 4, opacity=0.8)
    if sparkle:
        for sx, sy, s in ((x + w - 22, y + 20, 7), (x + 20, y + h - 30, 5)):
            svg.path(f"M{f(sx)} {f(sy - s)} Q{f(sx)} {f(sy)} {f(sx + s)} {f(sy)} Q{f(sx)} {f(sy)} "
                     f"{f(sx)} {f(sy + s)} Q{f(sx)} {f(sy)} {f(sx - s)} {f(sy)} Q{f(sx)} {f(sy)} "
                     f"{f(sx)} {f(sy - s)} Z", "#FFFFFF", opacity=0.95)
    return name, svg


def make_tab(name, selected):
    w, h = 260, 90
    svg = Svg(w, h, border=(40, 24, 40, 40), title=name)
    if selected:
        hue = HUES["orange"]
        x, y, tw, th = 4, 4, w - 8, h - 4
    else:
        hue = {"hi": "#9FB4E8", "light": "#5F79C0", "base": "#465FA6", "dark": "#33488A",
               "deep": "#1F2E5E"}
        x, y, tw, th = 8, 14, w - 16, h - 14
    r = 26
    # rounded top corners, square bottom (the tab sits on the panel edge)
    d = (f"M{f(x)} {f(y + th)} V{f(y + r)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} "
         f"H{f(x + tw - r)} A{f(r)} {f(r)} 0 0 1 {f(x + tw)} {f(y + r)} V{f(y + th)} Z")
    svg.path(d, svg.vgrad([(0, hue["light"]), (0.5, hue["base"]), (1, hue["dark"])], y, y + th),
             INK, OUT)
    inner = (f"M{f(x + 5)} {f(y + th)} V{f(y + r)} A{f(r - 5)} {f(r - 5)} 0 0 1 {f(x + r)} {f(y + 5)} "
             f"H{f(x + tw - r)} A{f(r - 5)} {f(r - 5)} 0 0 1 {f(x + tw - 5)} {f(y + r)} V{f(y + th)}")
    svg.path(inner, "none", hue["hi"], 2.5, opacity=0.65)
    gy0, gy1 = y + 8, y + th * 0.45
    svg.path(rrect_d(x + 12, gy0, tw - 24, gy1 - gy0, 10),
             svg.vgrad([(0, "#FFFFFF", 0.5 if selected else 0.3), (1, "#FFFFFF", 0.04)], gy0, gy1))
    svg.path(f"M{f(x + 11)} {f(y + th * 0.55)} Q{f(x + 10)} {f(y + 12)} {f(x + 30)} {f(y + 10)}",
             "none", "#FFFFFF", 4.5, opacity=0.8 if selected else 0.45)
    return name, svg


def all_sprites():
    out = [
        make_button("Button_Green", "green"),
        make_button("Green_Button", "green"),
        make_button("Button_Gray", "gray"),
        make_button("Button_Claim_Yellow", "yellow"),
        make_button("Red_Button", "red"),
        make_button("Button_Blue", "blue"),
        make_button("Button_Orange", "orange"),
        make_button("Button_Purple", "purple"),
        make_round("Button_Close", "red", sym_close),
        make_round("Button_Back", "blue", sym_back),
        make_round("Button_Pause", "orange", sym_pause),
        make_round("Button_Settings", "gray", sym_settings),
        make_round("Button_Play", "green", sym_play),
        make_round("Button_Video", "purple", sym_video),
        make_tile("ui_armory_slot_gray", "gray"),
        make_tile("ui_armory_slot_green", "green"),
        make_tile("ui_armory_slot_blue", "blue"),
        make_tile("ui_slot_purple", "purple", sparkle=True),
        make_tile("ui_armory_slot_yellow", "yellow", sparkle=True),
        make_tab("ui_shop_tab_select", True),
        make_tab("ui_shop_tab_unselect", False),
    ]
    return out
