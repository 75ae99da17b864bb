// The go3dm executable, run as a user runs it.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

namespace {

using test_support::ProcessResult;
using test_support::read_file;
using test_support::run_process;
using test_support::TempDir;
using test_support::write_file;

const std::string go3dm = GO3DM_BINARY;
const std::string ref_dir = GO3DM_REF_DIR;
// This is what tests put in an existing output, to check that a failed run leaves it byte for
// byte.
const std::string previous_content = "previous content\n";

ProcessResult run_go3dm(const std::vector<std::string>& args)
{
  // Supplies the argv[0] "go3dm", so callers pass only what follows it; tests that need another
  // argv[0] call run_process directly.
  std::vector<std::string> argv = {"go3dm"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(go3dm, argv);
}

// Returns bytes 24 to 31, the eight-character version field after the 24-byte signature,
// right-aligned with spaces: version 3 reads "       3" and 50 reads "      50".
std::string header_number(const std::string& archive_path)
{
  const std::string archive = read_file(archive_path);
  EXPECT_GE(archive.size(), 32u);
  EXPECT_EQ(archive.substr(0, 24), "3D Geometry File Format ");
  return archive.substr(24, 8);
}

// Uses lstat rather than stat, so a dangling symbolic link still counts as existing.
bool exists(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

TEST(CommandLine, FewerThanTwoArgumentsPrintTheUsageLine)
{
  // Each run has an argv[0] of its own, to show the usage line quotes the name it was given, and
  // must leave the fresh temporary directory empty.
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"./my-go3dm"}, std::vector<std::string>{"./my-go3dm", "in.g2"}}) {
    TempDir dir;
    const ProcessResult result = run_process(go3dm, argv);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out,
              "Usage: ./my-go3dm <in: GO file> <out: 3DM file> <optional: Rhino version (default=3)>\n\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(dir.entries().empty());
  }
}

struct VersionCase {
  std::vector<std::string> extra_args;  // after IN and OUT
  const char* header;                   // null: the version is refused
};

TEST(CommandLine, VersionArgument)
{
  // The headers trace the argument rules. 5 and 6 become 50 and 60. Non-numbers, negatives and
  // huge negatives give 2. A leading space and plus are accepted. Two or more extra arguments keep
  // the default 3. Trailing letters, 7, 49, 55, 70 and values beyond int are refused.
  const std::vector<VersionCase> cases = {
      {{}, "       3"},
      {{"4"}, "       4"},
      {{"1"}, "       1"},
      {{"2"}, "       2"},
      {{"5"}, "      50"},
      {{"6"}, "      60"},
      {{"50"}, "      50"},
      {{"60"}, "      60"},
      {{"abc"}, "       2"},
      {{"-5"}, "       2"},
      {{" +4"}, "       4"},
      {{"-99999999999"}, "       2"},
      {{"4", "5"}, "       3"},
      {{"abc", "x", "y"}, "       3"},
      {{"12abc"}, nullptr},
      {{"7"}, nullptr},
      {{"49"}, nullptr},
      {{"55"}, nullptr},
      {{"70"}, nullptr},
      {{"2147483640"}, nullptr},
      {{"99999999999"}, nullptr},
  };
  for (const VersionCase& c : cases) {
    // Labels each case by its first extra argument, so a failing expectation names it.
    SCOPED_TRACE(c.extra_args.empty() ? "(none)" : c.extra_args[0]);
    TempDir dir;
    const std::string out = dir.file("out.3dm");
    std::vector<std::string> args = {ref_dir + "/worked.g2", out};
    args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
    const ProcessResult result = run_go3dm(args);
    if (c.header) {
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(header_number(out), c.header);
    } else {
      EXPECT_EQ(result.exit_status, 1);
      // rfind(prefix, 0) == 0 is a starts-with test, so the message is only checked up to "3DM
      // version "; a refusal must also leave no output.
      EXPECT_EQ(result.err.rfind("go3dm: " + out + ": 3DM version ", 0), 0u) << result.err;
      EXPECT_FALSE(exists(out));
    }
    EXPECT_EQ(result.out, "");
  }
}

// Builds count lines of numbers_each numbers, the k-th on line i being i + k; vertices(2, 3) is "0
// 1 2 \n1 2 3 \n".
std::string vertices(int count, int numbers_each)
{
  std::string text;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < numbers_each; ++k)
      text += std::to_string(i + k) + " ";
    text += "\n";
  }
  return text;
}

struct FailureCase {
  const char* name;
  std::string go_text;          // written to in.g2 when go_path is empty
  std::string go_path;          // a path of its own, e.g. one that does not exist
  std::vector<std::string> extra_args;
  bool message_names_output;    // else the GO file
  const char* reason;           // the start of the reason
};

