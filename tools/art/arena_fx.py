"""Arena pieces (platforms, the small health bar, the middle obstacle, the holiday gift box)
and the particle pictures.

Particle pictures are white or near white with light grey shading, so the particle system's
tint gives them their colour; they have no ink outline (they are light, not things).
"""

import math

from artlib import GOLD, HUES, INK, TEAM_BLUE, TEAM_RED, WOOD, Svg, darker, f, lighter, mix, poly_d, rrect_d, \
    seeded, smooth_d, star_points
from ui_buttons import OUT


# ---------------------------------------------------------------------------------------------
# Arena
# ---------------------------------------------------------------------------------------------

def platform(name, team, hue):
    """A floating stone slab with a team-coloured trim; the archer stands on its top face
    (y = 16 of 70)."""
    w, h = 200, 70
    svg = Svg(w, h, raster=2, title=name)
    trim = team
    stone = {"hi": "#D8DCE4", "light": "#B4BAC6", "base": "#8C94A2", "dark": "#646B78", "deep": "#454A56"}
    rng = seeded(name)
    # the rocky underside, tapering to a point
    under = [(14, 30), (186, 30), (176, 42), (158, 50), (136, 54), (118, 64), (100, 67), (82, 62), (62, 54),
             (40, 48), (22, 40)]
    svg.poly(under, svg.vgrad([(0, stone["base"]), (1, stone["deep"])], 30, 68), INK, 4)
    # rock facets: lit from the upper left
    svg.poly([(16, 32), (70, 32), (84, 52), (62, 54), (40, 48), (22, 40)], stone["light"], opacity=0.55)
    svg.poly([(70, 32), (118, 32), (108, 56), (100, 64), (84, 52)], stone["base"], opacity=0.5)
    svg.poly([(118, 32), (184, 32), (176, 42), (158, 50), (136, 54), (118, 64), (108, 56)], stone["deep"], opacity=0.45)
    svg.path("M70 32 L84 52 L100 64 M118 32 L108 56 L100 64 M40 48 L62 54", "none", stone["deep"], 2.5, opacity=0.7)
    svg.poly(under, "none", INK, 4)
    # the slab: top face and front edge
    svg.path(rrect_d(6, 10, w - 12, 26, 10), svg.vgrad([(0, stone["light"]), (1, stone["base"])], 10, 36), INK, 4)
    svg.path(rrect_d(6, 10, w - 12, 11, 6), svg.vgrad([(0, stone["hi"]), (1, stone["light"])], 10, 21))
    svg.path(rrect_d(6, 10, w - 12, 26, 10), "none", INK, 4)
    # cracks between the stones of the front edge
    for x in (52, 100, 148):
        svg.path(f"M{f(x + rng.uniform(-4, 4))} 22 V34", "none", stone["dark"], 2.5)
    # the team trim: a band along the front with studs
    svg.path(rrect_d(4, 24, w - 8, 12, 6), svg.vgrad([(0, lighter(trim, 0.35)), (1, darker(trim, 0.15))], 24, 36),
             INK, 3.5)
    svg.path("M14 27.5 H186", "none", lighter(trim, 0.6), 2, opacity=0.8)
    for x in (22, 178):
        svg.circle(x, 30, 3.5, GOLD["light"], INK, 2)
    # the team gem set in the middle of the trim
    svg.poly([(100, 21), (110, 30), (100, 39), (90, 30)], hue["base"], INK, 3)
    svg.poly([(100, 21), (110, 30), (100, 30), (90, 30)], hue["light"])
    svg.circle(96, 27, 1.8, "#FFFFFF")
    svg.path("M16 14 H90", "none", "#FFFFFF", 3, opacity=0.6)
    return name, svg


def hpbar(name, fill):
    w, h = 90, 10
    svg = Svg(w, h, border=(5, 0, 5, 0), raster=2, title=name)
    if fill:
        hue = HUES["red"]
        svg.path(rrect_d(1.5, 1.5, w - 3, h - 3, 3.5), svg.vgrad([(0, hue["light"]), (0.5, hue["base"]), (1, hue["dark"])],
                                                                 1.5, h - 1.5))
        svg.path(rrect_d(3, 2.2, w - 6, 2, 1), "#FFFFFF", opacity=0.55)
    else:
        svg.path(rrect_d(0.75, 0.75, w - 1.5, h - 1.5, 4.25), "#1A1E30", INK, 1.5)
    return name, svg


