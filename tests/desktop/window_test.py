#!/usr/bin/env python3
"""The game drawn in a window: the doors' colours where the camera projects them, the topic line's
ink inside its rectangle (none when the topic is empty), and the map's level buttons drawn with their
pictures.

usage: window_test.py QUIZRUN XVFB_STATE_FILE
"""
import os
import sys
import tempfile

from window_client import WindowGame, mean, read_png

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def bright_pixels(png, rect):
    width, height, rows = png
    x0, y0, w, h = [int(v) for v in rect]
    count = 0
    for y in range(max(y0, 0), min(y0 + h, height)):
        row = rows[height - 1 - y]
        for x in range(max(x0, 0), min(x0 + w, width)):
            if min(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]) > 200:
                count += 1
    return count


def main(quizrun, state):
    shots = tempfile.mkdtemp(prefix="quizrun-shots-")
    game = WindowGame(quizrun, state)
    try:
        game.do(cmd="tick", frames=2)
        # The map: the level buttons show their pictures, not the checkerboard of a missing one.
        shot = game.do(cmd="screenshot", file=os.path.join(shots, "map.png"))
        check(shot["width"] == 540 and shot["height"] == 960, "the play area is 540 x 960: %s" % shot)
        png = read_png(shot["file"])
        card = game.do(cmd="find", path="Canvas/slidePage/content/World0/Image")
        rect = card["screenRect"]
        check(abs(rect[0] + rect[2] / 2 - 270) < 2, "the first world's card is centred: %s" % rect)
        got = mean(png, rect[0] + 12, rect[1] + 12)
        want = [c * 255 for c in card["color"][:3]]
        check(all(abs(g - w) <= 24 for g, w in zip(got, want)), "the card is drawn in its colour: %s, %s" % (got, want))
        for counter in ("Canvas/heart", "Canvas/silverSum", "Canvas/goldSum"):
            found = game.do(cmd="find", path=counter)
            check(bright_pixels(png, found["screenRect"]) > 5, "the counter %s is drawn" % counter)
        for level in ("Level0", "Level1"):
            rect = game.do(cmd="find", path="Canvas/slidePage/content/World0/Image/Levels/" + level)["screenRect"]
            r, g, b = mean(png, rect[0] + rect[2] * 0.2, rect[1] + rect[3] / 2)
            check(b > r + 40, "%s shows its blue picture, not a checkerboard: %s" % (level, (r, g, b)))

        # Level 1's first topic has the colours "01234": red up, yellow right, blue down, green left.
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
        shot = game.do(cmd="screenshot", file=os.path.join(shots, "level.png"))
        png = read_png(shot["file"])
        for door in ("door1", "door2", "door3", "door4"):
            emission = game.do(cmd="find", path="Room/" + door)["emission"]
            at = game.do(cmd="project", path="Room/" + door, local=[0, 0.375, 0])["screen"]
            got = mean(png, at[0], at[1])
            want = [min(c, 1.0) * 255 for c in emission[:3]]
            check(all(abs(g - w) <= 24 for g, w in zip(got, want)),
                  "%s at %s is %s, its emission %s" % (door, at, [round(v) for v in got], want))

        topic = game.do(cmd="find", path="Canvas/TopicBack/txtTopic")
        check(bright_pixels(png, topic["screenRect"]) > 50, "the topic line is drawn")

        # A file that cannot be written is named in the answer; the game goes on.
        bad = os.path.join(shots, "no-such-folder", "x.png")
        answer = game.send(cmd="screenshot", file=bad)
        check(not answer["ok"] and bad in answer.get("error", ""), "an unwritable screenshot is refused: %s" % answer)
    finally:
        status = game.close()
    check(status == 0, "the window run exits with 0, not %s" % status)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
