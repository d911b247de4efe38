#!/usr/bin/env python3
"""What a user types into ledgerpanel's General Journal is what it stores, in
both message modes: a minus typed into the value is refused at once with a
message that names the field, and the keys go on where they were typed
once it is closed; a seventh digit of the units rings the bell, naming the
field, and is not taken; a description of more bytes than its field holds
is cut, at the save, where a character ends, so that a second run lists it
whole. The sessions, the year and the clicks are those of
ledgerpanel_session.py.

Usage: ledgerpanel_typing_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Takes the program and the artifacts folder from the command line.
from ledgerpanel_session import SYSTEMS_MENU, Session, Year, ledger_window  # noqa: E402

# The session works in company 1, whose windows' titles name it.
LEDGER_MENU = ledger_window(300, 250, "General Ledger", 1)
JOURNAL = ledger_window(625, 595, "General Journal", 1)

# "Café au lait for the staff X" is 29 bytes; the "é" after it takes two.
TYPED = "Caf\u00e9 au lait for the staff X\u00e9\u00e9"
KEPT = "Caf\u00e9 au lait for the staff X "


class TypingSession(unittest.TestCase):
    def setUp(self):
        self.year = Year()
        self.addCleanup(self.year.remove)

    def open_journal(self, s):
        x = s.x
        menu = x.wait_window(**SYSTEMS_MENU)
        x.click_in(menu, 85, 20)
        x.key("ctrl+a", "BackSpace")
        x.type("1")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**LEDGER_MENU)
        x.click_in(ledger, 45, 67)  # "General Journal"
        return menu, ledger, x.wait_window(**JOURNAL)

    def retype(self, x, journal, cx, cy):
        x.click_in(journal, cx, cy)
        x.key("ctrl+a", "BackSpace")

    def run_typing(self, mode):
        s = Session(self, mode, self.year, shot_prefix="typing-")
        x = s.x
        menu, ledger, journal = self.open_journal(s)
        for (cx, text) in ((135, "15"), (160, "3"), (195, "2025")):
            self.retype(x, journal, cx, 35)
            x.type(text)
        x.key("F5")
        for (cy, text) in ((140, "11010"), (165, "41000")):
            self.retype(x, journal, 140, cy)
            x.type(text)
        self.retype(x, journal, 140, 190)
        x.type(TYPED)

        # The value: its minus is refused with a message that names it.
        self.retype(x, journal, 140, 215)
        x.type("-")
        message = x.next_message()
        self.assertEqual(message["text"], "Value cannot be negative")
        s.shot("01-minus-refused")
        s.press(s.question(), "Yes" if mode == "msgwin" else "OK")
        self.assertEqual(x.next_answer(), "OK")
        # Closed, the keys go on in the value.
        x.type("100.00")

        # The units: the seventh digit rings the bell.
        self.retype(x, journal, 140, 240)
        x.type("1234567")
        self.assertEqual(x.next_bell(), "No Of Units takes at most 6 characters")
        x.no_message()
        s.shot("02-typed")
        x.click_in(journal, 545, 265)  # "Okay"
        x.no_message()

        x.click_in(journal, 565, 35)
        x.wait_no_window(w=625, h=595)
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)
        x.click_in(menu, 135, 180)
        self.assertEqual(x.next_message()["text"], "Commit changes to database ?")
        s.press(s.question(), "Yes")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

        with open(os.path.join(self.year.dir, "B02_2025.CSV"), "rb") as f:
            lines = f.read().decode("utf-8").splitlines()
        found = [line for line in lines if '"%s"' % KEPT in line]
        self.assertEqual(len(found), 1, [line for line in lines if "lait" in line])
        self.assertIn(',    100.00,123456,', found[0])

        # A second run lists the description whole.
        s = Session(self, mode, self.year, shot_prefix="typing-again-")
        x = s.x
        menu, ledger, journal = self.open_journal(s)
        s.shot("03-listed")
        x.click_in(journal, 565, 35)
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)
        x.click_in(menu, 135, 180)
        self.assertEqual(x.next_message()["text"], "Commit changes to database ?")
        s.press(s.question(), "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

    def test_what_is_typed_is_what_is_stored_with_dialogs(self):
        self.run_typing("dialogs")

    def test_what_is_typed_is_what_is_stored_with_the_message_window(self):
        self.run_typing("msgwin")


if __name__ == "__main__":
    unittest.main()
