#!/usr/bin/env python3
"""A window run on broken assets: pictures that are not PNG files draw as a magenta and black
checkerboard with one error line each, and a --font that does not exist gives one line and glyph
outlines; a picture whose file is not there yet (the web page fetches some after the first frame) draws
as nothing, with one error line, and shows within a second once its file arrives; the game never
crashes.

usage: broken_assets_test.py QUIZRUN XVFB_STATE_FILE ASSETS
"""
import glob
import os
import shutil
import sys
import tempfile

from window_client import WindowGame, count_pixels, mean, read_png


def main(quizrun, state, assets):
    failures = []
    work = tempfile.mkdtemp(prefix="quizrun-broken-")
    broken = os.path.join(work, "assets")
    shutil.copytree(assets, broken)
    pictures = sorted(glob.glob(os.path.join(broken, "Texture", "button_lv1.png")))
    for path in pictures:
        with open(path, "wb") as f:
            f.write(b"this is not a picture")
    missing_font = os.path.join(work, "no-such-font.ttf")
    game = WindowGame(quizrun, state, "--assets", broken, "--font", missing_font)
    try:
        game.do(cmd="tick", frames=2)
        shot = game.do(cmd="screenshot", file=os.path.join(work, "map.png"))
        game.do(cmd="screenshot", file=os.path.join(work, "again.png"))  # a second draw adds no lines
        errors = [l["text"] for l in game.do(cmd="logs")["logs"] if l["level"] == "error"]
        for path in pictures:
            name = os.path.splitext(os.path.basename(path))[0]
            lines = [e for e in errors if name in e]
            if len(lines) != 1:
                failures.append("one error line for %s, not %s" % (name, lines))
        font_lines = [e for e in errors if missing_font in e]
        if len(font_lines) != 1:
            failures.append("one error line naming the font, not %s" % font_lines)
        width, height, rows = read_png(shot["file"])
        rect = game.do(cmd="find", path="Canvas/slidePage/content/World0/Image/Levels/Level0")["screenRect"]
        magenta = black = 0
        for y in range(int(rect[1]), int(rect[1] + rect[3])):
            row = rows[height - 1 - y]
            for x in range(int(rect[0]), int(rect[0] + rect[2])):
                r, g, b = row[x * 3:x * 3 + 3]
                magenta += r > 200 and b > 200 and g < 60
                black += r < 30 and g < 30 and b < 30
        if magenta < 100 or black < 100:
            failures.append("the broken picture draws as a checkerboard (%d magenta, %d black)" % (magenta, black))
    finally:
        status = game.close()
    if status != 0:
        failures.append("the run exits with 0, not %s" % status)
    failures += late_picture(quizrun, state, assets)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


def late_picture(quizrun, state, assets):
    failures = []
    work = tempfile.mkdtemp(prefix="quizrun-late-")
    late = os.path.join(work, "assets")
    shutil.copytree(assets, late)
    picture = os.path.join(late, "Texture", "button_lv1.png")
    aside = os.path.join(work, "button_lv1.png")
    os.rename(picture, aside)
    level = "Canvas/slidePage/content/World0/Image/Levels/Level0"
    magenta = lambda r, g, b: r > 200 and b > 200 and g < 60
    game = WindowGame(quizrun, state, "--assets", late)
    try:
        game.do(cmd="tick", frames=2)
        rect = game.do(cmd="find", path=level)["screenRect"]
        png = read_png(game.do(cmd="screenshot", file=os.path.join(work, "without.png"))["file"])
        r, g, b = mean(png, rect[0] + rect[2] * 0.2, rect[1] + rect[3] / 2)
        if count_pixels(png, rect, magenta) > 20 or b > r + 40:
            failures.append("a picture not there yet draws as nothing, not a checkerboard nor itself: %s" % ((r, g, b),))
        os.rename(aside, picture)
        for _ in range(31):  # the window draws once a command: the renderer looks again every 30 draws
            game.do(cmd="tick", frames=1)
        png = read_png(game.do(cmd="screenshot", file=os.path.join(work, "with.png"))["file"])
        r, g, b = mean(png, rect[0] + rect[2] * 0.2, rect[1] + rect[3] / 2)
        if b <= r + 40:
            failures.append("the picture shows once its file is there: %s" % ((r, g, b),))
        errors = [l["text"] for l in game.do(cmd="logs")["logs"] if l["level"] == "error" and "button_lv1" in l["text"]]
        if len(errors) != 1:
            failures.append("one error line for the missing picture, not %s" % errors)
    finally:
        status = game.close()
        shutil.rmtree(work, ignore_errors=True)
    if status != 0:
        failures.append("the late-picture run exits with 0, not %s" % status)
    return failures


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
