#!/usr/bin/env python3
"""ledgerpanel's data and report windows as a user meets them, in both
message modes, over a scratch copy of the sample year: a company row added
in the System Parameters window, an account enquired on, a balance sheet
asked for, a refused report said, a line of a group's enquiry picked, and
the year committed on leaving. The data file then holds the new row and the
statement's report file is written. Each window's title, as a window
manager reads it, names the window and the company or group it works on;
a message's names the program. Screenshots of the way are kept among the
artifacts.

Usage: ledgerpanel_windows_session.py PATH_TO_LEDGERPANEL ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The menus' session takes the program and the artifact folder from the
# command line, and lends its scratch year and its session of one run.
from ledgerpanel_session import (LEDGER_MENU, SYSTEMS_MENU, Session, Year,  # noqa: E402
                                 ledger_window)

PARAMS = dict(w=625, h=580, name="System Parameters")
ENQUIRY = ledger_window(660, 555, "Account Enquiry", 2)
REPORTS = ledger_window(450, 150, "Reports", 2)
GROUP_MENU = ledger_window(300, 250, "General Ledger", 10)
GROUP_ENQUIRY = ledger_window(660, 555, "Account Enquiry", 10)
GROUP_ENTRY = ("An entry of a group is opened from its company: this is an entry of company 02. "
               "Choose company 2 on the Systems Menu, then its Account Enquiry.")
NEW_COMPANY = ('02,04,"Delta Ltd                     ","        ","D-1       ",00000,2022,'
               '0000.0000,04,00,00,00,00,00,00,00,00,00,00,00,""')


class LedgerpanelWindowsSession(unittest.TestCase):
    def setUp(self):
        self.year = Year()
        self.addCleanup(self.year.remove)

    def titled(self, win, name):
        """The window's title, as a window manager reads it (WM_NAME and
        _NET_WM_NAME alike), is `name`."""
        self.assertEqual(self.x.titles(win), (name, name))

    def retype(self, win, x, y, text):
        self.x.click_in(win, x, y)
        self.x.key("ctrl+a", "BackSpace")
        self.x.type(text)

    def run_windows(self, mode):
        s = Session(self, mode, self.year)
        x = self.x = s.x
        menu = x.wait_window(**SYSTEMS_MENU)

        # "SYSTEM": a new company row by its key, F5, its details, Okay.
        x.click_in(menu, 45, 77)
        params = x.wait_window(**PARAMS)
        self.assertEqual((params.x, params.y), (40, 80))
        self.titled(params, PARAMS["name"])
        self.retype(params, 142, 30, "2")
        self.retype(params, 142, 55, "4")
        x.key("F5")
        self.retype(params, 280, 110, "Delta Ltd")
        self.retype(params, 185, 175, "D-1")
        self.retype(params, 165, 225, "2022")
        s.shot("01-new-company")
        x.click_in(params, 550, 250)
        x.click_in(params, 560, 60)
        x.wait_no_window(**PARAMS)

        # Company 2's General Ledger, its Account Enquiry on Sales.
        self.retype(menu, 85, 20, "2")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**LEDGER_MENU)
        self.titled(ledger, LEDGER_MENU["name"])
        x.click_in(ledger, 45, 87)
        enquiry = x.wait_window(**ENQUIRY)
        self.assertEqual((enquiry.x, enquiry.y), (60, 120))
        self.titled(enquiry, ENQUIRY["name"])
        self.retype(enquiry, 145, 35, "41000")
        x.key("F5")
        s.shot("02-enquiry")
        x.click_in(enquiry, 590, 85)
        x.wait_no_window(**ENQUIRY)

        # Reports: a date that is none is said, then the balance sheet.
        x.click_in(ledger, 45, 107)
        reports = x.wait_window(**REPORTS)
        self.titled(reports, REPORTS["name"])
        self.retype(reports, 150, 25, "30")
        self.retype(reports, 175, 25, "02")
        self.retype(reports, 210, 25, "2025")
        x.click_in(reports, 185, 125)
        said = s.wait_echo(1)
        self.assertIn("Invalid Report Date", said[0])
        s.shot("03-invalid-report-date")
        self.titled(s.question(), "ledgerpanel")
        s.press(s.question(), "OK" if mode == "dialogs" else "Yes")
        s.wait_echo(2)
        self.retype(reports, 175, 25, "06")
        x.click_in(reports, 185, 125)
        x.wait_no_window(**REPORTS)
        self.assertTrue(os.path.exists(os.path.join(self.year.dir, "B04_2025.BAL")))
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**LEDGER_MENU)

        # The group of companies 2 and 3: a line of its enquiry opens no
        # entry, and the user is told why and where it opens.
        self.retype(menu, 85, 20, "10")
        x.click_in(menu, 45, 117)
        ledger = x.wait_window(**GROUP_MENU)
        self.titled(ledger, GROUP_MENU["name"])
        x.click_in(ledger, 45, 87)
        enquiry = x.wait_window(**GROUP_ENQUIRY)
        self.titled(enquiry, GROUP_ENQUIRY["name"])
        self.retype(enquiry, 145, 35, "41000")
        x.key("F5")
        x.click_in(enquiry, 200, 160)  # its second line, the first entry
        said = s.wait_echo(3)
        self.assertTrue(said[2].endswith('"%s"' % GROUP_ENTRY), said[2])
        s.shot("04-group-entry")
        self.titled(s.question(), "ledgerpanel")
        s.press(s.question(), "OK" if mode == "dialogs" else "Yes")
        s.wait_echo(4)
        self.assertIsNone(x.find_window(w=625, h=595))
        x.click_in(enquiry, 590, 85)
        x.wait_no_window(**GROUP_ENQUIRY)
        x.click_in(ledger, 135, 205)
        x.wait_no_window(**GROUP_MENU)

        # Leaving with Yes writes the new row.
        x.click_in(menu, 135, 180)
        s.wait_echo(5)
        s.press(s.question(), "Yes")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertEqual(len(s.echo()), 6, s.echo())
        with open(os.path.join(self.year.dir, "A01_2025.CSV")) as f:
            self.assertIn(NEW_COMPANY, f.read().splitlines())

    def test_windows_with_dialogs(self):
        self.run_windows("dialogs")

    def test_windows_with_the_message_window(self):
        self.run_windows("msgwin")


if __name__ == "__main__":
    unittest.main()
