// The console through a pipe: line input, its end and over-long lines, key
// decoding, output order and flushing, cursor and command line. Each case
// runs the console probe as a child with the given input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The parent's own environment, handed to posix_spawn so that the probe runs with it.
extern char** environ;

namespace {

struct ProbeRun {
  std::string out;
  int status = -1;  // exit status, or -1 when it did not exit normally
};

// Runs the probe with `steps` as its arguments and `input` as its standard
// input, which then ends.
ProbeRun probe(const std::vector<std::string>& steps, const std::string& input) {
  // in carries the test's input to the probe's standard input, and out carries the probe's
  // standard output back; a failed pipe gives a ProbeRun with empty output and status -1.
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, in[0] becomes handle 0 and out[1] handle 1; the parent's ends are closed there
  // too, since a child still holding in[1] would never see its input end.
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  // argv[0] is the probe's path, followed by one argument per step; the steps are copied because
  // argv needs writable char pointers, and the copies outlive the spawn.
  std::string path = CONSOLE_PROBE;
  argv.push_back(path.data());
  std::vector<std::string> args = steps;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends so that out[0] reads end of file once the probe exits,
  // instead of waiting on the parent's own copy of out[1].
  close(in[0]);
  close(out[1]);
  ProbeRun run;
  if (rc == 0) {
    // The whole input is written first, looping over partial writes; a failed write stops early,
    // and the probe then sees a shorter input.
    for (size_t done = 0; done < input.size();) {
      const ssize_t n = write(in[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  // Closing the write end gives the probe the end of input that the end-of-input cases test.
  close(in[1]);
  char buf[4096];
  // Output is gathered until end of file, so it includes what the probe writes after its input
  // ends.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) run.out.append(buf, n);
  close(out[0]);
  int status = 0;
  // A spawn that failed, or a probe ended by a signal, leaves status at -1, which expectRuns
  // reports as a failure.
  if (rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  return run;
}

// steps are the probe's arguments, each one action such as line:10 or keys:5; want is the probe's
// whole console output.
struct Case {
  const char* name;
  std::vector<std::string> steps;
  std::string input;
  std::string want;
};

// Besides its output, every case must end with exit status 0.
void expectRuns(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const ProbeRun r = probe(c.steps, c.input);
    EXPECT_EQ(r.out, c.want) << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
  }
}

TEST(ConsoleLineInput, WordsAndLineEnds) {
  // Lines hold at most 128 characters, line end included: 127 characters and a line end give
  // n=128; 128 characters also give n=128, with the line end still taken; of 200 characters the
  // Word gets 128, and the rest up to the line end is dropped.
  const std::string x200(200, 'x');
  const std::string x127(127, 'y');
  const std::string x128(128, 'z');
  // In the expected text a Word the read left alone prints as dots, and n counts the characters
  // taken, line end and CR included: abc CR LF gives n=5.
  expectRuns({
      {"a line clears the Word and fills it", {"line:10"}, "abc\n", "[abc       ] rc=0 n=4\n"},
      {"only the line end keeps the Word", {"line:10"}, "\n", "[..........] rc=0 n=1\n"},
      {"CR LF reads as LF", {"line:10"}, "abc\r\n", "[abc       ] rc=0 n=5\n"},
      {"a line longer than the Word is cut", {"line:5"}, "abcdefghijkl\n", "[abcde] rc=0 n=13\n"},
      {"a line beginning with ESC keeps the Word",
       {"line:10"},
       "\x1b[Aabc\n",
       "[..........] rc=27 n=7\n"},
      {"the last line may lack its line end",
       {"line:10", "line:10"},
       "abc",
       "[abc       ] rc=0 n=3\n[..........] rc=0 n=0\n"},
      {"lines are read one after another",
       {"line:4", "line:4", "line:4"},
       "ab\ncd\n\n",
       "[ab  ] rc=0 n=3\n[cd  ] rc=0 n=3\n[....] rc=0 n=1\n"},
      {"127 characters and the line end fill the width",
       {"line:130", "line:3"},
       x127 + "\nok\n",
       "[" + x127 + "   ] rc=0 n=128\n[ok ] rc=0 n=3\n"},
      {"128 characters leave no room for the line end",
       {"line:130", "line:3"},
       x128 + "\nok\n",
       "[" + x128 + "  ] rc=0 n=128\n[ok ] rc=0 n=3\n"},
      {"the rest of an over-long line is dropped",
       {"line:200", "line:4"},
       x200 + "\nnext\n",
       "[" + std::string(128, 'x') + std::string(72, ' ') + "] rc=0 n=128\n[next] rc=0 n=5\n"},
  });
}

// After the end of input, a line read gives rc=0 n=0, a number read keeps its value (005), and a
// key read ends as Esc with rc=27.
TEST(ConsoleLineInput, EndOfInputNeverWaits) {
  // Every read after the end answers at once and keeps its item.
  expectRuns({
      {"no input at all",
       {"line:3", "line:3", "number:999:5", "keys:3"},
       "",
       "[...] rc=0 n=0\n[...] rc=0 n=0\n[005] rc=0\n[...] rc=27\n"},
      {"after a last line",
       {"line:3", "line:3", "line:3"},
       "ab\n",
       "[ab ] rc=0 n=3\n[...] rc=0 n=0\n[...] rc=0 n=0\n"},
  });
}

TEST(ConsoleLineInput, Numbers) {
  // A number step is number:picture:starting value; rc=9 marks text that was not a clean number,
  // while the value still takes what could be read, so " 1,234.5" becomes 1234.50.
  expectRuns({
      {"text with blanks and a comma",
       {"number:######9.99:0"},
       "  1,234.5\n",
       "[   1234.50] rc=9\n"},
      {"a clean number", {"number:999999-:0"}, "12-\n", "[000012-] rc=0\n"},
      {"only the line end keeps the value",
       {"number:###.9999-:12345670000"},
       "\n",
       "[567.0000+] rc=0\n"},
      {"letters give zero", {"number:999:5"}, "abc\n", "[000] rc=9\n"},
      {"a number without picture gets one from the text",
       {"number:none:0"},
       " 12.50-\n",
       "[12.50-] rc=9\n"},
      {"ESC keeps the value",
       {"number:999:5"},
       "\x1b"
       "12\n",
       "[005] rc=27\n"},
  });
}

TEST(ConsoleKeys, CodesThroughAPipe) {
  struct Key {
    const char* name;
    std::string bytes;
    int code;
  };
  // Each sequence is the whole input of one keys:5 run, so the Word stays untouched and rc is the
  // code the sequence maps to; repeated codes show several encodings of one key.
  const Key keys[] = {
      {"Enter (CR)", "\r", 0},
      {"Enter (LF)", "\n", 0},
      {"F1", "\x1bOP", 1},
      {"F4", "\x1bOS", 4},
      {"F1 (tilde)", "\x1b[11~", 1},
      {"F1 (console)", "\x1b[[A", 1},
      {"F5", "\x1b[15~", 5},
      {"F6", "\x1b[17~", 6},
      {"F10", "\x1b[21~", 10},
      {"F11", "\x1b[23~", 11},
      {"F12", "\x1b[24~", 12},
      {"Up", "\x1b[A", 14},
      {"Down", "\x1b[B", 15},
      {"Right", "\x1b[C", 16},
      {"Left", "\x1b[D", 17},
      {"Up (application)", "\x1bOA", 14},
      {"Ctrl Up", "\x1b[1;5A", 14},
      {"End", "\x1b[F", 18},
      {"End (tilde)", "\x1b[4~", 18},
      {"Home", "\x1b[H", 19},
      {"Home (tilde)", "\x1b[1~", 19},
      {"Insert", "\x1b[2~", 20},
      {"Tab", "\t", 22},
      {"Esc", "\x1b", 27},
      {"Backspace", "\x7f", 127},
      {"Ctrl H", "\x08", 127},
  };
  for (const Key& k : keys) {
    const ProbeRun r = probe({"keys:5"}, k.bytes);
    EXPECT_EQ(r.out, "[.....] rc=" + std::to_string(k.code) + "\n") << k.name;
  }
}

TEST(ConsoleKeys, CharactersEchoAndStore) {
  // Typed characters are echoed and stored from the Word's start; a key with a code ends the read,
  // and a full Word ends it with rc=21, leaving the rest of the line to the next read.
  expectRuns({
      {"characters over the Word, the rest kept", {"keys:10"}, "abc\r", "abc[abc.......] rc=0\n"},
      {"a full Word ends without Enter",
       {"keys:4", "line:5"},
       "abcdef\n",
       "abcd[abcd] rc=21\n[ef   ] rc=0 n=3\n"},
      {"an arrow ends and keeps what was typed", {"keys:6"}, "ab\x1b[Dcd", "ab[ab....] rc=17\n"},
      {"Alt stores the next character unechoed", {"keys:6"}, "ab\x1bx", "ab[abx...] rc=13\n"},
      {"Alt before Enter ends as Enter", {"keys:6"}, "a\x1b\r", "a[a.....] rc=0\n"},
      {"keys without a code are passed over",
       {"keys:6"},
       "a\x1b[3~\x1b[5~b\r",
       "ab[ab....] rc=0\n"},
      {"the end of input ends as Esc", {"keys:6"}, "ab", "ab[ab....] rc=27\n"},
  });
}

TEST(ConsoleOutput, CursorClearAndNumbers) {
  // cursor:r:c sends the position as given and reports row and col counted from 0, so 5;10 gives
  // row=4 col=9.
  expectRuns({
      {"top left, both items left at 0", {"cursor:1:1"}, "", "\x1b[1;1H row=0 col=0"},
      {"row and column", {"cursor:5:10"}, "", "\x1b[5;10H row=4 col=9"},
      {"clear without a terminal", {"clear"}, "", "\x1b[H\x1b[2J cells=0 row=1 col=1"},
      {"a number as its formatted text", {"num:27:99"}, "", "27"},
      {"a Word from its start for its count", {"word:3:5:ABCDEFGHIJ"}, "", "CDEFG"},
      {"a Word slice is clamped into the Word",
       {"word:8:0:ABCDEFGHIJ", "word:0:20:ABC"},
       "",
       "HIJABC"},
      {"a control sequence goes out as it stands",
       {"word:0:0:\x1b[31m",
        "word:0:0:\x1b"
        "c"},
       "",
       "\x1b[31m\x1b"
       "c"},
      {"a literal in its default picture", {"num:27:"}, "", std::string(23, ' ') + "27+"},
      {"output keeps its order across reads",
       {"say:Name? ", "line:4", "say:bye"},
       "Jo\n",
       "Name? [Jo  ] rc=0 n=3\nbye"},
  });
}

TEST(ConsoleOutput, ReachesTheConsoleBeforeTheProcessEnds) {
  // The probe writes partial, then stops on a fatal error with status 1; both the partial text and
  // the error message must reach the pipe before the process is gone.
  const ProbeRun fatal = probe({"say:partial ", "fatal"}, "");
  EXPECT_EQ(fatal.out, "partial \x1b[91m000:Marrowquill error\n" +
                           std::string("WORDS[error]:- use NUMBERS to convert text to number") +
                           std::string(28, ' ') + "\n");
  EXPECT_EQ(fatal.status, 1);
  // end:7 ends the process with status 7 after output that has no line end, and that output must
  // still arrive.
  const ProbeRun ended = probe({"say:done", "end:7"}, "");
  EXPECT_EQ(ended.out, "done");
  EXPECT_EQ(ended.status, 7);
}

TEST(ConsoleCommandLine, ArgumentsJoinedByBlanks) {
  // The probe prints its command line from argv[1] on, joined by single blanks.
  expectRuns({
      {"the arguments after the program", {"args", "hello", "world"}, "", "[args hello world]"},
  });
  // The joined line is cut at 256 characters: args and a blank take 5, leaving room for 251 of the
  // 300 a's.
  const ProbeRun r = probe({"args", std::string(300, 'a')}, "");
  EXPECT_EQ(r.out, "[args " + std::string(251, 'a') + "]");
}

}  // namespace
