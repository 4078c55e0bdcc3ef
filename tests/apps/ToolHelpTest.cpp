// Every program under apps/ answers --help with its usage on stdout and exit 0, and bad
// arguments with the reason and the usage on stderr and exit 2.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Tool {
    const char* binary;
    const char* name;
    const char* badArguments;
};

class ToolHelpTest : public testing::TestWithParam<Tool> {
protected:
    // The exit status of the program with the arguments; its output in out.txt and err.txt.
    int Run(const std::string& arguments) const {
        const std::string command = std::string("'") + GetParam().binary + "' " + arguments +
                                    " >'" + m_dir.file("out.txt") + "' 2>'" +
                                    m_dir.file("err.txt") + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testing_support::TempDir m_dir;
};

TEST_P(ToolHelpTest, HelpPrintsTheUsageOnStdoutAndBadArgumentsExitTwo) {
    const std::string usage = std::string("Usage: ") + GetParam().name + " ";
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_EQ(m_dir.read("out.txt").rfind(usage, 0), 0u) << m_dir.read("out.txt");
    EXPECT_EQ(m_dir.read("err.txt"), "");

    EXPECT_EQ(Run(GetParam().badArguments), 2);
    EXPECT_EQ(m_dir.read("out.txt"), "");
    EXPECT_EQ(m_dir.read("err.txt").rfind(std::string(GetParam().name) + ": ", 0), 0u)
        << m_dir.read("err.txt");
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ToolHelpTest,
                         testing::Values(Tool{KQ_ASSETS_BINARY, "kq_assets", "a b c"},
                                         Tool{KQ_LEVELS_BINARY, "kq_levels", "only-a-folder"},
                                         Tool{KQ_LEVELSTAT_BINARY, "kq_levelstat", "--fast"},
                                         Tool{KQ_PACK_BINARY, "kq_pack", "--event x.zip"}),
                         [](const testing::TestParamInfo<Tool>& tool) {
                             return std::string(tool.param.name);
                         });

}  // namespace
