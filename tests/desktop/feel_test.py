#!/usr/bin/env python3
"""What a moment looks like, in a window: the success panel keeps changing over its first 2 s, a wrong
door and a time-out turn the picture red well beyond the runner within 0.2 s (and a time-out stamps its
sign over the room), and the revive offer's ring changes between its 1st and 3rd second.

usage: feel_test.py QUIZRUN XVFB_STATE_FILE     (SHOTS=DIR keeps the screenshots there)
"""
import json
import os
import shutil
import sys
import tempfile

from window_client import WindowGame, mean, read_png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
DIRECTIONS = {"1": "up", "2": "right", "3": "down", "4": "left"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def differing(a, b, rect=None):
    """Pixels that differ by more than a little between two screenshots, inside `rect` (x, y, w, h; y up)
    or everywhere."""
    width, height, rows_a = a
    rows_b = b[2]
    x0, y0, w, h = [int(v) for v in rect] if rect else (0, 0, width, height)
    count = 0
    for y in range(max(y0, 0), min(y0 + h, height)):
        ra, rb = rows_a[height - 1 - y], rows_b[height - 1 - y]
        for x in range(max(x0, 0), min(x0 + w, width)):
            if max(abs(ra[x * 3 + k] - rb[x * 3 + k]) for k in range(3)) > 24:
                count += 1
    return count


def redness(png, points):
    """How much redder than blue the picture is, on average, at the points."""
    total = 0.0
    for x, y in points:
        r, g, b = mean(png, x, y)
        total += r - b
    return total / len(points)


def short_levels(folder):
    """The game's assets with levels 1 and 2 cut to two plain door topics each (a door to take, a door to
    miss), and level 2's countdown to 1.5 s: a window run reaches the success panel and a time-out soon."""
    shutil.copytree(ASSETS, folder, dirs_exist_ok=True)
    for level in (1, 2):
        path = os.path.join(folder, "Datas", "level%d.json" % level)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        plain = [t for t in data["topicDataList"] if t["topic"] != "[]" and not t.get("bindNext")
                 and "0" not in t["result"] and any(c in t["result"] for c in "1234")
                 and not all(c in t["result"] for c in "1234")]
        data["topicDataList"] = plain[:2]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)
    path = os.path.join(folder, "Datas", "LevelData.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    data["levelDataList"][2]["time"] = 1.5
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)
    return folder


class Feel:
    def __init__(self, quizrun, state, shots):
        assets = short_levels(os.path.join(shots, "assets"))
        self.game = WindowGame(quizrun, state, "--seed", "5", "--assets", assets)
        self.shots = shots
        self.taken = 0

    def shot(self, name):
        self.taken += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.taken, name))
        return read_png(self.game.do(cmd="screenshot", file=path)["file"])

    def level(self):
        return self.game.do(cmd="state")["level"]

    def active(self, path):
        return self.game.do(cmd="find", path=path)["activeInHierarchy"]

    def start(self, level):
        self.game.do(cmd="prefs", set={"level0": 3, "heart": 3})
        self.game.do(cmd="load", scene="StartSpace", level=level, world=0)
        self.game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=600)
        self.game.do(cmd="wait", seconds=0.3)  # the camera settles behind the runner come in

    def answer_right(self):
        level = self.level()
        before = level["topicLevel"]
        door = next((DIRECTIONS[c] for c in level["entry"]["result"] if c in DIRECTIONS), None)
        if door:
            self.game.do(cmd="swipe", dir=door)
        # A waiting topic takes its whole countdown; a run under a second.
        self.game.do(cmd="tick", until={"state": "level.topicLevel", "equals": before + 1},
                     max=int((level["timeTemp"] or 0) * 60) + 300)
        if before + 1 < level["count"]:
            self.game.do(cmd="tick", until={"state": "level.controlSwitch", "equals": True}, max=300)

    def close(self):
        return self.game.close()


