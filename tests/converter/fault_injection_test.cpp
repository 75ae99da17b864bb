// go3dm under failing writes, cut-off input and counts that claim more than the file holds.
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "test_support.h"

namespace {

using test_support::ProcessResult;
using test_support::read_file;
using test_support::run_process;
using test_support::TempDir;
using test_support::write_file;

const std::string go3dm = GO3DM_BINARY;
const std::string ref_dir = GO3DM_REF_DIR;
const std::string previous_content = "previous content\n";

void expect_failure_naming(const ProcessResult& result, const std::string& path)
{
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err.rfind("go3dm: " + path + ": ", 0), 0u) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

TEST(FaultInjection, WriteThatFailsInTheMiddleOfTheArchive)
{
  TempDir dir;
  const std::string out = dir.file("out.3dm");
  write_file(out, previous_content);
  const ProcessResult result = run_process(go3dm, {"go3dm", ref_dir + "/big.g2", out}, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2000, 2000};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  expect_failure_naming(result, out);
  EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
  EXPECT_EQ(read_file(out), previous_content);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.3dm"});
}

// Every prefix of a GO file fails cleanly, unless it holds the whole surface
// (a cut inside the last number still leaves a number there).
TEST(FaultInjection, GoFileCutOffAtEveryLength)
{
  const std::string go_text = read_file(ref_dir + "/worked.g2");
  const std::string::size_type last_number = go_text.find_last_of(" \n", go_text.size() - 2) + 1;
  TempDir dir;
  const std::string go_path = dir.file("in.g2");
  const std::string out = dir.file("out.3dm");
  for (std::string::size_type length = 0; length < last_number; ++length) {
    SCOPED_TRACE(length);
    write_file(go_path, go_text.substr(0, length));
    write_file(out, previous_content);
    const ProcessResult result = run_process(go3dm, {"go3dm", go_path, out});
    expect_failure_naming(result, go_path);
    EXPECT_EQ(read_file(out), previous_content);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.g2", "out.3dm"}));
  }
}

std::string knot_line(int count)
{
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(i) + " ";
  return text + "\n";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_can_be_limited = false;  // the sanitizer reserves terabytes
#else
constexpr bool address_space_can_be_limited = true;
#endif

// Counts far beyond what the file holds fail at once, without reserving memory
// for what they claim (the address space is limited far below that).
TEST(FaultInjection, CountsThatClaimMoreThanTheFileHolds)
{
  const struct {
    const char* name;
    std::string go_text;
  } cases[] = {
      {"knots", "200 1 0 0\n3 0\n2000000000 4\n0 0 0 0 1 1 1 1\n5 3\n0 0 0 1 2 3 3 3\n"},
      {"vertices", "200 1 0 0\n3 0\n40000 2\n" + knot_line(40002) + "50000 2\n" + knot_line(50002) + "0 0 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string go_path = dir.file("in.g2");
    write_file(go_path, c.go_text);
    const ProcessResult result = run_process(go3dm, {"go3dm", go_path, dir.file("out.3dm")}, [] {
      if (address_space_can_be_limited) {
        const rlimit limit{1ul << 30, 1ul << 30};
        setrlimit(RLIMIT_AS, &limit);
      }
    });
    expect_failure_naming(result, go_path);
    EXPECT_NE(result.err.find("ends before the surface is complete"), std::string::npos) << result.err;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.g2"});
  }
}

}  // namespace
