// Several inputs in one command: -j, the progress line, and the order of results and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;

// A short document with a font table and a bold group, used where one valid input is enough.
constexpr const char* kRtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Hello {\\b bold}\\par}";

// Inputs of several kinds with two that fail in between, so that a worker finishing out of
// order would show in the results.
struct Batch {
  test::TempDir dir;
  std::vector<std::string> inputs;

  // Of the eight names, "missing" is never created and "folder" is made a directory carrying the
  // input's extension, so both fail. The six real files count n from 1 to 6. In code mode odd n
  // gets .py and even n gets .pas.
  explicit Batch(bool rtf) {
    const char* names[] = {"a", "b", "missing", "c", "d", "folder", "e", "f"};
    int n = 0;
    for (const char* name : names) {
      const std::string base = name;
      if (base == "missing") {
        inputs.push_back(dir.File(rtf ? "missing.rtf" : "missing.py"));
        continue;
      }
      if (base == "folder") {
        std::filesystem::create_directory(dir.File(rtf ? "folder.rtf" : "folder.py"));
        inputs.push_back(dir.File(rtf ? "folder.rtf" : "folder.py"));
        continue;
      }
      ++n;
      const std::string file =
          rtf ? dir.File(base + ".rtf") : dir.File(base + (n % 2 ? ".py" : ".pas"));
      // Sizes differ a lot, so that the workers finish in another order than they started.
      std::string text = rtf ? "{\\rtf1 " : "";
      // Files with n divisible by 3, that is c (n = 3) and f (n = 6), get 4000 lines; the others
      // get 3.
      for (int i = 0; i < (n % 3 == 0 ? 4000 : 3); ++i) {
        text += (rtf ? "{\\b line} " : "x = ") + std::to_string(i) + (rtf ? " of " : "  # ") +
                base + (rtf ? "\\par\n" : "\n");
      }
      if (rtf) text += "}";
      test::WriteFile(file, text);
      inputs.push_back(file);
    }
  }

  // The command comes first, then the options, then every input in its fixed order.
  std::vector<std::string> Args(const std::string& command, const std::vector<std::string>& extra) {
    std::vector<std::string> args{command};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), inputs.begin(), inputs.end());
    return args;
  }
};

TEST(BatchCli, SeveralJobsGiveTheSameOutputErrorsAndExitCodeAsOne) {
  for (const std::string command : {"code", "rtf"}) {
    Batch batch(command == "rtf");
    // With one job the two failing inputs make the exit code 1.
    const auto one = RunCli(batch.Args(command, {"-j", "1"}));
    EXPECT_EQ(one.exitCode, 1) << command;
    // The two failures are reported, in input order, and every other input is converted.
    const auto missing = one.err.find("missing");
    const auto folder = one.err.find("folder");
    EXPECT_NE(missing, std::string::npos) << one.err;
    EXPECT_LT(missing, folder) << one.err;
    EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 2) << one.err;
    // Every job count must reproduce the one-job exit code, errors and output exactly. Comparing
    // out with == prints only the message on a mismatch, not the whole output.
    for (const char* jobs : {"2", "3", "8"}) {
      const auto many = RunCli(batch.Args(command, {"-j", jobs}));
      EXPECT_EQ(many.exitCode, one.exitCode) << command << " -j " << jobs;
      EXPECT_EQ(many.err, one.err) << command << " -j " << jobs;
      EXPECT_TRUE(many.out == one.out) << command << " -j " << jobs << ": standard output differs";
    }
  }
}

TEST(BatchCli, SeveralJobsWriteTheSameFilesIntoAFolder) {
  for (const std::string command : {"code", "rtf"}) {
    Batch batch(command == "rtf");
    std::filesystem::create_directory(batch.dir.File("one"));
    std::filesystem::create_directory(batch.dir.File("two"));
    // Each of the six readable inputs writes one file into its folder, whatever the job count.
    const auto one = RunCli(batch.Args(command, {"-j", "1", "-o", batch.dir.File("one")}));
    const auto two = RunCli(batch.Args(command, {"-j", "2", "-o", batch.dir.File("two")}));
    EXPECT_EQ(two.exitCode, one.exitCode);
    const auto files = test::ListFiles(batch.dir.File("one"), "");
    ASSERT_EQ(files.size(), 6u) << command;
    EXPECT_EQ(test::ListFiles(batch.dir.File("two"), "").size(), files.size());
    // Files of the same name must match byte for byte between the one-job and two-job folders.
    for (const std::string& file : files) {
      const std::string name = std::filesystem::path(file).filename();
      EXPECT_TRUE(test::ReadFile(file) == test::ReadFile(batch.dir.File("two/" + name))) << name;
    }
  }
}

