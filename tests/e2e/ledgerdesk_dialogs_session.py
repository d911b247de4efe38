#!/usr/bin/env python3
"""ledgerdesk's dialogs against its message seam over a long session: after
every step of a user's way through the main window, the reports and their
display, the journal, the enquiry and its listing, the chart and its
listing, the system parameters, the commit and the end of year, the
windows on the screen captioned as the desk's messages are exactly the
messages the seam has asked and not had answered yet (one or none), and
a dialog leaves the screen as it is answered, before the program acts on
the answer. Every message is read back from standard error and answered
from the keyboard; screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_dialogs_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_forms_session as forms  # noqa: E402  (takes the two arguments)
import ledgerdesk_session as desk  # noqa: E402

JOURNAL = dict(w=615, h=640, name="01 General Journal")
ENQUIRY = dict(w=615, h=640, name="01 Account Enquiry")
RPT_TRADING = (172, 192)


class DialogsSession(forms.FormsSession):
    def open_questions(self):
        """Messages the seam has asked and that have no answer yet."""
        lines = self.x.stderr().splitlines()
        return (sum(line.startswith("message ") for line in lines) -
                sum(line.startswith("answer ") for line in lines))

    def answer(self, button, shot=None):
        """Answers the dialog up from the keyboard (as the main window
        session does) and finds it gone from the screen the moment the
        answer is given, while the program may still be acting on it."""
        dialog = self.x.wait_window(name=desk.DIALOG)
        if shot:
            self.x.screenshot(shot)
        self.point_at(dialog.x + 5, dialog.y + 5)
        back = {"OK": 0, "Cancel": 0, "No": 1, "Yes": 2}[button]
        self.x.key(*(["shift+Tab"] * back + ["space"]), synced=False)
        self.assertEqual(self.x.next_answer(), button)
        self.assertEqual([w for w in self.x.windows() if w.name == desk.DIALOG], [],
                         "the dialog answered %s is still on the screen" % button)

    def step(self, what):
        """What the screen shows once the program has taken the step: as
        many dialogs as open questions."""
        self.x.sync()
        dialogs = [w for w in self.x.windows() if w.name == desk.DIALOG]
        self.assertEqual(len(dialogs), self.open_questions(),
                         "after %s: %r" % (what, self.x.windows()))

    def test_every_dialog_on_the_screen_is_a_message_of_the_seam(self):
        x = self.x
        self.start("2025")
        main = x.wait_window(**desk.MAIN)
        self.step("the start")

        # The profit and loss statement shown and closed, then "Reports"
        # again: the form comes up at the click.
        self.node(main, "Reports")
        rpt1 = x.wait_window(**forms.RPT1)
        self.step("Reports")
        self.press(rpt1, *forms.RPT_PROFIT)
        self.step("Profit/Loss")
        self.shown_and_closed("30-profit-and-loss")
        self.step("the display closed")
        self.node(main, "Reports")
        self.assertIsNotNone(x.find_window(**forms.RPT1), x.windows())
        self.step("Reports again")
        rpt1 = x.wait_window(**forms.RPT1)
        self.press(rpt1, *forms.RPT_BALANCE)
        self.shown_and_closed("31-balance-sheet")
        self.step("the balance sheet closed")

        # A company that keeps no stock has no trading statement: its
        # message, answered, and the form stays.
        self.node(main, "Reports")
        rpt1 = x.wait_window(**forms.RPT1)
        self.press(rpt1, *RPT_TRADING)
        self.step("Trading Statement")
        self.expect("Missing AS,TO or TC Account", "OK", at=(150, 150),
                    shot="32-no-stock-accounts")
        self.step("the message answered")
        desk.close_box(x, rpt1)
        x.wait_no_window(**forms.RPT1)
        self.step("the reports closed")

        # The journal: a date that is none, said and answered.
        self.node(main, "General Journal")
        journal = x.wait_window(**JOURNAL)
        self.retype(journal, (62, 20), "31")
        self.retype(journal, (97, 20), "02")
        self.key(journal, "F5")
        self.step("F5 on 31 February")
        self.expect("Invalid Date", "OK", at=(150, 150), shot="33-invalid-date")
        self.step("the date answered")
        desk.close_box(x, journal)
        x.wait_no_window(**JOURNAL)
        self.step("the journal closed")

        # The enquiry and its listing in the display.
        self.node(main, "Account Enquiry")
        enquiry = x.wait_window(**ENQUIRY)
        self.key(enquiry, "F5")
        self.step("the enquiry listed")
        self.key(enquiry, "F3")
        listing = x.wait_window(w=530, h=200)
        self.step("its listing dialog")
        desk.close_box(x, listing)
        x.wait_no_window(w=530, h=200)
        desk.close_box(x, enquiry)
        x.wait_no_window(**ENQUIRY)
        self.step("the enquiry closed")

        # The commit and the end of year, each answered No, then Yes: the
        # question leaves the screen before the files are written.
        for button in ("No", "Yes"):
            self.press(main, *desk.COMMIT)
            self.step("Commit")
            self.expect(desk.COMMIT_QUESTION, button)
            self.step("the commit answered " + button)
            self.node(main, "End Of Year")
            self.expect(desk.END_OF_YEAR_QUESTION, button)
            self.step("the end of year answered " + button)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "B02_2026.CSV")))

        desk.close_box(x, main)
        self.step("the close box")
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())


if __name__ == "__main__":
    unittest.main(defaultTest=[
        "DialogsSession.test_every_dialog_on_the_screen_is_a_message_of_the_seam"])
