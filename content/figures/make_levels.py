#!/usr/bin/env python3
"""make_levels.py: writes the level sources of scene 1 after its three lessons and of scenes 2 to
12 (levels/L<ss>_<ll>.lvl) and the scene lists from the compact figure descriptions below. The output is checked in; run this again
after changing a figure (python3 content/figures/make_levels.py) and the forge checks the result.

A figure is a list of strokes in screen pixels around the board's centre cell (382,250): each
stroke covers the cells whose centre lies inside it and raises them to its height, with the
block colour it names (a palette index); "cut" strokes take cells away, "paint" strokes only
recolour. The cells of height h stand in layers 0 to h - 1, one layer per altitude, each on the
one below. Cells that would touch the stack, the drop section, the countdown bar, the cat or the
edge of the play area at some altitude are cut down to the altitudes that stay clear.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the content folder free of caches: it is the build's input

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
MIN_I, MAX_I, MIN_J, MAX_J = -12, 14, -8, 14
LEVEL_SPACING = 560  # a figure spans up to 560 px, so finished figures do not overlap in the scene
FIGURE_LEFT = 14  # the left edge of that band in the level's view
CAT_VIEW = (640, 240)  # the cat's place in the level's view
LESSONS = 3  # scene 1 begins with three lessons, written by hand
ALL_SIMPLE = ["0", "1", "2", "3", "4", "12", "13", "14", "23", "24", "34",
              "123", "124", "134", "234", "1234"]
BIG = {1: ["Q01"], 2: ["Q02A", "Q02B", "Q02C", "Q02D"], 3: ["Q03A", "Q03B", "Q03C", "Q03D"],
       4: ["Q04A", "Q04B"], 5: ["Q05A", "Q05B", "Q05C", "Q05D"]}


def centre(i, j):
    return 27 * i, 23 * j  # relative to (382,250)


def anchor(i, j):
    return 355 + 27 * i, 227 + 23 * j


def rects_meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def clear_at(i, j, alt):
    """Whether the frag's drawing at this altitude keeps off everything that is not the figure."""
    ax, ay = anchor(i, j)
    top = ay - 25 * alt
    if ax < 8 or ax + 54 > 788 or top - 4 < 32 or ay + 52 > 592:
        return False
    box = (ax - 2, top - 6, ax + 57, top + 55)
    cx, cy = CAT_VIEW
    for keep in ((cx - 52, cy - 52, cx + 53, cy + 103), (cx + 18, cy - 102, cx + 108, cy - 7),
                 (673, 498, 800, 600), (787, 252, 800, 293)):
        if rects_meet(box, keep):
            return False
    # The stack: x > 490 and y > 1030 - x, with a little margin.
    if ax + 56 > 488 and ax + ay + 86 - 25 * alt > 1026:
        return False
    return True


def inside(stroke, x, y):
    kind = stroke[0]
    if kind == "ellipse":  # (kind, cx, cy, rx, ry)
        _, cx, cy, rx, ry = stroke[:5]
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    if kind == "rect":  # (kind, x0, y0, x1, y1)
        _, x0, y0, x1, y1 = stroke[:5]
        return x0 <= x <= x1 and y0 <= y <= y1
    if kind == "ring":  # (kind, cx, cy, r0, r1), radii in x; y squashed to the lattice's aspect
        _, cx, cy, r0, r1 = stroke[:5]
        d = math.hypot(x - cx, (y - cy) * 27 / 23)
        return r0 <= d <= r1
    if kind == "line":  # (kind, x0, y0, x1, y1, half width)
        _, x0, y0, x1, y1, w = stroke[:6]
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w
    if kind == "diamond":  # (kind, cx, cy, rx, ry)
        _, cx, cy, rx, ry = stroke[:5]
        return abs(x - cx) / rx + abs(y - cy) / ry <= 1.0
    raise ValueError(kind)


def shape(figure):
    """The height and the block colours (per altitude) of every cell."""
    height, colours = {}, {}
    for i in range(MIN_I, MAX_I + 1):
        for j in range(MIN_J, MAX_J + 1):
            if (i + j) % 2:
                continue
            x, y = centre(i, j)
            for op, stroke, h, colour in figure:
                if not inside(stroke, x, y):
                    continue
                if op == "add":
                    old = height.get((i, j), 0)
                    if h >= old:
                        height[(i, j)] = h
                        colours[(i, j)] = {a: colour for a in range(h)}
                elif op == "cut":
                    height.pop((i, j), None)
                    colours.pop((i, j), None)
                elif op == "paint" and (i, j) in height:
                    top = height[(i, j)] - 1
                    colours[(i, j)][top] = colour
                elif op == "band" and (i, j) in height:  # colour one altitude of a column
                    if h < height[(i, j)]:
                        colours[(i, j)][h] = colour
    for cell in list(height):
        h = 0
        while h < height[cell] and clear_at(cell[0], cell[1], h):
            h += 1
        if h == 0:
            del height[cell]
        else:
            height[cell] = h
    return height, colours


