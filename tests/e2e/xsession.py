"""A private X session for end-to-end tests of windowed programs.

Starts an Xvfb server of its own (the server picks a free display number,
so parallel runs never meet), with no window manager: windows appear where
the program puts them, and keys go to the window under the mouse. Starts the
program under test on it, collects its standard output line by line, and
drives it with xdotool as a user would: mouse moves, clicks and keys at
screen positions. Screenshots are written as PNG files for people to look
at; tests check what a window shows through a few sampled pixels, never by
comparing whole pictures.

Every session leaves a last screenshot among its artifacts when it closes.
A program on the window layer started with MQ_UI_MESSAGES=stderr writes
every message and answer of its message seam to standard error;
next_message() and next_answer() read them back in order.

Everything started here is ended when the session closes, whatever way the
test ends; every wait is bounded.
"""
import ctypes
import os
import queue
import re
import shutil
import signal
import struct
import subprocess
import threading
import time

TOOLS = ("Xvfb", "xdotool", "xwininfo", "xwd", "convert")


class SessionError(AssertionError):
    pass


# The message seam's lines on standard error (ui/message.h).
_QUOTED = r'"(?:[^"\\]|\\.)*"'
_MESSAGE = re.compile(r'^message (at|under mouse) (-?\d+),(-?\d+) \[([^\]]*)\]'
                      r'(?: caption (' + _QUOTED + r'))? (' + _QUOTED + r')$')
_ANSWER = re.compile(r'^answer (OK|Yes|No|Cancel)$')


def _unquoted(text):
    out, i = [], 1
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            i += 1
            c = "\n" if text[i] == "n" else text[i]
        out.append(c)
        i += 1
    return "".join(out)


_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    """Runs in each child before it starts: the child is killed when the test
    process ends, even when the test is killed before it can clean up."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def require_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        raise SessionError("missing test tools: " + ", ".join(missing))


class Image:
    """A screenshot read from X's window dump format (32 bits a pixel)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, _, _, depth, width, height = fields[:6]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        ncolors = fields[19]
        if bits_per_pixel != 32:
            raise SessionError("unexpected screenshot depth %d/%d" % (depth, bits_per_pixel))
        self.width, self.height = width, height
        self._stride = bytes_per_line
        self._lsb = byte_order == 0
        self._pixels = data[header_size + 12 * ncolors:]

    def pixel(self, x, y):
        """(red, green, blue) at a screen position."""
        off = y * self._stride + 4 * x
        b0, b1, b2, b3 = self._pixels[off:off + 4]
        if self._lsb:
            return (b2, b1, b0)
        return (b1, b2, b3)

    def count(self, x0, y0, x1, y1, wanted):
        """How many pixels of the rectangle satisfy `wanted`."""
        n = 0
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                if wanted(self.pixel(x, y)):
                    n += 1
        return n


def is_blue(rgb):
    r, g, b = rgb
    return b > 150 and r < 100 and g < 100


class Window:
    def __init__(self, wid, name, x, y, w, h):
        self.wid, self.name, self.x, self.y, self.w, self.h = wid, name, x, y, w, h

    def __repr__(self):
        return "Window(%s %r %dx%d+%d+%d)" % (self.wid, self.name, self.w, self.h, self.x, self.y)


