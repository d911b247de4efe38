#!/usr/bin/env python3
"""ledgerdesk committing past its process's file-size limit (as under a
shell's "ulimit -f"), as a user meets it, on the main window session's
program, display and helpers: an account added on the chart of accounts
form, then a commit while the limit is lower than the journal. The commit is
refused with its message, read back from standard error; the program stays
up with the new account, no file of the year changes and no core file is
left; once the limit is lifted the same commit puts the year in place with
the account. Screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_file_limit_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import resource
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_forms_session as forms  # noqa: E402  (takes the two arguments)
import ledgerdesk_session as desk  # noqa: E402


class FileLimitSession(desk.LedgerdeskSession):
    retype = forms.FormsSession.retype
    key = forms.FormsSession.key
    add_account = forms.FormsSession.add_account

    def limit_file_size(self, soft):
        """The running program's file-size limit, as its shell would set it."""
        hard = resource.prlimit(self.x.pid(), resource.RLIMIT_FSIZE)[1]
        resource.prlimit(self.x.pid(), resource.RLIMIT_FSIZE, (soft, hard))

    def test_a_commit_past_the_file_size_limit_is_refused_and_the_program_goes_on(self):
        x = self.x
        self.start("2025")
        main = x.wait_window(**desk.MAIN)
        before = self.files()
        first = self.identities()

        # An account added to company 1 (the company the main window starts on).
        self.add_account(main, "11030", "Cash on Deposit")

        # Files of half the journal's size at most: its write fails.
        self.limit_file_size(len(before["B02_2025.CSV"]) // 2)
        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "Yes")
        self.expect("Commit failed: cannot write ./B02_2025.CSV: File too large; no file of the "
                    "year was changed", "OK", shot="30-file-too-large")
        self.assertTrue(x.running())
        self.assertIsNotNone(x.find_window(**desk.MAIN))
        self.assertEqual(self.identities(), first)
        self.assertEqual(self.files(), before)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(desk.YEAR_FILES))

        # The limit lifted, the same commit puts the year in place, with the
        # account the program kept.
        self.limit_file_size(resource.RLIM_INFINITY)
        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "Yes")
        self.assertTrue(x.until(lambda: self.identities() != first))
        with open(os.path.join(self.dir, "B01_2025.CSV"), "rb") as f:
            self.assertIn(b'01,11030,"Cash on Deposit', f.read())
        self.assertEqual(self.files()["B02_2025.CSV"], before["B02_2025.CSV"])
        x.screenshot("31-committed")
        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())


# Its own test alone: those it inherits run in the main window session.
load_tests = desk.own_tests(FileLimitSession)


if __name__ == "__main__":
    unittest.main()
