#!/usr/bin/env python3
"""The window's sound through OpenAL Soft's wave backend, which records the mix to a file in real time
(32-bit float WAVE_FORMAT_EXTENSIBLE): a click at a level button on the map is heard; with the sound
switched off the recording stays silent; without any audio device the game plays on silent with one
log line. The driver's `sounds` answer is the same in all three runs.

usage: sound_test.py QUIZRUN XVFB_STATE_FILE
"""
import os
import struct
import sys
import tempfile
import time

from window_client import WindowGame

LEVEL0 = "Canvas/slidePage/content/World0/Image/Levels/Level0"
NO_DEVICE = "sound: no audio device, playing silent"


def read_float_wave(path):
    """The samples of a float WAVE file (format 3, or extensible with the float sub-format)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise AssertionError("%s is not a RIFF WAVE file (%d bytes)" % (path, len(data)))
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        kind, length = struct.unpack("<4sI", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]  # the sub-format GUID starts with the tag
            fmt = (tag, channels, rate, bits)
        elif kind == b"data":
            # Written in real time: a recording cut short may still carry a zero or a too large length.
            if length == 0 or pos + 8 + length > len(data):
                body = data[pos + 8:]
            samples = body
            break
        pos += 8 + length + (length & 1)
    if fmt is None or samples is None:
        raise AssertionError("%s has no fmt or data chunk" % path)
    if fmt[0] != 3 or fmt[3] != 32:
        raise AssertionError("%s is not 32-bit float: %s" % (path, fmt))
    count = len(samples) // 4
    return struct.unpack("<%df" % count, samples[:count * 4])


def play_click(quizrun, state, env, sound_on):
    """Clicks the first level button and lets half a second of wall time pass; the game's log lines and
    its `sounds` answer."""
    game = WindowGame(quizrun, state, env=env)
    try:
        # Switched off before the first frame, so that the map's music never starts either.
        if not sound_on:
            game.do(cmd="prefs", set={"noMute": 0})
        game.do(cmd="tick", frames=2)
        game.do(cmd="sounds")
        game.do(cmd="click", path=LEVEL0)
        game.do(cmd="tick", frames=2)
        sounds = game.do(cmd="sounds")["sounds"]
        time.sleep(0.5)
        logs = [l["text"] for l in game.do(cmd="logs")["logs"]]
    finally:
        status = game.close()
    return status, logs, sounds


def main(quizrun, state):
    failures = []
    work = tempfile.mkdtemp(prefix="quizrun-sound-")
    click_play = {"source": "buttonSound", "action": "play"}

    for sound_on in (True, False):
        name = "on" if sound_on else "off"
        wave = os.path.join(work, "mix-%s.wav" % name)
        conf = os.path.join(work, "alsoft-%s.conf" % name)
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\n\n[wave]\nfile = %s\n" % wave)
        status, logs, sounds = play_click(quizrun, state, {"ALSOFT_CONF": conf, "ALSOFT_DRIVERS": None}, sound_on)
        if status != 0:
            failures.append("sound %s: the run exits with 0, not %s" % (name, status))
        if NO_DEVICE in logs:
            failures.append("sound %s: the wave backend is a device, yet: %s" % (name, NO_DEVICE))
        if (click_play in sounds) != sound_on:
            failures.append("sound %s: the sounds answer %s" % (name, sounds))
        try:
            samples = read_float_wave(wave)
        except (OSError, AssertionError) as e:
            failures.append("sound %s: %s" % (name, e))
            continue
        peak = max((abs(s) for s in samples), default=0.0)
        if len(samples) < 4000:
            failures.append("sound %s: only %d samples were recorded" % (name, len(samples)))
        if sound_on and peak < 0.05:
            failures.append("the click is not heard: peak %.4f" % peak)
        if not sound_on and peak != 0.0:
            failures.append("with the sound off the mix is not silent: peak %.4f" % peak)

    # No backend at all: the game runs silent, says so once, and still records what it plays.
    status, logs, sounds = play_click(quizrun, state, {"ALSOFT_DRIVERS": "no-such-backend"}, True)
    if status != 0:
        failures.append("without a device: the run exits with 0, not %s" % status)
    if logs.count(NO_DEVICE) != 1:
        failures.append("without a device: one line %r, not %s" % (NO_DEVICE, logs))
    if click_play not in sounds:
        failures.append("without a device: the sounds answer %s" % sounds)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
