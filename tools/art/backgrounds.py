"""The five worlds' backgrounds, in layers a controller can move apart:

    bg<N>_sky     1920 x 1080, opaque: the gradient sky with its sun or moon
    bg<N>_far     1920 x 1080, far silhouettes in the lower part, clear above
    bg<N>_mid     1920 x 1080, the nearer scenery, massed at the sides and the bottom
    bg<N>_clouds  1920 x 400, a band of clouds or mist that tiles horizontally
    bg<N>_fx      256 x 256, one small element to sway or flicker (leaf, sand wisp, ...)

and the five world cover cards (ui/world_cover<N>, 520 x 300) drawn from the same pieces.

The arena is the whole camera view with a team on each half, so the middle and the lower
middle stay calm: the mid layers keep their mass at the sides and low, and no layer is darker
or more saturated than the archers in front of it. Scenery has no ink outline: the outline is
what tells the player a thing is interactive.

The smooth layers (sky, clouds, far) are rasterised at 0.7 of the screen's density: they are
soft gradients and distant shapes, and this keeps the texture memory of 25 full-screen layers
in check. 0.7 stays under the magnification (1.5) at which the engine raises the density again.
"""

import math

from artlib import INK, Svg, darker, f, lighter, mix, poly_d, rrect_d, seeded, smooth_d, star_points

W, H = 1920, 1080
SOFT = 0.7  # raster scale of the soft layers


# ---------------------------------------------------------------------------------------------
# Shapes
# ---------------------------------------------------------------------------------------------

