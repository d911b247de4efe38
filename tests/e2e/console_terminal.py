#!/usr/bin/env python3
"""The console on a real terminal: keys arrive one by one without the
terminal's echo, the terminal is put back for line input afterwards, line
input takes its width, its ESC rule and the end of input, prompts show
before input is awaited, and the cursor lands where it was sent.

Usage: console_terminal.py PATH_TO_CONSOLE_PROBE
"""
import sys
import unittest

import pexpect
import pyte

PROBE = sys.argv.pop(1) if len(sys.argv) > 1 else None


def spawn(*steps):
    child = pexpect.spawn(PROBE, list(steps), timeout=10, encoding="latin-1",
                          dimensions=(24, 80))
    return child


def spawn_keys(*steps):
    """Starts the probe with key input first and waits until the terminal is
    in key mode: the prompt before it is written out only by the first read,
    after the switch, so keys typed before that would still meet line mode."""
    child = spawn("say:>", *steps)
    child.expect_exact(">")
    return child


class Keys(unittest.TestCase):
    def test_characters_arrive_before_enter_and_echo_once(self):
        child = spawn_keys("keys:10")
        child.send("abc")
        child.expect_exact("abc")  # echoed by the program, with no Enter yet
        child.send("\r")
        child.expect_exact("[abc.......] rc=0")
        self.assertEqual(child.before, "")  # the terminal itself echoed nothing
        child.expect(pexpect.EOF)

    def test_key_codes(self):
        cases = [
            ("Up", "\x1b[A", 14), ("Down", "\x1b[B", 15), ("Right", "\x1b[C", 16),
            ("Left", "\x1b[D", 17), ("Home", "\x1b[H", 19), ("End", "\x1b[F", 18),
            ("Insert", "\x1b[2~", 20), ("F1", "\x1bOP", 1), ("F5", "\x1b[15~", 5),
            ("F12", "\x1b[24~", 12), ("Tab", "\t", 22), ("Backspace", "\x7f", 127),
            ("Esc alone", "\x1b", 27), ("Enter", "\r", 0),
        ]
        for name, keys, code in cases:
            with self.subTest(name):
                child = spawn_keys("keys:5")
                child.send(keys)
                child.expect_exact("[.....] rc=%d" % code)
                child.expect(pexpect.EOF)

    def test_alt_stores_unechoed_and_full_word_ends(self):
        child = spawn_keys("keys:6")
        child.send("ab")
        child.expect_exact("ab")
        child.send("\x1bx")
        child.expect_exact("[abx...] rc=13")
        self.assertEqual(child.before, "")
        child.expect(pexpect.EOF)
        child = spawn_keys("keys:3")
        child.send("xyz")
        child.expect_exact("xyz[xyz] rc=21")
        child.expect(pexpect.EOF)

    def test_control_keys_do_not_interrupt(self):
        child = spawn_keys("keys:4")
        child.send("\x03\r")  # Ctrl C is a key here, not a signal
        child.expect_exact("] rc=0")
        child.expect(pexpect.EOF)
        child.wait()
        self.assertEqual(child.exitstatus, 0)

    def test_terminal_is_put_back_for_line_input(self):
        child = spawn_keys("keys:5", "line:10")
        child.send("\x1b[A")
        child.expect_exact("[.....] rc=14")
        child.send("hello\r")
        child.expect_exact("hello")  # echoed by the terminal in line mode
        child.expect_exact("[hello     ] rc=0 n=6")
        child.expect(pexpect.EOF)


class Lines(unittest.TestCase):
    def test_prompt_shows_before_the_answer_is_awaited(self):
        child = spawn("say:What is your full name: ", "line:20")
        child.expect_exact("What is your full name: ")
        child.send("john smith\r")
        child.expect_exact("[john smith          ] rc=0 n=11")
        child.expect(pexpect.EOF)

    def test_over_long_line_is_cut_and_its_rest_dropped(self):
        child = spawn("line:130", "line:5")
        child.send("q" * 200 + "\r")
        child.expect_exact("[" + "q" * 128 + "  ] rc=0 n=128")
        child.send("next\r")
        child.expect_exact("[next ] rc=0 n=5")
        child.expect(pexpect.EOF)

    def test_escape_line_keeps_the_item(self):
        child = spawn("line:5")
        child.send("\x1babc\r")
        child.expect_exact("[.....] rc=27")
        child.expect(pexpect.EOF)

    def test_end_of_input_ends_every_later_read(self):
        child = spawn("line:4", "line:4", "keys:4", "say:done")
        child.expect_exact("")
        child.sendeof()
        child.expect_exact("[....] rc=0 n=0")
        child.expect_exact("[....] rc=0 n=0")
        child.expect_exact("[....] rc=27")
        child.expect_exact("done")
        child.expect(pexpect.EOF)
        child.wait()
        self.assertEqual(child.exitstatus, 0)


class Screen(unittest.TestCase):
    def screen_after(self, *steps):
        child = spawn(*steps)
        child.expect(pexpect.EOF)
        screen = pyte.Screen(80, 24)
        stream = pyte.Stream(screen)
        stream.feed(child.before)
        return screen

    def test_cursor_places_text(self):
        screen = self.screen_after("say:junk", "clear", "cursor:5:10", "say:X", "cursor:1:1",
                                   "say:Y")
        # The probe reports the items after each move, then writes its text.
        self.assertEqual(screen.display[4][:9], " " * 9)
        self.assertTrue(screen.display[4][9:].startswith(" row=4 col=9X"), screen.display[4])
        self.assertTrue(screen.display[0].startswith(" row=0 col=0Y"), screen.display[0])
        self.assertNotIn("junk", "".join(screen.display))

    def test_colour_sequences_reach_the_terminal(self):
        screen = self.screen_after("word:0:0:\x1b[31m", "say:R", "word:0:0:\x1b[44m", "say:B",
                                   "word:0:0:\x1b[39m", "say:W")
        row = screen.buffer[0]
        self.assertEqual((row[0].data, row[0].fg, row[0].bg), ("R", "red", "default"))
        self.assertEqual((row[1].data, row[1].fg, row[1].bg), ("B", "red", "blue"))
        self.assertEqual((row[2].data, row[2].fg, row[2].bg), ("W", "default", "blue"))

    def test_clear_counts_the_cells(self):
        screen = self.screen_after("clear")
        self.assertIn("cells=1920 row=1 col=1", screen.display[0])


if __name__ == "__main__":
    if not PROBE:
        sys.exit("usage: console_terminal.py PATH_TO_CONSOLE_PROBE")
    unittest.main(verbosity=2)
