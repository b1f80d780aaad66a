/*
 * Keeps one countdown for each replacement step, so that a chosen call of that step reports a
 * chosen errno.
 */
#include "dictionary/replacement_steps.h"

#include <array>
#include <cstddef>

namespace zapamix {

namespace {

struct StepFault {
    int countdown = 0;
    int error = 0;
};
static_assert(static_cast<int>(ReplacementStep::closeDirectory) + 1 == kReplacementSteps);
std::array<StepFault, kReplacementSteps> stepFaults;

}  // namespace

int takeStepFault(ReplacementStep step) {
    StepFault& fault = stepFaults[static_cast<std::size_t>(step)];
    // With nth 3, two calls pass, the third takes the error, and the count rests at 0, so later
    // ones pass.
    if (fault.countdown > 0 && --fault.countdown == 0) return fault.error;
    return 0;
}

int closeStep(ReplacementStep step, FileDescriptor& fd) {
    // The real close runs first, even when a staged error then replaces its result.
    const int closed = fd.close() ? 0 : -1;
    if (const int error = takeStepFault(step); error != 0) {
        errno = error;
        return -1;
    }
    return closed;
}

void failReplacementStep(ReplacementStep step, int nth, int error) {
    stepFaults[static_cast<std::size_t>(step)] = {nth, error};
}

void clearReplacementFaults() { stepFaults = {}; }

}  // namespace zapamix
