"""What quilltour writes, section by section, written out from the tour's own
rules: the texts, colours, cursor moves and item values each section shows.

The model is independent of the program: every number is written here as the
picture shows it, worked out by hand, never computed by a formatter. A
scenario (the answers typed and what they make of the items) selects the
variable parts.
"""

from dataclasses import dataclass, field

ESC = "\x1b"
RED = ESC + "[31m"
GREEN = ESC + "[32m"
YELLOW = ESC + "[33m"
BLUE = ESC + "[34m"
MAGENTA = ESC + "[35m"
CYAN = ESC + "[36m"
DEFAULT_FG = ESC + "[39m"
DEFAULT_BG = ESC + "[49m"
LIGHT_YELLOW = ESC + "[93m"
LIGHT_BLUE = ESC + "[94m"
BRIGHT_WHITE = ESC + "[97m"
UNDERLINE_ON = ESC + "[4m"
UNDERLINE_OFF = ESC + "[24m"
CLEAR = ESC + "c"
LF = "\n"

PRESS_ENTER = "     " + LIGHT_BLUE + "Press <ENTER> to continue " + BRIGHT_WHITE + LF
PAUSES_IN_A_RUN = 46
# Lines a complete run reads: one per pause, three in 1C, three in 2C, one
# in 3C and one in 10A.
READS_IN_A_RUN = PAUSES_IN_A_RUN + 8


def cursor(row, column):
    return f"{ESC}[{row};{column}H"


def heading_text(text):
    return RED + UNDERLINE_ON + text + UNDERLINE_OFF


def heading(text):
    return heading_text(text) + LF


def pad(text, width):
    assert len(text) <= width
    return text + " " * (width - len(text))


@dataclass
class Scenario:
    """The answers of one run and what the tour then shows."""
    args: list = field(default_factory=list)
    answers: list = field(default_factory=list)
    env: dict = field(default_factory=dict)
    # 1C: the name as NAME80 holds it; NumberWithPicture in its picture
    # "###.9999-"; NumberWithoutPicture as shown.
    name: str = ""
    number: str = "567.0000+"
    number_without_picture: str = "0000000000000000000000000+"
    # 2B and 3B: NumberWithPicture through "999.999" and "##9.99".
    number_999_999: str = "670.000"
    number_99_99: str = "700.00"
    # 04A: whether NumberWithPicture equals 123.0000, 123.000, 123.4567, 12.3.
    equals_123_0000: bool = False
    equals_123_000: bool = False
    equals_123_4567: bool = False
    equals_12_3: bool = False
    # 3C: the value of the variable looked up (TEXT80's text).
    environment_value: str = ""
    # 10A: the measured length as "999999" shows it, and the reversed name.
    length: str = "000000"
    reversed_name: str = "  "

    def stdin(self):
        return "".join(a + "\n" for a in self.answers).encode()


def integers():
    def four_steps():
        return ("  Add 80 to I;        = 000160" + LF +
                "  Subtract 40 from I; = 000120" + LF +
                "  Multiply I by 4;    = 000480" + LF +
                "  Divide I by 10;     = 000048" + LF)
    return (CLEAR + DEFAULT_BG + LF +
            CYAN + "Integer functions" + LF + GREEN + four_steps() + PRESS_ENTER +
            CYAN + "Synonyms introduced in V1.17" + LF + GREEN +
            "  Set I to 80;        = 000080" + LF + four_steps() + PRESS_ENTER +
            CYAN + ".CALC introduced in V1.18" + LF + GREEN +
            "  Calc Integers L=000010+" + LF + "  Calc Synonyms L=000150+" + LF + PRESS_ENTER +
            CYAN + ".CALC can be inferred - introduced in V1.18" + LF + GREEN +
            "  Calc Infered - L=000119+" + LF + PRESS_ENTER +
            CYAN + "Integer precedence - introduced in V1.18" + LF + GREEN +
            "  Precedence : [ I + J + K / I * J - 1] 000950+" + LF + PRESS_ENTER)


WORD1 = "abcdefghijklmnopqrstuvwxyz"
WORD2 = "12345678901234567890123456"
FOX = "The quick brown fox jumps over the lazy dog"


def display_01a():
    return (CLEAR + DEFAULT_BG + LF + heading("01A] DEMONSTRATING the Display routine") + GREEN +
            "The quick The quick brown The quick brown fox " + LF +
            WORD1 + " " + WORD2 + " " + "Literal after 2 Dictionary Words" + LF + PRESS_ENTER)


