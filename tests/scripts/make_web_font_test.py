#!/usr/bin/env python3
"""The web font's build-time check: a subset made for the game's texts passes, and a text with a
character that the font has no glyph for fails the build, naming the text and the character.

    make_web_font_test.py QUIZRUN ASSETS
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "make-web-font")


def make(quizrun, assets, out):
    return subprocess.run([sys.executable, SCRIPT, "--quizrun", quizrun, "--assets", assets, "--out", out],
                          capture_output=True, text=True, encoding="utf-8")


def main():
    quizrun, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        font = os.path.join(work, "game.otf")
        run = make(quizrun, assets, font)
        assert run.returncode == 0, run.stderr
        assert os.path.getsize(font) > 0
        assert "characters" in run.stdout, run.stdout

        # An Egyptian hieroglyph, which Noto Sans CJK does not draw, in the English table.
        broken = os.path.join(work, "assets")
        shutil.copytree(assets, broken)
        table = os.path.join(broken, "Localization", "English.txt")
        with open(table, "a", encoding="utf-8") as f:
            f.write("\nmenu.title=Quiz \U00013000 Run")
        run = make(quizrun, broken, os.path.join(work, "broken.otf"))
        assert run.returncode != 0, "a subset without the hieroglyph passed"
        assert "U+13000" in run.stderr and "Localization/English.txt" in run.stderr, run.stderr
        assert not os.path.exists(os.path.join(work, "broken.otf")), "a failed subset was left behind"
    print("make_web_font_test: 2 passed, 0 failed")


if __name__ == "__main__":
    main()
