#!/usr/bin/env python3
"""The wait panel as the window draws it with Pangolin, the network in use, which has no native
advertisement: from the very frame the panel opens, no empty advertisement box shows (its white card,
its green call-to-action button), neither when no advertisement fills (the runner dies straight into the
wait panel) nor when one does (the player gives up the revive offer).

usage: wait_panel_window_test.py QUIZRUN XVFB_STATE_FILE     (SHOTS=DIR keeps the screenshots there)
"""
import os
import sys
import tempfile

from window_client import WindowGame, count_pixels, read_png

failures = []
WRONG = {"1": "down", "2": "left", "3": "up", "4": "right", "0": "up"}  # a door that is not the answer
NATIVE_AD = "Canvas/panelWait/NativeAd"


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def box_pixels(png, rect):
    """Pixels inside the rectangle that are the empty box's white or its button's green."""
    return count_pixels(png, rect, lambda r, g, b: min(r, g, b) > 200 or (g > 150 and r < 120 and b < 130))


def wait_panel_frames(game, shots, name, reach):
    """Reaches the wait panel through `reach`, one frame at a time, and screenshots the frame that
    opens it and the two after it; answers the shots' box pixel counts."""
    game.do(cmd="load", scene="StartSpace", level=1, world=0)
    game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
    result = game.do(cmd="state")["level"]["entry"]["result"]
    game.do(cmd="swipe", dir=WRONG[result[0]])
    reach(game)
    for _ in range(600):
        if game.do(cmd="find", path="Canvas/panelWait")["activeInHierarchy"]:
            break
        game.do(cmd="tick")
    else:
        check(False, "%s: the wait panel opens" % name)
        return []
    rect = game.do(cmd="find", path=NATIVE_AD)["screenRect"]
    counts = []
    for frame in range(3):
        shot = game.do(cmd="screenshot", file=os.path.join(shots, "wait-%s-%d.png" % (name, frame)))
        counts.append(box_pixels(read_png(shot["file"]), rect))
        game.do(cmd="tick")
    check(not game.do(cmd="find", path=NATIVE_AD)["activeSelf"], "%s: the native ad view stays hidden" % name)
    return counts


def give_up(game):
    """With a rewarded video at hand the game-over panel offers a revive first: give it up."""
    for _ in range(600):
        if game.do(cmd="find", path="Canvas/panelGameOver")["activeInHierarchy"]:
            break
        game.do(cmd="tick")
    game.do(cmd="tick")  # the panel's buttons take clicks from its first frame on
    game.do(cmd="click", path="Canvas/panelGameOver/btnClose")


def main(quizrun, state):
    shots = os.environ.get("SHOTS") or tempfile.mkdtemp(prefix="quizrun-wait-")
    for fill, reach in (("never", lambda game: None), ("always", give_up)):
        game = WindowGame(quizrun, state, "--ad-network", "pangolin", "--ad-fill", fill)
        try:
            counts = wait_panel_frames(game, shots, "fill-" + fill, reach)
            check(counts and all(c == 0 for c in counts),
                  "fill %s: no empty native advertisement box in the wait panel's first frames (box pixels %s)"
                  % (fill, counts))
        finally:
            status = game.close()
        check(status == 0, "fill %s: the run exits with 0, not %s" % (fill, status))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
