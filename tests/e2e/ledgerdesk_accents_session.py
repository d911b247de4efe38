#!/usr/bin/env python3
"""A company's name with accents, typed into ledgerdesk's system parameters
form as a user with dead keys and a Compose key types it: the display's
keyboard is the US international one, whose apostrophe key is a dead acute,
with the Compose key on the right Alt. An acute then "e" types "é", and
Compose, a comma and "c" type "ç", through the program's input method;
the name is saved and committed, and the year's file holds it in UTF-8.
A question is answered before, so that the name is typed after a window
of the program's has gone.
A screenshot of the form with the name is kept among the artifacts.

Usage: ledgerdesk_accents_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_session as desk  # noqa: E402  (takes the two arguments)
from ledgerdesk_forms_session import (SYS1, SYS_DESCRIPTION, SYS_KEY, SYS_KEY_NO,  # noqa: E402
                                      SYS_LAST_REFERENCE, SYS_SAVE, SYS_START_YEAR,
                                      FormsSession)

# "Café Garçon": the keys a user presses for it.
KEYS = ["C", "a", "f", "dead_acute", "e", "space", "G", "a", "r", "Multi_key", "comma", "c",
        "o", "n"]


class AccentsSession(FormsSession):
    def test_a_name_typed_with_a_dead_key_and_compose(self):
        x = self.x
        x.keyboard("-layout", "us", "-variant", "intl", "-option", "compose:ralt")
        # A user's locale: the X library's Compose table is that of UTF-8.
        self.start("2025", env={"LC_ALL": "C.UTF-8"})
        main = x.wait_window(**desk.MAIN)
        # A question answered first: the end of its window leaves the input
        # method as it was.
        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "No")
        self.node(main, "System")
        sys1 = x.wait_window(**SYS1)
        self.retype(sys1, SYS_KEY_NO, "2")
        self.retype(sys1, SYS_KEY, "4")
        self.key(sys1, "F5")
        self.no_message()
        self.press(sys1, *SYS_DESCRIPTION)
        x.focus(sys1)
        for key in KEYS:
            x.key(key)
        self.retype(sys1, SYS_LAST_REFERENCE, "INV-4000")
        self.retype(sys1, SYS_START_YEAR, "2024")
        x.screenshot("01-accented-name")
        self.press(sys1, *SYS_SAVE)
        self.no_message()
        desk.close_box(x, sys1)
        x.wait_no_window(**SYS1)

        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "Yes")
        wanted = '02,04,"Café Garçon '.encode("utf-8")
        path = os.path.join(self.dir, "A01_2025.CSV")

        def committed():
            with open(path, "rb") as f:
                return any(line.startswith(wanted) for line in f)
        self.assertTrue(x.until(committed))
        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())


load_tests = desk.own_tests(AccentsSession)

if __name__ == "__main__":
    unittest.main()
