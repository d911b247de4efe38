#!/usr/bin/env python3
"""ledgerdesk's general journal as a user meets it, on the main window
session's program, display and helpers: a new entry typed into the journal
form on a chosen date, split for GST on its save, committed from the main
window, and found in the year's journal file as the save writes it. Every
message is read back from standard error and answered from the keyboard;
screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_journal_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_session as desk  # noqa: E402  (takes the two arguments)

# The journal form and places in it (window coordinates).
JOURNAL = dict(w=615, h=640, name="01 General Journal")
JRN_KEY_DD, JRN_KEY_MM, JRN_KEY_CCYY = (62, 20), (97, 20), (135, 20)
JRN_DEBIT, JRN_CREDIT = (145, 90), (145, 120)
JRN_DESCRIPTION, JRN_VALUE = (145, 150), (145, 180)
JRN_SAVE = (45, 296)


class JournalSession(desk.LedgerdeskSession):
    def fill(self, win, place, text, width):
        """An edit of a window emptied and typed into, as a user does it."""
        self.press(win, *place)
        self.x.key("End", *(["BackSpace"] * width))
        self.x.type(text)

    def test_a_journal_entry_split_for_gst(self):
        x = self.x
        with open(os.path.join(self.dir, "B02_2025.CSV"), "rb") as f:
            before = f.read().splitlines()
        self.start("2025")
        main = x.wait_window(**desk.MAIN)

        # Company 1, whose GST account is 21500: its journal from the sidebar.
        self.node(main, "General Journal")
        journal = x.wait_window(**JOURNAL)
        self.assertEqual((journal.x, journal.y), (100, 100))
        x.screenshot("10-journal")

        # A new entry on 15 March 2025: rent of 110.00 from the bank.
        self.fill(journal, JRN_KEY_DD, "15", 5)
        self.fill(journal, JRN_KEY_MM, "03", 5)
        self.fill(journal, JRN_KEY_CCYY, "2025", 5)
        x.key("F5")
        self.fill(journal, JRN_DEBIT, "53200", 5)
        self.fill(journal, JRN_CREDIT, "11010", 5)
        self.fill(journal, JRN_DESCRIPTION, "Office rent March", 30)
        self.fill(journal, JRN_VALUE, "110.00", 10)
        x.screenshot("11-journal-entry")
        self.press(journal, *JRN_SAVE)
        self.expect("Split for GST\nYes: save it with the GST split off. No: save it without a"
                    " split.\nCancel: save nothing.", "Yes", at=(150, 150),
                    shot="12-split-for-gst")
        self.no_message()
        x.screenshot("13-journal-saved")

        # Nothing reaches the file before the commit.
        desk.close_box(x, journal)
        x.wait_no_window(**JOURNAL)
        with open(os.path.join(self.dir, "B02_2025.CSV"), "rb") as f:
            self.assertEqual(f.read().splitlines(), before)
        first = self.identities()
        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "Yes")
        self.assertTrue(x.until(lambda: self.identities() != first))

        # The entry as the save writes it: 100.00 of rent and 10.00 of GST
        # from the bank, at the time of day it was started, in key order
        # among the company's entries of that day.
        with open(os.path.join(self.dir, "B02_2025.CSV"), "rb") as f:
            after = f.read().splitlines()
        added = [line for line in after if line not in before]
        self.assertEqual(len(added), 2, added)
        time_of_day = added[0][17:25]
        self.assertRegex(time_of_day.decode(), r"^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")
        tail = b',000000,"          ",000,00000,000,000,    .00,    .00,    .0000,"          "'
        entry = b'01,"2025/03/15","' + time_of_day + b'",'
        self.assertEqual(sorted(added), sorted([
            entry + b'53200,11010,00000,00000,"Office rent March             ",    100.00' + tail,
            entry + b'21500,11010,00000,00000,"GST-:Office rent March        ",     10.00' + tail,
        ]))
        self.assertEqual(sorted(after), sorted(before + added))
        at = after.index(added[0])
        self.assertEqual(after[at + 1], added[1])
        self.assertLessEqual(after[at - 1][:26], added[0][:26])
        self.assertGreater(after[at + 2][:26], added[0][:26])

        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())


if __name__ == "__main__":
    # Only this file's session: the main window's own runs are their own test.
    unittest.main(defaultTest=["JournalSession.test_a_journal_entry_split_for_gst"])