class XSession:
    def __init__(self, artifacts, screen="1024x768x24"):
        require_tools()
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        self._server = None
        self._program = None
        self._lines = queue.Queue()
        self._start_server(screen)

    # ---- server and program

    def _start_server(self, screen):
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while b"\n" not in number and time.monotonic() < deadline:
            try:
                chunk = os.read(read_end, 32)
                if not chunk:
                    break
                number += chunk
            except BlockingIOError:
                time.sleep(0.05)
        os.close(read_end)
        if b"\n" not in number:
            self.close()
            raise SessionError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)

    def start(self, argv, env=None):
        """Starts the program; its standard output is collected by lines."""
        full_env = dict(self.env)
        full_env.update(env or {})
        self._program = subprocess.Popen(argv, env=full_env, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, start_new_session=True,
                                         preexec_fn=_die_with_parent)
        self._stderr = []
        self._seam = queue.Queue()

        def errors(line):
            self._stderr.append(line)
            if _MESSAGE.match(line.rstrip("\n")) or _ANSWER.match(line.rstrip("\n")):
                self._seam.put(line.rstrip("\n"))

        def pump(stream, sink):
            for raw in iter(stream.readline, b""):
                sink(raw.decode("latin-1"))
            stream.close()

        threading.Thread(target=pump, args=(self._program.stdout, self._lines.put),
                         daemon=True).start()
        threading.Thread(target=pump, args=(self._program.stderr, errors),
                         daemon=True).start()

    def stderr(self):
        return "".join(self._stderr)

    def _next_seam_line(self, pattern, what, timeout):
        try:
            line = self._seam.get(timeout=timeout)
        except queue.Empty:
            raise SessionError("no %s of the message seam within %ss; stderr: %s"
                               % (what, timeout, self.stderr()))
        m = pattern.match(line)
        if not m:
            raise SessionError("expected a %s of the message seam, got %r" % (what, line))
        return m

    def next_message(self, timeout=5):
        """The program's next message: placement ("at" or "under mouse"),
        x, y, buttons, caption (None for none) and text."""
        m = self._next_seam_line(_MESSAGE, "message", timeout)
        return {"placement": m.group(1), "x": int(m.group(2)), "y": int(m.group(3)),
                "buttons": m.group(4).split(), "caption":
                _unquoted(m.group(5)) if m.group(5) else None, "text": _unquoted(m.group(6))}

    def next_answer(self, timeout=5):
        """The answer the next message got: "OK", "Yes", "No" or "Cancel"."""
        return self._next_seam_line(_ANSWER, "answer", timeout).group(1)

    def next_line(self, timeout=5):
        """The program's next line of standard output, with its line end."""
        try:
            return self._lines.get(timeout=timeout)
        except queue.Empty:
            raise SessionError("no line on standard output within %ss" % timeout)

    def no_line(self, wait=0.5):
        try:
            line = self._lines.get(timeout=wait)
        except queue.Empty:
            return True
        raise SessionError("unexpected output line %r" % line)

    def wait_exit(self, timeout=10):
        try:
            return self._program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise SessionError("program did not end within %ss" % timeout)

    def running(self):
        return self._program is not None and self._program.poll() is None

    def close(self):
        if self._server is not None and self._server.poll() is None:
            try:
                self.screenshot("zz-last")
            except (SessionError, OSError, subprocess.SubprocessError):
                pass
        for proc in (self._program, self._server):
            if proc is None or proc.poll() is not None:
                continue
            try:
                os.killpg(proc.pid, signal.SIGTERM)
                proc.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait(timeout=5)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    pass

    # ---- windows

    def _run(self, *args, timeout=10):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=timeout)
        if done.returncode != 0:
            raise SessionError("%s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def windows(self):
        """The mapped top-level windows: their name, place and size."""
        tree = self._run("xwininfo", "-root", "-children")
        found = []
        for line in tree.splitlines():
            m = re.match(r'\s+(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \(.*\)\s+'
                         r'(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
            if not m:
                continue
            wid = m.group(1)
            info = self._run("xwininfo", "-id", wid)
            if "Map State: IsViewable" not in info:
                continue
            x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
            y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
            found.append(Window(wid, m.group(2) or "", x, y, int(m.group(3)), int(m.group(4))))
        return found

    def find_window(self, w=None, h=None, name=None):
        for win in self.windows():
            if (w is None or win.w == w) and (h is None or win.h == h) and \
                    (name is None or win.name == name):
                return win
        return None

    def wait_window(self, w=None, h=None, name=None, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            win = self.find_window(w, h, name)
            if win:
                time.sleep(0.2)  # let it draw
                return win
            if not self.running():
                raise SessionError("program ended: " + self.stderr())
            time.sleep(0.1)
        raise SessionError("no window %sx%s %r within %ss; shown: %r"
                           % (w, h, name, timeout, self.windows()))

    def wait_no_window(self, w=None, h=None, name=None, timeout=5):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.find_window(w, h, name):
                return
            time.sleep(0.1)
        raise SessionError("window %sx%s %r still shown" % (w, h, name))

    def until(self, condition, timeout=5):
        """Polls the condition until it holds; whether it came to hold."""
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.1)

    # ---- input

    def click(self, x, y):
        """A left click at a screen position."""
        self.move_to(x, y)
        self._run("xdotool", "click", "1")
        time.sleep(0.2)

    def click_in(self, win, x, y):
        """A left click at a position inside a window."""
        self.click(win.x + x, win.y + y)

    def move_to(self, x, y):
        """The pointer to a screen position. xdotool's --sync waits for a
        move, which never comes when the pointer is there already."""
        where = self._run("xdotool", "getmouselocation", "--shell")
        if "X=%d\nY=%d\n" % (x, y) not in where:
            self._run("xdotool", "mousemove", "--sync", str(x), str(y))

    def key(self, *keys):
        """Key presses as xdotool names them: "F5", "alt+o", "Escape"."""
        self._run("xdotool", "key", "--delay", "50", *keys)
        time.sleep(0.2)

    def type(self, text):
        self._run("xdotool", "type", "--delay", "30", text)
        time.sleep(0.2)

    # ---- what is shown

    def capture(self):
        return Image(subprocess.run(["xwd", "-root", "-silent"], env=self.env,
                                    capture_output=True, timeout=10, check=True).stdout)

    def screenshot(self, name):
        """Writes the whole screen as NAME.png among the artifacts."""
        dump = os.path.join(self.artifacts, name + ".xwd")
        with open(dump, "wb") as f:
            f.write(subprocess.run(["xwd", "-root", "-silent"], env=self.env,
                                   capture_output=True, timeout=10, check=True).stdout)
        png = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["convert", "xwd:" + dump, png], timeout=30, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.remove(dump)
        return png
