#include "support/another_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program/program_end.h"

namespace zapamix::testing {
namespace {

bool nobodyAlone() { return getuid() == 65534 && getgid() == 65534 && getgroups(0, nullptr) == 0; }

// The body runs as a user that owns nothing here: no group of the tests'
// either, or a group-writable file would let it write what it must not.
// The tests' groups are made up in a child, as sudo may leave root some.
TEST(AnotherUser, IsNobodyInNoGroupOfOurs) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become another user";
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {0, 4};
        if (setgroups(2, groups) != 0) _exit(2);
        const bool ok = runtimeErrorAsAnotherUser([] { endProgram(nobodyAlone() ? 7 : 8); }) == 7 &&
                        asAnotherUser([] {
                            if (!nobodyAlone()) _exit(1);
                        });
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace zapamix::testing
