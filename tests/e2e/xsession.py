"""A private X session for end-to-end tests of windowed programs.

Starts an Xvfb server of its own (the server picks a free display number,
so parallel runs never meet), with no window manager: windows appear where
the program puts them, and keys go to the window under the mouse. Starts the
program under test on it, collects its standard output line by line, and
drives it with xdotool as a user would: mouse moves, clicks and keys at
screen positions. Screenshots are written as PNG files for people to look
at; tests check what a window shows through a few sampled pixels, never by
comparing whole pictures.

Nothing here waits a fixed time. A program on the window layer started with
MQ_UI_MESSAGES=stderr writes every message, answer and bell of its message
seam to standard error (next_message(), next_answer() and next_bell() read
them back in order), and answers a sync request once it has handled every event sent
before it and drawn its windows: every click, key and typed text is
followed by one, so that the next step starts from what the program made
of it. Windows are waited for until they are mapped (or gone), files until
they are written.

Every session leaves a last screenshot among its artifacts when it closes.
Everything started here is ended when the session closes, whatever way the
test ends; every wait is bounded.
"""
import ctypes
import itertools
import os
import queue
import re
import shutil
import signal
import struct
import subprocess
import threading
import time
import zlib

TOOLS = ("Xvfb", "xdotool", "setxkbmap")

# How long a step may take on a loaded machine before the test fails.
STEP_SECONDS = 30
# How often a condition is looked at again.
POLL_SECONDS = 0.02


class SessionError(AssertionError):
    pass


# The message seam's lines on standard error (ui/message.h).
_QUOTED = r'"(?:[^"\\]|\\.)*"'
_MESSAGE = re.compile(r'^message (at|under mouse) (-?\d+),(-?\d+) \[([^\]]*)\]'
                      r'(?: caption (' + _QUOTED + r'))? (' + _QUOTED + r')$')
_ANSWER = re.compile(r'^answer (OK|Yes|No|Cancel)$')
# The bell for a key the program refused, and what for.
_BELL = re.compile(r'^bell (' + _QUOTED + r')$')
# The program's answer to a sync request (ui/session_sync.cc).
_SYNCED = re.compile(r'^synced (\d+)$')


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


# ---- the X library, for looking at the screen without a program per look

class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IS_VIEWABLE = 2
_CLIENT_MESSAGE = 33
_Z_PIXMAP = 2


def _keysym(character):
    """The keysym that types CHARACTER: Latin-1 keysyms are their code
    points, the rest of Unicode stands at 0x1000000 beyond its own."""
    code = ord(character)
    return code if code <= 0xFF else 0x1000000 + code


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    signatures = {
        "XOpenDisplay": (ctypes.c_void_p, [ctypes.c_char_p]),
        "XCloseDisplay": (ctypes.c_int, [ctypes.c_void_p]),
        "XDefaultRootWindow": (ctypes.c_ulong, [ctypes.c_void_p]),
        "XQueryTree": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]),
        "XGetWindowAttributes": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(_XWindowAttributes)]),
        "XFetchName": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_char_p)]),
        "XFree": (ctypes.c_int, [ctypes.c_void_p]),
        "XInternAtom": (ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
        "XSendEvent": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_long, ctypes.POINTER(_XEvent)]),
        "XSync": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
        "XKeysymToKeycode": (ctypes.c_ubyte, [ctypes.c_void_p, ctypes.c_ulong]),
        "XDisplayKeycodes": (ctypes.c_int, [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]),
        "XGetKeyboardMapping": (ctypes.POINTER(ctypes.c_ulong),
                                [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                 ctypes.POINTER(ctypes.c_int)]),
        "XChangeKeyboardMapping": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]),
        "XGetImage": (ctypes.POINTER(_XImage), [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                                ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                                ctypes.c_ulong, ctypes.c_int]),
        "XDestroyImage": (ctypes.c_int, [ctypes.POINTER(_XImage)]),
        "XSetErrorHandler": (ctypes.c_void_p, [_X_ERROR_HANDLER]),
        "XGetWindowProperty": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                              ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                              ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_void_p)]),
    }
    for name, (restype, argtypes) in signatures.items():
        getattr(x11, name).restype = restype
        getattr(x11, name).argtypes = argtypes
    return x11