def bar_obstacle():
    """The beam that moves in the middle of the arena: wood planks with iron caps and bands."""
    w, h = 60, 420
    svg = Svg(w, h, border=(0, 48, 0, 48), raster=2, title="bar_obstacle")
    iron = {"hi": "#C8D0DC", "light": "#98A2B2", "base": "#6E7888", "dark": "#4A5260", "deep": "#2E343E"}
    svg.rect(10, 20, 40, h - 40, svg.linear([(0, WOOD["light"]), (0.45, WOOD["base"]), (1, WOOD["dark"])], 10, 0, 50, 0),
             stroke=INK, sw=4)
    svg.path(f"M22 26 V{h - 26} M38 26 V{h - 26}", "none", WOOD["deep"], 2.5, opacity=0.6)
    svg.path(f"M15 30 V{h - 30}", "none", WOOD["hi"], 3, opacity=0.6)
    # caps
    for y0 in (4, h - 44):
        svg.path(rrect_d(5, y0, 50, 40, 8), svg.linear([(0, iron["light"]), (0.5, iron["base"]), (1, iron["dark"])], 5, 0, 55, 0),
                 INK, 4)
        svg.path(f"M10 {y0 + 8} H50", "none", iron["hi"], 2.5, opacity=0.7)
        for x in (16, 44):
            svg.circle(x, y0 + 22, 3.5, iron["hi"], INK, 2)
    return "bar_obstacle", svg


def holiday_box():
    w = 60
    svg = Svg(w, w, raster=3, view=(0, 0, 120, 120), title="holiday_box")
    red = HUES["red"]
    svg.ellipse(60, 112, 40, 6, INK, opacity=0.3)
    svg.path(rrect_d(16, 52, 88, 58, 8), svg.vgrad([(0, red["base"]), (1, red["dark"])], 52, 110), INK, 5)
    svg.path(rrect_d(10, 38, 100, 22, 7), svg.vgrad([(0, red["light"]), (1, red["base"])], 38, 60), INK, 5)
    g = svg.vgrad([(0, GOLD["hi"]), (1, GOLD["dark"])], 38, 110)
    svg.path("M52 60 H68 V110 H52 Z", g, INK, 4)
    svg.path("M51 38 H69 V60 H51 Z", g, INK, 4)
    # the bow on top
    for side in (-1, 1):
        d = (f"M60 38 C{f(60 + side * 10)} 20 {f(60 + side * 36)} 14 {f(60 + side * 34)} 30 "
             f"C{f(60 + side * 32)} 40 {f(60 + side * 14)} 40 60 38 Z")
        svg.path(d, GOLD["light"], INK, 4.5)
    svg.circle(60, 36, 7, GOLD["base"], INK, 4)
    svg.path("M20 44 H44", "none", "#FFFFFF", 4, opacity=0.6)
    for x, y in ((30, 78), (84, 92), (34, 100), (86, 70)):
        svg.circle(x, y, 4, "#FFFFFF", opacity=0.8)
    return "holiday_box", svg


def arena():
    return [platform("platform_blue", TEAM_BLUE, HUES["blue"]), platform("platform_red", TEAM_RED, HUES["red"]),
            hpbar("hpbar_bg", False), hpbar("hpbar_fill", True), bar_obstacle(), holiday_box()]


# ---------------------------------------------------------------------------------------------
# Particles (64 x 64)
# ---------------------------------------------------------------------------------------------

S = 64
C = S / 2


def fx_svg(name):
    return Svg(S, S, raster=2, title=name)


def soft(svg, cx, cy, r, col="#FFFFFF", a=1.0):
    svg.circle(cx, cy, r, svg.radial([(0, col, a), (0.5, col, a * 0.45), (1, col, 0)], cx, cy, r))


def fx_spark():
    svg = fx_svg("fx_spark")
    soft(svg, C, C, 30, a=0.6)
    svg.path(f"M{C} 4 Q{C + 3} {C - 3} 60 {C} Q{C + 3} {C + 3} {C} 60 Q{C - 3} {C + 3} 4 {C} Q{C - 3} {C - 3} {C} 4 Z",
             "#FFFFFF")
    svg.circle(C, C, 5, "#FFFFFF")
    return "fx_spark", svg


