#!/usr/bin/env python3
"""A window run on broken assets: pictures that are not PNG files draw as a magenta and black
checkerboard with one error line each, and a --font that does not exist gives one line and glyph
outlines; the game never crashes.

usage: broken_assets_test.py QUIZRUN XVFB_STATE_FILE ASSETS
"""
import glob
import os
import shutil
import sys
import tempfile

from window_client import WindowGame, read_png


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
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
