#!/usr/bin/env python3
"""The door symbols as the window draws them: in rooms where all four doors show the same code, each
side and near door's symbol reads as the same shape as the top door's (and as no other code's), and
the door's own colour surrounds it on every side, clear of the frame.

usage: door_symbols_window_test.py QUIZRUN XVFB_STATE_FILE     (SHOTS=DIR keeps the screenshots there)
"""
import json
import os
import shutil
import sys
import tempfile

from window_client import WindowGame, read_png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
CODES = 5
GRID = 12
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def pixel(png, x, y):
    width, height, rows = png
    row = rows[height - 1 - y]
    return row[x * 3], row[x * 3 + 1], row[x * 3 + 2]


def dark(rgb):
    # The symbols' ink is a dark blue-grey; the doors glow in their colour and the frame is brown, dark
    # where it is in shade.
    return max(rgb) < 80 and rgb[2] >= rgb[0]


def inside(p, outline, margin):
    """Whether screen point p lies inside the convex outline (in order) by `margin` pixels."""
    area = sum(a[0] * b[1] - a[1] * b[0] for a, b in zip(outline, outline[1:] + outline[:1]))
    for a, b in zip(outline, outline[1:] + outline[:1]):
        ex, ey = b[0] - a[0], b[1] - a[1]
        side = (ex * (p[1] - a[1]) - ey * (p[0] - a[0])) / max((ex * ex + ey * ey) ** 0.5, 1e-9)
        if (side if area > 0 else -side) < margin:
            return False
    return True


def shape(png, outline):
    """The dark ink inside a door's outline on the screen, as a GRID x GRID map of ink shares over the
    square around the ink's bounds (so a bar stays thin and a circle round), or None without ink."""
    xs, ys = [p[0] for p in outline], [p[1] for p in outline]
    ink = [(x, y) for y in range(int(min(ys)), int(max(ys)) + 1) for x in range(int(min(xs)), int(max(xs)) + 1)
           if 0 <= x < png[0] and 0 <= y < png[1] and inside((x, y), outline, 2) and dark(pixel(png, x, y))]
    if len(ink) < 12:
        return None
    xs, ys = [p[0] for p in ink], [p[1] for p in ink]
    side = max(max(xs) - min(xs), max(ys) - min(ys)) + 1
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    cells = [[0.0] * GRID for _ in range(GRID)]
    counts = [[0] * GRID for _ in range(GRID)]
    for y in range(int(cy - side / 2), int(cy + side / 2) + 1):
        for x in range(int(cx - side / 2), int(cx + side / 2) + 1):
            gx = min(GRID - 1, max(0, int((x - (cx - side / 2)) * GRID / side)))
            gy = min(GRID - 1, max(0, int((y - (cy - side / 2)) * GRID / side)))
            counts[gy][gx] += 1
            if 0 <= x < png[0] and 0 <= y < png[1] and dark(pixel(png, x, y)):
                cells[gy][gx] += 1
    return [cells[j][i] / max(counts[j][i], 1) for j in range(GRID) for i in range(GRID)]


def distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / len(a)


def level_of_single_codes(root):
    """Assets whose level 1 has five rooms, each with all four doors in one code (0 to 4); the answer is
    always the top door."""
    assets = os.path.join(root, "assets")
    shutil.copytree(ASSETS, assets, dirs_exist_ok=True)
    topics = [{"id": code + 1, "englishTopic": "Take the top door.", "topic": "走上面的门。", "result": "1",
               "color": "0" + str(code) * 4, "noDoors": "[]", "bindNext": 0, "rule": "position:up"}
              for code in range(CODES)]
    with open(os.path.join(assets, "Datas", "level1.json"), "w", encoding="utf-8") as f:
        json.dump({"topicDataList": topics}, f, ensure_ascii=False)
    return assets


def main(quizrun, state):
    shots = os.environ.get("SHOTS") or tempfile.mkdtemp(prefix="quizrun-symbols-")
    game = WindowGame(quizrun, state, "--assets", level_of_single_codes(shots))
    seen = {}  # code -> {door: ink map}
    try:
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        for _ in range(CODES):
            game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
            # The camera leans after the runner coming in and settles at its resting place a moment later:
            # the symbols face it there.
            game.do(cmd="tick", frames=30)
            code = int(game.do(cmd="state")["level"]["entry"]["color"][1])
            shot = game.do(cmd="screenshot", file=os.path.join(shots, "symbols-code%d.png" % code))
            png = read_png(shot["file"])
            seen[code] = {}
            for d in range(1, 5):
                door = game.do(cmd="find", path="Room/door%d" % d)
                # The door quad is the unit square of its own x/y plane.
                outline = [game.do(cmd="project", path="Room/door%d" % d, local=[x, y, 0])["screen"]
                           for x, y in ((-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5))]
                seen[code][d] = shape(png, outline)
                check(seen[code][d] is not None, "door%d shows the ink of code %d's symbol" % (d, code))
                clear_of_frame(game, png, d, code, door["emission"])
            game.do(cmd="swipe", dir="up")
    finally:
        status = game.close()
    check(status == 0, "the run exits with 0, not %s" % status)
    if len(seen) == CODES and all(seen[c][1] for c in seen):
        # Each side and near door's symbol is nearest to the top door's symbol of its own code.
        for code in range(CODES):
            for d in (2, 3, 4):
                mine = seen[code][d]
                if mine is None:
                    continue
                nearest = min(range(CODES), key=lambda c: distance(mine, seen[c][1]))
                check(nearest == code, "door%d's symbol of code %d reads as code %d's (distances %s)" % (
                    d, code, nearest, [round(distance(mine, seen[c][1]), 3) for c in range(CODES)]))
    else:
        check(False, "every code was met with a top door symbol: %s" % sorted(seen))
    return 1 if failures else 0


def clear_of_frame(game, png, d, code, emission):
    """A ring just outside the symbol's picture is all the door's own colour: no frame, no wall."""
    names = ["Circle", "Square", "Bar", "Diamond", "Cross"]
    face = game.do(cmd="find", path="Room/door%d/%s/Face" % (d, names[code]))
    if "screenRect" not in face:
        check(False, "door%d's %s has a picture facing the camera" % (d, names[code]))
        return
    x0, y0, w, h = face["screenRect"]
    want = [min(c, 1.0) * 255 for c in emission[:3]]
    ring = set()
    for grow in (1, 2):
        left, right = int(x0) - grow, int(x0 + w) + grow
        bottom, top = int(y0) - grow, int(y0 + h) + grow
        ring.update((x, y) for x in range(left, right + 1) for y in (bottom, top))
        ring.update((x, y) for y in range(bottom, top + 1) for x in (left, right))
    off = [p for p in ring if max(abs(a - b) for a, b in zip(pixel(png, *p), want)) > 40]
    check(not off, "around door%d's %s, %d of %d pixels are not the door's colour %s (e.g. %s)" % (
        d, names[code], len(off), len(ring), [round(v) for v in want], [pixel(png, *p) for p in off[:3]]))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
