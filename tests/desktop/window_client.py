"""The game in a window under the shared Xvfb, steered by the driver: start it, send commands, read
screenshots (8-bit RGB PNG, top row first) without any imaging library."""
import json
import os
import struct
import subprocess
import tempfile
import time
import zlib


def display(state_file):
    with open(state_file) as f:
        return f.read().split()[0]


class WindowGame:
    def __init__(self, quizrun, state_file, *args, data=None, env=None):
        self.data = data or tempfile.mkdtemp(prefix="quizrun-window-")
        # llvmpipe draws on the calling thread (LP_NUM_THREADS=0): its own rasteriser threads, which the
        # thread sanitizer cannot see into, report races of Mesa's, and on two cores they only add switches.
        # OpenAL Soft's null backend: a sound device that plays nowhere.
        full = dict(os.environ, DISPLAY=display(state_file), MESA_GLES_VERSION_OVERRIDE="2.0",
                    LP_NUM_THREADS="0", ASAN_OPTIONS="detect_leaks=0", ALSOFT_DRIVERS="null")
        # `env` adds to these; a name given None is taken out.
        for name, value in (env or {}).items():
            if value is None:
                full.pop(name, None)
            else:
                full[name] = value
        self.proc = subprocess.Popen([quizrun, "--driver", "--data-dir", self.data, *args], env=full,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended before answering %s" % command)
        return json.loads(line)

    def do(self, **command):
        answer = self.send(**command)
        if not answer.get("ok"):
            raise AssertionError("%s -> %s" % (command, answer))
        return answer

    def close(self):
        try:
            self.send(cmd="quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.stdin.close()
        return self.proc.wait(timeout=30)


class XDoTool:
    """The server's one mouse and keyboard, through xdotool, on the game's window (named "quizrun")."""

    def __init__(self, state_file):
        self.env = dict(os.environ, DISPLAY=display(state_file))
        self.window = None
        for _ in range(50):
            found = subprocess.run(["xdotool", "search", "--name", "^quizrun$"], env=self.env, capture_output=True,
                                   text=True)
            if found.stdout.split():
                self.window = found.stdout.split()[0]
                return
            time.sleep(0.1)
        raise AssertionError("no window named quizrun")

    def run(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True).stdout

    def move_to(self, x, y, height=960):
        """To play-area pixel (x, y), y up as the driver gives it, in a window `height` pixels tall."""
        self.run("mousemove", "--window", self.window, str(int(x)), str(int(height - y)))

    def key(self, name):
        self.run("key", "--window", self.window, name)


def read_png(path):
    """(width, height, rows): rows[y][x] = (r, g, b), y = 0 the top row."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, "not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def mean(png, x, y, radius=2):
    """The mean colour of the (2 radius + 1) square around screen pixel (x, y), y up as the driver's."""
    width, height, rows = png
    cx, cy = int(round(x)), height - 1 - int(round(y))
    total, n = [0, 0, 0], 0
    for yy in range(cy - radius, cy + radius + 1):
        for xx in range(cx - radius, cx + radius + 1):
            if 0 <= xx < width and 0 <= yy < height:
                for k in range(3):
                    total[k] += rows[yy][xx * 3 + k]
                n += 1
    return [t / max(n, 1) for t in total]


def count_pixels(png, rect, wanted):
    """How many pixels inside the screen rectangle [x, y, w, h] (y up, as the driver's) have a colour
    for which wanted(r, g, b) holds."""
    width, height, rows = png
    x0, y0, w, h = [int(v) for v in rect]
    count = 0
    for y in range(max(y0, 0), min(y0 + h, height)):
        row = rows[height - 1 - y]
        for x in range(max(x0, 0), min(x0 + w, width)):
            if wanted(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]):
                count += 1
    return count