class _Display:
    """One connection to the session's X server, for the whole session."""

    def __init__(self, name):
        self._x = _xlib()
        # A window may go between being listed and being looked at: its
        # error is not the end of the test.
        self._ignore = _X_ERROR_HANDLER(lambda display, error: 0)
        self._x.XSetErrorHandler(self._ignore)
        self._d = self._x.XOpenDisplay(name.encode())
        if not self._d:
            raise SessionError("cannot open display " + name)
        self.root = self._x.XDefaultRootWindow(self._d)

    def close(self):
        if self._d:
            self._x.XCloseDisplay(self._d)
            self._d = None

    def top_levels(self):
        """(id, name, x, y, w, h) of every mapped window on the root."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x.XQueryTree(self._d, self.root, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        found = []
        for wid in ids:
            a = _XWindowAttributes()
            if not self._x.XGetWindowAttributes(self._d, wid, ctypes.byref(a)):
                continue
            if a.map_state != _IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            title = ""
            if self._x.XFetchName(self._d, wid, ctypes.byref(name)) and name.value is not None:
                title = name.value.decode("utf-8", "replace")
                self._x.XFree(name)
            found.append((wid, title, a.x + a.border_width, a.y + a.border_width,
                          a.width, a.height))
        # Top-level windows are listed bottom first: topmost first here.
        return list(reversed(found))

    def atom(self, name):
        return self._x.XInternAtom(self._d, name.encode(), 0)

    def text_property(self, wid, name):
        """A window's property of that name as UTF-8 text; None when it has
        none."""
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        items, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        any_type = 0
        if self._x.XGetWindowProperty(self._d, wid, self.atom(name), 0, 4096, 0, any_type,
                                      ctypes.byref(kind), ctypes.byref(form),
                                      ctypes.byref(items), ctypes.byref(after),
                                      ctypes.byref(data)) != 0:
            return None
        try:
            if kind.value == 0 or form.value != 8:
                return None
            return ctypes.string_at(data.value, items.value).decode("utf-8", "replace")
        finally:
            if data.value:
                self._x.XFree(data)

    def bind_keysym(self, keysym):
        """Puts KEYSYM on a key of its own that holds none, unless a key has
        it already; True where the keyboard's map changed."""
        if self._x.XKeysymToKeycode(self._d, keysym):
            return False
        low, high = ctypes.c_int(), ctypes.c_int()
        self._x.XDisplayKeycodes(self._d, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        held = self._x.XGetKeyboardMapping(self._d, low.value, count, ctypes.byref(per))
        try:
            free = next(low.value + i for i in reversed(range(count))
                        if not any(held[i * per.value + j] for j in range(per.value)))
        except StopIteration:
            raise SessionError("no key is free for keysym 0x%x" % keysym)
        finally:
            self._x.XFree(held)
        syms = (ctypes.c_ulong * 2)(keysym, keysym)
        self._x.XChangeKeyboardMapping(self._d, free, 2, syms, 1)
        self._x.XSync(self._d, 0)
        return True

    def send_client_message(self, wid, message_type, words):
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = wid
        event.client.message_type = message_type
        event.client.format = 32
        for i, word in enumerate(words):
            event.client.data[i] = word
        self._x.XSendEvent(self._d, wid, 0, 0, ctypes.byref(event))
        self._x.XSync(self._d, 0)

    def image(self):
        """The whole screen as (width, height, bytes per line, BGRX bytes)."""
        a = _XWindowAttributes()
        self._x.XGetWindowAttributes(self._d, self.root, ctypes.byref(a))
        shot = self._x.XGetImage(self._d, self.root, 0, 0, a.width, a.height,
                                 0xFFFFFFFF, _Z_PIXMAP)
        if not shot:
            raise SessionError("the screen could not be read")
        try:
            i = shot.contents
            if i.bits_per_pixel != 32 or i.byte_order != 0:
                raise SessionError("unexpected screen format %d bits, byte order %d"
                                   % (i.bits_per_pixel, i.byte_order))
            data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            return i.width, i.height, i.bytes_per_line, data
        finally:
            self._x.XDestroyImage(shot)


class Image:
    """A screenshot: 32 bits a pixel, blue, green, red and a spare byte."""

    def __init__(self, width, height, stride, pixels):
        self.width, self.height = width, height
        self._stride = stride
        self._pixels = pixels

    def pixel(self, x, y):
        """(red, green, blue) at a screen position."""
        off = y * self._stride + 4 * x
        b, g, r = self._pixels[off:off + 3]
        return (r, g, b)

    def count(self, x0, y0, x1, y1, wanted):
        """How many pixels of the rectangle satisfy `wanted`."""
        n = 0
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                if wanted(self.pixel(x, y)):
                    n += 1
        return n

    def png(self):
        """The picture as a PNG file's bytes (8-bit RGB)."""
        rows = []
        for y in range(self.height):
            line = self._pixels[y * self._stride:y * self._stride + 4 * self.width]
            rgb = bytearray(3 * self.width)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(b"\0" + bytes(rgb))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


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
        self._x = None
        self._lines = queue.Queue()
        self._syncs = itertools.count(1)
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
        # The server writes its display number once it takes connections.
        number = b""
        with os.fdopen(read_end, "rb", buffering=0) as numbers:
            while b"\n" not in number:
                chunk = numbers.read(32)
                if not chunk:
                    break
                number += chunk
        if b"\n" not in number:
            self.close()
            raise SessionError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)
        self._x = _Display(self.display)
        self._sync_atom = self._x.atom("MQ_UI_SYNC")

    def start(self, argv, env=None):
        """Starts the program; its standard output is collected by lines. It
        runs with the message seam's echo on, which is also what makes it
        answer sync requests."""
        full_env = dict(self.env, MQ_UI_MESSAGES="stderr")
        full_env.update(env or {})
        self._program = subprocess.Popen(argv, env=full_env, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, start_new_session=True,
                                         preexec_fn=_die_with_parent)
        self._stderr = []
        self._seam = queue.Queue()
        self._synced = threading.Condition()
        self._last_synced = 0

        def errors(line):
            bare = line.rstrip("\n")
            m = _SYNCED.match(bare)
            if m:
                with self._synced:
                    self._last_synced = max(self._last_synced, int(m.group(1)))
                    self._synced.notify_all()
                return
            self._stderr.append(line)
            if _MESSAGE.match(bare) or _ANSWER.match(bare) or _BELL.match(bare):
                self._seam.put(bare)

        def pump(stream, sink):
            for raw in iter(stream.readline, b""):
                sink(raw.decode("latin-1"))
            stream.close()
            if sink is errors:
                # The program is gone: nobody waits for an answer any more.
                with self._synced:
                    self._last_synced = float("inf")
                    self._synced.notify_all()

        self._pumps = [threading.Thread(target=pump, args=(stream, sink), daemon=True)
                       for stream, sink in ((self._program.stdout, self._lines.put),
                                            (self._program.stderr, errors))]
        for thread in self._pumps:
            thread.start()

    def stderr(self):
        return "".join(self._stderr)

    def sync(self, timeout=STEP_SECONDS):
        """Waits until the program has handled every event sent to it so far
        and drawn its windows. A program with no window up has nothing to
        handle them with, and is not waited for. A request sent to a window
        that goes before the program reads it is lost: after a second the
        request goes again, to a window that is up then."""
        deadline = time.monotonic() + timeout
        first = None
        while True:
            shown = self._x.top_levels()
            if not shown or not self.running():
                return
            number = next(self._syncs)
            first = first or number
            self._x.send_client_message(shown[0][0], self._sync_atom, [0, number])
            wait = min(1.0, max(0.0, deadline - time.monotonic()))
            with self._synced:
                if self._synced.wait_for(lambda: self._last_synced >= first, wait):
                    return
            if time.monotonic() >= deadline:
                raise SessionError("the program did not take its events within %ss; "
                                   "stderr: %s" % (timeout, self.stderr()))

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

    def next_message(self, timeout=STEP_SECONDS):
        """The program's next message: placement ("at" or "under mouse"),
        x, y, buttons, caption (None for none) and text."""
        m = self._next_seam_line(_MESSAGE, "message", timeout)
        return {"placement": m.group(1), "x": int(m.group(2)), "y": int(m.group(3)),
                "buttons": m.group(4).split(), "caption":
                _unquoted(m.group(5)) if m.group(5) else None, "text": _unquoted(m.group(6))}

    def next_answer(self, timeout=STEP_SECONDS):
        """The answer the next message got: "OK", "Yes", "No" or "Cancel"."""
        return self._next_seam_line(_ANSWER, "answer", timeout).group(1)

    def next_bell(self, timeout=STEP_SECONDS):
        """What the next bell rang for: a key the program refused."""
        return _unquoted(self._next_seam_line(_BELL, "bell", timeout).group(1))

    def no_message(self, wait=None):
        """Nothing was asked through the message seam since the last message
        and answer read back, up to what the program has handled now. (A
        `wait` is taken for the callers of old and not needed.)"""
        self.sync()
        if not self._seam.empty():
            raise SessionError("unexpected line of the message seam %r" % self._seam.get())

    def next_line(self, timeout=STEP_SECONDS):
        """The program's next line of standard output, with its line end."""
        try:
            return self._lines.get(timeout=timeout)
        except queue.Empty:
            raise SessionError("no line on standard output within %ss" % timeout)

    def no_line(self, wait=None):
        """No line on standard output, up to what the program has handled.
        (A `wait` is taken for the callers of old and not needed.)"""
        self.sync()
        try:
            line = self._lines.get_nowait()
        except queue.Empty:
            return True
        raise SessionError("unexpected output line %r" % line)

    def wait_exit(self, timeout=STEP_SECONDS):
        """The program's exit status, once everything it wrote is read."""
        try:
            status = self._program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise SessionError("program did not end within %ss" % timeout)
        for thread in self._pumps:
            thread.join(timeout)
        return status

    def running(self):
        return self._program is not None and self._program.poll() is None

    def pid(self):
        """The process id of the program under test."""
        return self._program.pid

    def server_pid(self):
        """The process id of the session's X server."""
        return self._server.pid

    def close(self):
        if self._server is not None and self._server.poll() is None and self._x:
            try:
                self.screenshot("zz-last")
            except (SessionError, OSError, subprocess.SubprocessError):
                pass
        if self._x:
            self._x.close()
            self._x = None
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

    def _run(self, *args, timeout=STEP_SECONDS):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=timeout)
        if done.returncode != 0:
            raise SessionError("%s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def windows(self):
        """The mapped top-level windows, topmost first: their name, place and
        size."""
        return [Window(hex(wid), name, x, y, w, h)
                for wid, name, x, y, w, h in self._x.top_levels()]

    def titles(self, win):
        """What the window manager would show as the window's title: its
        WM_NAME and its _NET_WM_NAME (None for one it does not have)."""
        wid = int(win.wid, 16)
        return self._x.text_property(wid, "WM_NAME"), self._x.text_property(wid, "_NET_WM_NAME")

    def find_window(self, w=None, h=None, name=None):
        for win in self.windows():
            if (w is None or win.w == w) and (h is None or win.h == h) and \
                    (name is None or win.name == name):
                return win
        return None

    def wait_window(self, w=None, h=None, name=None, timeout=STEP_SECONDS):
        """The window once it is mapped and the program has drawn it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            win = self.find_window(w, h, name)
            if win:
                self.sync()
                return win
            if not self.running():
                raise SessionError("program ended: " + self.stderr())
            time.sleep(POLL_SECONDS)
        raise SessionError("no window %sx%s %r within %ss; shown: %r"
                           % (w, h, name, timeout, self.windows()))

    def wait_no_window(self, w=None, h=None, name=None, timeout=STEP_SECONDS):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.find_window(w, h, name):
                return
            time.sleep(POLL_SECONDS)
        raise SessionError("window %sx%s %r still shown" % (w, h, name))

    def until(self, condition, timeout=STEP_SECONDS):
        """Polls the condition until it holds; whether it came to hold."""
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(POLL_SECONDS)

    # ---- input

    def click(self, x, y):
        """A left click at a screen position."""
        self.move_to(x, y)
        self._run("xdotool", "click", "1")
        self.sync()

    def click_in(self, win, x, y):
        """A left click at a position inside a window."""
        self.click(win.x + x, win.y + y)

    def move_to(self, x, y):
        """The pointer to a screen position. xdotool's --sync waits for a
        move, which never comes when the pointer is there already."""
        where = self._run("xdotool", "getmouselocation", "--shell")
        if "X=%d\nY=%d\n" % (x, y) not in where:
            self._run("xdotool", "mousemove", "--sync", str(x), str(y))

    def key(self, *keys, synced=True):
        """Key presses as xdotool names them: "F5", "alt+o", "Escape". Not
        synced, the program may not have taken them yet on return."""
        self._run("xdotool", "key", "--delay", "15", *keys)
        if synced:
            self.sync()

    def focus(self, win):
        """Gives the window the keyboard's focus, as a window manager does
        for the window the user clicks: the program's input method composes
        only the keys of the window that has it (with no window manager,
        keys go to the window under the pointer, and no window gets it)."""
        self._run("xdotool", "windowfocus", "--sync", str(int(win.wid, 16)))
        self.sync()

    def keyboard(self, *layout):
        """Sets the display's keyboard with setxkbmap's options ("-layout",
        "us", "-variant", "intl"), before the program starts."""
        self._run("setxkbmap", "-display", self.display, *layout)

    def type(self, text):
        # xdotool types a character that no key has by putting it on a spare
        # key just before the press, and a program that has not yet taken
        # the new map reads the press as nothing: such characters get keys
        # of their own first, and the program takes the new map before the
        # first press.
        if any([self._x.bind_keysym(_keysym(c)) for c in set(text) if ord(c) > 0x7E]):
            self.sync()
        self._run("xdotool", "type", "--delay", "15", text)
        self.sync()

    def send_client_message(self, win, message_type, words):
        """A client message of the named type to a window, as a window
        manager sends them."""
        self._x.send_client_message(int(win.wid, 16), self._x.atom(message_type),
                                    [self._x.atom(w) if isinstance(w, str) else w
                                     for w in words])

    # ---- what is shown

    def capture(self):
        """The whole screen as the program has drawn it by now."""
        self.sync()
        return Image(*self._x.image())

    def screenshot(self, name):
        """Writes the whole screen as NAME.png among the artifacts. A window
        mapped just now is drawn once the program has seen it mapped: the
        program is synced twice."""
        self.sync()
        png = os.path.join(self.artifacts, name + ".png")
        with open(png, "wb") as f:
            f.write(self.capture().png())
        return png
