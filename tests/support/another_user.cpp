#include "support/another_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scripted_backend.h"

namespace zapamix::testing {

int runtimeErrorAsAnotherUser(const std::function<void()>& fn) {
    if (geteuid() != 0) return exitCodeOf(fn);
    pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(254);
        _exit(exitCodeOf(fn) & 0xFF);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -2;
    int code = WEXITSTATUS(status);
    return code == 0xFF ? -1 : code;
}

bool asAnotherUser(const std::function<void()>& fn) {
    if (geteuid() != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(254);
        fn();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zapamix::testing
