#!/usr/bin/env python3
"""ledgerpanel as a user meets it, in both of its message modes: started on
an X display with no window manager over a scratch copy of the sample year,
clicked and typed at with the mouse and keyboard at the places its windows
put their widgets. Every message and answer is read back from the message
seam's echo on standard error. Leaving asks whether to commit: Yes writes
the year's files, No leaves them as they were, Cancel keeps the program up,
and Return is harmless. A year that does not load, and a year that is no
year, end the program with their message and a non-zero exit status.
Screenshots of the way are kept among the artifacts for people to look at.

Usage: ledgerpanel_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import hashlib
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PROGRAM, ARTIFACTS = (os.path.abspath(sys.argv.pop(1)) for _ in range(2))
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "examples", "2025")
SUPPRESSIONS = os.path.join(HERE, "..", "window", "lsan.supp")

SYSTEMS_MENU = dict(w=300, h=250, name="Systems Menu")
# The sample year's companies as the windows of the general ledger name them.
COMPANIES = {1: "01 Ashgrove Consulting Pty Ltd", 2: "02 Brantwick Holdings Pty Ltd",
             10: "10 Brantwick Group"}


def ledger_window(w, h, title, company):
    """A window of the general ledger: its title names the company."""
    return dict(w=w, h=h, name=title + " - " + COMPANIES[company])


LEDGER_MENU = ledger_window(300, 250, "General Ledger", 2)
# Messages, which belong to no window of their own, are the program's.
PROGRAM_NAME = "ledgerpanel"
FILES = ("A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV")
QUESTION = '"Commit changes to database ?"'


class Year:
    """A scratch copy of the sample year, and what its files are now."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="ledgerpanel-session.")
        for name in FILES:
            shutil.copy(os.path.join(SAMPLE, name), self.dir)

    def state(self):
        """Per file: its content's digest and its inode (a commit puts a new
        file in place, even with the same bytes)."""
        found = {}
        for name in sorted(os.listdir(self.dir)):
            path = os.path.join(self.dir, name)
            with open(path, "rb") as f:
                found[name] = (hashlib.sha256(f.read()).hexdigest(), os.stat(path).st_ino)
        return found

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class Session:
    """One run of the program in one message mode."""

    def __init__(self, test, mode, year, args=("2025",), shot_prefix=""):
        self.test, self.mode, self.year, self.prefix = test, mode, year, shot_prefix
        self.x = xsession.XSession(ARTIFACTS)
        test.addCleanup(self.x.close)
        argv = [PROGRAM] + (["--message-window"] if mode == "msgwin" else []) + list(args)
        here = os.getcwd()
        os.chdir(year.dir)
        try:
            self.x.start(argv, env={"MQ_UI_MESSAGES": "stderr",
                                    "LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS})
        finally:
            os.chdir(here)

    def shot(self, name):
        self.x.screenshot("%s%s-%s" % (self.prefix, self.mode, name))

    def echo(self):
        """The message seam's lines on standard error so far."""
        return [line for line in self.x.stderr().splitlines()
                if line.startswith("message ") or line.startswith("answer ")]

    def wait_echo(self, count, timeout=xsession.STEP_SECONDS):
        self.test.assertTrue(self.x.until(lambda: len(self.echo()) >= count, timeout),
                             "the seam's echo: %r" % self.echo())
        return self.echo()

    def dialog(self):
        """The layer's dialog: the one window of the program's name that is
        not 300 wide."""
        found = []
        if not self.x.until(lambda: found.extend(
                w for w in self.x.windows() if w.name == PROGRAM_NAME and w.w != 300) or found):
            raise xsession.SessionError("no dialog; shown: %r" % self.x.windows())
        self.x.sync()
        return found[0]

    def question(self):
        """The window that a message or question of this mode came up in."""
        if self.mode == "msgwin":
            return self.x.wait_window(w=300, name=PROGRAM_NAME)
        return self.dialog()

    def press(self, win, button):
        """Clicks a button of the message window (Yes, No, Cancel at its
        foot) or of the layer's dialog (75 x 25 buttons, 10 apart, centred,
        15 from its foot)."""
        if win.w == 300:
            x = {"Yes": 90, "No": 150, "Cancel": 210}[button]
            self.x.click_in(win, x, win.h - 20)
        else:
            names = ["OK"] if button == "OK" else ["Yes", "No", "Cancel"]
            row = len(names) * 85 - 10
            left = (win.w - row) // 2
            self.x.click_in(win, left + 85 * names.index(button) + 37, win.h - 27)


class LedgerpanelSession(unittest.TestCase):
    def setUp(self):
        self.year = Year()
        self.addCleanup(self.year.remove)

    def run_menus(self, mode):
        s = Session(self, mode, self.year)
        x = s.x
        menu = x.wait_window(**SYSTEMS_MENU)
        self.assertEqual((menu.x, menu.y), (20, 40))
        s.shot("01-systems-menu")
        before = self.year.state()

        # Company 2, then "General Ledger": its menu over the Systems Menu.
        x.click_in(menu, 85, 20)
        x.key("ctrl+a", "BackSpace")
        x.type("2")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**LEDGER_MENU)
        self.assertEqual((ledger.x, ledger.y), (40, 80))
        s.shot("02-ledger-menu")
        # Escape closes no window; its Exit does.
        x.move_to(ledger.x + 150, ledger.y + 150)
        x.key("Escape")
        self.assertIsNotNone(x.find_window(**LEDGER_MENU))
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)

        # An unknown company is said, and the menu stays closed.
        x.click_in(menu, 85, 20)
        x.key("ctrl+a", "BackSpace")
        x.type("4")
        x.click_in(menu, 45, 117)
        said = s.wait_echo(1)
        self.assertIn("Unknown Comapny No", said[0])
        # In both modes the layer's dialog: on this menu the message window's
        # Yes and No answer the question of leaving.
        dialog = s.dialog()
        s.shot("03-unknown-company")
        s.press(dialog, "OK")
        self.assertEqual(s.wait_echo(2)[1], "answer OK")
        self.assertIsNone(x.find_window(**LEDGER_MENU))

        # Leaving: Return is harmless, Cancel keeps the program up.
        x.click_in(menu, 135, 180)
        echo = s.wait_echo(3)
        self.assertTrue(echo[2].endswith(QUESTION), echo)
        question = s.question()
        s.shot("04-commit-question")
        x.move_to(question.x + 20, question.y + 20)
        x.key("Return")
        if mode == "dialogs":
            # Return answers Cancel, which discards nothing.
            self.assertEqual(s.wait_echo(4)[3], "answer Cancel")
        else:
            x.sync()
            self.assertEqual(len(s.echo()), 3, s.echo())
            s.press(question, "Cancel")
            self.assertEqual(s.wait_echo(4)[3], "answer Cancel")
        self.assertTrue(x.running())
        self.assertEqual(self.year.state(), before)

        # No: the program ends and the files stay as they were.
        x.click_in(menu, 135, 180)
        s.wait_echo(5)
        s.press(s.question(), "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertEqual(s.echo()[5], "answer No")
        self.assertEqual(self.year.state(), before)

        # Yes: a second run writes the year's files and ends.
        s = Session(self, mode, self.year, shot_prefix="yes-")
        menu = s.x.wait_window(**SYSTEMS_MENU)
        s.x.click_in(menu, 135, 180)
        s.wait_echo(1)
        s.press(s.question(), "Yes")
        self.assertEqual(s.x.wait_exit(), 0, s.x.stderr())
        self.assertEqual(s.echo()[1], "answer Yes")
        after = self.year.state()
        self.assertEqual(sorted(after), sorted(before))
        for name in FILES:
            self.assertNotEqual(after[name][1], before[name][1], name + " was not written")

    def test_menus_and_leaving_with_dialogs(self):
        self.run_menus("dialogs")

    def test_menus_and_leaving_with_the_message_window(self):
        self.run_menus("msgwin")

    def run_refusal(self, mode, args, status, text, name):
        s = Session(self, mode, self.year, args=args, shot_prefix=name + "-")
        said = s.wait_echo(1)
        self.assertIn(text, said[0])
        win = s.question()
        s.shot("message")
        self.assertIsNone(s.x.find_window(**SYSTEMS_MENU))
        s.press(win, "OK" if mode == "dialogs" else "Yes")
        self.assertEqual(s.x.wait_exit(), status, s.x.stderr())

    def test_a_year_that_does_not_load_ends_the_program(self):
        with open(os.path.join(self.year.dir, "B01_2025.CSV"), "a") as f:
            f.write("not a line of the chart\n")
        before = self.year.state()
        for mode in ("dialogs", "msgwin"):
            self.run_refusal(mode, ["2025"], 1, "B01_2025.CSV", "failed-load")
            self.assertEqual(self.year.state(), before)

    def test_a_year_that_is_no_year_is_refused(self):
        before = self.year.state()
        for mode in ("dialogs", "msgwin"):
            self.run_refusal(mode, ["10000"], 2, "whole number from 1 to 9999", "bad-year")
        self.assertEqual(self.year.state(), before)


if __name__ == "__main__":
    unittest.main()
