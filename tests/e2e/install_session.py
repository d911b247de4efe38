#!/usr/bin/env python3
"""The build installed as a user installs it, into a scratch prefix of its
own: `cmake --install BUILD --prefix PREFIX` puts ledgerdesk, ledgerpanel,
mq and quilltour into PREFIX/bin and a desktop entry for each window program
into PREFIX/share/applications, and nothing else. The programs are then run
from there alone (PATH holds PREFIX/bin and the system's folders, none of
the build's), over a folder of books of their own: mq writes its statement,
the tour runs to its end, and each window program is started the way its
desktop entry starts it, opens the year today falls in, and is closed
without a change to the books. Screenshots of the windows are kept among
the artifacts.

Usage: install_session.py CMAKE BUILD_DIR ARTIFACT_DIR
"""
import configparser
import datetime
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

CMAKE, BUILD, ARTIFACTS = (os.path.abspath(sys.argv.pop(1)) for _ in range(3))
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
SAMPLE = os.path.join(ROOT, "examples", "2025")
STATEMENT = os.path.join(ROOT, "tests", "fixtures", "stmts", "sample_company2.P&L")
SUPPRESSIONS = os.path.join(HERE, "..", "window", "lsan.supp")

PROGRAMS = ["ledgerdesk", "ledgerpanel", "mq", "quilltour"]
ENTRIES = ["ledgerdesk.desktop", "ledgerpanel.desktop"]


def financial_year_today():
    """The financial year today falls in: 1 July to 30 June, named by the
    June that closes it."""
    today = datetime.date.today()
    return today.year + 1 if today.month > 6 else today.year


def books(folder, year):
    """The sample's three files, as the books of `year`, in `folder`."""
    for kind in ("A01", "B01", "B02"):
        shutil.copy(os.path.join(SAMPLE, "%s_2025.CSV" % kind),
                    os.path.join(folder, "%s_%d.CSV" % (kind, year)))


def contents(folder):
    found = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = f.read()
    return found


class InstallSession(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="install-prefix.")
        cls.installed = subprocess.run(
            [CMAKE, "--install", BUILD, "--prefix", cls.prefix],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        cls.bin = os.path.join(cls.prefix, "bin")
        # The installed programs and the system's, and nothing of the build.
        cls.env = dict(os.environ, PATH=cls.bin + ":/usr/bin:/bin",
                       LSAN_OPTIONS="suppressions=" + SUPPRESSIONS)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.installed.returncode, 0, self.installed.stdout)
        self.dir = tempfile.mkdtemp(prefix="install-books.")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def run_installed(self, argv, **kwargs):
        return subprocess.run(argv, cwd=self.dir, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=xsession.STEP_SECONDS, **kwargs)

    def entry(self, name):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(os.path.join(self.prefix, "share", "applications", name))
        return parser["Desktop Entry"]

    def test_the_programs_and_entries_and_nothing_else_are_installed(self):
        found = sorted(os.path.relpath(os.path.join(top, name), self.prefix)
                       for top, _, names in os.walk(self.prefix) for name in names)
        self.assertEqual(found, sorted(["bin/" + p for p in PROGRAMS] +
                                       ["share/applications/" + e for e in ENTRIES]))
        for program in PROGRAMS:
            path = os.path.join(self.bin, program)
            self.assertTrue(os.access(path, os.X_OK), path)
            self.assertEqual(shutil.which(program, path=self.env["PATH"]), path)
        for name in ENTRIES:
            checked = subprocess.run(
                ["desktop-file-validate", os.path.join(self.prefix, "share", "applications", name)],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            self.assertEqual((checked.returncode, checked.stdout), (0, ""), name)
            entry = self.entry(name)
            self.assertEqual(entry["Type"], "Application")
            self.assertEqual(entry["Terminal"], "false")
            self.assertEqual(shlex.split(entry["Exec"]), [name[:-len(".desktop")]])

    def test_mq_and_the_tour_run_from_the_prefix(self):
        books(self.dir, 2025)
        before = contents(self.dir)
        ran = self.run_installed(["mq"])
        self.assertEqual((ran.returncode, ran.stdout, ran.stderr), (0, b"", b""))
        with open(STATEMENT, "rb") as f:
            self.assertEqual(contents(self.dir).pop("B04_2025.P&L"), f.read())
        self.assertEqual({k: v for k, v in contents(self.dir).items() if k in before}, before)

        tour = self.run_installed(["quilltour", "from the prefix"], stdin=subprocess.DEVNULL)
        self.assertEqual(tour.returncode, 49, tour.stderr)
        self.assertIn(b"from the prefix", tour.stdout)

    def launch(self, entry_name):
        """The window program started as its desktop entry starts it: its
        Exec line, found on PATH, in the books' folder."""
        x = xsession.XSession(ARTIFACTS, screen="1024x768x24")
        self.addCleanup(x.close)
        here = os.getcwd()
        os.chdir(self.dir)
        try:
            x.start(shlex.split(self.entry(entry_name)["Exec"]), env=self.env)
        finally:
            os.chdir(here)
        return x

    def close_unsaved(self, x, win, question, shot):
        """Closed by the window's close box, and its question answered No
        from the keyboard: the focus starts on Cancel, Shift+Tab moves it
        left to No, Space presses it."""
        x.send_client_message(win, "WM_PROTOCOLS", ["WM_DELETE_WINDOW"])
        asked = x.next_message()
        self.assertEqual(asked["text"], question)
        dialog = x.wait_window(name=asked["caption"] or "")
        x.screenshot(shot)
        x.move_to(dialog.x + 5, dialog.y + 5)
        x.key("shift+Tab", "space")
        self.assertEqual(x.next_answer(), "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

    def test_the_window_programs_open_the_books_from_their_entries(self):
        year = financial_year_today()
        books(self.dir, year)
        before = contents(self.dir)

        x = self.launch("ledgerdesk.desktop")
        main = x.wait_window(w=585, h=280, name=str(year))
        x.no_message()
        x.screenshot("install-ledgerdesk")
        self.close_unsaved(x, main, "Save Changes", "install-ledgerdesk-closing")
        self.assertEqual(contents(self.dir), before)

        x = self.launch("ledgerpanel.desktop")
        menu = x.wait_window(w=300, h=250, name="Systems Menu")
        x.no_message()
        x.screenshot("install-ledgerpanel")
        self.close_unsaved(x, menu, "Commit changes to database ?", "install-ledgerpanel-closing")
        self.assertEqual(contents(self.dir), before)


if __name__ == "__main__":
    unittest.main()