def scaled(figure, k, origin=(-80, 70)):
    """The figure drawn k times its size around `origin` (near the middle of the free board)."""
    ox, oy = origin
    out = []
    for op, stroke, h, colour in figure:
        kind, v = stroke[0], list(stroke[1:])
        if kind in ("ellipse", "ring", "diamond"):
            v = [ox + k * (v[0] - ox), oy + k * (v[1] - oy), k * v[2], k * v[3]]
        elif kind in ("rect", "line"):
            v[:4] = [ox + k * (v[0] - ox), oy + k * (v[1] - oy), ox + k * (v[2] - ox), oy + k * (v[3] - oy)]
            if kind == "line":
                v[4] = max(12, k * v[4])
        out.append((op, (kind,) + tuple(v), h, colour))
    return out


def fitted(figure, budget):
    """The figure at the largest size (up to 1.3 times its drawing) whose plates stay within the
    budget and within a band of the view as wide as the spacing of the levels, so that finished
    figures stand apart in the scene."""
    for k in [1.3 - 0.04 * n for n in range(22)]:
        height, colours = shape(scaled(figure, k))
        xs = [anchor(i, j)[0] for i, j in height] or [FIGURE_LEFT]
        if sum(height.values()) <= budget and min(xs) >= FIGURE_LEFT and max(xs) + 54 <= FIGURE_LEFT + LEVEL_SPACING - 14:
            break
    return height, colours


def layers_of(height, colours):
    top = max(height.values())
    return [{c: colours[c][a] for c in height if height[c] > a} for a in range(top)]


def tiling(cells, rng):
    """A consistent set of rune lines over the cells: the type name each cell would take."""
    lines = {c: set() for c in cells}
    for (i, j) in cells:
        for border, (di, dj), back in ((1, (1, -1), 3), (2, (1, 1), 4)):
            other = (i + di, j + dj)
            if other in lines and rng.random() < 0.55:
                lines[(i, j)].add(border)
                lines[other].add(back)
    return {c: "".join(str(b) for b in sorted(s)) or "0" for c, s in lines.items()}


def grid_lines(layer):
    i0 = min(i for i, _ in layer)
    j0 = min(j for _, j in layer)
    i1 = max(i for i, _ in layer)
    j1 = max(j for _, j in layer)
    rows = []
    for j in range(j0, j1 + 1):
        row = "".join("%x" % layer[(i, j)] if (i, j) in layer else " " for i in range(i0, i1 + 1))
        rows.append("|" + row.rstrip())
    return i0, j0, rows


def lone_share(layers):
    """The share of plates with no neighbour in their layer: each of them takes only a plain piece."""
    lone = sum(1 for layer in layers for (i, j) in layer
               if not any((i + di, j + dj) in layer for di in (-1, 1) for dj in (-1, 1)))
    return lone / float(max(1, sum(len(layer) for layer in layers)))


def weights_for(t, big_designs, lone=0.0):
    """Piece weights at difficulty t in [0, 1]: from short lines towards junctions and big pieces.
    Plain pieces come at least as often as the figure has plates that take nothing else."""
    w = {}
    for name in ALL_SIMPLE:
        n = 0 if name == "0" else len(name)
        base = {0: 8 - t, 1: 6 - 2 * t, 2: 6, 3: 3 + 2 * t, 4: 2 + 2 * t}[n]
        w[name] = max(1, int(round(base)))
    for d in big_designs:
        for name in BIG[d]:
            w[name] = 1
    total = sum(w.values())
    w["0"] = max(w["0"], int(math.ceil(2 * lone * total)))
    w["Star"] = 1 if t < 0.75 else 0
    w["Bomb"] = 1 if t > 0.3 else 0
    return " ".join("%s:%d" % (k, v) for k, v in w.items() if v > 0)


