"""quilltour run through pipes: the exact bytes it writes for given answers,
its pauses and its exit status. Usage: tour_pipe_test.py QUILLTOUR"""

import os
import select
import subprocess
import sys
import tempfile
import time
import unittest

import tour_expected as ex

PROGRAM = None
RUN_SECONDS = 30  # a complete run takes a fraction of a second


def answers(name="", number="", number_without_picture="", cursor=("", "", ""), env_name="",
            last_name="", pauses=None):
    """The 54 lines a complete run reads, in order; pauses answer Enter
    unless `pauses` maps a pause's number (0-based) to a line."""
    pauses = pauses or {}
    lines = []

    def pause(count=1):
        for _ in range(count):
            lines.append(pauses.get(sum(1 for kind, _ in lines if kind == "pause"), ""))
            lines[-1] = ("pause", lines[-1])

    def answer(text):
        lines.append(("answer", text))

    pause(7)  # integers, 01A, 1B
    answer(name)
    pause()
    answer(number)
    pause()
    answer(number_without_picture)
    pause(3)  # 1C, 02A, 2B
    for text in cursor:
        answer(text)
    pause(19)  # 3A, 3B
    answer(env_name)
    pause(14)  # 3C, 04A, 04B, 05A, combining
    answer(last_name)
    pause()
    assert len(lines) == ex.READS_IN_A_RUN
    return [text for _, text in lines]


def run(args=(), lines=(), env=None, stdin=None):
    """Runs the tour in a scratch folder; answers `lines`, or the raw `stdin`."""
    data = stdin if stdin is not None else "".join(line + "\n" for line in lines).encode()
    base_env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    base_env.update(env or {})
    with tempfile.TemporaryDirectory() as folder:
        proc = subprocess.run([PROGRAM, *args], input=data, capture_output=True, cwd=folder,
                              env=base_env, timeout=RUN_SECONDS)
    return proc.returncode, proc.stdout


class TourTestCase(unittest.TestCase):
    def assertSameBytes(self, expected, actual):
        """Equal bytes; otherwise shows where they part."""
        if expected == actual:
            return
        at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
                  min(len(expected), len(actual)))
        self.fail(f"output differs at byte {at} (expected {len(expected)} bytes, "
                  f"got {len(actual)}):\n  expected ...{expected[max(0, at - 80):at + 80]!r}\n"
                  f"  actual   ...{actual[max(0, at - 80):at + 80]!r}")

    def assertPauses(self, output, count=ex.PAUSES_IN_A_RUN):
        self.assertEqual(output.count(b"Press <ENTER> to continue "), count)


class CompleteRuns(TourTestCase):
    def test_default_answers_show_the_initial_values(self):
        status, output = run(lines=answers())
        self.assertEqual(status, 49)
        self.assertSameBytes(ex.complete_run(ex.Scenario()), output)
        self.assertPauses(output)

    def test_typical_answers_reach_the_sections_that_show_them(self):
        status, output = run(
            args=["hello", "world"],
            lines=answers(name="john smith", number="123", number_without_picture="12.50-",
                          cursor=("first", "second", "third"), env_name="tour_greeting",
                          last_name="john smith"),
            env={"TOUR_GREETING": "hello from the environment"})
        self.assertEqual(status, 49)
        typical = ex.Scenario(
            args=["hello", "world"], name="john smith", number="123.0000+",
            number_without_picture="12.50-", number_999_999="230.000", number_99_99="300.00",
            equals_123_0000=True, equals_123_000=True,
            environment_value="hello from the environment", length="000010",
            reversed_name="HTIMS NHOJ")
        self.assertSameBytes(ex.complete_run(typical), output)
        self.assertPauses(output)

    def test_over_long_lines_are_cut_and_empty_lines_keep_the_items(self):
        # The long lines are cut to their items and the rest of each line is
        # dropped, so every later answer still lands where it belongs. The
        # empty answers in 3C and 10A keep the name typed last in 2C.
        status, output = run(
            lines=answers(name="x" * 200, number="7", number_without_picture="",
                          cursor=("one", "two", "path"), env_name="", last_name="",
                          pauses={0: "y" * 300, 20: "z" * 127}),
            env={"PATH": "/usr/bin:/bin"})
        self.assertEqual(status, 49)
        cut = ex.Scenario(name="x" * 80, number="  7.0000+", number_999_999="070.000",
                          number_99_99="700.00", environment_value="/usr/bin:/bin",
                          length="000004", reversed_name="HTAP")
        self.assertSameBytes(ex.complete_run(cut), output)
        self.assertPauses(output)