def corners(png):
    """Points of the picture far from the runner at the room's centre: the screen's four corners."""
    width, height = png[0], png[1]
    return [(20, 20), (width - 20, 20), (20, height - 20), (width - 20, height - 20)]


def success_keeps_moving(feel):
    feel.start(1)
    while not feel.active("Canvas/panelSucceed"):
        feel.answer_right()
    panel = feel.game.do(cmd="find", path="Canvas/panelSucceed/Card")["screenRect"]
    shots, at = [], 0.0
    for t in (0.2, 0.7, 1.3, 2.0):
        feel.game.do(cmd="wait", seconds=t - at)
        at = t
        shots.append(feel.shot("success-%.1fs" % t))
    for i in range(1, len(shots)):
        changed = differing(shots[i - 1], shots[i], panel)
        check(changed > 200, "the success panel changes between shots %d and %d (%d pixels)" % (i, i + 1, changed))


def wrong_door_turns_the_picture_red(feel):
    feel.start(2)
    before = feel.shot("before-wrong-door")
    result = feel.level()["entry"]["result"]
    door = next(DIRECTIONS[c] for c in "1234" if c not in result)
    feel.game.do(cmd="swipe", dir=door)
    feel.game.do(cmd="tick", frames=6)  # 0.1 s after the swipe ended
    after = feel.shot("wrong-door-0.2s")
    check(redness(after, corners(after)) > redness(before, corners(before)) + 30,
          "the screen's corners turn red at a wrong door: %.0f, then %.0f"
          % (redness(before, corners(before)), redness(after, corners(after))))
    feel.game.do(cmd="tick", until={"path": "Canvas/panelGameOver", "field": "activeSelf", "equals": True}, max=400)


def time_out_turns_the_picture_red_and_stamps_it(feel):
    feel.start(2)
    # The last moment with time left, then the first frames of the time-out.
    while feel.level()["timeTemp"] > 0.05:
        feel.game.do(cmd="tick")
    before = feel.shot("before-time-out")
    feel.game.do(cmd="tick", until={"path": "PlayerController/animationDie", "field": "activeSelf", "equals": True},
                 max=60)
    feel.game.do(cmd="tick", frames=6)
    after = feel.shot("time-out-0.1s")
    check(redness(after, corners(after)) > redness(before, corners(before)) + 30,
          "the screen's corners turn red at a time-out")
    stamp = feel.game.do(cmd="find", path="Canvas/imgTimeUp")
    check(stamp["activeInHierarchy"], "the time-out's stamp shows")
    check(differing(before, after, stamp["screenRect"]) > 0.5 * stamp["screenRect"][2] * stamp["screenRect"][3],
          "the stamp is drawn over the room")
    feel.game.do(cmd="tick", until={"path": "Canvas/panelGameOver", "field": "activeSelf", "equals": True}, max=400)


def offer_counts_down(feel):
    # Straight on from the time-out's offer.
    feel.game.do(cmd="wait", seconds=1.0)
    first = feel.shot("offer-1s")
    feel.game.do(cmd="wait", seconds=2.0)
    third = feel.shot("offer-3s")
    ring = feel.game.do(cmd="find", path="Canvas/panelGameOver/OfferTime")["screenRect"]
    changed = differing(first, third, ring)
    check(changed > 100, "the offer's ring changes between its 1st and 3rd second (%d pixels)" % changed)


def main(quizrun, state):
    shots = os.environ.get("SHOTS") or tempfile.mkdtemp(prefix="quizrun-feel-")
    os.makedirs(shots, exist_ok=True)
    feel = Feel(quizrun, state, shots)
    try:
        feel.game.do(cmd="tick", frames=2)
        success_keeps_moving(feel)
        wrong_door_turns_the_picture_red(feel)
        time_out_turns_the_picture_red_and_stamps_it(feel)
        offer_counts_down(feel)
    finally:
        status = feel.close()
    check(status == 0, "the window run exits with 0, not %s" % status)
    print("screenshots in", shots)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
