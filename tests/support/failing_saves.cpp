/*
 * Lowers the soft file size limit for an object's lifetime, or arms replacement faults in the
 * order given.
 */
#include "support/failing_saves.h"

#include <signal.h>

namespace zapamix::testing {

FileSizeLimit::FileSizeLimit(rlim_t maxBytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Ignored before the limit shrinks, since SIGXFSZ ends the process by default.
    handler_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, handler_);
}

void failReplacementSteps(const std::vector<StepFault>& faults) {
    for (const StepFault& f : faults) failReplacementStep(f.step, f.nth, f.error);
}

}  // namespace zapamix::testing