def fx_smoke():
    svg = fx_svg("fx_smoke")
    for cx, cy, r, a in ((24, 36, 20, 0.8), (40, 34, 19, 0.8), (32, 24, 18, 0.85), (32, 40, 18, 0.7)):
        svg.circle(cx, cy, r, svg.radial([(0, "#FFFFFF", a), (0.6, "#F0F0F0", a * 0.6), (1, "#E0E0E0", 0)], cx, cy, r))
    return "fx_smoke", svg


def fx_blood():
    svg = fx_svg("fx_blood")
    d = "M32 4 C36 16 50 28 50 40 A18 18 0 0 1 14 40 C14 28 28 16 32 4 Z"
    svg.path(d, svg.vgrad([(0, "#FFFFFF"), (1, "#C8C8C8")], 4, 58))
    svg.path("M22 38 Q21 48 29 52", "none", "#FFFFFF", 4, opacity=0.9)
    return "fx_blood", svg


def fx_flame():
    svg = fx_svg("fx_flame")
    soft(svg, C, 40, 28, a=0.5)
    d = "M32 4 C38 18 52 26 50 42 C49 54 40 60 32 60 C24 60 15 54 14 42 C13 30 24 26 24 14 C28 20 30 22 32 4 Z"
    svg.path(d, svg.vgrad([(0, "#F4F4F4"), (1, "#FFFFFF")], 4, 60))
    svg.path("M32 26 C36 34 42 38 41 46 C40 53 36 56 32 56 C28 56 23 53 23 46 C23 40 29 36 32 26 Z", "#FFFFFF")
    return "fx_flame", svg


def fx_bubble():
    svg = fx_svg("fx_bubble")
    svg.circle(C, C, 26, svg.radial([(0, "#FFFFFF", 0.1), (0.8, "#FFFFFF", 0.35), (1, "#FFFFFF", 0.9)], C, C, 26))
    svg.circle(C, C, 26, "none", "#FFFFFF", 3, opacity=0.9)
    svg.path("M16 26 A17 17 0 0 1 28 14", "none", "#FFFFFF", 5)
    svg.circle(42, 44, 3, "#FFFFFF", opacity=0.8)
    return "fx_bubble", svg


def fx_snowflake():
    svg = fx_svg("fx_snowflake")
    for a in range(6):
        ang = math.radians(a * 60 - 90)
        ux, uy = math.cos(ang), math.sin(ang)
        svg.path(f"M{C} {C} L{f(C + ux * 27)} {f(C + uy * 27)}", "none", "#FFFFFF", 4.5)
        bx, by = C + ux * 16, C + uy * 16
        for side in (-1, 1):
            a2 = ang + side * math.radians(50)
            svg.path(f"M{f(bx)} {f(by)} l{f(math.cos(a2) * 9)} {f(math.sin(a2) * 9)}", "none", "#FFFFFF", 3.5)
    svg.circle(C, C, 6, "#FFFFFF")
    return "fx_snowflake", svg


def fx_plus():
    svg = fx_svg("fx_plus")
    soft(svg, C, C, 30, a=0.45)
    svg.path(rrect_d(24, 8, 16, 48, 5), "#FFFFFF")
    svg.path(rrect_d(8, 24, 48, 16, 5), "#FFFFFF")
    return "fx_plus", svg


def fx_shard():
    svg = fx_svg("fx_shard")
    svg.poly([(30, 4), (52, 22), (40, 60), (14, 40)], "#F4F8FF")
    svg.poly([(30, 4), (52, 22), (34, 30)], "#FFFFFF")
    svg.poly([(34, 30), (52, 22), (40, 60)], "#D8DEE8")
    svg.poly([(14, 40), (34, 30), (40, 60)], "#E8ECF4")
    return "fx_shard", svg


def fx_star():
    svg = fx_svg("fx_star")
    soft(svg, C, C, 30, a=0.4)
    svg.poly(star_points(C, C + 2, 26, 11), "#FFFFFF")
    svg.poly(star_points(C, C + 2, 14, 6), "#FFFFFF")
    return "fx_star", svg


def fx_ring():
    svg = fx_svg("fx_ring")
    svg.circle(C, C, 25, "none", "#FFFFFF", 6)
    svg.circle(C, C, 29, "none", "#FFFFFF", 3, opacity=0.35)
    svg.circle(C, C, 21, "none", "#FFFFFF", 3, opacity=0.35)
    return "fx_ring", svg


def fx():
    return [fx_spark(), fx_smoke(), fx_blood(), fx_flame(), fx_bubble(), fx_snowflake(), fx_plus(), fx_shard(),
            fx_star(), fx_ring()]