TEST(BatchCli, TwoInputsWithOneOutputNameAreRefusedBeforeAnythingIsWritten) {
  for (const std::string jobs : {"1", "2"}) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.File("x"));
    std::filesystem::create_directories(dir.File("out"));
    test::WriteFile(dir.File("page.rtf"), kRtf);
    test::WriteFile(dir.File("x/page.rtf"), "{\\rtf1 other\\par}");
    // Both inputs are named page.rtf, so both would be written to out/page.rtf.html. The command
    // exits with 2, names both inputs and the target, and the folder stays empty for either job
    // count.
    const auto result =
        RunCli({"rtf", "-j", jobs, dir.File("page.rtf"), dir.File("x/page.rtf"), "-o", dir.File("out")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tessaly: '" + dir.File("page.rtf") + "' and '" + dir.File("x/page.rtf") +
                              "' would both be written to '" + dir.File("out/page.rtf.html") +
                              "' (see 'tessaly rtf --help')\n");
    EXPECT_TRUE(test::ListFiles(dir.File("out"), "").empty());
  }
}

TEST(BatchCli, StandardInputNamedTwiceIsReadOnceWhateverTheJobs) {
  // Standard input is read by the first "-" only, so "Hello" occurs once: its first and last
  // positions coincide.
  const auto one = RunCli({"rtf", "-j", "1", "-", "-"}, kRtf);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // The first page has the document, the second one an empty body.
  EXPECT_EQ(one.out.find("Hello"), one.out.rfind("Hello"));
  EXPECT_NE(one.out.find("Hello"), std::string::npos);
  // More jobs must not change which "-" gets the document.
  for (const char* jobs : {"2", "4"}) {
    const auto many = RunCli({"rtf", "-j", jobs, "-", "-"}, kRtf);
    EXPECT_EQ(many.exitCode, 0) << many.err;
    EXPECT_TRUE(many.out == one.out) << "-j " << jobs;
  }
}

TEST(BatchCli, ProgressLineShowsOnRequestAndIsClearedAtTheEnd) {
  test::TempDir dir;
  test::WriteFile(dir.File("a.rtf"), kRtf);
  test::WriteFile(dir.File("b.rtf"), kRtf);
  // Each input gets a line "\r[i/n] path" on standard error.
  const auto shown = RunCli({"rtf", "--progress", "-j", "2", dir.File("a.rtf"), dir.File("b.rtf")});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.err.find("\r[1/2] " + dir.File("a.rtf")), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("\r[2/2] " + dir.File("b.rtf")), std::string::npos) << shown.err;
  // The line is blanked out and the cursor left at its start.
  EXPECT_TRUE(shown.err.ends_with(" \r")) << shown.err;
  // Standard error is a pipe here: no progress line unless asked for.
  EXPECT_EQ(RunCli({"rtf", dir.File("a.rtf"), dir.File("b.rtf")}).err, "");
  EXPECT_EQ(RunCli({"code", "--quiet", dir.File("a.rtf"), "--lang", "pascal"}).err, "");
}

TEST(BatchCli, ProgressLineStepsAsideForErrorLines) {
  test::TempDir dir;
  test::WriteFile(dir.File("a.rtf"), kRtf);
  const auto result = RunCli({"rtf", "--progress", dir.File("a.rtf"), dir.File("none.rtf")});
  EXPECT_EQ(result.exitCode, 1);
  // The error starts on a cleared line, never behind "[1/2] ...".
  const auto error = result.err.find("tessaly: cannot open");
  ASSERT_NE(error, std::string::npos) << result.err;
  EXPECT_EQ(result.err[error - 1], '\r') << result.err;
}

TEST(BatchCli, RefusesBadJobCountsAndConflictingProgressOptions) {
  // The bad cases are a zero job count, one that is not a number, a negative count given through
  // --jobs, and --progress together with --quiet.
  const std::vector<std::vector<std::string>> cases = {
      {"code", "-j", "0", "x.py"},
      {"rtf", "-j", "many", "x.rtf"},
      {"rtf", "--jobs", "-2", "x.rtf"},
      {"code", "--progress", "--quiet", "x.py"},
  };
  for (const auto& args : cases) {
    const auto result = RunCli(args);
    // Each is refused with exit code 2 and a message starting "tessaly: ".
    EXPECT_EQ(result.exitCode, 2) << args[1] << " " << args[2];
    EXPECT_NE(result.err.find("tessaly: "), std::string::npos);
  }
}

}  // namespace
}  // namespace tessaly
