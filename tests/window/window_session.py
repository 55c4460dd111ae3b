"""What the window tests share: a virtual X display of their own with a window manager, the
development server, the client in a window, and the tools that drive and read them (xdotool,
xprop, the screenshots).

Each test file is a unittest module run as `python3 FILE REEFA WORK_DIR [ARGS...]`; it exits 77
(skipped, saying why) when a tool it needs is missing, so CI without a display still passes.
Every test starts its own display through Xvfb's -displayfd, so any number run at once.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest
import urllib.request

SOURCE_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# What a window test needs; a test that starts no display needs only node.
WINDOW_TOOLS = ("Xvfb", "openbox", "xdotool", "xprop")

# Set by main() from the command line.
REEFA = None
WORK = None
ARGS = []


def main(tools=WINDOW_TOOLS):
    """Runs the calling module's tests against the client named on the command line."""
    global REEFA, WORK, ARGS
    missing = [tool for tool in tools + ("node",) if shutil.which(tool) is None]
    if missing:
        print("skipped: " + ", ".join(missing) + " not found")
        sys.exit(77)
    REEFA, WORK, ARGS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    program = unittest.main(argv=[sys.argv[0]], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


def wait_until(condition, timeout, what, interval=0.05):
    """The first true value of `condition()` within `timeout` seconds; fails saying `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)


class Display:
    """An X display of its own (Xvfb picks a free number) with openbox managing its windows.
    `openbox_rc` replaces openbox's own configuration (its text, for window rules)."""

    def __init__(self, folder, size=(1280, 1024), openbox_rc=None):
        self.folder = folder
        self.size = size
        self.openbox_rc = openbox_rc
        self.processes = []
        self.logs = []

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % self.size, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=self.log_file("xvfb.log"))
        os.close(write)
        self.processes.append(xvfb)
        with os.fdopen(read, "rb") as told:
            number = told.readline().strip()
        if not number:
            self.__exit__(None, None, None)
            with open(os.path.join(self.folder, "xvfb.log")) as log:
                raise AssertionError("Xvfb did not start: " + log.read())
        self.env = dict(os.environ, DISPLAY=":" + number.decode())
        command = ["openbox"]
        if self.openbox_rc:
            rc = os.path.join(self.folder, "openbox-rc.xml")
            with open(rc, "w") as file:
                file.write(self.openbox_rc)
            command += ["--config-file", rc]
        self.processes.append(subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=self.log_file("openbox.log")))
        try:
            # A machine busy with the sanitizer build's tests can take a while to start it.
            wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                       60, "openbox to manage the display")
        except AssertionError:
            self.__exit__(None, None, None)  # the display goes with the failure
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            stop(process)
        for log in self.logs:
            log.close()

    def log_file(self, name):
        log = open(os.path.join(self.folder, name), "w")
        self.logs.append(log)
        return log

    def run(self, command, check=True):
        """What `command` prints, run on this display."""
        done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and done.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command), done.stderr.strip()))
        return done.stdout

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args])

    def type_after_tab(self, text):
        """Tab to the next box, then `text` typed into it a moment later, as a person's next key
        comes (on a loaded display xdotool's first key can otherwise go missing)."""
        self.xdotool("key", "Tab")
        time.sleep(0.2)
        self.xdotool("type", text)

    def property(self, window, name):
        """The window's X property as xprop prints it ("" when unset)."""
        return self.run(["xprop", "-id", str(window), name], check=False)

    def geometry(self, window):
        """(x, y, width, height) of the window's drawing area on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


class DevServer:
    """The development server on free ports, logging every request it hears."""

    def __init__(self, folder, *options):
        self.folder = folder
        self.options = list(options)

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        self.log = os.path.join(self.folder, "server.log")
        self.log_file = open(self.log, "w")
        self.process = subprocess.Popen(
            ["node", os.path.join(SOURCE_ROOT, "server", "main.js"), "--gate-port", "0", "--connector-port", "0",
             "--http-port", "0", "--upload-port", "0", "--log", "debug"] + self.options,
            stdout=subprocess.PIPE, stderr=self.log_file, text=True)
        ready = json.loads(self.process.stdout.readline() or "{}")
        if not ready.get("ready"):
            self.__exit__(None, None, None)
            with open(self.log) as log:
                raise AssertionError("the development server did not start: " + log.read())
        self.gate, self.http = ready["gate"], ready["http"]
        return self

    def __exit__(self, *exc):
        stop(self.process)
        self.process.stdout.close()
        self.log_file.close()

    def client_arguments(self):
        return ["--gate", "127.0.0.1:%d" % self.gate, "--config-url", "http://127.0.0.1:%d" % self.http]

    def admin(self, action, body=None):
        """The answer of an admin hook: GET state, POST the others."""
        url = "http://127.0.0.1:%d/admin/%s" % (self.http, action)
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(url, data=data, headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.loads(answer.read())

    def logged(self, text):
        """Whether the server's log has a line holding `text`."""
        with open(self.log) as log:
            return any(text in line for line in log)

    def heard(self, command):
        """How many game requests with `_cmd_` = `command` the server has heard."""
        with open(self.log) as log:
            return sum('"_cmd_":"%s"' % command in line for line in log)


