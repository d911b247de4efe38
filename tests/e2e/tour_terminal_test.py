"""quilltour on a terminal of 80 by 24: what the screen shows where the tour
places its texts with the cursor, as a user sees it after typing the answers.
Usage: tour_terminal_test.py QUILLTOUR"""

import os
import sys
import tempfile
import time
import unittest

import pexpect
import pyte

import tour_expected as ex

PROGRAM = None
ROWS, COLUMNS = 24, 80
WAIT_SECONDS = 20
PAUSE = b"Press <ENTER> to continue "


class Terminal:
    """The tour on a pseudo-terminal, its output fed to a screen model."""

    def __init__(self, args=(), env=None):
        self.folder = tempfile.TemporaryDirectory()
        base_env = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "LC_ALL": "C"}
        base_env.update(env or {})
        self.child = pexpect.spawn(PROGRAM, list(args), dimensions=(ROWS, COLUMNS),
                                   env=base_env, cwd=self.folder.name, timeout=WAIT_SECONDS)
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.pauses_answered = 0

    def close(self):
        self.child.close(force=True)
        self.folder.cleanup()

    def read_until(self, marker, occurrences):
        """Reads output until `marker` has come `occurrences` times in all."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self.output.count(marker) < occurrences:
            if time.monotonic() > deadline:
                raise AssertionError(f"waited for {marker!r}; last output {self.output[-300:]!r}")
            try:
                chunk = self.child.read_nonblocking(4096, timeout=1)
            except pexpect.TIMEOUT:
                continue
            self.output += chunk
            self.stream.feed(chunk)

    def type_line(self, text=""):
        self.child.send(text + "\r")

    def answer_pauses(self, count):
        """Presses Enter at each of the next `count` pauses."""
        for _ in range(count):
            self.pauses_answered += 1
            self.read_until(PAUSE, self.pauses_answered)
            self.type_line()

    def wait_for_pause(self):
        self.read_until(PAUSE, self.pauses_answered + 1)

    def read_to_end(self):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            if time.monotonic() > deadline:
                raise AssertionError(f"no end; last output {self.output[-300:]!r}")
            try:
                chunk = self.child.read_nonblocking(4096, timeout=1)
            except pexpect.TIMEOUT:
                continue
            except pexpect.EOF:
                break
            self.output += chunk
            self.stream.feed(chunk)
        self.child.wait()
        return self.child.exitstatus

    def text_at(self, row, column, length):
        return self.screen.display[row - 1][column - 1:column - 1 + length]

    def chars_at(self, row, column, length):
        line = self.screen.buffer[row - 1]
        return [line[x] for x in range(column - 1, column - 1 + length)]


class ScreenTestCase(unittest.TestCase):
    def setUp(self):
        self.terminal = None

    def tearDown(self):
        if self.terminal:
            self.terminal.close()

    def assertShows(self, row, column, text, fg=None, bold=None, underscore=None):
        t = self.terminal
        self.assertEqual(t.text_at(row, column, len(text)), text,
                         f"row {row} reads {t.screen.display[row - 1]!r}")
        for char in t.chars_at(row, column, len(text)):
            if fg is not None:
                self.assertEqual(char.fg, fg, f"colour of {text!r} on row {row}")
            if bold is not None:
                self.assertEqual(char.bold, bold, f"brightness of {text!r} on row {row}")
            if underscore is not None:
                self.assertEqual(char.underscore, underscore, f"underline of {text!r}")

    def assertBlankRow(self, row):
        self.assertEqual(self.terminal.screen.display[row - 1].strip(), "", f"row {row}")

    def assertCursorAt(self, row, column):
        cursor = self.terminal.screen.cursor
        self.assertEqual((cursor.y + 1, cursor.x + 1), (row, column))


class TypicalRun(ScreenTestCase):
    def test_screens_of_the_cursor_environment_and_last_sections(self):
        t = self.terminal = Terminal(args=["hello"], env={"TOUR_GREETING": "good morning"})
        t.answer_pauses(7)
        t.read_until(b"What is your full name: ", 1)
        t.type_line("john smith")
        t.answer_pauses(1)
        t.read_until(b"Input into a number with a picture: ", 1)
        t.type_line("123")
        t.answer_pauses(1)
        t.read_until(b"Input into a number without a picture: ", 1)
        t.type_line("12.50-")
        t.answer_pauses(3)

        # 2C: three prompts, each answer typed at column 18 of its row.
        t.read_until(ex.cursor(4, 18).encode(), 1)
        t.type_line("first")
        t.read_until(ex.cursor(5, 18).encode(), 1)
        t.type_line("second")
        t.read_until(ex.cursor(6, 18).encode() + ex.CYAN.encode(), 1)
        self.assertBlankRow(1)
        self.assertShows(2, 1, " ")
        self.assertShows(2, 2, "2C] Routine TO DEMONSTRATE Cursor CONTROL", fg="red",
                         underscore=True)
        self.assertBlankRow(3)
        for row, prompt, typed in ((4, "Prompt No 1", "first"), (5, "Prompt No 2", "second")):
            self.assertShows(row, 1, "    ")
            self.assertShows(row, 5, prompt, fg="default", underscore=False)
            self.assertShows(row, 5 + len(prompt), "  ")
            self.assertShows(row, 18, typed, fg="cyan")
        self.assertShows(6, 5, "Prompt No 3")
        self.assertEqual(t.screen.display[5].rstrip(), "    Prompt No 3")
        self.assertCursorAt(6, 18)
        t.type_line("third")

        t.answer_pauses(19)
        # 3C: the name is typed at column 45 and looked up in upper case.
        t.read_until(ex.cursor(4, 45).encode(), 1)
        t.type_line("tour_greeting")
        t.wait_for_pause()
        self.assertShows(2, 2, "3C] Routine TO DEMONSTRATE the Words package - Environment "
                         "variables", fg="red", underscore=True)
        self.assertShows(3, 2, "Type printenv on another terminal to list environment variables",
                         underscore=False)
        self.assertShows(4, 2, "Please enter an Environment Variable name: ", fg="cyan")
        self.assertShows(4, 45, "tour_greeting", fg="brown", bold=True)
        self.assertBlankRow(5)
        self.assertShows(6, 2, "The value associated with this name is=", fg="cyan")
        # The value is TEXT80 whole: 80 characters from column 41, so its
        # blanks run on into row 7.
        self.assertEqual(t.screen.display[5][40:], ex.pad("good morning", 40))
        self.assertShows(6, 41, "good morning", fg="green")
        self.assertBlankRow(7)
        self.assertShows(8, 1, "     ")
        self.assertShows(8, 6, "Press <ENTER> to continue ", fg="blue", bold=True)
        t.answer_pauses(1 + 13)

        # 10A: the name typed at column 26, then its length and the name reversed.
        t.read_until(ex.cursor(3, 26).encode(), 1)
        t.type_line("john smith")
        t.wait_for_pause()
        self.assertShows(2, 2, "10A] Routine TO DEMONSTRATE A SIMPLE PROGRAM", fg="red",
                         underscore=True)
        self.assertShows(3, 2, "What is your full name: ", fg="cyan")
        self.assertShows(3, 26, "john smith", fg="brown", bold=True)
        self.assertEqual(t.screen.display[3].rstrip(), " Input Line is 000010 characters long")
        self.assertEqual(t.screen.display[4].rstrip(), " HTIMS NHOJ")
        self.assertEqual(t.screen.display[5].rstrip(), "     Press <ENTER> to continue")
        t.answer_pauses(1)

        self.assertEqual(t.read_to_end(), 49)
        self.assertEqual(t.output.count(PAUSE), ex.PAUSES_IN_A_RUN)


class EarlyEnd(ScreenTestCase):
    def test_end_of_input_typed_at_the_first_pause_ends_the_run(self):
        # Ctrl-D at the start of a line is the terminal's end of input: every
        # later read answers at once and the tour runs to its end.
        t = self.terminal = Terminal()
        t.wait_for_pause()
        t.child.sendeof()
        self.assertEqual(t.read_to_end(), 49)
        self.assertEqual(t.output.count(PAUSE), ex.PAUSES_IN_A_RUN)
        # The last screen: the blank name measured and shown reversed.
        self.assertShows(2, 2, "10A] Routine TO DEMONSTRATE A SIMPLE PROGRAM")
        self.assertEqual(t.screen.display[3].rstrip(), " Input Line is 000000 characters long")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
