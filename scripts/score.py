"""The scores behind the game's music and sound effects: notes written as a Standard MIDI File and
rendered with FluidSynth through a General MIDI soundfont, then shaped with SoX. Used by
scripts/make-music and scripts/make-sounds; it needs `fluidsynth`, `sox` (with libsox-fmt-all for Ogg)
and the soundfont of Debian's fluid-soundfont-gm."""
import os
import struct
import subprocess

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 22050
PPQ = 480
DRUMS = 9  # General MIDI's percussion channel

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """MIDI key of a name such as "C4" (middle C, 60), "F#3" or "Bb5"."""
    key = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        key += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + key


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Score:
    """Notes by channel, timed in beats at one tempo."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = {}  # channel -> [(tick, order, bytes)]

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def _add(self, channel, beat, order, data):
        self.events.setdefault(channel, []).append((round(beat * PPQ), order, bytes(data)))

    def instrument(self, channel, program, volume=100, reverb=40, beat=0.0):
        """General MIDI program (0-based), channel volume and reverb send from `beat` on."""
        if channel != DRUMS:
            self._add(channel, beat, 0, [0xC0 | channel, program])
        self._add(channel, beat, 0, [0xB0 | channel, 7, volume])
        self._add(channel, beat, 0, [0xB0 | channel, 91, reverb])
        self._add(channel, beat, 0, [0xB0 | channel, 93, 0])  # no chorus: its sweep would not loop

    def bend(self, channel, beat, amount):
        """Pitch bend, -1..1 of the default two semitones."""
        value = max(0, min(16383, 8192 + round(amount * 8191)))
        self._add(channel, beat, 1, [0xE0 | channel, value & 0x7F, value >> 7])

    def play(self, channel, beat, length, key, velocity=80):
        if isinstance(key, str):
            key = note(key)
        self._add(channel, beat, 2, [0x90 | channel, key, velocity])
        self._add(channel, beat + length, 1, [0x80 | channel, key, 0])

    def write(self, path):
        tempo = round(60_000_000 / self.bpm)
        tracks = [b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big") + b"\x00\xff\x2f\x00"]
        for channel in sorted(self.events):
            body, last = b"", 0
            for tick, _, data in sorted(self.events[channel], key=lambda e: (e[0], e[1])):
                body += _varlen(tick - last) + data
                last = tick
            tracks.append(body + b"\x00\xff\x2f\x00")
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ))
            for t in tracks:
                f.write(b"MTrk" + struct.pack(">I", len(t)) + t)


def render(score, folder, name, gain=0.5):
    """The score as a stereo WAVE file at RATE, from its first sample; returns its path."""
    mid = os.path.join(folder, name + ".mid")
    wav = os.path.join(folder, name + ".wav")
    score.write(mid)
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-C", "0", "-R", "1", "-g", str(gain), "-r", str(RATE),
                    "-O", "s16", "-T", "wav", "-F", wav, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    return wav


def sox(*args):
    subprocess.run(["sox", *map(str, args)], check=True)


def stat(path):
    """SoX's figures of a file: length in seconds, peak and RMS amplitude."""
    out = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    figures = {}
    for line in out.splitlines():
        if ":" in line:
            key, value = line.split(":", 1)
            figures[key.strip()] = value.strip()
    return (float(figures["Length (seconds)"]), float(figures["Maximum amplitude"]),
            float(figures["RMS     amplitude"]))
