#!/usr/bin/env python3
"""The window's real mouse and keys play (--window-input, xdotool on the shared Xvfb): a press at the
window's centre, a move 100 px up in steps (a tick after each) and a release send the runner through
the up door, and so do the up arrow, and the WASD letter and the arrow key of the right door; a press
and release on the map's Level1 button loads the level; in a window made wider than 9:16, a drag
wholly on the bar beside the play area takes its door, and the bars carry the scene's backdrop.

usage: real_input_test.py QUIZRUN XVFB_STATE_FILE
"""
import os
import shutil
import sys
import tempfile

from window_client import WindowGame, XDoTool, mean, read_png


def main(quizrun, xvfb):
    failures = []
    game = WindowGame(quizrun, xvfb, "--window-input")
    try:
        game.do(cmd="prefs", set={"level1": 1})
        game.do(cmd="load", scene="MainMenu")
        game.do(cmd="tick", frames=2)
        x11 = XDoTool(xvfb)
        xdo, window = x11.run, x11.window

        # Escape closes the map's open panel.
        game.do(cmd="click", path="Canvas/btnHowToPlay")
        game.do(cmd="tick", frames=30)
        if not game.do(cmd="find", path="Canvas/panelHowToPlay")["activeInHierarchy"]:
            failures.append("the how-to-play panel did not open")
        xdo("key", "--window", window, "Escape")
        game.do(cmd="tick", until={"path": "Canvas/panelHowToPlay", "field": "activeInHierarchy", "equals": False},
                max=120)

        # A click on Level1 in window pixels (y down), decided from the press and release.
        rect = game.do(cmd="find", path="Canvas/slidePage/content/World0/Image/Levels/Level1")["screenRect"]
        x, y = rect[0] + rect[2] / 2, 960 - (rect[1] + rect[3] / 2)
        xdo("mousemove", "--window", window, str(int(x)), str(int(y)))
        game.do(cmd="tick")
        xdo("mousedown", "1")
        game.do(cmd="tick")
        xdo("mouseup", "1")
        game.do(cmd="tick", until={"state": "scene", "equals": "StartSpace"}, max=120)

        def through_door(direction, stroke, what):
            """Plays one stroke at the current topic: the runner takes the door `direction` names, so
            the next topic comes when that door is right, and the runner dies there otherwise."""
            game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
            level = game.do(cmd="state")["level"]
            stroke()
            if direction in level["entry"]["result"]:
                answer = game.send(cmd="tick", until={"state": "level.topicLevel", "equals": level["topicLevel"] + 1},
                                   max=300)
            else:  # the revive offer shows
                answer = game.send(cmd="tick", until={"path": "Canvas/panelGameOver", "field": "activeInHierarchy",
                                                     "equals": True}, max=300)
            if not answer.get("ok"):
                failures.append("%s (result %s) was not taken: %s" % (what, level["entry"]["result"], answer))
            return level["entry"]["result"]

        def drag_up():
            xdo("mousemove", "--window", window, "270", "480")
            game.do(cmd="tick")
            xdo("mousedown", "1")
            game.do(cmd="tick")
            for step in range(1, 6):
                xdo("mousemove", "--window", window, "270", str(480 - 20 * step))
                game.do(cmd="tick")
            xdo("mouseup", "1")

        def key(name):
            return lambda: xdo("key", "--window", window, name)

        result = through_door("1", drag_up, "the up drag")

        # Keys swipe too: the up arrow; then the WASD letter of the door that is right (the same first
        # topic at every load) and on the next topic the arrow of its right door, so that a key turned
        # the wrong way kills the runner.
        letters = {"1": "w", "2": "d", "3": "s", "4": "a"}
        arrows = {"1": "Up", "2": "Right", "3": "Down", "4": "Left"}
        right = next(c for c in result if c in letters)
        for name, direction in (("Up", "1"), (letters[right], right)):
            game.do(cmd="load", scene="StartSpace", level=1, world=0)
            through_door(direction, key(name), "the key %s" % name)
        entry = game.do(cmd="state")["level"]["entry"]
        right = next(c for c in entry["result"] if c in arrows)
        through_door(right, key(arrows[right]), "the key %s" % arrows[right])

        # A wider window: the play area keeps 9:16 between bars, and a drag that starts and ends on
        # the left bar (x < 130 of 800) still swipes.
        xdo("windowsize", window, "800", "960")
        game.do(cmd="tick", frames=2)
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        vectors = {"1": (0, -100), "2": (100, 0), "3": (0, 100), "4": (-100, 0)}

        def drag_on_bar(door):
            def stroke():
                dx, dy = vectors[door]
                x0, y0 = 15 if dx >= 0 else 115, 480
                xdo("mousemove", "--window", window, str(x0), str(y0))
                game.do(cmd="tick")
                xdo("mousedown", "1")
                game.do(cmd="tick")
                for step in range(1, 6):
                    xdo("mousemove", "--window", window, str(x0 + dx * step // 5), str(y0 + dy * step // 5))
                    game.do(cmd="tick")
                xdo("mouseup", "1")
            return stroke

        game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
        entry = game.do(cmd="state")["level"]["entry"]
        door = next(c for c in entry["result"] if c in vectors)
        through_door(door, drag_on_bar(door), "a drag on the bar toward door %s" % door)

        # The bars carry the scene's backdrop: the level's background colour, the map's sky beside it.
        shots = tempfile.mkdtemp(prefix="quizrun-bars-")

        def surface(name):
            return read_png(game.do(cmd="screenshot", file=os.path.join(shots, name), surface=True)["file"])

        level_shot = surface("level.png")
        got = mean(level_shot, 20, 480)
        if any(abs(g - e) > 6 for g, e in zip(got, (23, 28, 51))):
            failures.append("the level's bar is not its background colour: %s" % got)
        game.do(cmd="load", scene="MainMenu")
        game.do(cmd="tick", frames=2)
        map_shot = surface("map.png")
        bar, sky = mean(map_shot, 20, 900, 8), mean(map_shot, 140, 900, 8)
        if sum(bar) < 60 or any(abs(b - s) > 40 for b, s in zip(bar, sky)):
            failures.append("the map's bar %s does not carry its sky %s" % (bar, sky))
        shutil.rmtree(shots, ignore_errors=True)
    finally:
        status = game.close()
    if status != 0:
        failures.append("exit %s" % status)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