def display_line_1b():
    lines = [FOX, "The", "The quick", "The quick brown", "The quick brown fox", WORD1, WORD2,
             "Literal after 2 Dictionary Words"]
    return (heading("1B] DEMONSTRATING the Display.Line routines") + GREEN +
            "".join(line + LF for line in lines) + PRESS_ENTER)


def command_line_1c(s):
    return (heading("1C] DEMONSTRATING the Commandline/AcceptLine routines") + GREEN +
            "If you start the program with some text as a parameter" + LF +
            "it will be echoed back to you" + LF +
            GREEN + pad(" ".join(s.args), 256) + LIGHT_YELLOW + LF +
            GREEN + 'AcceptLine is the "keyword" used to support user input' + LF +
            "What is your full name: " + MAGENTA +
            GREEN + "Hello " + pad(s.name, 80) + LF + PRESS_ENTER +
            GREEN + "Input into a number with a picture: " + MAGENTA +
            GREEN + "Your no is " + s.number + LF + PRESS_ENTER +
            GREEN + "Input into a number without a picture: " + MAGENTA +
            GREEN + "Your no is " + s.number_without_picture + LF + PRESS_ENTER)


def dissect_02a():
    whole, from5, from5for11 = FOX, FOX[4:], FOX[4:15]
    lines = [whole, from5, from5for11, whole, from5, from5for11, from5, from5for11]
    return (heading("02A] DEMONSTRATING the way Words can be dissected") + GREEN +
            "".join(line + LF for line in lines) + PRESS_ENTER)


def number_display_2b(s):
    return (heading("2B]  Display_Line  DEMONSTRATING number Displays") + GREEN +
            "Integer literal alone " + " " * 16 + "1,234,567-" + LF +
            "Integer literal with picture override " + "567-" + LF +
            "Matrix integer WITHOUT picture override " + s.number + LF +
            "Matrix integer WITH picture override [999.999] " + s.number_999_999 + LF + LF +
            "Rational literal must be followed by a picture " + "23.4567" + LF + LF +
            "V1.18 - Translator provides the picture when coding a fixed point number" + LF +
            "Fixed Point number, tanslator supplying the picture  " + "123.4567-" + LF +
            PRESS_ENTER)


def cursor_2c():
    return (CLEAR + cursor(2, 2) + heading_text("2C] Routine TO DEMONSTRATE Cursor CONTROL") +
            cursor(4, 5) + DEFAULT_FG + "Prompt No 1" + cursor(5, 5) + "Prompt No 2" +
            cursor(6, 5) + "Prompt No 3" +
            "".join(cursor(row, 18) + CYAN for row in (4, 5, 6)))


def words_3a():
    def title(text):
        return "     " + RED + text + LF

    def item(text):
        return "     " + LIGHT_YELLOW + text + LF

    def plain(text):
        return "     " + text + LF

    def show_words(word2):
        return GREEN + "     " + WORD1 + " Word1 " + LF + "     " + word2 + " Word2 " + LF + LIGHT_YELLOW

    out = heading("3A] Routine TO DEMONSTRATE THE Words PACKAGE")
    out += title("SIMPLE COPY - WORD TO WORD") + item(pad(FOX, 80)) + PRESS_ENTER
    # The literal is shorter than the sentence, whose tail stays behind it.
    out += title("SIMPLE COPY - LITERAL TO WORD") + item(pad("THIS IS A LITERAL" + FOX[17:], 80))
    out += PRESS_ENTER
    out += title("SIMPLE PAD - LITERAL TO WORD") + item(pad("literal with padding", 80)) + PRESS_ENTER
    out += title("CONVERT TO UPPERCASE") + item(pad("LITERAL WITH PADDING", 80)) + PRESS_ENTER
    out += title("AND BACK TO LOWERCASE") + item(pad("convert back to lowercase", 80)) + PRESS_ENTER
    out += (title("DEMONSTRATE COPY OPERATION - {WORD1,10}, WORD2") + show_words(WORD2) +
            item("jklmnopqrstuvwxyz" + WORD2[17:]) + PRESS_ENTER)
    out += (title("DEMONSTRATE COPY OPERATION - {WORD1,3,5}, WORD2") + show_words(WORD2) +
            item("cdefg" + WORD2[5:]) + PRESS_ENTER)
    out += (title("DEMONSTRATE COPY OPERATION - {WORD1,3,5}, {WORD2,11}") + show_words(WORD2) +
            item(WORD2[:10] + "cdefg" + WORD2[15:]) + PRESS_ENTER)
    inserted = WORD2[:10] + "abcdefghijkl" + WORD2[10:14]
    out += (title("DEMONSTRATE INSERT OPERATION - {WORD1,1,12}, {WORD2,11}") + show_words(WORD2) +
            item(inserted) + PRESS_ENTER)
    out += (title("DEMONSTRATE FIND OPERATION - rst in word1") + show_words(inserted) +
            plain('"rst" starts @ character 018') + PRESS_ENTER)
    out += (title("DEMONSTRATE FIND OPERATION - rst in word1 - starting at 19") +
            show_words(inserted) + plain('"rst" not found 000') + PRESS_ENTER)
    twelves = pad("123412341234", 26)
    out += (title('DEMONSTRATE REPLACE OPERATION - replace "12" with "~~" ') + show_words(twelves) +
            plain(twelves) + plain(pad("~~34~~34~~34", 26)) + PRESS_ENTER)
    out += (title('DEMONSTRATE REPLACE OPERATION - replace {"12","~~",2,1}= DUMB but still do-able') +
            show_words(WORD2) + plain(WORD2) + plain(WORD2.replace("2", "~")) + PRESS_ENTER)
    out += (title("DEMONSTRATE COMBINING OPERATIONS - Uppercase+Pad") +
            GREEN + plain("12345678901234567890123456") +
            LIGHT_YELLOW + plain(pad("UPPERCASE AND PAD", 26)) + PRESS_ENTER)
    out += (title("DEMONSTRATE INFERED MACROS") + show_words(pad("UPPERCASE AND PAD", 26)) +
            GREEN + plain("word2 = word1") + LIGHT_YELLOW + plain(WORD1) +
            GREEN + plain("{word2,1} = {word1,26,1}") + LIGHT_YELLOW + plain("z" + WORD1[1:]) +
            PRESS_ENTER)
    return out


