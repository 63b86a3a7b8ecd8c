#!/usr/bin/env python3
"""The simulated advertisements on screen: a rewarded video covers the play area with an opaque surface
(the same picture over the map and over an open panel), runs out to its reward, and a click on its
close button (the window's real mouse, --window-input) ends it as `close`, without a reward, while a
click over a level button below reaches nothing; the level's banner is a strip along the bottom edge,
hidden while a full-screen advertisement shows, gone on the map once the level has destroyed it.

usage: ad_overlay_test.py QUIZRUN XVFB_STATE_FILE     (SHOTS=DIR keeps the screenshots there)
"""
import os
import sys
import tempfile

from window_client import WindowGame, XDoTool, mean, read_png

REWARD = "driver: rewarded callback ran"
LEVEL1 = "Canvas/slidePage/content/World0/Image/Levels/Level1"
STRIP = (245, 245, 240)  # the banner strip's colour


def differing_pixels(a, b, box):
    """Pixels of the box (x, y, w, h; y up) whose colours differ by more than 24 in a channel."""
    width, height, rows_a = a
    rows_b = b[2]
    x0, y0, w, h = [int(v) for v in box]
    count = 0
    for y in range(y0, y0 + h):
        ra, rb = rows_a[height - 1 - y], rows_b[height - 1 - y]
        for x in range(x0, x0 + w):
            if max(abs(ra[x * 3 + k] - rb[x * 3 + k]) for k in range(3)) > 24:
                count += 1
    return count


def main(quizrun, xvfb):
    shots = os.environ.get("SHOTS") or tempfile.mkdtemp(prefix="quizrun-shots-")
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)
            print("FAIL:", message)

    def texts():
        return [line["text"] for line in game.do(cmd="logs")["logs"]]

    def shot(name):
        return read_png(game.do(cmd="screenshot", file=os.path.join(shots, name))["file"])

    game = WindowGame(quizrun, xvfb, "--window-input")
    try:
        game.do(cmd="prefs", set={"level1": 1})
        game.do(cmd="tick", frames=60)  # the hub's advertisements load
        mouse = XDoTool(xvfb)
        before = shot("map.png")

        # The rewarded video shows over the paused map, and runs out to its reward.
        game.do(cmd="ads", show="rewarded")
        game.do(cmd="tick")
        check(game.do(cmd="state").get("adShowing") == "rewarded", "a rewarded video shows")
        during = shot("rewarded.png")
        centre = (540 * 0.3, 960 * 0.3, 540 * 0.4, 960 * 0.4)
        changed = differing_pixels(before, during, centre)
        check(changed > 540 * 960 * 0.16 * 0.5, "the overlay covers the centre of the play area: %d pixels" % changed)
        texts()
        game.do(cmd="wait", seconds=3.5)
        game.do(cmd="tick", frames=3)
        check(REWARD in texts(), "the video watched to its end gives the reward")

        # Over an open panel it is the same picture: nothing of the game shows through.
        game.do(cmd="tick", frames=60)
        game.do(cmd="click", path="Canvas/btnGetHeart")
        game.do(cmd="tick", frames=30)
        panel = shot("panel.png")
        check(differing_pixels(before, panel, (0, 0, 540, 960)) > 540 * 960 * 0.1, "the get-heart panel is open")
        game.do(cmd="ads", show="rewarded")
        game.do(cmd="tick")
        over_panel = shot("rewarded-over-panel.png")
        seen = differing_pixels(during, over_panel, (0, 0, 540, 960))
        check(seen == 0, "the panel shows through the advertisement: %d pixels differ" % seen)
        game.do(cmd="wait", seconds=3.5)
        game.do(cmd="click", path="Canvas/panelGetHeart/btnClose")
        game.do(cmd="tick", frames=30)
        texts()

        # Shown again: a click over Level1 reaches nothing, a click on the close button ends it early.
        game.do(cmd="tick", frames=60)
        game.do(cmd="ads", show="rewarded")
        game.do(cmd="tick")
        overlay = game.do(cmd="overlay")
        level = game.do(cmd="find", path=LEVEL1)["screenRect"]
        for (x, y, w, h) in (level, overlay["close"]):
            mouse.move_to(x + w / 2, y + h / 2)
            game.do(cmd="tick")
            mouse.run("mousedown", "1")
            game.do(cmd="tick")
            mouse.run("mouseup", "1")
            game.do(cmd="tick")
        game.do(cmd="tick", frames=2)
        check("adShowing" not in game.do(cmd="state"), "the close button ended the video")
        game.do(cmd="tick", frames=30)
        lines = texts()
        check(REWARD not in lines, "a closed video gives no reward: %s" % lines)
        check(game.do(cmd="scene")["name"] == "MainMenu", "the click over the level button reached nothing")

        # The level's banner along the bottom edge; gone on the map.
        game.do(cmd="load", scene="StartSpace", level=1, world=0)
        game.do(cmd="tick", frames=90)
        strip = game.do(cmd="overlay").get("banner")
        check(strip is not None and strip[0] == 0 and strip[1] == 0 and strip[2] == 540 and strip[3] > 40,
              "the level's banner is a strip along the bottom: %s" % strip)
        png = shot("banner.png")
        got = mean(png, 4, 4)
        check(all(abs(g - s) <= 12 for g, s in zip(got, STRIP)), "the strip is drawn: %s" % got)
        game.do(cmd="ads", show="interstitial")
        game.do(cmd="tick")
        check("banner" not in game.do(cmd="overlay"), "no banner while a full-screen advertisement shows")
        got = mean(shot("interstitial.png"), 4, 4)
        check(any(abs(g - s) > 12 for g, s in zip(got, STRIP)), "the strip is hidden under the advertisement: %s" % got)
        game.do(cmd="wait", seconds=3.5)
        game.do(cmd="tick", frames=3)
        game.do(cmd="load", scene="MainMenu")
        game.do(cmd="tick", frames=2)
        check("banner" not in game.do(cmd="overlay"), "no banner on the map")
        got = mean(shot("map-after.png"), 4, 4)
        check(any(abs(g - s) > 12 for g, s in zip(got, STRIP)), "the strip is gone from the map: %s" % got)
    finally:
        status = game.close()
    check(status == 0, "exit %s" % status)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
