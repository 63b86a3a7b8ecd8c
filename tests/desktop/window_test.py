#!/usr/bin/env python3
"""The game drawn in a window: the doors' colours where the camera projects them, the topic line's
ink inside its rectangle (none when the topic is empty), and the map's level buttons drawn with their
pictures.

usage: window_test.py QUIZRUN XVFB_STATE_FILE     (SHOTS=DIR keeps the screenshots there)
"""
import json
import os
import shutil
import sys
import tempfile
from collections import Counter

from window_client import WindowGame, count_pixels, mean, read_png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def bright_pixels(png, rect):
    return count_pixels(png, rect, lambda r, g, b: min(r, g, b) > 200)


def ink_pixels(png, rect):
    """Pixels inside the rectangle that stand out from its commonest colour (the backing behind)."""
    width, height, rows = png
    x0, y0, w, h = [int(v) for v in rect]
    pixels = [bytes(rows[height - 1 - y][x * 3:x * 3 + 3])
              for y in range(max(y0, 0), min(y0 + h, height)) for x in range(max(x0, 0), min(x0 + w, width))]
    if not pixels:
        return -1  # nothing of the rectangle is on screen
    backing = Counter(pixels).most_common(1)[0][0]
    return sum(max(abs(a - b) for a, b in zip(p, backing)) > 24 for p in pixels)


def main(quizrun, state):
    shots = os.environ.get("SHOTS") or tempfile.mkdtemp(prefix="quizrun-shots-")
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
        # Inside the rounded card's rim, halfway up its left side.
        got = mean(png, rect[0] + 20, rect[1] + rect[3] / 2)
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
            # Beside the door's symbol, which stands in the middle of what the camera sees of the door.
            at = game.do(cmd="project", path="Room/" + door, local=[0.3, 0.1, 0])["screen"]
            got = mean(png, at[0], at[1])
            want = [min(c, 1.0) * 255 for c in emission[:3]]
            check(all(abs(g - w) <= 24 for g, w in zip(got, want)),
                  "%s at %s is %s, its emission %s" % (door, at, [round(v) for v in got], want))

        topic = game.do(cmd="find", path="Canvas/TopicBack/txtTopic")
        check(bright_pixels(png, topic["screenRect"]) > 50, "the topic line is drawn")
        check(ink_pixels(png, topic["screenRect"]) > 50, "the topic line's ink stands out from its backing")

        # A file that cannot be written is named in the answer; the game goes on.
        bad = os.path.join(shots, "no-such-folder", "x.png")
        answer = game.send(cmd="screenshot", file=bad)
        check(not answer["ok"] and bad in answer.get("error", ""), "an unwritable screenshot is refused: %s" % answer)
    finally:
        status = game.close()
    check(status == 0, "the window run exits with 0, not %s" % status)
    empty_topic(quizrun, state, shots)
    return 1 if failures else 0


def empty_topic(quizrun, state, shots):
    """Level 1 with every topic's text blank: the topic line draws no ink at all inside its rectangle."""
    assets = os.path.join(shots, "assets")
    shutil.copytree(ASSETS, assets, dirs_exist_ok=True)
    path = os.path.join(assets, "Datas", "level1.json")
    with open(path, encoding="utf-8") as f:
        level = json.load(f)
    for entry in level["topicDataList"]:
        entry["englishTopic"] = ""
        if entry["topic"] != "[]":  # continuation entries keep their mark
            entry["topic"] = ""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(level, f, ensure_ascii=False)
    game = WindowGame(quizrun, state, "--assets", assets)
    try:
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
        topic = game.do(cmd="find", path="Canvas/TopicBack/txtTopic")
        check(topic["text"] == "", "the topic line is empty: %r" % topic["text"])
        png = read_png(game.do(cmd="screenshot", file=os.path.join(shots, "empty-topic.png"))["file"])
        check(ink_pixels(png, topic["screenRect"]) == 0, "an empty topic line draws no ink (%d pixels)"
              % ink_pixels(png, topic["screenRect"]))
    finally:
        status = game.close()
    check(status == 0, "the empty-topic run exits with 0, not %s" % status)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
