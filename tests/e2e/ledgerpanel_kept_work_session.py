#!/usr/bin/env python3
"""ledgerpanel leaving with a commit that another program's commit of the
year has made impossible, in both of its message modes, on the main
session's program, display and helpers: Yes to "Commit changes to
database ?" is refused with a message, read back from the seam's echo on
standard error, that says where the year as the program holds it is kept
(a new folder beside the year's files, named for the year and the time)
and what to do next. The folder holds the year's three files as the
program loaded them, the other program's year is left as it wrote it, and
the program stays up until it is left without a commit. Screenshots of the
way are kept among the artifacts.

Usage: ledgerpanel_kept_work_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerpanel_session as panel  # noqa: E402  (takes the two arguments)

FOLDER = re.compile(r"unsaved-2025-(\d{8}-\d{6})(-\d+)?$")


class KeptWorkSession(unittest.TestCase):
    def setUp(self):
        self.year = panel.Year()
        self.addCleanup(self.year.remove)

    def year_files(self):
        """The year's own files: their contents and inodes."""
        return {name: (self.contents(self.year.dir)[name],
                       os.stat(os.path.join(self.year.dir, name)).st_ino)
                for name in panel.FILES}

    def contents(self, folder):
        found = {}
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    found[name] = f.read()
        return found

    def run_refused_commit(self, mode):
        began = time.strftime("%Y%m%d-%H%M%S")
        sample = self.contents(self.year.dir)
        s = panel.Session(self, mode, self.year, shot_prefix="kept-")
        x = s.x
        menu = x.wait_window(**panel.SYSTEMS_MENU)

        # Another program commits the year meanwhile: its chart, with an
        # account renamed, put in place whole.
        theirs = dict(sample)
        theirs["B01_2025.CSV"] = sample["B01_2025.CSV"].replace(b'"Petty Cash', b'"Float Cash', 1)
        self.assertNotEqual(theirs["B01_2025.CSV"], sample["B01_2025.CSV"])
        other = os.path.join(self.year.dir, "B01_2025.CSV.other")
        with open(other, "wb") as f:
            f.write(theirs["B01_2025.CSV"])
        os.rename(other, os.path.join(self.year.dir, "B01_2025.CSV"))
        before = self.year_files()

        # Leaving with Yes: the commit is refused and said, the program stays.
        x.click_in(menu, 135, 180)
        echo = s.wait_echo(1)
        self.assertTrue(echo[0].endswith(panel.QUESTION), echo)
        s.press(s.question(), "Yes")
        echo = s.wait_echo(3)
        self.assertEqual(echo[1], "answer Yes")
        self.assertIn("Commit failed: another program has written ./B01_2025.CSV since the year "
                      "was loaded; nothing was committed.", echo[2])
        found = re.search(r" is kept in \./(unsaved-2025-[0-9-]+): ", echo[2])
        self.assertIsNotNone(found, echo[2])
        folder = found.group(1)
        self.assertIn(" The year as this program holds it, with the changes made here, is kept "
                      "in ./%s: open the year 2025 in that folder to look at it, or open the "
                      "year 2025 here again, make the changes again and commit." % folder,
                      echo[2])
        stamp = FOLDER.match(folder).group(1)
        self.assertTrue(began <= stamp <= time.strftime("%Y%m%d-%H%M%S"), folder)
        win = s.question()
        s.shot("01-commit-refused")
        s.press(win, "OK" if mode == "dialogs" else "Yes")
        s.wait_echo(4)
        self.assertTrue(x.running())
        self.assertIsNotNone(x.find_window(**panel.SYSTEMS_MENU))

        # The kept folder holds the year as the program loaded it; the other
        # program's year is as it wrote it.
        path = os.path.join(self.year.dir, folder)
        self.assertEqual(self.contents(path), sample)
        for name in panel.FILES:
            self.assertEqual(os.stat(os.path.join(path, name)).st_mode,
                             os.stat(os.path.join(self.year.dir, name)).st_mode, name)
        self.assertEqual(self.year_files(), before)
        self.assertEqual(sorted(os.listdir(self.year.dir)), sorted(list(panel.FILES) + [folder]))

        # Left without a commit, the program ends.
        x.click_in(menu, 135, 180)
        s.wait_echo(5)
        s.press(s.question(), "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertEqual(self.year_files(), before)

    def test_a_refused_commit_keeps_the_year_with_dialogs(self):
        self.run_refused_commit("dialogs")

    def test_a_refused_commit_keeps_the_year_with_the_message_window(self):
        self.run_refused_commit("msgwin")


if __name__ == "__main__":
    unittest.main()