class Client:
    """The client as a player starts it, on `display` (None: headless), with its own data
    folder and trace. Killed if still running when the test is done with it."""

    def __init__(self, folder, arguments, display=None, server=None, data=None):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.trace_path = os.path.join(folder, "trace.jsonl")
        self.log_path = os.path.join(folder, "client.log")
        self.data = data or os.path.join(folder, "data")
        command = [REEFA, "--data-dir", self.data, "--trace", self.trace_path]
        if display is None:
            command.append("--headless")
        if server is not None:
            command += server.client_arguments()
        env = dict(display.env if display else os.environ, SDL_AUDIODRIVER="dummy")
        self.display = display
        self.log_file = open(self.log_path, "w")
        self.process = subprocess.Popen(command + list(arguments), env=env, stdout=self.log_file,
                                        stderr=subprocess.STDOUT, cwd=folder)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        stop(self.process)
        self.log_file.close()

    def trace(self):
        """Every trace line written so far."""
        lines = []
        try:
            with open(self.trace_path) as file:
                for line in file:
                    try:
                        lines.append(json.loads(line))
                    except ValueError:
                        pass  # a line still being written
        except FileNotFoundError:
            pass
        return lines

    def events(self, event, **members):
        return [line for line in self.trace() if line.get("event") == event and matches(line, members)]

    def wait_for(self, event, timeout=60, **members):
        """The first trace line of `event` holding `members`."""
        def found():
            self.check_running()
            lines = self.events(event, **members)
            return lines[0] if lines else None
        return wait_until(found, timeout, "%s %s in the trace" % (event, members))

    def sent(self, route, command=None):
        """The requests sent on `route` (and with `_cmd_` = `command`)."""
        return [line for line in self.events("send", route=route)
                if command is None or line.get("body", {}).get("_cmd_") == command]

    def check_running(self):
        if self.process.poll() is not None:
            raise AssertionError("the client ended with %d:\n%s" % (self.process.returncode, self.output()))

    def output(self):
        with open(self.log_path) as log:
            return log.read()

    def window(self, timeout=30):
        """The client's window, once it shows."""
        def shown():
            self.check_running()
            found = self.display.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                     check=False).split()
            return found[0] if found else None
        return wait_until(shown, timeout, "the client's window")

    def wait(self, timeout=30):
        """The exit code, once the client has ended."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the client did not end within %gs:\n%s" % (timeout, self.output()))


def matches(line, pattern):
    """Whether `line` holds every member of `pattern` (objects as subsets, at any depth)."""
    for key, wanted in pattern.items():
        if isinstance(wanted, dict):
            if not isinstance(line.get(key), dict) or not matches(line[key], wanted):
                return False
        elif line.get(key) != wanted:
            return False
    return True


def stop(process):
    """Ends a process this test started: politely, then for sure."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def write_script(folder, steps):
    """A --script file of `steps` (a list of step objects)."""
    path = os.path.join(folder, "script.json")
    with open(path, "w") as file:
        json.dump(steps, file, ensure_ascii=False)
    return path


def into_a_quick_play_room():
    """The script steps of a guest who logs in, plays quick play and is seated."""
    return [
        {"wait_for": {"event": "scene", "name": "loginscene"}, "timeout_ms": 120000},
        {"tap_node": "quick_play", "timeout_ms": 20000},
        {"wait_for": {"event": "scene", "name": "lobbyscene"}, "timeout_ms": 60000},
        {"wait_for": {"event": "recv", "route": "lobby_info"}, "timeout_ms": 30000},
        {"tap_node": "play_quick", "timeout_ms": 20000},
        {"wait_for": {"event": "recv", "route": "enter_game"}, "timeout_ms": 30000},
    ]


def viewport(width, height, design=(720, 1280)):
    """Where the design area shows in a window of that size: (left, top, width, height) in
    pixels, as the client fits it (whole design area, centred)."""
    scale = min(width / design[0], height / design[1])
    left = round((width - design[0] * scale) / 2)
    bottom = round((height - design[1] * scale) / 2)
    return left, bottom, width - 2 * left, height - 2 * bottom


def to_window(point, width, height):
    """A design point (y up) as window pixels (y down) in a window of that size."""
    left, bottom, area_width, area_height = viewport(width, height)
    return (round(left + point[0] * area_width / 720), round(height - bottom - point[1] * area_height / 1280))


class Picture:
    """A PNG's pixels, read through cairo (python3-cairo)."""

    def __init__(self, path):
        import cairo
        surface = cairo.ImageSurface.create_from_png(path)
        self.width, self.height = surface.get_width(), surface.get_height()
        self._stride = surface.get_stride()
        self._data = bytes(surface.get_data())

    def brightness(self, x0, y0, x1, y1, step=4):
        """The mean of R, G and B (0 to 255) over the rectangle, sampled every `step` pixels."""
        total = count = 0
        for y in range(y0, y1, step):
            row = y * self._stride
            for x in range(x0, x1, step):
                b, g, r = self._data[row + 4 * x], self._data[row + 4 * x + 1], self._data[row + 4 * x + 2]
                total += r + g + b
                count += 3
        return total / count

    def differs(self, other, x0, y0, x1, y1, step=2, tolerance=48):
        """How many sampled pixels of the rectangle differ from `other`'s by more than
        `tolerance` in a channel (water moving under a translucent panel stays within it)."""
        differing = 0
        for y in range(y0, y1, step):
            row = y * self._stride
            for x in range(x0, x1, step):
                at = row + 4 * x
                if any(abs(a - b) > tolerance for a, b in zip(self._data[at:at + 3], other._data[at:at + 3])):
                    differing += 1
        return differing
