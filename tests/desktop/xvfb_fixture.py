#!/usr/bin/env python3
"""One Xvfb for every windowed test, started and stopped by CTest fixtures.

usage: xvfb_fixture.py start STATE_FILE     starts Xvfb on a free display, writes "DISPLAY PID"
       xvfb_fixture.py stop STATE_FILE      stops it

Several `xvfb-run -a` started at once can be handed the same display; one server asked for a free
display (-displayfd) avoids that.
"""
import os
import signal
import subprocess
import sys
import time


def start(state):
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_fd)
    number = b""
    deadline = time.time() + 20
    with os.fdopen(read_fd, "rb") as pipe:
        while time.time() < deadline:
            chunk = pipe.read(1)
            if not chunk or chunk == b"\n":
                break
            number += chunk
    if not number.strip().isdigit():
        server.kill()
        print("xvfb: Xvfb did not report a display", file=sys.stderr)
        return 1
    with open(state, "w") as f:
        f.write(":%s %d\n" % (number.decode().strip(), server.pid))
    print("xvfb: display :%s (pid %d)" % (number.decode().strip(), server.pid))
    return 0


def stop(state):
    try:
        with open(state) as f:
            _, pid = f.read().split()
    except (OSError, ValueError):
        return 0
    try:
        os.kill(int(pid), signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.remove(state)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2]))
