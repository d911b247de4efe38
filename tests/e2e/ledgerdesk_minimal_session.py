#!/usr/bin/env python3
"""ledgerdesk --minimal as a user meets it: the minimal main window over
the fixed year 2024 (the sample year's files under that year's names),
started on X displays wider and narrower than its place, with no window
manager, and driven with the mouse. Its messages are read back from
standard error (MQ_UI_MESSAGES=stderr). Checks where the window stands,
that the up-down moves through the companies and groups and stops at the
last, that Exit ends the program with the year's files as they were, the
refusals of a year that is not there or does not load, and the command
line. Screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_minimal_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PROGRAM, ARTIFACTS = sys.argv.pop(1), sys.argv.pop(1)
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "examples", "2025")
SUPPRESSIONS = os.path.join(HERE, "..", "window", "lsan.supp")
KINDS = ("A01", "B01", "B02")

WINDOW = dict(w=310, h=240, name="Brantwick P/L")
# Places in the window (window coordinates): the up-down's two arrows, the
# company's description, and Exit in the group box (whose client area
# starts 2 right of and 16 below its corner at 20, 52).
SPIN_UP = (116, 9)
SPIN_DOWN = (116, 30)
DESCRIPTION = (132, 12, 172, 16)
EXIT = (20 + 2 + 92 + 37, 52 + 16 + 120 + 12)


class MinimalWindowSession(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="ledgerdesk-minimal.")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.x = None

    def put_year(self, year="2024"):
        for kind in KINDS:
            shutil.copy(os.path.join(SAMPLE, kind + "_2025.CSV"),
                        os.path.join(self.dir, "%s_%s.CSV" % (kind, year)))

    def start(self, *arguments, screen="1024x768x24"):
        self.x = xsession.XSession(ARTIFACTS, screen=screen)
        self.addCleanup(self.x.close)
        cwd = os.getcwd()
        os.chdir(self.dir)
        try:
            self.x.start([PROGRAM, "--minimal"] + list(arguments),
                         env={"MQ_UI_MESSAGES": "stderr",
                              "LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS})
        finally:
            os.chdir(cwd)

    def files(self):
        contents = {}
        for name in sorted(os.listdir(self.dir)):
            with open(os.path.join(self.dir, name), "rb") as f:
                contents[name] = f.read()
        return contents

    def description(self, win):
        """The pixels of the company's description as the screen shows them."""
        image = self.x.capture()
        x0, y0, w, h = DESCRIPTION
        return tuple(image.pixel(win.x + x, win.y + y)
                     for y in range(y0, y0 + h) for x in range(x0, x0 + w))

    def expect_message(self, text, shot):
        """The next message: its text, at the start-up messages' place with
        OK; answered with Return, as a user would."""
        m = self.x.next_message()
        self.assertEqual(m["text"], text)
        self.assertEqual((m["placement"], m["x"], m["y"]), ("at", 150, 150))
        self.assertEqual(m["buttons"], ["OK"])
        dialog = self.x.wait_window(name="Confirmation")
        self.x.screenshot(shot)
        self.x.move_to(dialog.x + 5, dialog.y + 5)
        self.x.key("Return")
        self.assertEqual(self.x.next_answer(), "OK")

    def test_steps_through_the_companies_and_groups_and_exits_writing_nothing(self):
        self.put_year()
        before = self.files()
        self.start(screen="1920x1080x24")
        win = self.x.wait_window(**WINDOW)
        # Its own place, on a screen that holds it.
        self.assertEqual((win.x, win.y), (1452, 251))
        self.x.screenshot("01-minimal-window")
        # Three companies, then the group; a fifth step up stays on it.
        shown = [self.description(win)]
        for n in range(5):
            self.x.click_in(win, *SPIN_UP)
            shown.append(self.description(win))
            self.x.screenshot("02-step-up-%d" % (n + 1))
        self.assertEqual(len(set(shown[:5])), 5)
        self.assertEqual(shown[5], shown[4])
        # Down again: the company before the group.
        self.x.click_in(win, *SPIN_DOWN)
        self.assertEqual(self.description(win), shown[3])
        self.x.click_in(win, *EXIT)
        self.assertEqual(self.x.wait_exit(), 0, self.x.stderr())
        self.assertEqual(self.files(), before)
        with self.assertRaises(xsession.SessionError):
            self.x.next_message(timeout=0)

    def test_a_screen_narrower_than_its_place_keeps_it_whole(self):
        self.put_year()
        self.start(screen="1024x768x24")
        win = self.x.wait_window(**WINDOW)
        self.assertEqual(win.y, 251)
        self.assertLessEqual(win.x + win.w, 1024)
        self.assertGreaterEqual(win.x, 1024 - win.w - 2)
        self.x.screenshot("03-narrow-screen")
        self.x.click_in(win, *EXIT)
        self.assertEqual(self.x.wait_exit(), 0, self.x.stderr())

    def test_a_folder_without_the_year_is_told_so_and_left_alone(self):
        # The sample year 2025 is there, 2024 is not.
        self.put_year("2025")
        before = self.files()
        self.start()
        self.expect_message("The financial year 2024 cannot be opened in %s: ./A01_2024.CSV, "
                            "./B01_2024.CSV and ./B02_2024.CSV are missing (no file was created)"
                            % os.path.realpath(self.dir), "04-year-not-there")
        self.assertEqual(self.x.wait_exit(), 1)
        self.assertIsNone(self.x.find_window(**WINDOW))
        self.assertEqual(self.files(), before)

    def test_a_year_that_does_not_load_shows_why_and_ends(self):
        self.put_year()
        with open(os.path.join(self.dir, "B01_2024.CSV"), "ab") as f:
            f.write(b"not a chart line\n")
        before = self.files()
        self.start()
        m = self.x.next_message()
        self.assertTrue(m["text"].startswith("./B01_2024.CSV line "), m["text"])
        self.assertEqual((m["x"], m["y"], m["buttons"]), (150, 150, ["OK"]))
        dialog = self.x.wait_window(name="Confirmation")
        self.x.screenshot("05-load-failed")
        self.x.move_to(dialog.x + 5, dialog.y + 5)
        self.x.key("Return")
        self.assertEqual(self.x.wait_exit(), 1)
        self.assertEqual(self.files(), before)

    def test_the_command_line(self):
        # The usage lists the option, without a display.
        done = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=10,
                              env={"PATH": os.environ.get("PATH", "")})
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("       ledgerdesk --minimal\n", done.stdout)
        self.assertIn("  --minimal  the minimal main window instead", done.stdout)
        # The minimal window takes no year of its own.
        self.put_year()
        before = self.files()
        self.start("2025")
        self.expect_message("The minimal main window opens the financial year 2024 and takes no "
                            'other argument: "2025"', "06-argument-refused")
        self.assertEqual(self.x.wait_exit(), 2)
        self.assertEqual(self.files(), before)


if __name__ == "__main__":
    unittest.main()
