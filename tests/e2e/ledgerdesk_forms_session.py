#!/usr/bin/env python3
"""ledgerdesk's maintenance and report forms as a user meets them, on the
main window session's program, display and helpers: a company added on the
system parameters form beside the main window, an account added on the chart
of accounts form and the chart printed, a group's chart printed straight from
the command, a balance sheet shown that balances, and the year committed with
both new rows. Every message is read back from standard error and answered
from the keyboard; screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_forms_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_session as desk  # noqa: E402  (takes the two arguments)

# The forms' places (window coordinates, a little inside each widget).
SYS1 = dict(w=615, h=640, name="System Parameters")
SYS_KEY_NO, SYS_KEY, SYS_DESCRIPTION = (120, 27), (245, 27), (150, 62)
SYS_LAST_REFERENCE, SYS_START_YEAR, SYS_SAVE = (130, 137), (125, 197), (147, 297)
COA1 = dict(w=615, h=640)
COA_KEY, COA_DESCRIPTION, COA_SAVE = (130, 27), (150, 62), (147, 312)
COA2 = dict(w=295, h=80)
COA2_PRINT = (237, 22)
RPT1 = dict(w=340, h=220, name="01 Print Reports")
RPT_PROFIT, RPT_BALANCE = (57, 192), (287, 192)
DISPLAY = dict(w=615, h=640, name="Display")


class FormsSession(desk.LedgerdeskSession):
    def retype(self, win, place, text):
        """An edit's text replaced as a user replaces it."""
        self.press(win, *place)
        self.x.key("End", *(["BackSpace"] * 10))
        self.x.type(text)

    def key(self, win, *keys):
        """Keys to a window: they go to the window under the pointer."""
        self.point_at(win.x + 5, win.y + 5)
        self.x.key(*keys)

    def add_account(self, main, number, description):
        """An account added to company 1 (the company the main window starts
        on) on the chart of accounts form, which is then closed: the program
        holds the account until a commit."""
        x = self.x
        self.node(main, "Chart Of Accounts")
        coa1 = x.wait_window(name="01 Chart Of Accounts", **COA1)
        self.retype(coa1, COA_KEY, number)
        self.key(coa1, "F5")
        self.no_message()
        self.press(coa1, *COA_DESCRIPTION)
        x.type(description)
        self.press(coa1, *COA_SAVE)
        self.no_message()
        desk.close_box(x, coa1)
        x.wait_no_window(**COA1)

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read().decode("latin-1")

    def shown_and_closed(self, shot):
        """The report display is up: looked at, then closed by its close box."""
        shown = self.x.wait_window(**DISPLAY)
        self.assertEqual((shown.x, shown.y), (150, 150))
        self.x.screenshot(shot)
        desk.close_box(self.x, shown)
        self.x.wait_no_window(**DISPLAY)

    def test_a_company_an_account_their_chart_and_a_balance_sheet(self):
        x = self.x
        self.start("2025")
        main = x.wait_window(**desk.MAIN)

        # System: the form comes up beside the main window, which stays usable.
        self.node(main, "System")
        sys1 = x.wait_window(**SYS1)
        self.assertEqual((sys1.x, sys1.y), (100, 100))
        self.retype(sys1, SYS_KEY_NO, "2")
        self.retype(sys1, SYS_KEY, "4")
        self.key(sys1, "F5")
        self.no_message()
        self.press(sys1, *SYS_DESCRIPTION)
        x.type("Corella Pty Ltd")
        self.retype(sys1, SYS_LAST_REFERENCE, "INV-4000")
        self.retype(sys1, SYS_START_YEAR, "2024")
        x.screenshot("10-new-company")
        self.press(sys1, *SYS_SAVE)
        self.no_message()
        x.screenshot("11-company-saved")
        # The main window steps its companies while the form is up.
        self.press(main, *desk.SPIN_UP)
        self.assertIsNotNone(x.find_window(**SYS1))
        desk.close_box(x, sys1)
        x.wait_no_window(**SYS1)

        # The new company has no accounts yet.
        self.type_company(main, "4")
        self.node(main, "Chart Of Accounts")
        self.expect("No Account records exist as yet", "OK", at=(150, 150),
                    shot="12-empty-chart")
        coa1 = x.wait_window(name="04 Chart Of Accounts", **COA1)
        desk.close_box(x, coa1)
        x.wait_no_window(**COA1)

        # An account added to company 1, then its chart printed and shown.
        self.type_company(main, "1")
        self.node(main, "Chart Of Accounts")
        coa1 = x.wait_window(name="01 Chart Of Accounts", **COA1)
        self.retype(coa1, COA_KEY, "11030")
        self.key(coa1, "F5")
        self.no_message()
        self.press(coa1, *COA_DESCRIPTION)
        x.type("Cash on Deposit")
        x.screenshot("13-new-account")
        self.press(coa1, *COA_SAVE)
        self.no_message()
        self.key(coa1, "F3")
        coa2 = x.wait_window(name="01 Print Chart Of Accounts", **COA2)
        self.assertEqual((coa2.x, coa2.y), (150, 150))
        self.press(coa2, *COA2_PRINT)
        self.shown_and_closed("14-chart-listing")
        chart = self.read("B01_2025.PRT")
        self.assertRegex(chart, r"11030 +Cash on Deposit")
        self.assertIsNone(x.find_window(**COA2))
        desk.close_box(x, x.wait_window(name="01 Chart Of Accounts", **COA1))
        x.wait_no_window(**COA1)

        # A group's chart: only the print dialog, and the form never shows.
        self.type_company(main, "10")
        self.node(main, "Chart Of Accounts")
        coa2 = x.wait_window(name="10 Print Chart Of Accounts", **COA2)
        self.assertIsNone(x.find_window(**COA1))
        self.press(coa2, *COA2_PRINT)
        self.shown_and_closed("15-group-chart-listing")
        self.assertIn("Brantwick", self.read("B01_2025.PRT"))
        x.wait_no_window(**COA2)
        self.assertIsNone(x.find_window(**COA1))

        # Company 1's profit and loss closes its result into retained
        # profits; the balance sheet shown after it balances.
        self.type_company(main, "1")
        self.node(main, "Reports")
        rpt1 = x.wait_window(**RPT1)
        x.screenshot("16-reports")
        self.press(rpt1, *RPT_PROFIT)
        self.shown_and_closed("17-profit-and-loss")
        x.wait_no_window(**RPT1)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "B04_2025.P&L")))
        self.node(main, "Reports")
        rpt1 = x.wait_window(**RPT1)
        self.press(rpt1, *RPT_BALANCE)
        self.shown_and_closed("18-balance-sheet")
        x.wait_no_window(**RPT1)
        sheet = self.read("B04_2025.BAL")
        totals = {}
        for line in sheet.splitlines():
            m = re.match(r"(TOTAL ASSETS|TOTAL LIABILITIES AND EQUITY|DIFFERENCE) +([\d,]+)\s*$",
                         line)
            if m:
                totals[m.group(1)] = m.group(2)
        # Every value prints rounded to whole units, so the two sides may
        # part by the rounding of the lines they add up: half a unit a line.
        bound = (len(self.read("B04_2025.P&L").splitlines()) + len(sheet.splitlines())) // 2
        units = {name: int(text.replace(",", "")) for name, text in totals.items()}
        self.assertGreater(units.get("TOTAL ASSETS", 0), 0, sheet)
        self.assertLessEqual(
            abs(units["TOTAL ASSETS"] - units["TOTAL LIABILITIES AND EQUITY"]), bound, sheet)
        self.assertLessEqual(units.get("DIFFERENCE", 0), bound, sheet)

        # Committed: both new rows are in the year's files.
        self.press(main, *desk.COMMIT)
        self.expect(desk.COMMIT_QUESTION, "Yes")
        self.assertTrue(x.until(lambda: '02,04,"Corella Pty Ltd' in self.read("A01_2025.CSV")))
        self.assertIn('01,11030,"Cash on Deposit', self.read("B01_2025.CSV"))
        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())


if __name__ == "__main__":
    # Only this file's session: the main window's own run as its own test.
    unittest.main(defaultTest=[
        "FormsSession.test_a_company_an_account_their_chart_and_a_balance_sheet"])
