#!/usr/bin/env python3
"""ledgerdesk asked to open a year that has no data files in its working
directory, as a user meets it, on the main window session's program,
display and helpers: the question before the new year, read back from
standard error and answered from the keyboard. No, or Return, ends the
program with status 1 and creates nothing, whether the year was named or
taken from today's date; Yes opens the new year on the main window with its
three files empty. Screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_new_year_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import datetime
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_session as desk  # noqa: E402  (takes the two arguments)
import xsession  # noqa: E402

NEW_YEAR_FILES = ("A01_2027.CSV", "B01_2027.CSV", "B02_2027.CSV")


def financial_year_today():
    """The year today falls in: from July on, the one that closes next June."""
    today = datetime.date.today()
    return today.year + 1 if today.month > 6 else today.year


class NewYearSession(desk.LedgerdeskSession):
    def question_of(self, year):
        return ("The financial year %d has no data files in %s. Start a new year there?"
                % (year, os.path.realpath(self.dir)))

    def asked(self, year, shot):
        """The question is up: read back, then looked at."""
        m = self.x.next_message()
        self.assertEqual(m["text"], self.question_of(year))
        self.assertEqual((m["placement"], m["x"], m["y"]), ("at", 150, 150))
        self.assertEqual(m["buttons"], ["Yes", "No"])
        self.assertEqual(m["caption"], desk.DIALOG)
        dialog = self.x.wait_window(name=desk.DIALOG)
        self.x.screenshot(shot)
        self.point_at(dialog.x + 5, dialog.y + 5)

    def again(self):
        """A new program run on a display of its own."""
        self.x.close()
        self.x = xsession.XSession(desk.ARTIFACTS, screen="1280x1024x24")
        self.addCleanup(self.x.close)

    def test_a_year_with_no_data_files_is_begun_only_when_asked(self):
        before = sorted(os.listdir(self.dir))
        # No (Space on it: it has the focus), Return, and no year at all:
        # nothing is created and the program ends with status 1.
        runs = [(["2027"], 2027, ["space"], "20-new-year-no"),
                (["2027"], 2027, ["Return"], "21-new-year-return"),
                ([], financial_year_today(), ["space"], "22-new-year-today")]
        for arguments, year, keys, shot in runs:
            self.start(*arguments)
            self.asked(year, shot)
            self.x.key(*keys)
            self.assertEqual(self.x.next_answer(), "No")
            self.assertEqual(self.x.wait_exit(), 1, self.x.stderr())
            self.assertIsNone(self.x.find_window(w=585, h=280))
            self.assertEqual(sorted(os.listdir(self.dir)), before)
            self.again()

        # Yes (Shift+Tab to it, then Space): the year opens, new and empty.
        self.start("2027")
        self.asked(2027, "23-new-year-yes")
        self.x.key("shift+Tab", "space")
        self.assertEqual(self.x.next_answer(), "Yes")
        main = self.x.wait_window(w=585, h=280, name="2027")
        self.x.screenshot("24-new-year-opened")
        for name in NEW_YEAR_FILES:
            with open(os.path.join(self.dir, name), "rb") as f:
                self.assertEqual(f.read(), b"", name)
        desk.close_box(self.x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(self.x.wait_exit(), 0, self.x.stderr())
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(before + list(NEW_YEAR_FILES)))


# Its own test alone: those it inherits run in the main window session.
load_tests = desk.own_tests(NewYearSession)


if __name__ == "__main__":
    unittest.main()
