// `vork procs` as a user runs it: the built program on files in a scratch
// folder, its output read by the tools that read tags files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/library_fixture.h"
#include "support/small_disk.h"

namespace vork_test {
namespace {

struct CommandRun {
  std::string output;  // standard output, then standard error
  // Stays -1 when the pipe cannot be opened, and is set to -1 again when the shell did not exit by
  // itself, as after a signal. No expected status is negative, so neither can pass for a result.
  int status = -1;
};

// Two files, the second in a folder: full names, a function with arguments,
// a lone CR (no line end: the PROCEDURE after it is within the line "x = 1"),
// a name longer than the list's 20 characters.
constexpr char kMainText[] = "* top\nPROCEDURE Main\n  DO Calc\nFUNCTION Calc(a, b)\nRETURN 1\n\n";
constexpr char kLibText[] =
    "x = 1\rPROCEDURE Hidden\r\nPROCEDURE AfterLoneCr\r\nprocedure AVeryLongProcedureNameIndeed\r\nRETURN\r\n\r\n";

// The fixture's files and the commands use relative paths, so both depend on the scratch folder
// being the working directory. The helpers are static except WriteFixture, which writes files.
class ProcsCommand : public LibraryFixture {
 protected:
  // Returns what the command writes to standard output. Standard error is included only if the
  // command line itself sends it there, as Procs does with 2>&1.
  static CommandRun Shell(const std::string &command) {
    CommandRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char block[4096];
    // Reads until the command closes its end. Calling pclose earlier could end a command that is
    // still writing with SIGPIPE. Appending by length keeps any zero byte in the output.
    for (size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) run.output.append(block, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  // `vork procs ARGUMENTS` through the shell: prefix runs before it (a ulimit),
  // redirect applies to standard output after standard error is taken.
  static CommandRun Procs(const std::string &arguments, const std::string &prefix = "",
                          const std::string &redirect = "") {
    // The shell applies redirections from left to right. With ">/dev/full" last, standard error
    // already points at the pipe and its message can still be read; the other way round the
    // message would go to /dev/full as well. The prefix runs in the same shell, so a ulimit set
    // there also binds the program.
    return Shell(prefix + " '" + std::string(VORK_BIN_DIR) + "/vork' procs " + arguments + " 2>&1 " + redirect);
  }
  void WriteFixture() {
    WriteFile("MAIN.PRG", kMainText);
    std::filesystem::create_directory("lib");
    WriteFile("lib/LIB.PRG", kLibText);
  }
  static bool Have(const char *tool) {
    // `command -v` exits with 0 only if the shell finds the tool. Its own output is thrown away to
    // keep it out of the test log.
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// A tags file is sorted by the names' bytes, those above 0x7F last, a name
// before the longer ones it begins, and a name defined twice in the order of
// the command line: names that agree in their first eight bytes too.
TEST_F(ProcsCommand, TagsAreSortedByTheNamesBytes) {
  WriteFile("ONE.PRG", "PROCEDURE ABCDEFGHZ\nPROCEDURE \x82t\nPROCEDURE ABCDEFGH\nPROCEDURE ABC\n\n");
  WriteFile("TWO.PRG", "PROCEDURE B\nPROCEDURE ABCDEFGHA\nPROCEDURE ABC\n\n");
  const CommandRun run = Procs("--format ctags ONE.PRG TWO.PRG");
  ASSERT_EQ(run.status, 0) << run.output;
  std::string names;
  for (size_t start = run.output.find("\nA"); start != std::string::npos; start = run.output.find('\n', start)) {
    ++start;
    if (start < run.output.size()) names += run.output.substr(start, run.output.find('\t', start) - start) + ":" +
                                            run.output.substr(run.output.find('\t', start) + 1, 3) + " ";
  }
  EXPECT_EQ(names, "ABC:ONE ABC:TWO ABCDEFGH:ONE ABCDEFGHA:TWO ABCDEFGHZ:ONE B:TWO \x82t:ONE ");
}

TEST_F(ProcsCommand, ListsEachFileWithLinesFromOneWhateverItsLineEnds) {
  const std::string lines[] = {"* top", "PROCEDURE Main", "  DO Calc", "FUNCTION Calc", "RETURN 1", ""};
  // The two files hold the same lines and differ only in how these end. The empty last line keeps
  // the text longer than the two lines below which nothing is listed.
  std::string lf, crlf;
  for (const std::string &line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  WriteFile("LF.PRG", lf);
  WriteFile("CRLF.PRG", crlf);
  // The output must be the same with and without --win. Lines are printed from 1, so Main, the
  // second line, gives 2.
  for (const char *build : {"", "--win "}) {
    const CommandRun run = Procs(std::string(build) + "LF.PRG CRLF.PRG");
    EXPECT_EQ(run.output,
              "LF.PRG:2: Main\nLF.PRG:4: Calc()\n"
              "CRLF.PRG:2: Main\nCRLF.PRG:4: Calc()\n")
        << build;
    EXPECT_EQ(run.status, 0) << build;
  }
}

TEST_F(ProcsCommand, WritesEachForm) {
  WriteFixture();
  struct Case {
    const char *format;
    std::string expected;
  };
  const Case cases[] = {
      {"text",
       "MAIN.PRG:2: Main\nMAIN.PRG:4: Calc()\n"
       "lib/LIB.PRG:2: AfterLoneCr\nlib/LIB.PRG:3: AVeryLongProcedureNameIndeed\n"},
      {"ctags",
       "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
       "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n"
       "!_TAG_PROGRAM_NAME\tvork procs\t//\n"
       "AVeryLongProcedureNameIndeed\tlib/LIB.PRG\t3;\"\tkind:p\tline:3\n"
       "AfterLoneCr\tlib/LIB.PRG\t2;\"\tkind:p\tline:2\n"
       "Calc\tMAIN.PRG\t4;\"\tkind:f\tline:4\n"
       "Main\tMAIN.PRG\t2;\"\tkind:p\tline:2\n"},
      {"etags",
       "\f\nMAIN.PRG,48\n"
       "PROCEDURE Main\x7fMain\x01" "2,6\n"
       "FUNCTION Calc\x7f" "Calc\x01" "4,31\n"
       "\f\nlib/LIB.PRG,112\n"
       "PROCEDURE AfterLoneCr\x7f" "AfterLoneCr\x01" "2,24\n"
       "procedure AVeryLongProcedureNameIndeed\x7f" "AVeryLongProcedureNameIndeed\x01" "3,47\n"},
      {"json",
       "{\"file\":\"MAIN.PRG\",\"line\":2,\"name\":\"Main\",\"kind\":\"procedure\"}\n"
       "{\"file\":\"MAIN.PRG\",\"line\":4,\"name\":\"Calc\",\"kind\":\"function\"}\n"
       "{\"file\":\"lib/LIB.PRG\",\"line\":2,\"name\":\"AfterLoneCr\",\"kind\":\"procedure\"}\n"
       "{\"file\":\"lib/LIB.PRG\",\"line\":3,\"name\":\"AVeryLongProcedureNameIndeed\",\"kind\":\"procedure\"}\n"},
  };
  for (const Case &c : cases) {
    const CommandRun run = Procs(std::string("--format ") + c.format + " MAIN.PRG lib/LIB.PRG");
    EXPECT_EQ(run.output, c.expected) << c.format;
    EXPECT_EQ(run.status, 0) << c.format;
    EXPECT_EQ(Procs(std::string("--format ") + c.format + " -o OUT MAIN.PRG lib/LIB.PRG").output, "") << c.format;
    EXPECT_EQ(ReadFile("OUT"), c.expected) << c.format;
  }
}

// A folder with -R gives its program files in name order, depth first; any
// number of jobs gives what one gives, in every form.
TEST_F(ProcsCommand, ListsFoldersOnAnyNumberOfJobsAsOneDoes) {
  std::filesystem::create_directories("tree/sub");
  // Every third file goes into the subfolder, and the extension changes case from one file to the
  // next: 0 is tree/sub/F100.PRG and 1 is tree/F101.prg. Both spellings have to count as program
  // files.
  for (int i = 0; i < 40; ++i) {
    const std::string name = (i % 3 == 0 ? "tree/sub/F" : "tree/F") + std::to_string(100 + i) + (i % 2 ? ".prg" : ".PRG");
    WriteFile(name, "PROCEDURE P" + std::to_string(i) + "\nFUNCTION F" + std::to_string(i) + "(x)\n\n");
  }
  // This file and SKIP.PRG hold definitions that must not appear, the first for its extension and
  // the second for --exclude.
  WriteFile("tree/NOTES.TXT", "PROCEDURE NotAProgram\n\n");
  WriteFile("tree/sub/SKIP.PRG", "PROCEDURE Skipped\n\n");
  for (const char *format : {"text", "ctags", "json"}) {
    const std::string arguments = std::string("--format ") + format + " -R --exclude SKIP.PRG tree";
    const CommandRun serial = Procs("-j 1 " + arguments);
    EXPECT_EQ(serial.status, 0) << format;
    EXPECT_EQ(serial.output.find("NotAProgram"), std::string::npos) << format;
    EXPECT_EQ(serial.output.find("Skipped"), std::string::npos) << format;
    for (int i = 0; i < 40; ++i) EXPECT_NE(serial.output.find("P" + std::to_string(i)), std::string::npos) << i;
    // The whole output is compared, so a file finished early by one of the four jobs must not be
    // printed ahead of its turn.
    EXPECT_EQ(Procs("-j 4 " + arguments).output, serial.output) << format;
  }
  // The loop above looks only for names. This run checks the full lines for one file from each
  // level, named directly instead of found with -R.
  EXPECT_EQ(Procs("-j 1 tree/F101.prg tree/sub/F100.PRG").output,
            "tree/F101.prg:1: P1\ntree/F101.prg:2: F1()\ntree/sub/F100.PRG:1: P0\ntree/sub/F100.PRG:2: F0()\n");
}

TEST_F(ProcsCommand, JsonEscapesWhatIsNotUtf8) {
  WriteFile("Q\"\\.PRG", "PROCEDURE Caf\xc3\xa9\nPROCEDURE Gr\x81n\n\n");
  EXPECT_EQ(Procs("--format json 'Q\"\\.PRG'").output,
            "{\"file\":\"Q\\\"\\\\.PRG\",\"line\":1,\"name\":\"Caf\xc3\xa9\",\"kind\":\"procedure\"}\n"
            "{\"file\":\"Q\\\"\\\\.PRG\",\"line\":2,\"name\":\"Gr\\u0081n\",\"kind\":\"procedure\"}\n");
}

// Each form read by its real reader. A tags file written into another folder
// names the files from there, as Vim and Emacs take them.
TEST_F(ProcsCommand, EachFormIsReadByItsReader) {
  if (!Have("readtags") || !Have("vim")) GTEST_SKIP() << "readtags (universal-ctags) or vim is not installed";
  WriteFixture();
  std::filesystem::create_directory("out");
  const std::pair<const char *, const char *> jumps[] = {
      {"Calc", "MAIN.PRG 4"}, {"AfterLoneCr", "lib/LIB.PRG 2"}, {"AVeryLongProcedureNameIndeed", "lib/LIB.PRG 3"}};
  for (const char *tags : {"tags", "out/tags"}) {
    SCOPED_TRACE(tags);
    ASSERT_EQ(Procs(std::string("--format ctags -o ") + tags + " MAIN.PRG lib/LIB.PRG").status, 0);
    const std::string from = tags == std::string("tags") ? "" : "../";
    EXPECT_EQ(Shell(std::string("readtags -t ") + tags + " -l").output,
              "AVeryLongProcedureNameIndeed\t" + from + "lib/LIB.PRG\t3\n" +
              "AfterLoneCr\t" + from + "lib/LIB.PRG\t2\n" +
              "Calc\t" + from + "MAIN.PRG\t4\n" +
              "Main\t" + from + "MAIN.PRG\t2\n");
    for (const auto &[name, where] : jumps) {
      std::filesystem::remove("at");
      const std::string vim = std::string("vim -es -N -u NONE -i NONE -c 'set tags=") + tags + "' -c 'tag " + name +
                              "' -c 'call writefile([fnamemodify(expand(\"%\"), \":.\") . \" \" . line(\".\")],"
                              " \"at\")' -c 'qa!'";
      EXPECT_EQ(std::system(vim.c_str()), 0) << name;
      EXPECT_EQ(ReadFile("at"), std::string(where) + "\n") << name;
    }
  }
  if (Have("emacs")) {
    for (const char *tags : {"TAGS", "out/TAGS"}) {
      SCOPED_TRACE(tags);
      ASSERT_EQ(Procs(std::string("--format etags -o ") + tags + " MAIN.PRG lib/LIB.PRG").status, 0);
      std::string lisp = std::string("(progn (visit-tags-table \"") + tags + "\")";
      for (const auto &[name, where] : jumps) {
        lisp += std::string(" (with-current-buffer (find-tag-noselect \"") + name +
                "\") (princ (format \"%s %d\\n\" (file-relative-name buffer-file-name default-directory) "
                "(line-number-at-pos))))";
      }
      const CommandRun emacs = Shell("emacs --batch -Q --eval '" + lisp + ")' 2>/dev/null");
      EXPECT_EQ(emacs.output, "MAIN.PRG 4\nLIB.PRG 2\nLIB.PRG 3\n");
    }
  }
  if (Have("jq")) {
    // The text form again, out of the JSON.
    const CommandRun read = Shell("'" + std::string(VORK_BIN_DIR) + "/vork' procs --format json MAIN.PRG lib/LIB.PRG"
                                  " | jq -r '\"\\(.file):\\(.line): \\(.name)"
                                  "\\(if .kind == \"function\" then \"()\" else \"\" end)\"'");
    EXPECT_EQ(read.output, Procs("MAIN.PRG lib/LIB.PRG").output);
  }
}

TEST_F(ProcsCommand, NamesTheFilesItCannotReadAndGoesOn) {
  WriteFile("GOOD.PRG", "PROCEDURE Only\r\n\r\n");
  // A file without definitions is no error: it adds neither a line nor a message to the output.
  WriteFile("NONE.PRG", "x = 1\r\n\r\n");
  std::filesystem::create_directory("DIR.PRG");
  // Opening a FIFO for reading normally waits for a writer, and none comes here. The program has
  // to tell the file's type without getting stuck, or the test would hang.
  ASSERT_EQ(mkfifo("FIFO.PRG", 0600), 0);
  const CommandRun run = Procs("MISSING.PRG DIR.PRG FIFO.PRG NONE.PRG GOOD.PRG");
  EXPECT_EQ(run.output,
            "vork procs: cannot read 'MISSING.PRG': No such file or directory\n"
            "vork procs: cannot read 'DIR.PRG': is a directory\n"
            "vork procs: cannot read 'FIFO.PRG': is a FIFO, not a regular file\n"
            "GOOD.PRG:1: Only\n");
  // Status 1 means that some file could not be read while the rest were listed. Status 2, in the
  // tests below, stands for output that could not be written or a wrong command line.
  EXPECT_EQ(run.status, 1);
}

// A program of 200 definitions: a listing of some kilobytes.
void WriteManyDefinitions() {
  std::string many;
  for (int i = 0; i < 200; ++i) many += "PROCEDURE Procedure" + std::to_string(i) + "\n";
  std::ofstream("MANY.PRG", std::ios::binary) << many << "\n";
}

// Output that cannot be written is an error, and a file named by -o is either
// replaced whole or left as it was.
TEST_F(ProcsCommand, FailsLoudlyWhenTheOutputCannotBeWritten) {
  WriteManyDefinitions();
  const std::string program = ReadFile("MANY.PRG");
  WriteFile("tags", "old tags\n");
  struct Case {
    const char *arguments, *prefix, *redirect, *message;
  };
  const Case cases[] = {
      {"MANY.PRG", "", ">/dev/full", "vork procs: cannot write the output: No space left on device\n"},
      {"MANY.PRG", "", ">&-", "vork procs: cannot write the output: Bad file descriptor\n"},
      {"--format ctags MANY.PRG", "", ">/dev/full", "vork procs: cannot write the output: No space left on device\n"},
      {"-o no/such/folder/tags MANY.PRG", "", "",
       "vork procs: cannot write the output: No such file or directory\n"},
      // The list written over a program it lists would be the program lost.
      {"-o MANY.PRG MANY.PRG", "", "", "vork procs: -o 'MANY.PRG' is one of the files listed\n"},
      {"--format ctags -o ./MANY.PRG -R .", "", "", "vork procs: -o './MANY.PRG' is one of the files listed\n"},
  };
  for (const Case &c : cases) {
    const CommandRun run = Procs(c.arguments, c.prefix, c.redirect);
    EXPECT_EQ(run.output, c.message) << c.arguments << " " << c.prefix << c.redirect;
    EXPECT_EQ(run.status, 2) << c.arguments << " " << c.prefix << c.redirect;
  }
  EXPECT_EQ(ReadFile("tags"), "old tags\n");
  EXPECT_EQ(ReadFile("MANY.PRG"), program);
  std::vector<std::string> left;
  for (const auto &entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"MANY.PRG", "tags"}));
}

TEST_F(ProcsCommand, AFullDiskLeavesTheTagsFileAsItWas) {
  SmallDisk disk;
  std::string why;
  if (!disk.Mount(64 * 1024, &why)) GTEST_SKIP() << why;
  WriteManyDefinitions();
  const std::string tags = (disk.path() / "tags").string();
  std::ofstream(tags, std::ios::binary) << "old tags\n";
  FillDisk(disk.path(), 512);
  const CommandRun run = Procs("--format ctags -o '" + tags + "' MANY.PRG");
  EXPECT_EQ(run.output, "vork procs: cannot write the output: No space left on device\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(tags), "old tags\n");
  for (const auto &entry : std::filesystem::directory_iterator(disk.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".vk"), std::string::npos) << entry.path();
  }
}

// The list holds 512 items: a file of more is listed in pieces, every one of
// its definitions at its own line, and so past the list's 65,535 lines.
TEST_F(ProcsCommand, ListsEveryDefinitionPastWhatTheListHolds) {
  constexpr int kDefinitions = 1175;
  constexpr int kLinesBetween = 60;
  std::string text, expected;
  for (int i = 0; i < kDefinitions; ++i) {
    expected += "MANY.PRG:" + std::to_string(i * (kLinesBetween + 1) + 1) + ": P" + std::to_string(i) + "\n";
    text += "PROCEDURE P" + std::to_string(i) + "\n" + std::string(kLinesBetween, '\n');
  }
  WriteFile("MANY.PRG", text);
  const CommandRun run = Procs("MANY.PRG");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, expected);
}

// A file too large for the memory there is is named, and the others are
// still listed, by a library started afresh.
TEST_F(ProcsCommand, OutOfMemoryOnOneFileSparesTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  std::string big;
  while (big.size() < (size_t{40} << 20)) big += "PROCEDURE Big\nx = 1\n";
  WriteFile("BIG.PRG", big);
  WriteFile("SMALL.PRG", "PROCEDURE Small\n\n");
  // ulimit -v counts in units of 1024 bytes, so 122880 allows 120 MiB of address space, too little
  // for listing the 40 MiB file. SMALL.PRG is named before and after it: the second listing shows
  // that work goes on after the failure.
  const CommandRun run = Procs("-j 1 SMALL.PRG BIG.PRG SMALL.PRG", "ulimit -v 122880;");
  EXPECT_EQ(run.output,
            "SMALL.PRG:1: Small\nvork procs: cannot list 'BIG.PRG': out of memory\nSMALL.PRG:1: Small\n");
  EXPECT_EQ(run.status, 1);
#endif
}

// A file past what a window's positions count is refused before it is read (a
// sparse file: no memory or disk is spent), and the others are listed.
TEST_F(ProcsCommand, AFileTooLargeForAWindowIsRefused) {
  WriteFile("SMALL.PRG", "PROCEDURE Small\n\n");
  WriteFile("BIG.PRG", "");
  std::filesystem::resize_file("BIG.PRG", uintmax_t{5} << 30);
  const CommandRun run = Procs("-j 1 BIG.PRG SMALL.PRG");
  EXPECT_EQ(run.output,
            "vork procs: cannot read 'BIG.PRG': it is too large (5.4 GB, the most is 4 GB)\nSMALL.PRG:1: Small\n");
  EXPECT_EQ(run.status, 1);
}

// `-` is standard input, as for vork indent: named `-` in the output, or by
// --stdin-filename (an editor's buffer, for its quickfix list or tags file);
// closed, it fails like a file that cannot be read and the others are listed.
TEST_F(ProcsCommand, ReadsStandardInputForDash) {
  WriteFixture();
  WriteFile("GOOD.PRG", "PROCEDURE Only\r\n\r\n");
  const struct {
    const char *arguments, *redirect, *output;
    int status;
  } cases[] = {
      {"-", "<MAIN.PRG", "-:2: Main\n-:4: Calc()\n", 0},
      {"--stdin-filename src/MAIN.PRG - GOOD.PRG", "<MAIN.PRG",
       "src/MAIN.PRG:2: Main\nsrc/MAIN.PRG:4: Calc()\nGOOD.PRG:1: Only\n", 0},
      {"--format json --stdin-filename M.PRG -", "<lib/LIB.PRG",
       "{\"file\":\"M.PRG\",\"line\":2,\"name\":\"AfterLoneCr\",\"kind\":\"procedure\"}\n"
       "{\"file\":\"M.PRG\",\"line\":3,\"name\":\"AVeryLongProcedureNameIndeed\",\"kind\":\"procedure\"}\n", 0},
      {"- GOOD.PRG", "<&-", "vork procs: cannot read '-': standard input is closed\nGOOD.PRG:1: Only\n", 1},
      {"--stdin-filename", "", nullptr, 2},
  };
  for (const auto &c : cases) {
    const CommandRun run = Procs(c.arguments, "", c.redirect);
    if (c.output) {
      EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    EXPECT_EQ(run.status, c.status) << c.arguments;
  }
  const CommandRun tags = Procs("--format ctags --stdin-filename MAIN.PRG -", "", "<MAIN.PRG");
  EXPECT_NE(tags.output.find("\nMain\tMAIN.PRG\t2;\""), std::string::npos) << tags.output;
}

TEST_F(ProcsCommand, AWrongCommandLineShowsTheUsage) {
  WriteFixture();
  // What each is told, before the usage.
  const std::pair<const char *, const char *> told[] = {
      {"", "no file named"},
      {"--bad MAIN.PRG", "unknown option '--bad'"},
      {"--form ctags MAIN.PRG", "unknown option '--form'"},
      {"-Rx MAIN.PRG", "unknown option '-x'"},
      {"--format", "'--format' needs a value"},
      {"--format=xml MAIN.PRG", "unknown format 'xml' (text, ctags, etags or json)"},
      {"MAIN.PRG -o", "'-o' needs a value"},
      {"--output= MAIN.PRG", "bad value '' for '--output'"},
      {"-j 0 MAIN.PRG", "'-j' needs a number from 1 to 1024"},
      {"--jobs=x MAIN.PRG", "'--jobs' needs a number from 1 to 1024"},
      {"--win=1 MAIN.PRG", "'--win' takes no value"},
      // A tag that leads to a file called "-" leads nowhere.
      {"--format=ctags -", "a tags file of standard input needs '--stdin-filename NAME'"},
      {"--format etags MAIN.PRG -", "a tags file of standard input needs '--stdin-filename NAME'"},
  };
  for (const auto &[arguments, message] : told) {
    // Standard input is always given, so a case with "-" that is wrongly accepted reads MAIN.PRG
    // and fails on its status, instead of waiting for input.
    const CommandRun run = Procs(arguments, "", "< MAIN.PRG");
    EXPECT_EQ(run.status, 2) << arguments;
    // Only the start is compared, so the rest of the usage text can change freely. In "-Rx" the R
    // is accepted as a letter of its own, which is why the message names '-x' alone.
    EXPECT_TRUE(run.output.starts_with("vork procs: " + std::string(message) + "\nusage: vork procs"))
        << arguments << ": " << run.output;
  }
}

// Every spelling people type means the same run, standard input among the files.
TEST_F(ProcsCommand, SpellingsOfOneCommandLineMeanTheSame) {
  WriteFixture();
  // The same text is read twice, once as the file MAIN.PRG and once as standard input under the
  // name in.prg. Equal lines under both names show that the two ways of reading agree.
  const std::string expected =
      "{\"file\":\"MAIN.PRG\",\"line\":2,\"name\":\"Main\",\"kind\":\"procedure\"}\n"
      "{\"file\":\"MAIN.PRG\",\"line\":4,\"name\":\"Calc\",\"kind\":\"function\"}\n"
      "{\"file\":\"in.prg\",\"line\":2,\"name\":\"Main\",\"kind\":\"procedure\"}\n"
      "{\"file\":\"in.prg\",\"line\":4,\"name\":\"Calc\",\"kind\":\"function\"}\n";
  // Options may come before or after the files, and a value may follow a blank, an equals sign or,
  // for -j, nothing at all. After "--" a lone "-" still means standard input.
  for (const char *arguments : {"--format json --stdin-filename in.prg -j 2 MAIN.PRG -",
                                "--format=json --stdin-filename=in.prg --jobs=2 MAIN.PRG -",
                                "MAIN.PRG --win --dos -j2 - --format json --stdin-filename in.prg",
                                "-j15 --format=json --stdin-filename in.prg -- MAIN.PRG -"}) {
    const CommandRun run = Procs(arguments, "", "< MAIN.PRG");
    EXPECT_EQ(run.output, expected) << arguments;
    EXPECT_EQ(run.status, 0) << arguments;
  }
  // A tags file names standard input as given, from the tags file's folder.
  std::filesystem::create_directory("out");
  // No file lib/IN.PRG exists, only the name given for standard input. Seen from the folder out it
  // has to become ../lib/IN.PRG, so the path is worked out from the name alone.
  const CommandRun tags = Procs("--format=ctags -o out/tags --stdin-filename=lib/IN.PRG -", "", "< MAIN.PRG");
  EXPECT_EQ(tags.status, 0) << tags.output;
  std::ifstream in("out/tags");
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("Calc\t../lib/IN.PRG\t4;\""), std::string::npos) << written;
}

}  // namespace
}  // namespace vork_test
