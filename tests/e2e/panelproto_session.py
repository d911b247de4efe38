#!/usr/bin/env python3
"""panelproto as a user meets it: started on an X display with no window
manager, clicked and typed at with the mouse and keyboard at the places its
windows put their widgets. Checks the line it writes each time the
general-ledger window opens, the windows it shows and hides, what the list
and message areas show, and that it ends when its last window closes.
Screenshots of the way are kept among the artifacts for people to look at.

Usage: panelproto_session.py PATH_TO_PANELPROTO ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PROGRAM, ARTIFACTS = sys.argv.pop(1), sys.argv.pop(1)
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window",
                            "lsan.supp")

MAIN = dict(w=300, h=250, name="Pellan's Window")
LEDGER = dict(w=625, h=580)
MESSAGE = dict(w=300, h=90)


def company_line(no, name):
    return "%d %s\n" % (no, name.ljust(30))


class PanelprotoSession(unittest.TestCase):
    def setUp(self):
        self.x = xsession.XSession(ARTIFACTS)
        self.addCleanup(self.x.close)
        self.x.start([PROGRAM], env={"LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS})
        self.main = self.x.wait_window(**MAIN)

    def list_blue_pixels(self, ledger):
        """Blue (list text) pixels in the list's area of the ledger window."""
        shot = self.x.capture()
        return shot.count(ledger.x + 30, ledger.y + 300, ledger.x + 600, ledger.y + 530,
                          xsession.is_blue)

    def open_ledger(self):
        # "General Ledger": the radio button at 35, 110 (70 x 15).
        self.x.click_in(self.main, 45, 117)
        return self.x.wait_window(**LEDGER)

    def test_a_users_way_through_the_windows(self):
        x = self.x
        x.screenshot("01-main")

        # The spinner's up button moves to the next company, 4.
        x.click_in(self.main, 104, 14)
        ledger = self.open_ledger()
        self.assertEqual(x.next_line(), company_line(4, "04 Test Name"))
        # Opened under the mouse, the click's point 10, 10 into the window.
        self.assertEqual((ledger.x, ledger.y), (self.main.x + 45 - 10, self.main.y + 117 - 10))
        # Only the menu bar: no account list yet.
        self.assertLess(self.list_blue_pixels(ledger), 20)
        x.screenshot("02-ledger-menu")

        # F5 in the general-ledger window: the message window.
        x.key("F5")
        message = x.wait_window(**MESSAGE)
        x.screenshot("03-f5-message")
        x.click_in(message, 150, 70)  # its Cancel
        x.wait_no_window(**MESSAGE)

        # "Reports" on the menu bar is not defined.
        x.click_in(ledger, 312, 12)
        message = x.wait_window(**MESSAGE)
        x.key("Escape")  # the message window's close
        x.wait_no_window(**MESSAGE)

        # Alt+o: ChartOfAccounts / Open shows the account list.
        x.move_to(ledger.x + 300, ledger.y + 400)
        x.key("alt+o")
        self.assertTrue(x.until(lambda: self.list_blue_pixels(ledger) > 500),
                        "the account list did not show")
        x.screenshot("04-chart-open")

        # Pick line 3 and type a new description and unit price.
        x.click_in(ledger, 65, 334)
        x.click_in(ledger, 275, 115)  # "Description..:"
        x.key("ctrl+a", "BackSpace")
        x.type("Typed by the session")
        x.click_in(ledger, 175, 240)  # "Unit Price..:"
        x.key("ctrl+a", "BackSpace")
        x.type("1.23456")
        x.screenshot("05-editing-row-3")
        x.click_in(ledger, 560, 240)  # "Okay"
        # Back on the list, then open row 3 again to see what was kept.
        x.click_in(ledger, 65, 334)
        x.screenshot("06-row-3-again")
        self.assertTrue(x.find_window(**LEDGER))
        self.assertTrue(x.no_line())

        # The editor's Cancel, the account bar's Cancel, then the menu's Exit.
        x.click_in(ledger, 500, 240)
        x.click_in(ledger, 560, 60)
        x.screenshot("07-menu-again")
        x.key("Escape")
        x.wait_no_window(**LEDGER)

        # Back on the first company; the window opens again and says so.
        x.click_in(self.main, 104, 25)
        self.open_ledger()
        self.assertEqual(x.next_line(), company_line(2, "02 Test Name"))
        x.key("Escape")
        x.wait_no_window(**LEDGER)

        # F5 over the main window alone does nothing.
        x.move_to(self.main.x + 150, self.main.y + 230)
        x.key("F5")
        self.assertIsNone(x.find_window(**MESSAGE))

        # Closing the main window ends the program.
        x.key("Escape")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertTrue(x.no_line())


if __name__ == "__main__":
    unittest.main()