def profile(rng, x0, x1, base, amp, n, waves=((1, 1.0), (2.3, 0.5), (5.1, 0.22))):
    """Points along a ridge from x0 to x1: a sum of a few sines with random phases."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in waves]
    out = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        t = (x - x0) / (x1 - x0)
        y = base - amp * sum(a * math.sin(2 * math.pi * k * t + p) for (k, a), p in zip(waves, phases)) / 1.5
        out.append((x, y))
    return out


def ridge_d(points, bottom):
    d = smooth_d(points, close=False)
    return d + f" L{f(points[-1][0])} {f(bottom)} L{f(points[0][0])} {f(bottom)} Z"


def jagged(rng, x0, x1, base, peaks):
    """A mountain range: (x, height, width) peaks joined by valleys, as points."""
    pts = [(x0, base)]
    for px, ph, pw in sorted(peaks):
        pts.append((px - pw, base - ph * 0.25 + rng.uniform(-10, 10)))
        pts.append((px - pw * 0.35, base - ph * 0.7 + rng.uniform(-8, 8)))
        pts.append((px, base - ph))
        pts.append((px + pw * 0.3, base - ph * 0.75 + rng.uniform(-8, 8)))
        pts.append((px + pw, base - ph * 0.3 + rng.uniform(-10, 10)))
    pts.append((x1, base))
    pts = [(min(max(x, x0), x1), y) for x, y in pts]
    return pts


def cloud(svg, cx, cy, w, h, fill, shade, rng, light=None):
    """A puffy cloud: a flat-bottomed lump of circles, the shade under it, a light on top."""
    n = max(3, int(w / (h * 0.9)))
    bumps = []
    for i in range(n):
        t = (i + 0.5) / n
        r = h * (0.45 + 0.55 * math.sin(math.pi * t)) * rng.uniform(0.8, 1.05)
        bumps.append((cx - w / 2 + w * t, cy - r * 0.35, r))
    for bx, by, r in bumps:
        svg.circle(bx, by + h * 0.16, r, shade)
    svg.ellipse(cx, cy + h * 0.16, w / 2, h * 0.32, shade)
    for bx, by, r in bumps:
        svg.circle(bx, by, r, fill)
    svg.ellipse(cx, cy, w / 2, h * 0.3, fill)
    if light:
        for bx, by, r in bumps[1:-1]:
            svg.circle(bx - r * 0.15, by - r * 0.2, r * 0.6, light)


def glow(svg, cx, cy, r, col, strength=0.6):
    svg.circle(cx, cy, r, svg.radial([(0, col, strength), (0.4, col, strength * 0.35), (1, col, 0)], cx, cy, r))


def leafy_tree(svg, x, base, h, dark, mid, light, trunk, rng, lean=0):
    tw = h * 0.07
    top = base - h * 0.55
    svg.path(f"M{f(x - tw)} {f(base)} Q{f(x - tw * 0.6)} {f(top + h * 0.2)} {f(x + lean - tw * 0.35)} {f(top)} "
             f"L{f(x + lean + tw * 0.35)} {f(top)} Q{f(x + tw * 0.6)} {f(top + h * 0.2)} {f(x + tw)} {f(base)} Z", trunk)
    cy = base - h * 0.68
    r = h * 0.26
    blobs = [(x + lean - r * 0.9, cy + r * 0.25, r * 0.85), (x + lean + r * 0.9, cy + r * 0.3, r * 0.8),
             (x + lean, cy - r * 0.5, r * 1.0), (x + lean - r * 0.4, cy + r * 0.45, r * 0.8),
             (x + lean + r * 0.45, cy - r * 0.05, r * 0.85)]
    for bx, by, br in blobs:
        svg.circle(bx, by, br, dark)
    for bx, by, br in blobs:
        svg.circle(bx - br * 0.12, by - br * 0.14, br * 0.84, mid)
    for bx, by, br in blobs[2:]:
        svg.circle(bx - br * 0.3, by - br * 0.35, br * 0.45, light)


def pine(svg, x, base, h, w, col, shade, snow=None, tiers=4, trunk=None):
    if trunk:
        svg.rect(x - w * 0.06, base - h * 0.12, w * 0.12, h * 0.14, trunk)
    for i in range(tiers):
        t0 = i / tiers
        ty = base - h * 0.1 - (h * 0.9) * t0 * 0.82
        tw = w * (1 - t0 * 0.72) / 2
        top = ty - h * 0.9 / tiers * 1.5
        d = (f"M{f(x - tw)} {f(ty)} Q{f(x - tw * 0.4)} {f(ty - h * 0.05)} {f(x)} {f(top)} "
             f"Q{f(x + tw * 0.4)} {f(ty - h * 0.05)} {f(x + tw)} {f(ty)} Q{f(x)} {f(ty + h * 0.04)} {f(x - tw)} {f(ty)} Z")
        svg.path(d, col)
        svg.path(f"M{f(x)} {f(top)} Q{f(x + tw * 0.4)} {f(ty - h * 0.05)} {f(x + tw)} {f(ty)} Q{f(x + tw * 0.3)} "
                 f"{f(ty + h * 0.02)} {f(x)} {f(ty - h * 0.02)} Z", shade)
        if snow:
            sy = top + (ty - top) * 0.45
            sw = tw * 0.5
            svg.path(f"M{f(x - sw)} {f(sy)} Q{f(x - sw * 0.4)} {f(sy - (sy - top) * 0.3)} {f(x)} {f(top + 2)} "
                     f"Q{f(x + sw * 0.4)} {f(sy - (sy - top) * 0.3)} {f(x + sw)} {f(sy)} Q{f(x + sw * 0.5)} {f(sy - 8)} "
                     f"{f(x + sw * 0.2)} {f(sy + 6)} Q{f(x - sw * 0.3)} {f(sy - 6)} {f(x - sw)} {f(sy)} Z", snow)
            svg.path(f"M{f(x - tw * 0.95)} {f(ty - 2)} Q{f(x - tw * 0.4)} {f(ty - h * 0.06)} {f(x - tw * 0.1)} "
                     f"{f(ty - h * 0.03)} Q{f(x - tw * 0.5)} {f(ty + 2)} {f(x - tw * 0.95)} {f(ty - 2)} Z", snow)


def cactus(svg, x, base, h, col, light):
    w = h * 0.16

    def stem(d, wd):
        svg.path(d, "none", col, wd)
        svg.path(d, "none", light, wd * 0.3, extra=f' transform="translate({f(-wd * 0.18)} 0)"', opacity=0.7)

    stem(f"M{f(x)} {f(base)} V{f(base - h + w / 2)}", w)
    stem(f"M{f(x)} {f(base - h * 0.45)} H{f(x - h * 0.22)} V{f(base - h * 0.78)}", w * 0.72)
    stem(f"M{f(x)} {f(base - h * 0.6)} H{f(x + h * 0.2)} V{f(base - h * 0.88)}", w * 0.68)


def dead_tree(svg, x, base, h, col, rng, moss=None, lean=0, depth=3):
    """A gnarled tree: a twisting trunk and forked branches as tapering strokes."""
    def branch(x0, y0, ang, length, width, depth):
        x1 = x0 + length * math.cos(ang)
        y1 = y0 + length * math.sin(ang)
        mx = (x0 + x1) / 2 + rng.uniform(-length, length) * 0.15
        my = (y0 + y1) / 2 + rng.uniform(-length, length) * 0.1
        svg.path(f"M{f(x0)} {f(y0)} Q{f(mx)} {f(my)} {f(x1)} {f(y1)}", "none", col, width)
        if moss and 1 <= depth <= 2 and rng.random() < 0.7:
            for k in range(2):
                t = rng.uniform(0.3, 0.9)
                sx, sy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                ln = rng.uniform(30, 90) * h / 600
                svg.path(f"M{f(sx)} {f(sy)} q{f(rng.uniform(-6, 6))} {f(ln * 0.5)} {f(rng.uniform(-4, 4))} {f(ln)}",
                         "none", moss, max(2, width * 0.35), opacity=0.9)
        if depth > 0:
            for da in (-0.5, 0.45):
                branch(x1, y1, ang + da + rng.uniform(-0.2, 0.2), length * rng.uniform(0.6, 0.75), width * 0.62,
                       depth - 1)

    w = h * 0.09
    top = (x + lean, base - h * 0.5)
    svg.path(f"M{f(x - w)} {f(base)} Q{f(x - w * 0.2)} {f(base - h * 0.25)} {f(top[0] - w * 0.3)} {f(top[1])} "
             f"L{f(top[0] + w * 0.3)} {f(top[1])} Q{f(x + w * 0.5)} {f(base - h * 0.25)} {f(x + w * 1.4)} {f(base)} Z", col)
    branch(top[0], top[1], -math.pi / 2 - 0.45, h * 0.3, w * 0.65, depth)
    branch(top[0], top[1], -math.pi / 2 + 0.5, h * 0.28, w * 0.6, depth)


def reeds(svg, x, base, h, col, head, rng, n=5):
    for i in range(n):
        dx = (i - n / 2) * h * 0.06 + rng.uniform(-6, 6)
        bend = rng.uniform(-0.15, 0.15) * h
        tx, ty = x + dx + bend, base - h * rng.uniform(0.7, 1.0)
        svg.path(f"M{f(x + dx)} {f(base)} Q{f(x + dx)} {f((base + ty) / 2)} {f(tx)} {f(ty)}", "none", col, max(3, h * 0.025))
        if i % 2 == 0:
            svg.ellipse(tx, ty + h * 0.08, h * 0.025, h * 0.08, head,
                        extra=f' transform="rotate({f(math.degrees(math.atan2(bend, h)) * 0.6)} {f(tx)} {f(ty)})"')


def tower(svg, x, base, w, h, col, roof, window, rng, spire=True):
    svg.rect(x - w / 2, base - h, w, h, col)
    # crenellations or a roof
    if spire:
        svg.poly([(x - w * 0.62, base - h), (x + w * 0.62, base - h), (x, base - h - w * 1.3)], roof)
        svg.path(f"M{f(x)} {f(base - h - w * 1.3)} v{f(-w * 0.35)}", "none", roof, 4)
        svg.poly([(x, base - h - w * 1.65), (x + w * 0.35, base - h - w * 1.55), (x, base - h - w * 1.45)], window)
    else:
        n = 4
        for i in range(n):
            cw = w / (2 * n - 1)
            svg.rect(x - w / 2 + i * 2 * cw, base - h - cw * 1.2, cw, cw * 1.2 + 1, col)
    for i in range(int(h / (w * 1.2))):
        if rng.random() < 0.55:
            wy = base - h + w * 0.5 + i * w * 1.2
            svg.path(rrect_d(x - w * 0.12, wy, w * 0.24, w * 0.42, w * 0.12), window)


# ---------------------------------------------------------------------------------------------
# The worlds
# ---------------------------------------------------------------------------------------------

WORLDS = {
    0: {"name": "Greenwood",
        "sky": [(0, "#3E9BE2"), (0.45, "#7CC4EE"), (0.75, "#C4E8F0"), (1, "#EAF8DC")],
        "sun": (1460, 230, 70, "#FFF8D8", "#FFF2B0"),
        "far": ["#9ACFC0", "#7DBE9C"], "haze": "#DDF2E2",
        "cloud": ("#FFFFFF", "#D6E8F6", None)},
    1: {"name": "Sunscorch Dunes",
        "sky": [(0, "#3A86CE"), (0.4, "#7FBDE4"), (0.72, "#F6D9A4"), (1, "#FFE7B8")],
        "sun": (1380, 300, 96, "#FFFBE6", "#FFE9A0"),
        "far": ["#EBC08E", "#E2A874"], "haze": "#FCE2B6",
        "cloud": ("#FFF4DE", "#F2D6AE", None)},
    2: {"name": "Frostfang Peaks",
        "sky": [(0, "#3862B4"), (0.45, "#7AA2DE"), (0.8, "#C8DAF6"), (1, "#EEF4FF")],
        "sun": (520, 250, 60, "#FFFFFF", "#E8F0FF"),
        "far": ["#A4B8DC", "#8AA2CC"], "haze": "#E4EDFB",
        "cloud": ("#F4F8FF", "#C6D4EC", None)},
    3: {"name": "Mirewood Bog",
        "sky": [(0, "#1A2E3C"), (0.45, "#2E5456"), (0.8, "#6E9A80"), (1, "#A6C49A")],
        "sun": (1400, 250, 84, "#F4F8DC", "#DCEFC0"),
        "far": ["#4C7668", "#3E6658"], "haze": "#8AB494",
        "cloud": ("#B8D4BC", "#8CB09A", None)},
    4: {"name": "Emberfall Citadel",
        "sky": [(0, "#1C0A1E"), (0.35, "#4A1530"), (0.7, "#B23A2C"), (1, "#F2843A")],
        "sun": (560, 300, 90, "#FFD8A0", "#FF8A4A"),
        "far": ["#7A3040", "#6E3042"], "haze": "#D0603E",
        "cloud": ("#3A1C26", "#9A4030", None)},
}


def make_sky(n):
    wd = WORLDS[n]
    svg = Svg(W, H, raster=SOFT, title=f"{wd['name']} sky")
    svg.rect(0, 0, W, H, svg.vgrad(wd["sky"], 0, H))
    rng = seeded(f"sky{n}")
    sx, sy, r, core, halo = wd["sun"]
    if n in (3, 4):
        # night and smoke skies get a few stars high up
        for _ in range(60 if n == 3 else 30):
            x, y = rng.uniform(0, W), rng.uniform(0, H * 0.45)
            svg.circle(x, y, rng.uniform(1.2, 3.2), "#FFFFFF", opacity=round(rng.uniform(0.3, 0.8), 2))
    glow(svg, sx, sy, r * 5, halo, 0.55)
    glow(svg, sx, sy, r * 2.2, halo, 0.6)
    svg.circle(sx, sy, r, svg.radial([(0, "#FFFFFF"), (0.7, core), (1, halo)], sx - r * 0.2, sy - r * 0.2, r * 1.2))
    if n == 3:
        # the moon's seas
        for dx, dy, rr in ((-20, -18, 16), (22, 10, 12), (-8, 30, 9), (30, -28, 7)):
            svg.circle(sx + dx, sy + dy, rr, "#C8D8B0", opacity=0.55)
    if n == 1:
        # heat shimmer bands near the horizon
        for i in range(4):
            y = H * 0.7 + i * 38
            svg.rect(0, y, W, 10, "#FFFFFF", opacity=0.12)
    if n == 2:
        # a faint aurora
        for i, col in enumerate(("#A8F0E0", "#C8B8FF")):
            pts = profile(rng, -50, W + 50, 200 + i * 70, 60, 12)
            d = smooth_d(pts, close=False)
            svg.path(d, "none", col, 60 - i * 20, opacity=0.18)
    return f"bg{n}_sky", svg


def make_far(n):
    wd = WORLDS[n]
    svg = Svg(W, H, raster=SOFT, title=f"{wd['name']} far")
    rng = seeded(f"far{n}")
    c0, c1 = wd["far"]
    haze = wd["haze"]
    if n == 0:
        pts = profile(rng, 0, W, 640, 70, 24)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c0), (1, haze)], 560, H))
        # a line of distant treetops along the first ridge
        for x, y in pts[1:-1]:
            for k in range(3):
                bx = x + k * 26 - 26
                svg.circle(bx, y + 8 + rng.uniform(-4, 4), rng.uniform(20, 30), c0)
        pts = profile(rng, 0, W, 790, 60, 20)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c1), (1, mix(c1, haze, 0.6))], 720, H))
    elif n == 1:
        # mesas
        base = 700
        for mx, mw, mh in ((240, 300, 150), (760, 160, 90), (1240, 380, 130), (1700, 220, 170)):
            top = base - mh
            d = (f"M{f(mx - mw / 2 - 90)} {f(H)} L{f(mx - mw / 2 - 60)} {f(base)} L{f(mx - mw / 2)} {f(top + 12)} Q{f(mx - mw / 2 + 4)} {f(top)} "
                 f"{f(mx - mw / 2 + 20)} {f(top)} H{f(mx + mw / 2 - 20)} Q{f(mx + mw / 2 - 4)} {f(top)} "
                 f"{f(mx + mw / 2)} {f(top + 12)} L{f(mx + mw / 2 + 70)} {f(base)} L{f(mx + mw / 2 + 100)} {f(H)} Z")
            svg.path(d, svg.vgrad([(0, c0), (0.6, mix(c0, haze, 0.7)), (1, haze)], top, base + 100))
            # the shaded side
            svg.path(f"M{f(mx + mw / 2 - 20)} {f(top)} Q{f(mx + mw / 2 - 4)} {f(top)} {f(mx + mw / 2)} {f(top + 12)} "
                     f"L{f(mx + mw / 2 + 70)} {f(base)} H{f(mx + mw / 2 + 10)} Z", darker(c0, 0.1), opacity=0.5)
            svg.path(f"M{f(mx - mw / 2 + 10)} {f(top + 26)} H{f(mx + mw / 2 - 10)}", "none", lighter(c0, 0.25), 8,
                     opacity=0.6)
        pts = profile(rng, 0, W, 760, 40, 16)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c1), (1, mix(c1, haze, 0.5))], 700, H))
        pts = profile(rng, 0, W, 860, 30, 14)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, mix(c1, "#F0B070", 0.5)), (1, haze)], 820, H), opacity=0.9)
    elif n == 2:
        peaks = [(180, 420, 220), (560, 520, 260), (930, 380, 200), (1320, 560, 280), (1760, 440, 240)]
        base = 820
        pts = jagged(rng, 0, W, base, peaks)
        svg.path(poly_d(pts + [(W, H), (0, H)]), svg.vgrad([(0, c0), (1, haze)], base - 560, H))
        # snow caps: the upper part of each peak
        for px, ph, pw in peaks:
            top = base - ph
            sy = top + ph * 0.32
            cap = [(px, top), (px + pw * 0.3 * 0.45, sy - ph * 0.06), (px + pw * 0.2, sy + 10),
                   (px + pw * 0.05, sy - 14), (px - pw * 0.12, sy + 18), (px - pw * 0.25, sy - 6),
                   (px - pw * 0.35 * 0.55, sy - ph * 0.1)]
            svg.poly(cap, "#F6FAFF")
            svg.poly([(px, top), (px + pw * 0.13, sy - ph * 0.06), (px + pw * 0.2, sy + 10), (px + pw * 0.05, sy - 14)],
                     "#D4E0F2")
        pts = profile(rng, 0, W, 860, 50, 18)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c1), (1, mix(c1, haze, 0.6))], 800, H))
    elif n == 3:
        pts = profile(rng, 0, W, 760, 40, 18)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c0), (1, haze)], 700, H))
        # a misty line of dead trees
        for i in range(12):
            x = 60 + i * 165 + rng.uniform(-30, 30)
            y = 770 + rng.uniform(-10, 20)
            dead_tree(svg, x, y, rng.uniform(160, 260), c0, rng, depth=2)
        svg.rect(0, 760, W, H - 760, svg.vgrad([(0, haze, 0), (0.4, haze, 0.5), (1, haze, 0.8)], 760, H))
        pts = profile(rng, 0, W, 880, 30, 14)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, c1), (1, mix(c1, haze, 0.4))], 850, H))
    elif n == 4:
        base = 780
        # volcano at the left with a lava stream
        svg.path(f"M-40 {f(base)} L280 360 Q320 340 360 360 L760 {f(base)} Z",
                 svg.vgrad([(0, darker(c0, 0.1)), (0.7, c0), (1, mix(c0, haze, 0.5))], 340, base))
        svg.path("M318 358 Q300 460 336 540 Q366 620 350 780", "none", "#FF9A3A", 16, opacity=0.85)
        svg.path("M318 358 Q300 460 336 540 Q366 620 350 780", "none", "#FFE08A", 6, opacity=0.9)
        glow(svg, 320, 350, 160, "#FF8A3A", 0.6)
        # the citadel on the right
        col = c1
        win = "#FFB45A"
        svg.rect(1060, 560, 760, base - 560, col)
        for i in range(19):
            svg.rect(1060 + i * 40, 536, 22, 26, col)
        for tx, tw, th in ((1100, 90, 360), (1300, 70, 280), (1480, 120, 460), (1680, 80, 320), (1800, 70, 240)):
            tower(svg, tx, base, tw, th, col, darker(col, 0.2), win, rng)
        # heat haze rising over the citadel's foot keeps it a silhouette behind the archers
        svg.rect(0, 420, W, base - 420, svg.vgrad([(0, haze, 0), (1, haze, 0.45)], 420, base))
        pts = profile(rng, 0, W, 820, 30, 14)
        svg.path(ridge_d(pts, H), svg.vgrad([(0, mix(c1, haze, 0.3)), (1, mix(c1, haze, 0.6))], 790, H))
    return f"bg{n}_far", svg


def make_mid(n):
    wd = WORLDS[n]
    svg = Svg(W, H, title=f"{wd['name']} mid")
    rng = seeded(f"mid{n}")
    if n == 0:
        trunk = "#6E5A3E"
        dark, mid_, light = "#3E8A4A", "#54A85A", "#7CC86A"
        # ground: gentle meadows, lower in the middle
        pts = [(0, 880), (300, 900), (700, 985), (960, 1000), (1220, 985), (1620, 900), (W, 870)]
        svg.path(ridge_d(pts, H), svg.vgrad([(0, "#78BE5A"), (1, "#4E9A44")], 860, H))
        # tree groves at both sides
        for x, h in ((-40, 700), (120, 560), (270, 430)):
            leafy_tree(svg, x, 920, h, dark, mid_, light, trunk, rng)
        for x, h in ((1980, 720), (1800, 560), (1660, 420)):
            leafy_tree(svg, x, 910, h, dark, mid_, light, trunk, rng)
        for x, h in ((380, 260), (1560, 280)):
            pine(svg, x, 930, h, h * 0.5, "#3A7E50", "#2E6A44", tiers=3, trunk=trunk)
        # bushes and flowers along the front
        for x in (60, 240, 420, 1500, 1700, 1880):
            for k in range(3):
                svg.circle(x + k * 40 - 40, 960 + rng.uniform(-8, 8), rng.uniform(36, 52), "#4E9A44")
            svg.circle(x - 10, 945, 30, "#6AB452")
        for _ in range(40):
            x = rng.choice([rng.uniform(0, 620), rng.uniform(1300, W)])
            y = rng.uniform(980, 1070)
            svg.circle(x, y, rng.uniform(4, 7), rng.choice(["#FFF6C0", "#FFB8C8", "#FFFFFF"]))
        for _ in range(30):
            x, y = rng.uniform(0, W), rng.uniform(1000, 1080)
            svg.path(f"M{f(x)} {f(y)} q-6 -18 -2 -30 M{f(x)} {f(y)} q6 -14 10 -24", "none", "#5FAE4E", 4)
    elif n == 1:
        pts = [(0, 760), (260, 780), (560, 900), (960, 990), (1360, 900), (1680, 770), (W, 740)]
        svg.path(ridge_d(pts, H), svg.vgrad([(0, "#F2BE78"), (1, "#DE9A56")], 740, H))
        # sunlit crests
        svg.path(smooth_d([(0, 760), (260, 780), (560, 900)], close=False), "none", "#FFDDA0", 10, opacity=0.8)
        svg.path(smooth_d([(1360, 900), (1680, 770), (W, 740)], close=False), "none", "#FFDDA0", 10, opacity=0.8)
        # a nearer dune at the lower left and right
        svg.path("M-20 1080 L-20 900 Q200 860 420 960 Q560 1030 640 1080 Z", "#D88E4C")
        svg.path("M1940 1080 L1940 880 Q1700 860 1500 960 Q1380 1030 1300 1080 Z", "#D88E4C")
        svg.path("M-20 900 Q200 860 420 960", "none", "#F4B878", 8)
        svg.path("M1940 880 Q1700 860 1500 960", "none", "#F4B878", 8)
        for x, b, h in ((150, 900, 300), (330, 930, 200), (1720, 890, 320), (1560, 940, 190)):
            cactus(svg, x, b, h, "#5E9A4A", "#8CC070")
        for x, y, s in ((500, 1000, 60), (1420, 1010, 50), (80, 1040, 70), (1840, 1050, 60)):
            svg.path(f"M{f(x - s)} {f(y)} Q{f(x - s * 0.8)} {f(y - s * 0.8)} {f(x)} {f(y - s * 0.7)} "
                     f"Q{f(x + s * 0.9)} {f(y - s * 0.6)} {f(x + s)} {f(y)} Z", "#B8783E")
            svg.path(f"M{f(x - s * 0.6)} {f(y - s * 0.5)} Q{f(x)} {f(y - s * 0.75)} {f(x + s * 0.5)} {f(y - s * 0.5)}",
                     "none", "#D89A5A", 6)
        # ripples in the sand
        for i in range(7):
            y = 1010 + i * 10
            svg.path(f"M{f(700 + i * 20)} {f(y)} q120 -14 240 0 t240 0", "none", "#E8A864", 4, opacity=0.6)
    elif n == 2:
        pts = [(0, 840), (300, 860), (700, 960), (960, 990), (1220, 960), (1620, 860), (W, 830)]
        svg.path(ridge_d(pts, H), svg.vgrad([(0, "#F4F8FF"), (1, "#C8D8F0")], 830, H))
        col, shade, snow = "#3E6E80", "#2E5A6C", "#F2F8FF"
        for x, b, h in ((40, 900, 640), (200, 880, 480), (330, 900, 330), (470, 920, 220)):
            pine(svg, x, b, h, h * 0.46, col, shade, snow=snow, tiers=4)
        for x, b, h in ((1880, 890, 660), (1720, 880, 470), (1590, 900, 320), (1460, 920, 210)):
            pine(svg, x, b, h, h * 0.46, col, shade, snow=snow, tiers=4)
        # drifts in front
        svg.path("M-20 1080 V960 Q200 920 520 1000 Q640 1040 700 1080 Z", "#E6EEFB")
        svg.path("M1940 1080 V950 Q1700 920 1400 1000 Q1280 1040 1220 1080 Z", "#E6EEFB")
        # ice crystals jutting from the drifts
        for x, y, s, a in ((90, 990, 80, -10), (140, 1000, 50, 14), (1820, 985, 90, 8), (1770, 1000, 50, -16)):
            p = [(x - s * 0.18, y), (x - s * 0.1, y - s * 0.8), (x, y - s), (x + s * 0.1, y - s * 0.8), (x + s * 0.18, y)]
            svg.group(f"rotate({a} {f(x)} {f(y)})")
            svg.poly(p, "#BFE4FA")
            svg.poly([(x, y - s), (x + s * 0.1, y - s * 0.8), (x + s * 0.18, y), (x, y)], "#8EC4EA")
            svg.end()
    elif n == 3:
        # murky water in the middle, banks at the sides
        svg.rect(0, 900, W, H - 900, svg.vgrad([(0, "#4E7A68"), (1, "#2E5246")], 900, H))
        for i in range(9):
            y = 930 + i * 17
            x0 = 500 + rng.uniform(-80, 80)
            svg.path(f"M{f(x0)} {f(y)} h{f(rng.uniform(150, 400))} M{f(x0 + 500)} {f(y + 6)} h{f(rng.uniform(120, 300))}",
                     "none", "#8AB49A", 3, opacity=0.45)
        svg.path("M-20 1080 V860 Q220 820 420 900 Q560 960 600 1080 Z", "#35584A")
        svg.path("M1940 1080 V850 Q1700 820 1500 900 Q1360 960 1320 1080 Z", "#35584A")
        col, moss = "#3C5E50", "#7AA666"
        dead_tree(svg, 80, 920, 780, col, rng, moss=moss, lean=30)
        dead_tree(svg, 330, 930, 460, col, rng, moss=moss, lean=-20)
        dead_tree(svg, 1830, 910, 800, col, rng, moss=moss, lean=-30)
        dead_tree(svg, 1600, 930, 440, col, rng, moss=moss, lean=20)
        for x, b, h in ((470, 990, 150), (560, 1040, 120), (1380, 1000, 150), (1290, 1050, 110), (200, 1000, 130)):
            reeds(svg, x, b, h, "#4A7050", "#6A4A30", rng)
        # lily pads and glowing mushrooms
        for x, y, r in ((760, 1000, 34), (880, 1040, 26), (1120, 1010, 30), (1000, 1060, 22)):
            svg.path(f"M{f(x)} {f(y)} L{f(x + r)} {f(y - r * 0.12)} A{f(r)} {f(r * 0.35)} 0 1 1 {f(x + r * 0.9)} {f(y + r * 0.18)} Z",
                     "#5E9A5A")
        for x, y in ((140, 930), (260, 945), (1700, 930), (1790, 950)):
            glow(svg, x, y - 14, 44, "#C8FF9A", 0.45)
            svg.path(f"M{f(x - 4)} {f(y)} V{f(y - 18)} H{f(x + 4)} V{f(y)} Z", "#E8F0D0")
            svg.ellipse(x, y - 20, 16, 9, "#B8F08A")
    elif n == 4:
        # lava river far below, rock ledges at the sides
        svg.rect(0, 960, W, H - 960, svg.vgrad([(0, "#FF9A3A"), (1, "#E0502A")], 960, H))
        glow(svg, 960, 1060, 700, "#FF8A3A", 0.4)
        for i in range(6):
            y = 985 + i * 16
            x0 = 400 + rng.uniform(0, 800)
            svg.path(f"M{f(x0)} {f(y)} h{f(rng.uniform(120, 300))}", "none", "#FFE08A", 5, opacity=0.7)
        rock = "#4E2630"
        svg.path("M-20 1080 V820 L120 800 L300 830 L420 900 L520 980 L560 1080 Z", rock)
        svg.path("M1940 1080 V800 L1780 790 L1620 830 L1500 900 L1400 990 L1370 1080 Z", rock)
        svg.path("M120 800 L300 830 L420 900", "none", "#FF7A3A", 5, opacity=0.6)
        svg.path("M1780 790 L1620 830 L1500 900", "none", "#FF7A3A", 5, opacity=0.6)
        # broken pillars
        pil = "#6A3440"
        for x, b, h, w in ((110, 810, 520, 90), (310, 840, 300, 70), (1800, 800, 560, 90), (1610, 840, 320, 70)):
            svg.rect(x - w / 2, b - h, w, h, pil)
            svg.rect(x - w / 2 - 12, b - h - 6, w + 24, 24, darker(pil, 0.1))
            svg.poly([(x - w / 2, b - h - 6), (x - w * 0.1, b - h - 50), (x + w * 0.2, b - h - 20), (x + w / 2, b - h - 40),
                      (x + w / 2, b - h - 6)], pil)
            svg.path(f"M{f(x - w * 0.2)} {f(b - h + 30)} V{f(b - 10)} M{f(x + w * 0.2)} {f(b - h + 30)} V{f(b - 10)}", "none",
                     darker(pil, 0.25), 5, opacity=0.7)
        # braziers
        for x, y in ((440, 905), (1480, 905)):
            glow(svg, x, y - 50, 120, "#FF9A3A", 0.55)
            svg.path(f"M{f(x - 34)} {f(y - 30)} H{f(x + 34)} L{f(x + 20)} {f(y)} H{f(x - 20)} Z", "#2A1418")
            svg.rect(x - 6, y, 12, 40, "#2A1418")
            svg.path(f"M{f(x - 26)} {f(y - 30)} Q{f(x - 30)} {f(y - 70)} {f(x - 6)} {f(y - 104)} Q{f(x)} {f(y - 70)} "
                     f"{f(x + 10)} {f(y - 90)} Q{f(x + 34)} {f(y - 60)} {f(x + 26)} {f(y - 30)} Z", "#FF8A2A")
            svg.path(f"M{f(x - 14)} {f(y - 30)} Q{f(x - 16)} {f(y - 56)} {f(x)} {f(y - 74)} Q{f(x + 18)} {f(y - 52)} "
                     f"{f(x + 14)} {f(y - 30)} Z", "#FFE07A")
        # hanging chains
        for x in (230, 1700):
            for k in range(9):
                svg.ellipse(x + k * 3, k * 26 + 12, 7, 13, "none", "#2A1418", 5)
    return f"bg{n}_mid", svg


def make_clouds(n):
    wd = WORLDS[n]
    cw, ch = W, 400
    svg = Svg(cw, ch, raster=SOFT, title=f"{wd['name']} clouds")
    rng = seeded(f"clouds{n}")
    fill, shade, light = wd["cloud"]
    if n in (1, 3):
        # long thin wisps (heat haze, bog mist), fading at both ends, wrapping around
        for i in range(7):
            y = 70 + i * 44 + rng.uniform(-12, 12)
            x = rng.uniform(0, cw)
            length = rng.uniform(600, 1000)
            th = rng.uniform(20, 46)
            op = round(rng.uniform(0.35, 0.6), 2)
            col = fill if i % 2 else shade
            for dx in (-cw, 0, cw):
                x0 = x + dx
                if x0 > cw or x0 + length < 0:
                    continue
                paint = svg.linear([(0, col, 0), (0.3, col, op), (0.7, col, op), (1, col, 0)], x0, 0, x0 + length, 0)
                svg.path(f"M{f(x0)} {f(y)} Q{f(x0 + length / 2)} {f(y - th)} {f(x0 + length)} {f(y)} "
                         f"Q{f(x0 + length / 2)} {f(y + th * 0.6)} {f(x0)} {f(y)} Z", paint)
        return f"bg{n}_clouds", svg
    clouds = []
    x = 0
    while x < cw:
        w = rng.uniform(260, 460)
        clouds.append((x + w / 2, rng.uniform(130, 280), w, w * rng.uniform(0.22, 0.3)))
        x += w + rng.uniform(80, 260)
    for cx, cy, w, h in clouds:
        for dx in (-cw, 0, cw):
            if cx + dx + w / 2 + h < 0 or cx + dx - w / 2 - h > cw:
                continue
            cloud(svg, cx + dx, cy, w, h, fill, shade, seeded(f"c{n}{int(cx)}"), light)
    return f"bg{n}_clouds", svg


def make_fx(n):
    s = 256
    svg = Svg(s, s, title=f"{WORLDS[n]['name']} fx")
    c = s / 2
    if n == 0:
        # a leaf
        d = "M40 190 C 50 110 120 50 216 40 C 206 130 150 196 40 190 Z"
        svg.path(d, svg.linear([(0, "#9ADA5A"), (1, "#4E9E36")], 60, 60, 200, 200))
        svg.path("M40 190 C 80 150 140 90 216 40", "none", "#D8F4A0", 6)
        for t in (0.3, 0.5, 0.7):
            x, y = 40 + 176 * t, 190 - 150 * t
            svg.path(f"M{f(x)} {f(y)} l{f(-20)} {f(-14)} M{f(x)} {f(y)} l{f(14)} {f(22)}", "none", "#BDEB88", 4)
        svg.path("M40 190 l-22 24", "none", "#6E8A3E", 7)
    elif n == 1:
        # a sand wisp: tapering swirls and grains
        for i, (op, wd) in enumerate(((0.5, 18), (0.7, 10), (0.9, 5))):
            d = f"M20 {f(170 - i * 30)} C 80 {f(120 - i * 30)} 140 {f(210 - i * 30)} 236 {f(130 - i * 30)}"
            svg.path(d, "none", "#FFE6B8", wd, opacity=op)
        rng = seeded("wisp")
        for _ in range(24):
            svg.circle(rng.uniform(20, 236), rng.uniform(60, 200), rng.uniform(2, 5), "#FFF2D0", opacity=0.85)
    elif n == 2:
        # a snowflake
        for a in range(6):
            ang = math.radians(a * 60)
            ux, uy = math.cos(ang), math.sin(ang)
            svg.path(f"M{f(c)} {f(c)} L{f(c + ux * 110)} {f(c + uy * 110)}", "none", "#FFFFFF", 12)
            for t, l in ((0.45, 34), (0.72, 24)):
                bx, by = c + ux * 110 * t, c + uy * 110 * t
                for side in (-1, 1):
                    a2 = ang + side * math.radians(55)
                    svg.path(f"M{f(bx)} {f(by)} l{f(math.cos(a2) * l)} {f(math.sin(a2) * l)}", "none", "#FFFFFF", 9)
        svg.circle(c, c, 18, "#FFFFFF")
        svg.circle(c, c, 8, "#D8ECFF")
    elif n == 3:
        # a firefly: a glowing tail light with little wings
        glow(svg, c, c + 10, 120, "#D8FF8A", 0.75)
        svg.circle(c, c + 14, 20, "#F4FFB0")
        svg.ellipse(c - 22, c - 16, 24, 12, "#FFFFFF", opacity=0.55, extra=f' transform="rotate(-30 {f(c - 22)} {f(c - 16)})"')
        svg.ellipse(c + 22, c - 16, 24, 12, "#FFFFFF", opacity=0.55, extra=f' transform="rotate(30 {f(c + 22)} {f(c - 16)})"')
        svg.ellipse(c, c - 10, 11, 16, "#3A4A2A")
    elif n == 4:
        # an ember
        glow(svg, c, c, 120, "#FF8A3A", 0.8)
        p = [(c, c - 46), (c + 22, c - 6), (c + 10, c + 40), (c - 16, c + 36), (c - 24, c - 4)]
        svg.path(smooth_d(p), "#FFB04A")
        svg.path(smooth_d([(x * 0.55 + c * 0.45, y * 0.55 + c * 0.45) for x, y in p]), "#FFF0A0")
    return f"bg{n}_fx", svg


# ---------------------------------------------------------------------------------------------
# World cover cards (ui/)
# ---------------------------------------------------------------------------------------------

FRAME = {0: ("#8CE05A", "#3E9A2A"), 1: ("#FFD27A", "#D88A2A"), 2: ("#C8E4FF", "#5A8AD0"),
         3: ("#9AD8A0", "#3E7A5A"), 4: ("#FF9A5A", "#B2301E")}


def make_cover(n):
    cw, ch = 520, 300
    svg = Svg(cw, ch, title=f"{WORLDS[n]['name']} cover")
    wd = WORLDS[n]
    rng = seeded(f"cover{n}")
    x0, y0, x1, y1 = 14, 12, cw - 14, ch - 18
    R = 24
    iw, ih = x1 - x0, y1 - y0
    svg.path(rrect_d(x0 + 2, y0 + 8, iw - 4, ih, R + 10), INK, opacity=0.35)
    # sky
    svg.path(rrect_d(x0, y0, iw, ih, R), svg.vgrad(wd["sky"], y0, y1))
    sx, sy, r, core, halo = wd["sun"]
    sx, sy, r = x0 + iw * sx / W, y0 + ih * sy / H * 0.9, r * 0.55
    glow(svg, sx, sy, r * 3.2, halo, 0.6)
    svg.circle(sx, sy, r, svg.radial([(0, "#FFFFFF"), (0.7, core), (1, halo)], sx, sy, r * 1.2))
    c0, c1 = wd["far"]
    haze = wd["haze"]
    gb = y1 - R - 6  # the silhouettes stop here; the ground band with rounded corners covers the rest
    if n == 0:
        svg.path(ridge_d(profile(rng, x0, x1, y0 + ih * 0.62, 22, 10), gb), svg.vgrad([(0, c0), (1, haze)], y0 + 120, gb))
        svg.path(ridge_d(profile(rng, x0, x1, y0 + ih * 0.75, 16, 10), gb), c1)
        for x, h in ((x0 + 78, 180), (x0 + 150, 130), (x1 - 84, 186), (x1 - 160, 124)):
            leafy_tree(svg, x, gb + 6, h, "#3E8A4A", "#54A85A", "#7CC86A", "#6E5A3E", rng)
        ground = "#5EAA4C"
    elif n == 1:
        for mx, mw, mh in ((x0 + 120, 110, 60), (x1 - 150, 140, 74)):
            base = y0 + ih * 0.72
            svg.path(f"M{f(mx - mw / 2 - 24)} {f(base)} L{f(mx - mw / 2)} {f(base - mh)} H{f(mx + mw / 2)} "
                     f"L{f(mx + mw / 2 + 24)} {f(base)} Z", c0)
        svg.path(ridge_d([(x0, y0 + ih * 0.7), (x0 + 160, y0 + ih * 0.74), (x0 + 320, y0 + ih * 0.66), (x1, y0 + ih * 0.72)], gb),
                 "#F0B870")
        cactus(svg, x0 + 70, gb + 4, 110, "#5E9A4A", "#8CC070")
        cactus(svg, x1 - 90, gb + 4, 140, "#5E9A4A", "#8CC070")
        ground = "#DE9A56"
    elif n == 2:
        peaks = [(x0 + 90, 150, 90), (x0 + 250, 190, 110), (x1 - 100, 160, 100)]
        base = y0 + ih * 0.8
        svg.path(poly_d(jagged(rng, x0, x1, base, peaks) + [(x1, gb), (x0, gb)]), svg.vgrad([(0, c0), (1, haze)], y0 + 40, gb))
        for px, ph, pw in peaks:
            top = base - ph
            svg.poly([(px, top), (px + pw * 0.2, top + ph * 0.3), (px + pw * 0.05, top + ph * 0.24),
                      (px - pw * 0.12, top + ph * 0.34), (px - pw * 0.22, top + ph * 0.26)], "#F6FAFF")
        for x, h in ((x0 + 50, 170), (x0 + 110, 120), (x1 - 60, 180), (x1 - 124, 110)):
            pine(svg, x, gb + 6, h, h * 0.46, "#3E6E80", "#2E5A6C", snow="#F2F8FF", tiers=3)
        ground = "#E6EEFB"
    elif n == 3:
        svg.path(ridge_d(profile(rng, x0, x1, y0 + ih * 0.72, 12, 10), gb), c0)
        dead_tree(svg, x0 + 90, gb + 4, 170, "#2E4A40", rng, moss="#6E9A5A", lean=6, depth=2)
        dead_tree(svg, x1 - 100, gb + 4, 160, "#2E4A40", rng, moss="#6E9A5A", lean=-6, depth=2)
        reeds(svg, x0 + 200, gb + 6, 60, "#4A7050", "#6A4A30", rng)
        reeds(svg, x1 - 200, gb + 6, 50, "#4A7050", "#6A4A30", rng)
        ground = "#3E6A58"
    else:
        svg.path(f"M{f(x0)} {f(gb)} L{f(x0 + 90)} {f(y0 + 90)} Q{f(x0 + 104)} {f(y0 + 82)} {f(x0 + 118)} {f(y0 + 90)} "
                 f"L{f(x0 + 240)} {f(gb)} Z", c0)
        svg.path(f"M{f(x0 + 104)} {f(y0 + 88)} Q{f(x0 + 100)} {f(y0 + 140)} {f(x0 + 116)} {f(gb)}", "none", "#FFB04A", 6)
        glow(svg, x0 + 104, y0 + 86, 60, "#FF8A3A", 0.6)
        col = c1
        svg.rect(x1 - 230, y0 + 150, 210, gb - y0 - 150, col)
        for tx, tw, th in ((x1 - 200, 32, 120), (x1 - 130, 40, 150), (x1 - 60, 32, 110)):
            tower(svg, tx, gb, tw, th, col, darker(col, 0.2), "#FFB45A", rng)
        ground = "#FF8A3A"
    # the ground band, shaped to the card's rounded bottom corners
    gy = gb - 8
    svg.path(f"M{f(x0)} {f(gy)} Q{f(x0 + iw * 0.3)} {f(gy - 10)} {f(x0 + iw * 0.5)} {f(gy)} T{f(x1)} {f(gy)} "
             f"V{f(y1 - R)} A{f(R)} {f(R)} 0 0 1 {f(x1 - R)} {f(y1)} H{f(x0 + R)} A{f(R)} {f(R)} 0 0 1 {f(x0)} {f(y1 - R)} Z",
             svg.vgrad([(0, ground), (1, darker(ground, 0.2))], gy, y1))
    # the frame
    hi, lo = FRAME[n]
    svg.path(rrect_d(x0 - 6, y0 - 6, iw + 12, ih + 12, R + 6) + " " + rrect_d(x0 + 7, y0 + 7, iw - 14, ih - 14, R - 7),
             svg.vgrad([(0, lighter(hi, 0.3)), (0.4, hi), (1, lo)], y0 - 6, y1 + 6), INK, 5, extra=' fill-rule="evenodd"')
    svg.path(rrect_d(x0 - 2, y0 - 2, iw + 4, ih + 4, R + 2), "none", "#FFFFFF", 2.5, opacity=0.6)
    svg.path(f"M{f(x0 + 2)} {f(y0 + 60)} Q{f(x0)} {f(y0)} {f(x0 + 60)} {f(y0 - 1)}", "none", "#FFFFFF", 4, opacity=0.8)
    return f"world_cover{n}", svg


def all_sprites():
    out = []
    for n in range(5):
        out += [make_sky(n), make_far(n), make_mid(n), make_clouds(n), make_fx(n)]
    return out


def covers():
    return [make_cover(n) for n in range(5)]
