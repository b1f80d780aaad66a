/*
 * Gets the exit code of a body, through a forked child when the tests run as root.
 */
#include "support/another_user.h"

#include <sys/wait.h>
#include <unistd.h>

#include "support/scripted_backend.h"

namespace zapamix::testing {

int runtimeErrorAsAnotherUser(const std::function<void()>& fn) {
    if (geteuid() != 0) return exitCodeOf(fn);
    pid_t child = fork();
    if (child == 0) {
        // The group goes first, since after setuid the child may no longer change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(254);
        // An exit status has eight bits: -1 leaves as 0xFF and is turned back below.
        _exit(exitCodeOf(fn) & 0xFF);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -2;
    int code = WEXITSTATUS(status);
    return code == 0xFF ? -1 : code;
}

}  // namespace zapamix::testing
