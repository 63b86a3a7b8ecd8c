#!/usr/bin/env python3
"""The window's real mouse plays (--window-input, xdotool on the shared Xvfb): a press at the
window's centre, a move 100 px up in steps (a tick after each) and a release send the runner through
the up door; a press and release on the map's Level1 button loads the level.

usage: real_input_test.py QUIZRUN XVFB_STATE_FILE
"""
import os
import subprocess
import sys
import time

from window_client import WindowGame, display


def main(quizrun, xvfb):
    failures = []
    env = dict(os.environ, DISPLAY=display(xvfb))

    def xdo(*args):
        return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True).stdout

    game = WindowGame(quizrun, xvfb, "--window-input")
    try:
        game.do(cmd="prefs", set={"level1": 1})
        game.do(cmd="load", scene="MainMenu")
        game.do(cmd="tick", frames=2)
        window = None
        for _ in range(50):
            found = subprocess.run(["xdotool", "search", "--name", "^quizrun$"], env=env, capture_output=True, text=True)
            if found.stdout.split():
                window = found.stdout.split()[0]
                break
            time.sleep(0.1)
        if window is None:
            raise AssertionError("no window named quizrun")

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

        game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
        before = game.do(cmd="state")["level"]["topicLevel"]
        xdo("mousemove", "--window", window, "270", "480")
        game.do(cmd="tick")
        xdo("mousedown", "1")
        game.do(cmd="tick")
        for step in range(1, 6):
            xdo("mousemove", "--window", window, "270", str(480 - 20 * step))
            game.do(cmd="tick")
        xdo("mouseup", "1")
        entry = game.do(cmd="state")["level"]["entry"]
        if "1" in entry["result"]:  # up is right: the next topic comes
            answer = game.send(cmd="tick", until={"state": "level.topicLevel", "equals": before + 1}, max=300)
        else:  # up is wrong: the runner dies at the up door and the revive offer shows
            answer = game.send(cmd="tick", until={"path": "Canvas/panelGameOver", "field": "activeInHierarchy",
                                                 "equals": True}, max=300)
        if not answer.get("ok"):
            failures.append("the up swipe (result %s) was not taken: %s" % (entry["result"], answer))
    finally:
        status = game.close()
    if status != 0:
        failures.append("exit %s" % status)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