def level_text(scene, index, title, figure, g, scene_width):
    """g: the level's place in the curve, 0 for the first level after the lessons, 1 for the last."""
    rng = random.Random(scene * 100 + index)
    # Plates grow from about 56 on the first beach to about 205 at the temple.
    height, colours = fitted(figure["strokes"], int(56 + 150 * g))
    layers = layers_of(height, colours)
    bx = LEVEL_SPACING * index
    period = int(round((12000 - 6800 * g) / 100.0)) * 100
    regen = int(round((3000 + 1500 * g) / 100.0)) * 100
    normal = int(round(6 - 3 * g))
    bigs = figure.get("big", [1, 4] if g < 0.3 else [1, 2, 4] if g < 0.6 else [1, 2, 3, 4, 5])
    out = ["# Scene %d, level %d: %s." % (scene, index + 1, title),
           "# Written by content/figures/make_levels.py; change the figure there.",
           "Name L%02d_%02d.xml" % (scene, index + 1),
           "NewFishkaPeriod %d" % period,
           "DropSectionRegeneration %d" % regen,
           "PlayMusic tide%02d.mo3" % ((scene + 1) // 2),
           "BackPicture Back%02d.jpg %d" % (scene, bx)]
    cells = [(c, alt) for alt, layer in enumerate(layers) for c in layer]
    out += effect_lines(scene, cells, bx, scene_width)
    out += ["CatPoint %d %d" % (bx + CAT_VIEW[0], CAT_VIEW[1]),
            "Weights " + weights_for(g, bigs, lone_share(layers)),
            "ColorWeights %d 1 1" % normal,
            "BonusWeights 1 1 1 1",
            "FishkaWithBonus %.2f" % (0.12 + 0.08 * g)]
    pieces_per_layer = int(round(figure.get("pieces", 3 * g)))
    for alt, layer in enumerate(layers):
        i0, j0, rows = grid_lines(layer)
        out.append("")
        out.append("Layer %d %d %d" % (alt, i0, j0))
        out += rows
        if pieces_per_layer and alt < 2 and len(layer) > 12:
            names = tiling(sorted(layer), rng)
            cells = sorted(layer, key=lambda c: rng.random())[:pieces_per_layer]
            for (i, j) in sorted(cells):
                out.append("Piece %d %d %s" % (i, j, names[(i, j)]))
        out.append("EndLayer")
    return "\n".join(out) + "\n", sum(height.values()), len(layers)


# The level effects, scene by scene: (record name, file, what follows the place, how it is laid).
# The effects are drawn over the figure, so each is laid only where its particles stay clear of
# every plate: "view" once at the view's origin, "right" once on the right of the view where no
# figure reaches (the sun's path where the picture draws no sun), "sun" under the sun of the background picture
# when the figure leaves it free, "row" as many times along the width as the figure leaves room,
# "patch" at up to two free places of its band.
EFFECTS = {
    1: [("Sun", "efSunPath.xml", "", "right"), ("Glints", "efSeaGlints.xml", "", "row"), ("Foam", "efShoreFoam.xml", "", "row")],
    2: [("Sand", "efSandDrift.xml", "", "view"), ("Gust", "efSandGust.xml", " 7000", "view")],
    3: [("Glints", "efSeaGlints.xml", "", "row"), ("Gulls", "efGulls.xml", "", "patch")],
    4: [("Foam", "efShoreFoam.xml", "", "row"), ("Gust", "efSandGust.xml", " 9000", "view"), ("Gulls", "efGulls.xml", "", "patch")],
    5: [("Sun", "efSunPath.xml", "", "right"), ("Glints", "efSeaGlints.xml", "", "row"), ("Foam", "efShoreFoam.xml", "", "row")],
    6: [("Gust", "efSandGust.xml", " 8000", "view")],
    7: [("Sun", "efSunPath.xml", "", "right"), ("Glints", "efSeaGlints.xml", "", "row"), ("Foam", "efShoreFoam.xml", "", "row")],
    8: [("Foam", "efShoreFoam.xml", "", "row"), ("Drips", "efCaveDrips.xml", "", "row")],
    9: [("Glints", "efSeaGlints.xml", "", "row"), ("Foam", "efShoreFoam.xml", "", "row")],
    10: [("Sun", "efSunPath.xml", "", "sun"), ("Glints", "efSeaGlints.xml", "", "row"), ("Fireflies", "efFireflies.xml", "", "patch")],
    11: [("Glitter", "efMoonGlitter.xml", "", "row"), ("Foam", "efShoreFoam.xml", "", "row")],
    12: [("Glints", "efSeaGlints.xml", "", "row"), ("Runes", "efRuneGlow.xml", "", "patch"),
         ("Gust", "efSandGust.xml", " 7000", "view")],
}

# Where each effect's particles go, pictures included, as (left, top, right, bottom) around its
# place, with a pixel to spare; the forge measures them by running the files and refuses a level
# whose effects reach its figure. "patch" effects also give the band of places they may take.
REACH = {
    "efSunPath.xml": (-13, 109, 134, 213),
    "efSeaGlints.xml": (-13, 111, 94, 209),
    "efShoreFoam.xml": (-5, 196, 86, 220),
    "efMoonGlitter.xml": (-13, 105, 114, 213),
    "efCaveDrips.xml": (0, 32, 61, 218),
    "efSandDrift.xml": None,
    "efSandGust.xml": None,
    "efFireflies.xml": (-7, -7, 118, 78),
    "efGulls.xml": (8, 3, 153, 50),
    "efRuneGlow.xml": (1, 1, 100, 68),
}
PATCH_BAND = {  # the view's places a patch may take: x from, x to, y from, y to
    "efFireflies.xml": (0, 640, 28, 40),
    "efGulls.xml": (0, 620, 26, 44),
    "efRuneGlow.xml": (0, 350, 210, 460),
}
SUN_X = 0.6  # the sun of scenes 10 and 12 stands at this share of the background's width
SUN_VIEW_X = 560  # the sun's path where no sun is drawn: clear of every figure band


def touches(cells, rect):
    """Whether a rect (right and bottom exclusive) shares a pixel with a plate: the rhombus from
    the piece 4 px above it to the plate's 6 px edge, and the finished block one step higher."""
    left, top, right, bottom = rect
    for (i, j), alt in cells:
        ax, ay = anchor(i, j)
        cx, cy = ax + 27, ay + 23 - 25 * alt
        dx = max(left - cx, 0, cx - (right - 1))
        lo, hi = cy - 4 - 25, cy + 6
        dy = max(top - hi, 0, lo - (bottom - 1))
        if 23 * dx + 27 * dy <= 621:
            return True
    return False


def placed(reach, x, y):
    return (reach[0] + x, reach[1] + y, reach[2] + x, reach[3] + y)


def effect_places(kind, file, cells, view_x, scene_width):
    """The places in the view where an effect is laid for a figure of `cells`."""
    reach = REACH[file]
    if reach is None or kind == "view":
        return [(0, 0)] if reach is None or not touches(cells, placed(reach, 0, 0)) else []
    if kind == "right":
        return [] if touches(cells, placed(reach, SUN_VIEW_X, 0)) else [(SUN_VIEW_X, 0)]
    if kind == "sun":
        x = int(SUN_X * scene_width) - view_x - 60
        ok = -60 < x < 790 - 60 and not touches(cells, placed(reach, x, 0))
        return [(x, 0)] if ok else []
    if kind == "row":
        stride = max(40, reach[2] + reach[0])  # the emitter's width: the stretches join up
        places, x = [], -reach[0]
        while x + reach[2] <= 790 + 10:
            if touches(cells, placed(reach, x, 0)):
                x += 5
            else:
                places.append((x, 0))
                x += stride
        return places
    x0, x1, y0, y1 = PATCH_BAND[file]
    places = []
    for y in range(y0, y1 + 1, 10):
        for x in range(x0, x1 + 1, 10):
            r = placed(reach, x, y)
            if touches(cells, r) or any(abs(x - px) < reach[2] and abs(y - py) < reach[3] for px, py in places):
                continue
            places.append((x, y))
            if len(places) == 2:
                return places
    return places


def effect_lines(scene, cells, view_x, scene_width):
    out = []
    for name, file, tail, kind in EFFECTS[scene]:
        places = effect_places(kind, file, cells, view_x, scene_width)
        for k, (x, y) in enumerate(places):
            label = name if len(places) == 1 else "%s%d" % (name, k + 1)
            out.append("Effect %s %s %d %d%s" % (label, file, view_x + x, y, tail))
    return out


# The figures, scene by scene. x runs from about -330 (left edge) to 200 (the cat), y from about
# -190 (top) to 320 (bottom); the stack cuts the lower right corner.
sys.path.insert(0, HERE)
from figures import FIGURES  # noqa: E402  (the figure table lives beside this script)


def main():
    report = []
    total = sum(len(FIGURES[scene]) for scene in range(1, 13))
    n = 0
    for scene in range(1, 13):
        first = LESSONS if scene == 1 else 0
        names = ["L01_%02d.lvl" % (k + 1) for k in range(first)]
        for index, (title, figure) in enumerate(FIGURES[scene], start=first):
            g = n / float(total - 1)
            width = LEVEL_SPACING * (first + len(FIGURES[scene]) - 1) + 790
            text, cells, layers = level_text(scene, index, title, figure, g, width)
            name = "L%02d_%02d.lvl" % (scene, index + 1)
            with open(os.path.join(CONTENT, "levels", name), "w") as f:
                f.write(text)
            names.append(name)
            report.append("%s %3d plates %d layers  %s" % (name, cells, layers, title))
            n += 1
        with open(os.path.join(CONTENT, "scenes", "Scene%d.txt" % scene), "w") as f:
            f.write("".join("Level %s\n" % name for name in names))
    print("\n".join(report))


if __name__ == "__main__":
    main()