def words_numbers_3b(s):
    # TEXT80 still holds "convert back to lowercase" and blanks from 3A.
    def text80_with(number_text):
        text = WORD1 + "   " + number_text
        return pad(text, 40)

    return (heading("3B] Routine TO DEMONSTRATE THE Words PACKAGE  # ") +
            "     " + "DEMONSTRATE Numeric copy " + LF +
            "     " + LIGHT_YELLOW + " " * 19 + "12,345+" + LF +
            "     " + LIGHT_YELLOW + pad("12345", 16) + LF + PRESS_ENTER +
            "     " + RED + "DEMONSTRATE Matrix copy" + LF +
            "     " + LIGHT_YELLOW + pad(s.number, 16) + LF + PRESS_ENTER +
            "     " + RED + "DEMONSTRATE Matrix copy with picture" + LF +
            "     " + LIGHT_YELLOW + text80_with(s.number_99_99) + LF + PRESS_ENTER +
            "     " + RED + "DEMONSTRATE Literal copy without picture" + LF +
            "     " + LIGHT_YELLOW + text80_with("123.456") + LF + PRESS_ENTER)


def environment_3c(s):
    return (CLEAR + cursor(2, 2) +
            heading_text("3C] Routine TO DEMONSTRATE the Words package - Environment variables") +
            cursor(3, 2) + "Type printenv on another terminal to list environment variables" +
            cursor(4, 2) + CYAN + "Please enter an Environment Variable name: " + LIGHT_YELLOW +
            cursor(4, 45) +
            cursor(6, 2) + CYAN + "The value associated with this name is=" + GREEN +
            pad(s.environment_value, 80) + LF + PRESS_ENTER)


def decisions_04a(s):
    def line(colour, text):
        return "     " + colour + text + LF

    out = heading("04A] Routine TO DEMONSTRATE THE Decisions PACKAGE")
    out += line(RED, "DEMONSTRATE Word Decisions")
    out += line(GREEN, "abcdef,isNOTLessThan,ABCDEF") + line(GREEN, "{abcdef},_GT,{ABCDEF}")
    out += line(GREEN, "{abcdef,3},_EQ,{ABcdef,3}")
    out += line(RED, "{abcdef,2,2},Does Not Equal,{ABcdEF,5}") + PRESS_ENTER
    out += line(RED, "DEMONSTRATE Integer Decisions -1")
    out += line(GREEN, "1,isNOTLessThan,1") + line(GREEN, "1,isNOTGreaterThan,1") + PRESS_ENTER
    out += line(RED, "DEMONSTRATE Integer Decisions -2")
    for text in ("1 _EQ 1", "1 isNOTLessThan 1", "1 isNOTGreaterThan 1", "1 isEqua_LTo 1",
                 "1 isNOTGreaterThan 1", "1 isNOTLessThan 1"):
        out += line(GREEN, text)
    out += PRESS_ENTER
    out += line(RED, "DEMONSTRATE Fixed PointNumeric Decisions -3")
    out += line(GREEN, "{1,'9.9'},_NEQ,{1,'9'}") + line(GREEN, "{10,'9.9'},_EQ,{1,'9'}")
    if s.equals_123_0000:
        out += line(GREEN, "{1230000,'999.9999-'},_EQ,NumberWithPicture")
    if s.equals_123_000:
        out += line(GREEN, "{123000,'999.999-'},_EQ,NumberWithPicture")
    if s.equals_123_4567:
        out += line(GREEN, "{1234567,'999.9999-'},_EQ,NumberWithPicture")
    if not s.equals_12_3:
        out += line(GREEN, "{123000,'999.9999-'},_NEQ,NumberWithPicture")
    out += PRESS_ENTER
    out += line(GREEN, "{123.456 = 123.456},_EQ,Literals Without Picture") + PRESS_ENTER
    return out


