#!/usr/bin/env python3
"""ledgerdesk refused a commit and an end of year because another program
has written the year since it was opened, as a user meets it, on the main
window session's program, display and helpers: an account added on the
chart of accounts form, then the year's journal rewritten by another
program, then a commit and an end of year. Each is refused with a message,
read back from standard error, that says where the year as the program
holds it is kept (a new folder beside the year's files, named for the year
and the time) and what to do next; the folder holds the year's three files
with the new account, the other program's year is left as it wrote it, no
next year's file is made, and the program stays up with its changes.
Screenshots of the way are kept among the artifacts.

Usage: ledgerdesk_kept_work_session.py PATH_TO_LEDGERDESK ARTIFACT_DIR
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ledgerdesk_forms_session as forms  # noqa: E402  (takes the two arguments)
import ledgerdesk_session as desk  # noqa: E402

NEW_ACCOUNT = b'01,11030,"Cash on Deposit '


def kept_in(text, retry):
    """The folder a refusal's message names, checked against the whole text
    the message must have; None when it is not such a message."""
    found = re.search(r" is kept in \./(unsaved-2025-\d{8}-\d{6}(?:-\d+)?): ", text)
    if not found:
        return None
    folder = found.group(1)
    ending = (" The year as this program holds it, with the changes made here, is kept in ./%s:"
              " open the year 2025 in that folder to look at it, or open the year 2025 here"
              " again, make the changes again and %s." % (folder, retry))
    return folder if text.endswith(ending) else None


class KeptWorkSession(desk.LedgerdeskSession):
    retype = forms.FormsSession.retype
    key = forms.FormsSession.key
    add_account = forms.FormsSession.add_account

    def refusal(self, beginning, retry, shot):
        """The next message: a refusal that begins with `beginning` and names
        the folder the year is kept in, a folder named for a time of this
        session; answered OK. The folder's name."""
        m = self.x.next_message()
        self.assertTrue(m["text"].startswith(beginning), m["text"])
        folder = kept_in(m["text"], retry)
        self.assertIsNotNone(folder, m["text"])
        self.assertEqual((m["x"], m["y"], m["buttons"]), (100, 100, ["OK"]))
        stamp = time.strftime("%Y%m%d-%H%M%S",
                              time.strptime(folder[len("unsaved-2025-"):][:15], "%Y%m%d-%H%M%S"))
        self.assertTrue(self.began <= stamp <= time.strftime("%Y%m%d-%H%M%S"), folder)
        self.answer("OK", shot)
        return folder

    def kept(self, folder):
        """The files of a kept folder, by name."""
        path = os.path.join(self.dir, folder)
        found = {}
        for name in sorted(os.listdir(path)):
            with open(os.path.join(path, name), "rb") as f:
                found[name] = f.read()
        return found

    def test_refused_commit_and_end_of_year_keep_the_year_aside(self):
        x = self.x
        self.began = time.strftime("%Y%m%d-%H%M%S")
        self.start("2025")
        main = x.wait_window(**desk.MAIN)
        sample = self.files()

        # An account added to company 1, held by the program, not committed.
        self.add_account(main, "11030", "Cash on Deposit")

        # Another program commits the year: its journal, with an entry of
        # its own, put in place whole.
        theirs = dict(sample)
        theirs["B02_2025.CSV"] = sample["B02_2025.CSV"].replace(b'"Opening', b'"Theirs:', 1)
        self.assertNotEqual(theirs["B02_2025.CSV"], sample["B02_2025.CSV"])
        other = os.path.join(self.dir, "B02_2025.CSV.other")
        with open(other, "wb") as f:
            f.write(theirs["B02_2025.CSV"])
        os.rename(other, os.path.join(self.dir, "B02_2025.CSV"))

        # The commit is refused; the year as the program holds it is kept.
        self.press(main, *desk.COMMIT)
        m = self.x.next_message()
        self.assertTrue(m["text"].startswith("Are you sure"), m["text"])
        self.answer("Yes")
        folder = self.refusal(
            "Commit failed: another program has written ./B02_2025.CSV since the year was "
            "loaded; nothing was committed.", "commit", "40-commit-refused")
        self.assertTrue(x.running())
        self.assertIsNotNone(x.find_window(**desk.MAIN))
        self.assertEqual(self.files(), theirs)
        # The kept year is the sample's with the account, in its place
        # among company 1's.
        ours = self.kept(folder)
        self.assertEqual(sorted(ours), sorted(desk.YEAR_FILES))
        for name in ("A01_2025.CSV", "B02_2025.CSV"):
            self.assertEqual(ours[name], sample[name], name)
        lines = ours["B01_2025.CSV"].splitlines(True)
        new = [n for n, line in enumerate(lines) if line not in sample["B01_2025.CSV"]]
        self.assertEqual(len(new), 1, lines)
        self.assertTrue(lines[new[0]].startswith(NEW_ACCOUNT), lines[new[0]])
        self.assertTrue(lines[new[0] + 1].startswith(b"01,11110,"), lines[new[0] + 1])
        self.assertEqual(b"".join(lines[:new[0]] + lines[new[0] + 1:]), sample["B01_2025.CSV"])
        for name in desk.YEAR_FILES:
            self.assertEqual(os.stat(os.path.join(self.dir, folder, name)).st_mode,
                             os.stat(os.path.join(self.dir, name)).st_mode, name)

        # So is the end of year of company 1, which would commit the year
        # too: nothing of next year is written.
        self.node(main, "End Of Year")
        m = self.x.next_message()
        self.assertTrue(m["text"].startswith("Run End Of Year ?"), m["text"])
        self.answer("Yes")
        again = self.refusal(
            "End of year refused: another program has written ./B02_2025.CSV since the year "
            "was loaded; no file of either year was changed.", "run the end of year",
            "41-end-of-year-refused")
        self.assertNotEqual(again, folder)
        self.assertEqual(self.kept(again), ours)
        self.assertEqual(self.kept(folder), ours)
        self.assertEqual(self.files(), theirs)
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted(list(desk.YEAR_FILES) + [folder, again]))

        # The kept year opens in its folder, with the account.
        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.x.close()
        self.dir = os.path.join(self.dir, folder)
        self.x = x = desk.xsession.XSession(desk.ARTIFACTS, screen="1280x1024x24")
        self.addCleanup(x.close)
        self.start("2025")
        main = x.wait_window(**desk.MAIN)
        self.node(main, "Chart Of Accounts")
        coa1 = x.wait_window(name="01 Chart Of Accounts", **forms.COA1)
        self.retype(coa1, forms.COA_KEY, "11030")
        self.key(coa1, "F5")
        self.no_message()
        x.screenshot("42-kept-year-opened")
        desk.close_box(x, coa1)
        x.wait_no_window(**forms.COA1)
        desk.close_box(x, main)
        self.expect("Save Changes", "No")
        self.assertEqual(x.wait_exit(), 0, x.stderr())
        self.assertEqual(self.files(), ours)


# Its own test alone: those it inherits run in the main window session.
load_tests = desk.own_tests(KeptWorkSession)


if __name__ == "__main__":
    unittest.main()