class EndOfInput(TourTestCase):
    def test_no_input_at_all_runs_to_the_end_with_the_initial_values(self):
        status, output = run(stdin=b"")
        self.assertEqual(status, 49)
        self.assertSameBytes(ex.complete_run(ex.Scenario()), output)
        self.assertPauses(output)

    def test_input_that_ends_midway_leaves_the_later_items_as_they_were(self):
        lines = answers(name="ann", number="123")[:11]
        status, output = run(lines=lines)
        self.assertEqual(status, 49)
        # The name stays in NAME80 to the end: 3C looks it up in upper case
        # (it is not set) and 10A measures and reverses it.
        early = ex.Scenario(name="ann", number="123.0000+", number_999_999="230.000",
                            number_99_99="300.00", equals_123_0000=True, equals_123_000=True,
                            length="000003", reversed_name="NNA")
        self.assertSameBytes(ex.complete_run(early), output)
        self.assertPauses(output)

    def test_a_last_line_without_line_end_is_still_read(self):
        data = "".join(line + "\n" for line in answers()[:-2]).encode() + b"q"
        status, output = run(stdin=data)
        self.assertEqual(status, 49)
        self.assertSameBytes(ex.complete_run(ex.Scenario(length="000001", reversed_name="Q")),
                             output)


class Environment(TourTestCase):
    def test_the_variable_named_is_looked_up_in_upper_case(self):
        cases = [
            ("tour_greeting", {"TOUR_GREETING": "good morning"}, "good morning"),
            ("Tour_Greeting  ", {"TOUR_GREETING": "good morning"}, "good morning"),
            # Only upper case is looked up.
            ("tour_greeting", {"tour_greeting": "lower"}, ""),
            ("not_set", {}, ""),
            # A value fills TEXT80 up to its 80 characters; a longer one is
            # not shown at all.
            ("long", {"LONG": "v" * 80}, "v" * 80),
            ("long", {"LONG": "v" * 81}, ""),
        ]
        start = (ex.CLEAR + ex.cursor(2, 2)).encode()
        end = ex.heading("04A] Routine TO DEMONSTRATE THE Decisions PACKAGE").encode()
        for typed, env, value in cases:
            with self.subTest(typed=typed, env=env):
                status, output = run(lines=answers(env_name=typed), env=env)
                self.assertEqual(status, 49)
                section = output[output.rindex(start, 0, output.index(end)):output.index(end)]
                expected = ex.environment_3c(ex.Scenario(environment_value=value)).encode()
                self.assertSameBytes(expected, section)


class SimpleProgram(TourTestCase):
    def test_the_last_section_measures_and_reverses_the_name(self):
        cases = [
            ("john smith", "000010", "HTIMS NHOJ"),
            ("q", "000001", "Q"),
            ("  Ab  ", "000004", "BA  "),
            # All blanks: the length is 0 and the reversing loop then counts up
            # from 0 to 1, showing the first position twice.
            ("   ", "000000", "  "),
        ]
        for typed, length, reversed_name in cases:
            with self.subTest(typed=typed):
                status, output = run(lines=answers(last_name=typed))
                self.assertEqual(status, 49)
                scenario = ex.Scenario(length=length, reversed_name=reversed_name)
                last = output[output.rindex(ex.CLEAR.encode()):]
                self.assertSameBytes(ex.simple_program_10a(scenario).encode(), last)


class RangeError(TourTestCase):
    def test_a_number_too_large_for_its_item_ends_with_the_range_message(self):
        prompt = ("Input into a number with a picture: " + ex.MAGENTA).encode()
        fatal = (ex.ESC + "[91m" + "000:Marrowquill error\n" +
                 ex.pad("NUMBERS[error]:- result has exceeded its range", 80) + "\n").encode()
        before = ex.complete_run(ex.Scenario())
        before = before[:before.index(prompt) + len(prompt)]
        # Twenty digits leave 64 bits as typed; sixteen only at the item's
        # four places.
        for typed in ("99999999999999999999", "1000000000000000"):
            with self.subTest(typed=typed):
                status, output = run(lines=answers(number=typed))
                self.assertEqual(status, 1)
                self.assertSameBytes(before + fatal, output)


class Prompts(TourTestCase):
    def test_each_prompt_is_written_before_its_answer_is_awaited(self):
        # Answers go in only once their prompt has come out; output held back
        # until the end would stall this run.
        prompts = [b"Press <ENTER> to continue "] * 7 + [b"What is your full name: "]
        proc = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                env={"PATH": "/usr/bin:/bin"})
        try:
            seen = b""
            for prompt in prompts:
                seen = self._read_until(proc, seen, prompt, time.monotonic() + RUN_SECONDS)
                proc.stdin.write(b"\n")
                proc.stdin.flush()
            proc.stdin.close()
            rest = proc.stdout.read()
            self.assertEqual(proc.wait(timeout=RUN_SECONDS), 49)
            self.assertPauses(seen + rest)
        finally:
            proc.kill()
            proc.wait()
            proc.stdout.close()

    def _read_until(self, proc, seen, prompt, deadline):
        """Reads output until one more `prompt` has come than `seen` held."""
        wanted = seen.count(prompt) + 1
        fd = proc.stdout.fileno()
        while seen.count(prompt) < wanted:
            left = deadline - time.monotonic()
            self.assertGreater(left, 0, f"no prompt {prompt!r} after {seen[-200:]!r}")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 4096)
                self.assertTrue(chunk, f"output ended before {prompt!r}")
                seen += chunk
        return seen


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
