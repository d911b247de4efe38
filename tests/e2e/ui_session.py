#!/usr/bin/env python3
"""The window layer on a real X display: ui_probe started on a display of
its own (no window manager), driven with xdotool by real keys and clicks,
checked by where its windows appear (as the X server lists them), by what
it writes, and by every message and answer that the layer's message seam
writes to standard error. Screenshots of each session are kept among the artifacts.

Usage: ui_session.py PATH_TO_UI_PROBE ARTIFACT_DIR
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PROGRAM, ARTIFACTS = sys.argv.pop(1), sys.argv.pop(1)
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window",
                            "lsan.supp")
ENV = {"MQ_UI_MESSAGES": "stderr", "LSAN_OPTIONS": "suppressions=" + SUPPRESSIONS}
MAIN = dict(w=310, h=240, name="Probe")


class UiSession(unittest.TestCase):
    def session(self, screen="1024x768x24"):
        x = xsession.XSession(os.path.join(ARTIFACTS, self._testMethodName), screen=screen)
        self.addCleanup(x.close)
        x.start([PROGRAM], env=ENV)
        return x, x.wait_window(**MAIN)

    def dialog_at(self, x, left, top):
        """The dialog whose top-left corner is at this place."""
        ok = x.until(lambda: any((w.x, w.y) == (left, top) and w.name != "Modal"
                                 for w in x.windows()))
        self.assertTrue(ok, "no dialog at %d,%d: %r" % (left, top, x.windows()))
        return next(w for w in x.windows() if (w.x, w.y) == (left, top))

    def test_windows_keys_and_messages_as_a_user_meets_them(self):
        x, main = self.session()
        # Asked for 1452,251 on a screen 1024 wide: kept on it, a frame's
        # width of room at the right.
        self.assertEqual((main.x, main.y), (1024 - 1 - 310, 251))
        x.screenshot("01-main-kept-on-screen")

        # The input lets through two digits: the letters are dropped, and
        # the third digit rings the bell.
        x.click_in(main, 100, 20)
        x.type("1a2b3")
        self.assertEqual(x.next_bell(), "Company No takes at most 2 characters")

        # F5 comes up: the question at 150,150; Return answers Cancel even
        # with Yes focused.
        x.move_to(main.x + 150, main.y + 30)
        x.key("F5")
        self.assertEqual(x.next_message(), {
            "placement": "at", "x": 150, "y": 150, "buttons": ["Yes", "No", "Cancel"],
            "caption": None, "text": "Are you sure"})
        dialog = self.dialog_at(x, 150, 150)
        x.screenshot("02-question")
        x.move_to(dialog.x + dialog.w // 2, dialog.y + 10)
        x.key("shift+Tab", "shift+Tab", "Return")
        self.assertEqual(x.next_answer(), "Cancel")
        self.assertEqual(x.next_line(), "answered Cancel\n")

        # Asked again and answered with a click on Yes: the three buttons
        # of 75 with gaps of 10 stand centred at the dialog's foot.
        x.move_to(main.x + 150, main.y + 30)
        x.key("F5")
        x.next_message()
        dialog = self.dialog_at(x, 150, 150)
        first = (dialog.w - (3 * 75 + 2 * 10)) // 2
        x.click_in(dialog, first + 37, dialog.h - 15 - 12)
        self.assertEqual(x.next_answer(), "Yes")
        self.assertEqual(x.next_line(), "answered Yes\n")

        # A blocking modal window: the program goes on when it closes.
        x.move_to(main.x + 150, main.y + 30)
        x.key("F3")
        modal = x.wait_window(w=295, h=80, name="Modal")
        self.assertEqual((modal.x, modal.y), (150, 150))
        x.screenshot("03-modal")
        x.click_in(modal, 147, 42)
        x.wait_no_window(w=295, h=80, name="Modal")
        self.assertEqual(x.next_line(), "modal returned\n")

        # Exit asks first; Cancel (here Escape, closing the dialog) keeps
        # the window, No closes it and ends the program.
        exit_button = (20 + 2 + 92 + 37, 52 + 16 + 120 + 12)
        x.click_in(main, *exit_button)
        self.assertEqual(x.next_message()["text"], "Save Changes")
        dialog = self.dialog_at(x, 100, 100)
        x.move_to(dialog.x + dialog.w // 2, dialog.y + 10)
        x.key("Escape")
        self.assertEqual(x.next_answer(), "Cancel")
        self.assertEqual(x.next_line(), "close Cancel\n")
        self.assertTrue(x.find_window(**MAIN))
        x.click_in(main, *exit_button)
        x.next_message()
        dialog = self.dialog_at(x, 100, 100)
        first = (dialog.w - (3 * 75 + 2 * 10)) // 2
        x.click_in(dialog, first + 75 + 10 + 37, dialog.h - 15 - 12)
        self.assertEqual(x.next_answer(), "No")
        self.assertEqual(x.next_line(), "close No\n")
        self.assertEqual(x.next_line(), "code=12\n")
        self.assertEqual(x.wait_exit(), 0, x.stderr())

    def test_a_screen_large_enough_puts_the_window_where_it_asked(self):
        x, main = self.session(screen="1920x1080x24")
        self.assertEqual((main.x, main.y), (1452, 251))
        x.screenshot("01-main-where-asked")

    def test_a_fatal_error_is_shown_before_the_program_ends(self):
        x, main = self.session()
        x.move_to(main.x + 150, main.y + 30)
        x.key("F9")
        message = x.next_message()
        self.assertEqual(message["buttons"], ["OK"])
        self.assertEqual(message["text"], "000:Marrowquill error\n"
                                          "NUMBERS[error]:- result has exceeded its range")
        dialog = self.dialog_at(x, 150, 150)
        x.screenshot("01-fatal-error")
        x.move_to(dialog.x + dialog.w // 2, dialog.y + 10)
        x.key("Return")
        self.assertEqual(x.next_answer(), "OK")
        self.assertEqual(x.wait_exit(), 1)
        # The console gets the runtime's lines as ever.
        self.assertEqual(x.next_line(), "\x1b[91m000:Marrowquill error\n")


if __name__ == "__main__":
    unittest.main()
