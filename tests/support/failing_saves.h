// Ways for a test to make saving fail: a file size limit that stops a write
// halfway, as a full disk does, and faults armed in the replacement's calls.
#pragma once

#include <sys/resource.h>

#include <vector>

#include "dictionary/replacement_steps.h"

namespace zapamix::testing {

// Files may grow to at most maxBytes while it lives; a write past that fails
// with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*handler_)(int) = nullptr;
};

// The nth call of step fails with error.
struct StepFault {
    ReplacementStep step;
    int nth;
    int error;
};

void failReplacementSteps(const std::vector<StepFault>& faults);

}  // namespace zapamix::testing