std::vector<FailureCase> failure_cases()
{
  const std::string worked = read_file(ref_dir + "/worked.g2");
  std::string malformed = worked;
  // Only the last "0.25" in worked.g2 becomes "0.2x", so exactly one number is bad while the rest
  // of the file still parses.
  malformed.replace(malformed.rfind("0.25"), 4, "0.2x");
  // Each reason is only the start of the message; the first two rely on the system's strerror
  // text, and "refused version" is the one case that names the output, since its input is valid.
  return {
      {"missing GO file", "", "/nonexistent/in.g2", {}, false, "No such file or directory"},
      {"GO file is a directory", "", "/", {}, false, "Is a directory"},
      {"empty GO file", "", "", {}, false,
       "stream given to readGoSurface() does not contain surface type."},
      {"not a surface", "100 1 0 0\n3 0\n", "", {}, false,
       "stream given to readGoSurface() does not contain surface type."},
      {"ends early", worked.substr(0, worked.size() / 2), "", {}, false,
       "the GO file ends before the surface is complete"},
      {"malformed number", malformed, "", {}, false, "the GO file holds a malformed number"},
      {"negative count + order", "200 1 0 0\n3 0\n-5 2\n", "", {}, false,
       "a count in the GO file is negative or too large"},
      {"direction with no knots", "200 1 0 0\n3 0\n0 0\n5 3\n0 0 0 1 2 3 3 3\n", "", {}, false,
       "unsupported GO surface"},
      {"no vertex numbers", "200 1 0 0\n0 0\n4 4\n0 0 0 0 1 1 1 1\n5 3\n0 0 0 1 2 3 3 3\n", "", {}, false,
       "unsupported GO surface"},
      {"all knots equal", "200 1 0 0\n3 0\n2 2\n1 1 1 1\n2 2\n0 0 1 1\n" + vertices(4, 3), "", {}, false,
       "SISL builds no surface from the GO file"},
      {"two-dimensional", "200 1 0 0\n2 0\n2 2\n0 0 1 1\n2 2\n0 0 1 1\n" + vertices(4, 2), "", {}, false,
       "the surface lies in 2-dimensional space"},
      {"interior knot of full multiplicity", read_file(ref_dir + "/invalid.g2"), "", {}, false,
       "the surface is not a valid NURBS surface"},
      {"order 1", "200 1 0 0\n3 0\n2 1\n0 1 2\n2 2\n0 0 1 1\n" + vertices(4, 3), "", {}, false,
       "the surface is not a valid NURBS surface"},
      {"count below its order", "200 1 0 0\n3 0\n2 3\n0 0 0 1 1\n2 2\n0 0 1 1\n" + vertices(4, 3), "", {},
       false, "SISL builds no surface from the GO file"},
      {"refused version", worked, "", {"12abc"}, true, "3DM version 12 cannot be written"},
  };
}

// Every failure: exit status 1, one line on standard error naming the file,
// an existing output kept byte for byte, none created, no temporary file left.
TEST(CommandLine, FailuresLeaveTheOutputAlone)
{
  for (const FailureCase& c : failure_cases()) {
    // Each case runs with and without an existing output, to show a failure neither creates a file
    // nor alters one.
    for (const bool output_exists : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (output_exists ? ", output exists" : ", no output"));
      TempDir dir;
      std::string go_path = c.go_path;
      if (go_path.empty()) {
        go_path = dir.file("in.g2");
        write_file(go_path, c.go_text);
      }
      const std::string out = dir.file("out.3dm");
      if (output_exists)
        write_file(out, previous_content);
      // A snapshot taken before the run; comparing it afterwards catches both a created output and
      // a leftover temporary file.
      const std::vector<std::string> before = dir.entries();

      std::vector<std::string> args = {go_path, out};
      args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
      const ProcessResult result = run_go3dm(args);

      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(result.out, "");
      const std::string prefix = "go3dm: " + (c.message_names_output ? out : go_path) + ": " + c.reason;
      EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
      // The first newline must be the last character, so the error is exactly one line.
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
      EXPECT_EQ(dir.entries(), before);
      if (output_exists) {
        EXPECT_EQ(read_file(out), previous_content);
      }
    }
  }
}

