#!/usr/bin/env python3
"""ledgerpanel's General Journal as a user meets it, in both message modes:
an entry typed into the journal of company 1 of a scratch copy of the
sample year and committed is, afterwards, exactly one line of the
journal's file, stamped with the time it was started; a second run lists it
and its journal listing prints it. The sessions, the year and the clicks
are those of ledgerpanel_session.py.

Usage: ledgerpanel_journal_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Takes the program and the artifacts folder from the command line.
from ledgerpanel_session import SYSTEMS_MENU, Session, Year, ledger_window  # noqa: E402

# Company 1's General Ledger menu and General Journal.
LEDGER_MENU = ledger_window(300, 250, "General Ledger", 1)
JOURNAL = ledger_window(625, 595, "General Journal", 1)


def _seconds(hms):
    """Seconds of a time of day HH:MM:SS."""
    h, m, sec = (int(part) for part in hms.split(":"))
    return h * 3600 + m * 60 + sec


class JournalSession(unittest.TestCase):
    def setUp(self):
        self.year = Year()
        self.addCleanup(self.year.remove)

    def run_entry(self, mode):
        """An entry typed into the General Journal of company 1 and
        committed: the journal's file holds its line, and the journal
        listing of a second run prints it."""
        s = Session(self, mode, self.year, shot_prefix="entry-")
        x = s.x
        menu = x.wait_window(**SYSTEMS_MENU)
        x.click_in(menu, 85, 20)
        x.key("ctrl+a", "BackSpace")
        x.type("1")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**LEDGER_MENU)
        x.click_in(ledger, 45, 67)  # "General Journal"
        journal = x.wait_window(**JOURNAL)
        self.assertEqual((journal.x, journal.y), (60, 120))
        s.shot("01-journal")
        # The date, then F5: a new entry.
        for (cx, text) in ((135, "15"), (160, "3"), (195, "2025")):
            x.click_in(journal, cx, 35)
            x.key("ctrl+a", "BackSpace")
            x.type(text)
        x.key("F5")
        started = time.strftime("%H:%M:%S")
        # The transaction tab's inputs, in the order of their checks.
        for (cy, text) in ((140, "11010"), (165, "41000"), (190, "Consulting fee March"),
                           (215, "2500.00"), (265, "INV-1050")):
            x.click_in(journal, 140, cy)
            x.key("ctrl+a", "BackSpace")
            x.type(text)
        s.shot("02-new-entry")
        x.click_in(journal, 545, 265)  # "Okay"
        x.sync()
        self.assertEqual(s.echo(), [])
        s.shot("03-saved")
        # Out through both menus, and Yes to the commit.
        x.click_in(journal, 565, 35)
        x.wait_no_window(w=625, h=595)
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)
        x.click_in(menu, 135, 180)
        s.wait_echo(1)
        s.press(s.question(), "Yes")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

        with open(os.path.join(self.year.dir, "B02_2025.CSV")) as f:
            lines = f.read().splitlines()
        found = [line for line in lines if "Consulting fee March" in line]
        self.assertEqual(len(found), 1, found)
        entry = found[0]
        self.assertEqual(entry[:17], '01,"2025/03/15","')
        # Stamped with the time of day it was started at.
        self.assertLessEqual(abs(_seconds(entry[17:25]) - _seconds(started)), 5, entry)
        self.assertEqual(entry[25:], '",11010,41000,00000,00000,"%-30s",   2500.00,000000,'
                                     '"INV-1050  ",000,00000,000,000,    .00,    .00,    .0000,'
                                     '"          "' % "Consulting fee March")
        # Among the company's entries in date order, the others as they were.
        dates = [line[3:15] for line in lines if line.startswith("01,")]
        self.assertEqual(dates, sorted(dates))

        # A second run: the journal lists it, and its listing prints it.
        s = Session(self, mode, self.year, shot_prefix="entry-again-")
        x = s.x
        menu = x.wait_window(**SYSTEMS_MENU)
        x.click_in(menu, 85, 20)
        x.key("ctrl+a", "BackSpace")
        x.type("1")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**LEDGER_MENU)
        x.click_in(ledger, 45, 67)
        journal = x.wait_window(**JOURNAL)
        x.move_to(journal.x + 300, journal.y + 400)
        x.key("F3")
        printing = x.wait_window(w=350, h=140)
        x.click_in(printing, 275, 25)  # "Print"
        x.wait_no_window(w=350, h=140)
        s.shot("04-listed")
        with open(os.path.join(self.year.dir, "B02_2025.PRT"), newline="") as f:
            listing = f.read()
        self.assertIn("Consulting fee March", listing)
        x.click_in(journal, 565, 35)
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)
        x.click_in(menu, 135, 180)
        s.wait_echo(1)
        s.press(s.question(), "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

    def test_an_entry_typed_and_committed_is_in_the_journal_with_dialogs(self):
        self.run_entry("dialogs")

    def test_an_entry_typed_and_committed_is_in_the_journal_with_the_message_window(self):
        self.run_entry("msgwin")


if __name__ == "__main__":
    unittest.main()
