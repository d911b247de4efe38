#!/usr/bin/env python3
"""ledgerdesk as a user meets it: started on an X display with no window
manager over a scratch copy of the sample year, driven with the mouse and
keyboard at the places its windows put their widgets. Every message it
asks is read back from its standard error (MQ_UI_MESSAGES=stderr) and
answered by clicking the dialog's button. Checks the year's files after
each commit, close and refusal, and the exit statuses. Screenshots of the
way are kept among the artifacts for people to look at.

Usage: ledgerdesk_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PROGRAM, ARTIFACTS = sys.argv.pop(1), sys.argv.pop(1)
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "2025")
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window",
                            "lsan.supp")
YEAR_FILES = ("A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV")

MAIN = dict(w=585, h=280, name="2025")
DIALOG = "Confirmation"
# The main window's questions over the sample year: the commit, and the end
# of year of company 1 and of the group.
COMMIT_QUESTION = ("Are you sure you want to commit 2025? Every change made since the last "
                   "commit is written to the year's data files.")
END_OF_YEAR_QUESTION = (
    "Run End Of Year ? Company 01 Ashgrove Consulting Pty Ltd is rolled over from 2025 into "
    "2026: its chart of accounts and the opening balances of its accounts go into the data "
    "files of 2026, its entries dated after 30/06/2025 move there, the system parameters of "
    "2026 become those of 2025, and 2025 is committed with every change made since the last "
    "commit.")
GROUP_END_OF_YEAR_QUESTION = ("Run End Of Year ? 10 Brantwick Group is a consolidated group: the "
                              "end of year rolls over one company at a time.")

# Places in the main window (window coordinates).
SPIN_UP = (138, 15)
SPIN_DOWN = (138, 29)
COMPANY_NO = (115, 22)
COMMIT = (535, 257)
# The sidebar's rows: the middle of each, from the top of the tree.
SIDEBAR_X, SIDEBAR_TOP, ROW = 175, 55, 16
NODES = ["System", "General ledger", "Chart Of Accounts", "General Journal",
         "Account Enquiry", "Reports", "Generate Depreciation", "End Of Year",
         "Asset Management", "Franked Dividend", "Asst History", "Generate Revaluation",
         "Asset Sale"]


def close_box(session, win):
    """What a window manager sends when the user clicks a window's close box:
    the WM_DELETE_WINDOW message of the window's WM_PROTOCOLS."""
    session.send_client_message(win, "WM_PROTOCOLS", ["WM_DELETE_WINDOW"])
    session.sync()


def own_tests(session):
    """The load_tests of a module whose session class is built on this one:
    its own tests alone, for those it inherits run in this session."""
    def load_tests(loader, standard_tests, pattern):
        own = [name for name in loader.getTestCaseNames(session) if name in vars(session)]
        return unittest.TestSuite(session(name) for name in own)
    return load_tests


def identity(path):
    """What changes when a commit puts a new file in place of the old."""
    st = os.stat(path)
    return (st.st_ino, st.st_size)


