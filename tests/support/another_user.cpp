#include "support/another_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scripted_backend.h"

namespace zapamix::testing {

namespace {

constexpr uid_t kNobody = 65534;

// Runs body in a child process as "nobody", with no group of ours left:
// the child's exit code (body's answer, as one byte), -1 when it died.
int exitAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(254);
        _exit(body() & 0xFF);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runtimeErrorAsAnotherUser(const std::function<void()>& fn) {
    if (geteuid() != 0) return exitCodeOf(fn);
    const int code = exitAsNobody([&] { return exitCodeOf(fn); });
    if (code < 0) return -2;
    return code == 0xFF ? -1 : code;
}

bool asAnotherUser(const std::function<void()>& fn) {
    if (geteuid() != 0) return false;
    return exitAsNobody([&] {
               fn();
               return 0;
           }) == 0;
}

}  // namespace zapamix::testing
