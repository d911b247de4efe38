#!/usr/bin/env python3
"""ledgerpanel asked to open a year that has no data files in its working
directory, as a user meets it, in both of its message modes, on the panel
session's program and helpers: the question before the new year, read back
from the message seam's echo and answered with a click. No ends the program
with status 1 and creates nothing; Yes opens the new year's Systems Menu
with its three files empty. Screenshots of the way are kept among the
artifacts.

Usage: ledgerpanel_new_year_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerpanel_session as panel  # noqa: E402  (takes the two arguments)

NEW_YEAR_FILES = ("A01_2027.CSV", "B01_2027.CSV", "B02_2027.CSV")


def press_yes_or_no(s, win, button):
    """Clicks Yes or No: in the message window at its foot, in the layer's
    dialog among its two 75 x 25 buttons, 10 apart and centred, 15 from its
    foot."""
    if s.mode == "msgwin":
        s.press(win, button)
        return
    left = (win.w - (2 * 85 - 10)) // 2
    s.x.click_in(win, left + 85 * ["Yes", "No"].index(button) + 37, win.h - 27)


class NewYearSession(unittest.TestCase):
    def setUp(self):
        self.year = panel.Year()
        self.addCleanup(self.year.remove)

    def question(self):
        return ('[Yes No] caption "ledgerpanel" "The financial year 2027 has no data files in '
                '%s. Start a new year there?"' % os.path.realpath(self.year.dir))

    def asked(self, s, shot):
        """The question is up, said through the seam: its window, looked at."""
        said = s.wait_echo(1)
        self.assertTrue(said[0].endswith(self.question()), said[0])
        win = s.question()
        s.shot(shot)
        return win

    def run_no(self, mode):
        before = self.year.state()
        s = panel.Session(self, mode, self.year, args=("2027",), shot_prefix="new-year-")
        press_yes_or_no(s, self.asked(s, "no"), "No")
        self.assertEqual(s.x.wait_exit(), 1, s.x.stderr())
        self.assertEqual(s.echo()[1], "answer No")
        self.assertIsNone(s.x.find_window(**panel.SYSTEMS_MENU))
        self.assertEqual(self.year.state(), before)

    def run_yes(self, mode):
        s = panel.Session(self, mode, self.year, args=("2027",), shot_prefix="new-year-")
        press_yes_or_no(s, self.asked(s, "yes"), "Yes")
        self.assertEqual(s.wait_echo(2)[1], "answer Yes")
        menu = s.x.wait_window(**panel.SYSTEMS_MENU)
        s.shot("opened")
        for name in NEW_YEAR_FILES:
            with open(os.path.join(self.year.dir, name), "rb") as f:
                self.assertEqual(f.read(), b"", name)
        # Left without a commit.
        s.x.click_in(menu, 135, 180)
        s.wait_echo(3)
        s.press(s.question(), "No")
        self.assertEqual(s.x.wait_exit(), 0, s.x.stderr())
        for name in NEW_YEAR_FILES:
            os.unlink(os.path.join(self.year.dir, name))

    def test_a_new_year_with_dialogs(self):
        self.run_no("dialogs")
        self.run_yes("dialogs")

    def test_a_new_year_with_the_message_window(self):
        self.run_no("msgwin")
        self.run_yes("msgwin")


if __name__ == "__main__":
    unittest.main()