TEST(CommandLine, OutputThatCannotBeCreated)
{
  TempDir dir;
  const std::string go_path = ref_dir + "/worked.g2";
  // Two outputs that cannot be opened: a path under a directory that does not exist, and the
  // temporary directory itself.
  for (const std::string& out : {dir.file("missing/out.3dm"), dir.path()}) {
    SCOPED_TRACE(out);
    const ProcessResult result = run_go3dm({go_path, out});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err.rfind("go3dm: " + out + ": cannot be created: ", 0), 0u) << result.err;
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(CommandLine, WriteThatFailsOnAFullDevice)
{
  // /dev/full can be opened but fails every write with ENOSPC, so this reaches the "cannot be
  // written" message rather than the creation one.
  const ProcessResult result = run_go3dm({ref_dir + "/worked.g2", "/dev/full"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "go3dm: /dev/full: cannot be written: No space left on device\n");
}

TEST(CommandLine, DeviceOutputIsWrittenDirectly)
{
  // A character device is accepted as output, and the run ends with status 0 and a silent standard
  // error.
  const ProcessResult result = run_go3dm({ref_dir + "/worked.g2", "/dev/null"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
}

TEST(CommandLine, SuccessReplacesTheOutputAndKeepsItsPermissions)
{
  TempDir dir;
  const std::string out = dir.file("out.3dm");
  write_file(out, previous_content);
  // Mode 0640 is set first, so the check after the run shows the replacement kept the old
  // permissions.
  ASSERT_EQ(chmod(out.c_str(), 0640), 0);
  const ProcessResult result = run_go3dm({ref_dir + "/worked.g2", out});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out + result.err, "");
  EXPECT_EQ(header_number(out), "       3");
  struct stat st;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Only out.3dm remains, so no temporary file is left beside it.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.3dm"});
}

TEST(CommandLine, SymbolicLinkOutputReplacesTheFileItNames)
{
  TempDir dir;
  const std::string target = dir.file("target.3dm");
  const std::string link = dir.file("link.3dm");
  write_file(target, previous_content);
  // The link is relative and resolves in its own directory. Afterwards it must still be a link,
  // and the target must hold the archive.
  ASSERT_EQ(symlink("target.3dm", link.c_str()), 0);
  const ProcessResult result = run_go3dm({ref_dir + "/worked.g2", link});
  EXPECT_EQ(result.exit_status, 0);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(header_number(target), "       3");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.3dm", "target.3dm"}));
}

TEST(CommandLine, SamePathForInputAndOutput)
{
  TempDir dir;
  const std::string path = dir.file("surface.g2");
  write_file(path, read_file(ref_dir + "/worked.g2"));
  // The same path for input and output must succeed, so the surface is read completely before the
  // output replaces it.
  const ProcessResult result = run_go3dm({path, path});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(header_number(path), "       3");

  // A failed run keeps the GO file.
  const std::string go_text = read_file(ref_dir + "/invalid.g2");
  write_file(path, go_text);
  EXPECT_EQ(run_go3dm({path, path}).exit_status, 1);
  EXPECT_EQ(read_file(path), go_text);
}

TEST(CommandLine, OnlyTheFirstObjectIsRead)
{
  TempDir dir;
  const std::string go_path = dir.file("two.g2");
  // A second, invalid surface and trailing garbage follow the first, and the run still succeeds,
  // so reading stops after one surface.
  write_file(go_path, read_file(ref_dir + "/worked.g2") + read_file(ref_dir + "/invalid.g2") + "garbage");
  const ProcessResult result = run_go3dm({go_path, dir.file("out.3dm")});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
}

// Equal to the toolkit's archives but for the user name, the times and the build stamp.
TEST(CommandLine, ArchivesCompareEqualToTheToolkitsReferences)
{
  const struct {
    const char* go_file;
    const char* version;
    const char* reference;
  } cases[] = {
      {"worked.g2", "3", "worked-v3.3dm"},       {"worked.g2", "5", "worked-v5.3dm"},
      {"worked.g2", "2", "worked-v2.3dm"},       {"worked.g2", "4", "worked-v4.3dm"},
      {"unclamped.g2", "3", "unclamped-v3.3dm"}, {"unclamped.g2", "5", "unclamped-v5.3dm"},
      {"big.g2", "3", "big-v3.3dm"},             {"big.g2", "5", "big-v5.3dm"},
      {"rational.g2", "3", "rational-rat-v3.3dm"}, {"rational.g2", "5", "rational-rat-v5.3dm"},
  };
  // Each output goes through the dump tool twice: --check must accept it on its own, and --diff
  // must find it equal to the toolkit's reference.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    TempDir dir;
    const std::string out = dir.file("out.3dm");
    ASSERT_EQ(run_go3dm({ref_dir + "/" + c.go_file, out, c.version}).exit_status, 0);
    const std::string dump = GO3DM_DUMP_TOOL;
    EXPECT_EQ(test_support::run_shell(dump + " --check '" + out + "' >/dev/null"), 0);
    EXPECT_EQ(test_support::run_shell(dump + " --diff '" + out + "' '" + ref_dir + "/" + c.reference + "'"), 0);
  }
}

}  // namespace
