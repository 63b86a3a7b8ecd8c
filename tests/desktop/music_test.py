#!/usr/bin/env python3
"""The window's music through OpenAL Soft's wave backend, which records the mix in real time: on the
map its loop is heard, quietly, until the sound switch goes off; then the mix is silent, until the
switch comes on again with its click, louder than the music, and the music back. Switched off before
the first frame, nothing is heard at all. Without its music files (a web page fetches them after the
first frame) the game plays on, says so once, not as an error, and keeps looking for them.

usage: music_test.py QUIZRUN XVFB_STATE_FILE ASSETS
"""
import os
import shutil
import struct
import sys
import tempfile
import time

from sound_test import read_float_wave
from window_client import WindowGame

HEARD = 0.003  # RMS of a loop that is heard
QUIET = 0.25   # the music's peaks stay under this in the mix
SILENCE = 0.5  # seconds of exact silence that a switched-off mix shows at least


def wave_format(path):
    """(channels, rate) of a WAVE file."""
    with open(path, "rb") as f:
        data = f.read(4096)
    pos = 12
    while pos + 8 <= len(data):
        kind, length = struct.unpack("<4sI", data[pos:pos + 8])
        if kind == b"fmt ":
            _, channels, rate = struct.unpack("<HHI", data[pos + 8:pos + 16])
            return channels, rate
        pos += 8 + length + (length & 1)
    raise AssertionError("%s has no fmt chunk" % path)


def frames_of(path):
    """The recording as one level per frame (the loudest channel) and its rate."""
    channels, rate = wave_format(path)
    samples = read_float_wave(path)
    return [max(abs(s) for s in samples[i:i + channels]) for i in range(0, len(samples), channels)], rate


def rms(levels):
    return (sum(x * x for x in levels) / len(levels)) ** 0.5 if levels else 0.0


def longest_silence(levels):
    """(start, length) of the longest run of exact zeros after the first sound."""
    first = next((i for i, x in enumerate(levels) if x != 0.0), len(levels))
    best, start = (first, 0), None
    for i in range(first, len(levels) + 1):
        if i < len(levels) and levels[i] == 0.0:
            start = i if start is None else start
        elif start is not None:
            best = max(best, (start, i - start), key=lambda b: b[1])
            start = None
    return best


def wave_env(work, name):
    wave = os.path.join(work, "mix-%s.wav" % name)
    conf = os.path.join(work, "alsoft-%s.conf" % name)
    with open(conf, "w") as f:
        f.write("[general]\ndrivers = wave\n\n[wave]\nfile = %s\n" % wave)
    return wave, {"ALSOFT_CONF": conf, "ALSOFT_DRIVERS": None}


def play(quizrun, state, env, steps, *args):
    """Runs the driver commands of `steps` (a number is seconds of wall time to let the mix run on);
    the answers of the commands and the exit status."""
    game = WindowGame(quizrun, state, *args, env=env)
    answers = []
    try:
        for step in steps:
            if isinstance(step, (int, float)):
                time.sleep(step)
            else:
                answers.append(game.do(**step))
    finally:
        status = game.close()
    return answers, status


def main(quizrun, state, assets):
    failures = []
    work = tempfile.mkdtemp(prefix="quizrun-music-")
    mute, unmute = {"cmd": "click", "path": "Canvas/mute"}, {"cmd": "click", "path": "Canvas/play"}
    tick = {"cmd": "tick", "frames": 30}

    # Sound on: the map's music, the switch off, then on again with its click.
    wave, env = wave_env(work, "switch")
    answers, status = play(quizrun, state, env, [tick, {"cmd": "music"}, 1.5, mute, {"cmd": "tick", "frames": 2},
                                                 1.0, unmute, tick, 1.0])
    if status != 0:
        failures.append("switch: the run exits with 0, not %s" % status)
    if answers[1]["playing"] != "mapMusic":
        failures.append("the map's loop is not playing: %s" % answers[1])
    levels, rate = frames_of(wave)
    gap, length = longest_silence(levels)
    if length < SILENCE * rate:
        failures.append("switched off, the mix is silent for %.2f s only" % (length / rate))
    else:
        before = levels[max(0, gap - rate):gap]
        click = levels[gap + length:gap + length + rate // 10]
        after = levels[gap + length + rate // 5:]
        print("music: rms %.4f, peak %.4f; the click's peak %.4f; back: rms %.4f"
              % (rms(before), max(before, default=0), max(click, default=0), rms(after)))
        if rms(before) < HEARD:
            failures.append("the music is not heard: rms %.4f" % rms(before))
        if max(before, default=0) > QUIET:
            failures.append("the music is not quiet: peak %.4f" % max(before))
        if max(click, default=0) < 2 * max(before, default=0):
            failures.append("the click (%.4f) is not well above the music (%.4f)"
                            % (max(click, default=0), max(before, default=0)))
        if rms(after) < HEARD:
            failures.append("switched on again, the music is not heard: rms %.4f" % rms(after))

    # Sound off from the start: nothing, ever.
    wave, env = wave_env(work, "off")
    answers, status = play(quizrun, state, env, [{"cmd": "prefs", "set": {"noMute": 0}}, tick, {"cmd": "music"}, 1.0])
    levels, rate = frames_of(wave)
    if status != 0 or answers[2]["playing"] is not None:
        failures.append("off: status %s, music %s" % (status, answers[2]))
    if len(levels) < SILENCE * rate or max(levels, default=0) != 0.0:
        failures.append("off: %d frames, peak %.4f" % (len(levels), max(levels, default=0)))

    # No music files (a web page that has not fetched them yet): one line, and looked for again.
    bare = os.path.join(work, "assets")
    shutil.copytree(assets, bare)
    shutil.rmtree(os.path.join(bare, "Audio", "Music"))
    answers, status = play(quizrun, state, {}, [{"cmd": "tick", "frames": 300}, {"cmd": "music"}, {"cmd": "logs"}],
                           "--assets", bare)
    music, logs = answers[1], answers[2]["logs"]
    missing = [l for l in logs if "Audio/Music/map" in l["text"]]
    if status != 0:
        failures.append("without music: the run exits with 0, not %s" % status)
    if len(missing) != 1:
        failures.append("without music: one line naming the loop, not %s" % missing)
    elif missing[0]["level"] != "info":
        failures.append("without music: a loop still to come is no error: %s" % missing)
    if [m["action"] for m in music["music"]].count("play") < 2:
        failures.append("without music: the loop is not tried again: %s" % music)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