def and_or_04b():
    return (heading("04B] Routine TO DEMONSTRATE THE Decisions PACKAGE") +
            "     DEMONSTRATE AND, OR" + LF +
            "     " + GREEN + "0=1 OR 1=1 is evaluated as TRUE" + LF +
            "     " + GREEN + "0=1 AND 1=1 is evaluated as FALSE" + LF +
            "     0=1 OR 1=2 OR 3=3 is evaluated as TRUE" + LF +
            "     1=1 AND 2=2 AND 3=3 is evaluated as TRUE" + LF +
            "     0=1 OR 2=2 AND 3=3 is evaluated as TRUE" + LF + PRESS_ENTER)


OUTER = "This is the outer word "
MIDDLE = "This is the middle word"
INNER = "This is the inner word "


def looping_05a():
    def at(n, colour, text):
        return " " * n + colour + text + LF

    def nested(inner_count):
        block = ""
        for _ in range(2):
            block += at(5, RED, OUTER)
            for _ in range(2):
                block += at(10, GREEN, MIDDLE)
                block += at(15, CYAN, INNER) * inner_count
        return block

    def counted(colour, values, text):
        return "".join(at(5, colour, f"{v:06d}" + text) for v in values) + LF

    return (CLEAR + heading("05A] Routine TO DEMONSTRATE LOOPING") + "LOOP 1 - Named Loop" + LF +
            at(5, GREEN, "Loop1 - Display 5 times") * 5 + PRESS_ENTER +
            RED + "LOOP 2 - Conditional Loop" + LF +
            at(5, GREEN, "Loop2 - Display 5 times") * 5 + PRESS_ENTER +
            LF + "     Loop3 - Nested Loop" + LF + nested(2) + PRESS_ENTER +
            LF + at(5, RED, "Loop4 - Nested Loop with exit") + nested(3) + PRESS_ENTER +
            CLEAR + at(5, RED, "Loop5 - Loops with counters") +
            counted(GREEN, [1, 2, 3, 4, 5], " For I,1,5") +
            counted(YELLOW, [5, 4, 3, 2, 1], " For I,5,1  counting backwards ") +
            counted(CYAN, [1, 3, 5, 7, 9], " ForI,1,10,2  with step ") +
            counted(LIGHT_YELLOW, [10, 8, 6, 4, 2], " For I,10,1,2  backwards with step ") +
            counted(BLUE, [1, 2, 3], " For I,1,10  with exit ") + PRESS_ENTER)


def combining():
    first_lines = (cursor(2, 2) + "First 02 times" + LF + cursor(3, 2) + "First 03 times" + LF)
    return (CLEAR + cursor(1, 1) + "Combining Marrowquill utilities" + first_lines + PRESS_ENTER +
            CLEAR + "Combining Marrowquill utilities  V1.18 " + LF + first_lines + PRESS_ENTER)


def simple_program_10a(s):
    return (CLEAR + cursor(2, 2) + heading_text("10A] Routine TO DEMONSTRATE A SIMPLE PROGRAM") +
            cursor(3, 2) + CYAN + "What is your full name: " + LIGHT_YELLOW + cursor(3, 26) +
            cursor(4, 2) + "Input Line is " + s.length + " characters long" + LF +
            cursor(5, 2) + s.reversed_name + LF + PRESS_ENTER)


def complete_run(s):
    """The whole output of a run that answers every read."""
    return "".join([
        integers(), display_01a(), display_line_1b(), command_line_1c(s), dissect_02a(),
        number_display_2b(s), cursor_2c(), words_3a(), words_numbers_3b(s), environment_3c(s),
        decisions_04a(s), and_or_04b(), looping_05a(), combining(), simple_program_10a(s),
    ]).encode()
