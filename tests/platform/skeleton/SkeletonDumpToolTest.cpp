// Runs the built skeleton-dump tool on rig.json and compares what it prints.
#include "SkeletonTestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestPlatform.h"

namespace {

// What one run of the tool leaves behind. Standard output and standard error are kept apart so
// that a test can require one to be empty while it searches the other.
struct DumpRun {
    int exitCode = -1;
    std::string out, err;
};

// Standard output comes back from RunCommand; standard error is sent to a temporary file, read
// back and deleted. The arguments are pasted into the command line as they are, so a caller must
// quote a path itself, while "wave 0 0.5" splits into three arguments.
DumpRun Dump(const std::string& arguments) {
    DumpRun run;
    // The process id keeps parallel runs of the suite (two build folders) apart.
    const std::string errPath = testing::TempDir() + "skeleton-dump-" + std::to_string(testplatform::ProcessId()) +
                                "-" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".err";
    const testplatform::CommandResult result = testplatform::RunCommand(
        testplatform::QuoteArgument(SKELETON_DUMP_EXE) + " " + arguments + " 2>" + testplatform::QuoteArgument(errPath));
    run.exitCode = result.exitCode;
    run.out = result.out;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::remove(errPath.c_str());
    return run;
}

// The tool takes the atlas first and the skeleton second; the rest is the animation name, the
// times and the options.
std::string Args(const std::string& rest) {
    return testplatform::QuoteArgument(skeltest::Fixture("rig.atlas")) + " " +
           testplatform::QuoteArgument(skeltest::Fixture("rig.json")) + " " + rest;
}

// The hand's first corner is local (-2, -4) on the arm. At 135 degrees it lands at (10 + 1.4142 +
// 2.8284, -1.4142 + 2.8284) = (14.2426, 1.4142). The body and the tall slot print the same numbers
// at both times.
TEST(SkeletonDumpTool, PrintsEachDrawnSlotsWorldVertices) {
    const DumpRun run = Dump(Args("wave 0 0.5"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // At 0.5 s the arm has turned from 90 to 135 degrees: the hand and the mesh's arm vertex move.
    EXPECT_EQ(run.out,
              "time 0.0000\n"
              "\"body\" \"square\" -8.0000 -8.0000 -8.0000 8.0000 8.0000 8.0000 8.0000 -8.0000\n"
              "\"hand\" \"trimmed\" 14.0000 -2.0000 6.0000 -2.0000 6.0000 6.0000 14.0000 6.0000\n"
              "\"tall\" \"tall\" 8.0000 -8.0000 -8.0000 -8.0000 -8.0000 8.0000 8.0000 8.0000\n"
              "\"blob\" \"blob\" 0.0000 0.0000 10.0000 5.0000 5.0000 5.0000\n"
              "time 0.5000\n"
              "\"body\" \"square\" -8.0000 -8.0000 -8.0000 8.0000 8.0000 8.0000 8.0000 -8.0000\n"
              "\"hand\" \"trimmed\" 14.2426 1.4142 8.5858 -4.2426 2.9289 1.4142 8.5858 7.0711\n"
              "\"tall\" \"tall\" 8.0000 -8.0000 -8.0000 -8.0000 -8.0000 8.0000 8.0000 8.0000\n"
              "\"blob\" \"blob\" 0.0000 0.0000 6.4645 3.5355 5.0000 5.0000\n");
}

// Searching for single lines leaves the rest of the output free to change. The hat is 4 high
// around y 20, hence 18 to 22.
TEST(SkeletonDumpTool, SkinOptionShowsTheSkinsAttachments) {
    const DumpRun run = Dump(Args("wave 1 --skin red --once"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"hat\" \"hat-red\" -2.0000 18.0000 -2.0000 22.0000 2.0000 22.0000 2.0000 18.0000\n"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"feather\" \"feather\" -1.0000 29.0000"), std::string::npos) << run.out;
    // At 1 s the arm is at 180 degrees: local (x, y) lands at (10 - x, -y).
    EXPECT_NE(run.out.find("\"hand\" \"trimmed\" 12.0000 4.0000 12.0000 -4.0000 4.0000 -4.0000 4.0000 4.0000\n"),
              std::string::npos) << run.out;
}

// The err text needs to be only part of what the tool prints, not the whole message.
struct Failure {
    const char* arguments;
    int exitCode;
    const char* err;
};

// A name or file that cannot be found or loaded exits with 1, a badly formed command line with 2.
// Standard output stays empty in each case of the table.
TEST(SkeletonDumpTool, ErrorsGoToStandardErrorWithANonZeroExit) {
    const Failure failures[] = {
        {"fly 0", 1, "no animation \"fly\""},
        {"wave 0 --skin green", 1, "no skin \"green\""},
        {"wave soon", 2, "\"soon\" is not a time"},
        {"wave -1", 2, "is not a time"},
        {"wave", 2, "usage: skeleton-dump"},
        {"wave 0 --frobnicate", 2, "unknown option --frobnicate"},
    };
    for (const Failure& failure : failures) {
        const DumpRun run = Dump(Args(failure.arguments));
        EXPECT_EQ(run.exitCode, failure.exitCode) << failure.arguments;
        EXPECT_EQ(run.out, "") << failure.arguments;
        EXPECT_NE(run.err.find(failure.err), std::string::npos) << failure.arguments << ": " << run.err;
    }
    // Args always names rig.json, so the command line for the broken skeleton is put together
    // here.
    const DumpRun broken = Dump(testplatform::QuoteArgument(skeltest::Fixture("rig.atlas")) + " " +
                                testplatform::QuoteArgument(skeltest::Fixture("malformed/cyclic.json")) + " a 0");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("cyclic.json: bones[1]: the parents of \"a\" loop back to it"), std::string::npos) << broken.err;
}

}  // namespace
