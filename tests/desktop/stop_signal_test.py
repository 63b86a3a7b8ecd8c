#!/usr/bin/env python3
"""SIGTERM ends a window run cleanly: level 1 finished, level 2 under way, SIGTERM: the game exits with
0 at once, with no further command, and a restart on the same data folder shows level 1's state and
the totals as they were stored.

"At once" is a second, or on a loaded machine no longer than the same game takes to end on a quit
command from the same place (level 2 under way): the signal may not wait for a command, a level's end or
anything else a quit does not wait for, but the exit itself (the store's last commit, the window's
teardown) takes what the machine gives it.

usage: stop_signal_test.py QUIZRUN XVFB_STATE_FILE
"""
import shutil
import signal
import sys
import time

from window_client import WindowGame

DIRECTIONS = {"1": "up", "2": "right", "3": "down", "4": "left"}


def active(game, path):
    found = game.do(cmd="find", path=path)
    return found["exists"] and found["activeInHierarchy"]


def play_to_success(game):
    for _ in range(100):
        if active(game, "Canvas/panelSucceed"):
            return True
        if active(game, "Canvas/panelTiShi"):
            game.do(cmd="click", path="Canvas/panelTiShi/btnTiShi")
            game.do(cmd="tick")
        level = game.do(cmd="state")["level"]
        door = next((DIRECTIONS[c] for c in level["entry"]["result"] if c in DIRECTIONS), None)
        if door:
            game.do(cmd="swipe", dir=door)
        before = level["topicLevel"]
        for _ in range(2000):
            if active(game, "Canvas/panelSucceed"):
                break
            now = game.do(cmd="state")["level"]
            if now["topicLevel"] != before and now["controlSwitch"]:
                break
            game.do(cmd="tick", frames=5)
    return active(game, "Canvas/panelSucceed")


def stored(state):
    return {k: v for k, v in state["prefs"].items()}, {k: state["data"][k] for k in ("silverSum", "goldSum", "heart")}


def level_two_under_way(game):
    game.do(cmd="load", scene="StartSpace", level=2, world=0)
    game.do(cmd="tick", frames=60)


def main(quizrun, xvfb):
    failures = []
    game = WindowGame(quizrun, xvfb)
    try:
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        game.do(cmd="tick", frames=30)
        if not play_to_success(game):
            failures.append("level 1 was not finished")
        game.do(cmd="tick", frames=5)
        before = stored(game.do(cmd="state"))
        level_two_under_way(game)
        game.proc.send_signal(signal.SIGTERM)
        started = time.monotonic()
        try:
            status = game.proc.wait(timeout=60)
        except Exception:
            game.proc.kill()
            status = "still running"
        took = time.monotonic() - started

        again = WindowGame(quizrun, xvfb, data=game.data)
        after = stored(again.do(cmd="state"))
        # The same exit on a quit command, from the same place, on the machine as loaded as it is now.
        level_two_under_way(again)
        started = time.monotonic()
        again.close()
        quit_took = time.monotonic() - started
        allowed = max(1.0, 2 * quit_took + 0.5)
        if status != 0 or took > allowed:
            failures.append("SIGTERM: exit %s after %.2f s (want 0 within %.2f s; a quit took %.2f s)"
                            % (status, took, allowed, quit_took))
        if after != before:
            failures.append("the restart shows %s, stored before the signal %s" % (after, before))
        if before[0].get("level1", 0) < 1:
            failures.append("level 1's state was stored: %s" % before[0])
    finally:
        shutil.rmtree(game.data, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