class LedgerdeskSession(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="ledgerdesk-session.")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in YEAR_FILES:
            shutil.copy(os.path.join(SAMPLE, name), self.dir)
        self.x = xsession.XSession(ARTIFACTS, screen="1280x1024x24")
        self.addCleanup(self.x.close)

    def start(self, *arguments, env=None):
        cwd = os.getcwd()
        os.chdir(self.dir)
        try:
            self.x.start([PROGRAM] + list(arguments),
                         env=dict({"MQ_UI_MESSAGES": "stderr",
                                   "LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS}, **(env or {})))
        finally:
            os.chdir(cwd)

    def files(self):
        contents = {}
        for name in YEAR_FILES:
            with open(os.path.join(self.dir, name), "rb") as f:
                contents[name] = f.read()
        return contents

    def identities(self):
        return {name: identity(os.path.join(self.dir, name)) for name in YEAR_FILES}

    # ---- messages

    def answer(self, button, shot=None):
        """Answers the dialog up from the keyboard, as its buttons take keys:
        the focus starts on OK, or on Cancel of Yes, No, Cancel; Shift+Tab
        moves it left, Space presses the button that has it."""
        dialog = self.x.wait_window(name=DIALOG)
        if shot:
            self.x.screenshot(shot)
        # Keys go to the window under the pointer.
        self.point_at(dialog.x + 5, dialog.y + 5)
        back = {"OK": 0, "Cancel": 0, "No": 1, "Yes": 2}[button]
        self.x.key(*(["shift+Tab"] * back + ["space"]))
        self.assertEqual(self.x.next_answer(), button)

    def expect(self, text, button, at=(100, 100), shot=None):
        """The next message: its text and place, with OK or with Yes, No and
        Cancel as `button` implies; then answered with `button`."""
        m = self.x.next_message()
        self.assertEqual(m["text"], text)
        self.assertEqual((m["placement"], m["x"], m["y"]), ("at",) + at)
        self.assertEqual(m["buttons"], ["OK"] if button == "OK" else ["Yes", "No", "Cancel"])
        self.assertEqual(m["caption"], DIALOG)
        self.answer(button, shot)

    def no_message(self, wait=None):
        self.x.no_message(wait)

    # ---- the main window

    def point_at(self, x, y):
        self.x.move_to(x, y)

    def press(self, win, x, y):
        """A click at a place in a window."""
        self.point_at(win.x + x + 3, win.y + y + 3)
        self.x.click_in(win, x, y)

    def node(self, main, caption):
        self.press(main, SIDEBAR_X, SIDEBAR_TOP + NODES.index(caption) * ROW)

    def type_company(self, main, text):
        self.press(main, *COMPANY_NO)
        self.x.key("End", "BackSpace", "BackSpace")
        self.x.type(text)

    def test_the_sample_year(self):
        x = self.x
        before = self.files()
        first = self.identities()
        self.start("2025")
        main = x.wait_window(**MAIN)
        self.assertEqual((main.x, main.y), (50, 50))
        x.screenshot("01-main")

        # Up to the group row and past it: the up-down stops on the group.
        for _ in range(4):
            self.press(main, *SPIN_UP)
        x.screenshot("02-group-10")
        self.node(main, "End Of Year")
        self.expect(GROUP_END_OF_YEAR_QUESTION, "Yes")
        self.expect("End Of Year is run for a Company, not a Consolidated Group", "OK",
                    shot="03-group-end-of-year")
        self.assertEqual(self.files(), before)

        # A company that does not exist opens nothing but "System".
        self.type_company(main, "9")
        self.node(main, "Chart Of Accounts")
        self.expect("Invalid Company No", "OK", shot="04-invalid-company")

        # Back down to company 1: the commands that do nothing.
        for _ in range(5):
            self.press(main, *SPIN_DOWN)
        for caption in ("Generate Depreciation", "Franked Dividend", "Asset Sale"):
            self.node(main, caption)
        self.no_message()

        # Commit answered No writes nothing; Yes puts every file in place anew.
        self.press(main, *COMMIT)
        self.expect(COMMIT_QUESTION, "No", shot="05-commit-question")
        self.assertEqual(self.identities(), first)
        self.press(main, *COMMIT)
        self.expect(COMMIT_QUESTION, "Yes")
        self.assertTrue(x.until(lambda: self.identities() != first))
        self.assertEqual(self.files(), before)
        committed = self.identities()

        # The end of year of company 1 writes next year's files and commits
        # this year; a second run for it is refused.
        self.node(main, "End Of Year")
        self.expect(END_OF_YEAR_QUESTION, "Yes", shot="06-end-of-year-question")
        self.assertTrue(x.until(lambda: os.path.exists(os.path.join(self.dir, "B02_2026.CSV"))))
        with open(os.path.join(self.dir, "B02_2026.CSV"), "rb") as f:
            self.assertIn(b'"Opening Balance', f.read())
        self.assertNotEqual(self.identities(), committed)
        with open(os.path.join(self.dir, "B01_2026.CSV"), "rb") as f:
            next_year = f.read()
        self.node(main, "End Of Year")
        self.expect(END_OF_YEAR_QUESTION, "Yes")
        self.expect("End Of Year has already been run for this Company", "OK",
                    shot="06-end-of-year-again")
        with open(os.path.join(self.dir, "B01_2026.CSV"), "rb") as f:
            self.assertEqual(f.read(), next_year)
        before = self.files()
        committed = self.identities()

        # Closing: Cancel stays, No ends the program and writes nothing.
        close_box(x, main)
        self.expect("Save Changes", "Cancel", shot="07-save-changes")
        self.assertIsNotNone(x.find_window(**MAIN))
        close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertEqual(self.identities(), committed)

        # Again, and closed with Yes: the year is committed as the program ends.
        self.x.close()
        self.x = x = xsession.XSession(ARTIFACTS, screen="1280x1024x24")
        self.addCleanup(x.close)
        self.start("2025")
        main = x.wait_window(**MAIN)
        close_box(x, main)
        self.expect("Save Changes", "Yes")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertNotEqual(self.identities(), committed)
        self.assertEqual(self.files(), before)

    def test_a_year_that_no_file_can_name_is_refused(self):
        self.start("20245")
        self.expect('The financial year "20245" must be a whole number from 1 to 9999', "OK",
                    at=(150, 150), shot="08-year-refused")
        self.assertEqual(self.x.wait_exit(), 2)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(YEAR_FILES))

    def test_a_year_that_does_not_load_ends_the_program(self):
        with open(os.path.join(self.dir, "B02_2025.CSV"), "ab") as f:
            f.write(b"not a journal line\n")
        before = self.files()
        self.start("2025")
        m = self.x.next_message()
        self.assertTrue(m["text"].startswith("./B02_2025.CSV line "), m["text"])
        self.assertEqual((m["x"], m["y"], m["buttons"]), (150, 150, ["OK"]))
        self.answer("OK", "09-load-failed")
        self.assertEqual(self.x.wait_exit(), 1)
        self.assertIsNone(self.x.find_window(**MAIN))
        self.assertEqual(self.files(), before)


if __name__ == "__main__":
    unittest.main()
