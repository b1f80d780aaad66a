// What zapamix-tsv tells its user: the exit status, and the messages on
// standard error that go with it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "dictionary/storage_result.h"

namespace zapamix {

inline constexpr int kTsvDone = 0;
inline constexpr int kTsvInputProblem = 1;
inline constexpr int kTsvWrongCommandLine = 2;

// What each message begins with.
inline constexpr std::string_view kProgram = "zapamix-tsv: ";

// A text from the command line or a file shown back, control bytes escaped.
std::string shown(std::string_view text);

// Reports a wrong command line; returns kTsvWrongCommandLine.
int wrongCommandLine(std::ostream& err, std::string_view what);

// Reports a problem in the input; returns kTsvInputProblem.
int problem(std::ostream& err, std::string_view what);

// Reports that what failed, with the DOS error and the runtime error the
// program would end with, and then after; returns kTsvInputProblem.
int failed(std::ostream& err, std::string_view what, const StorageFailure& failure, std::string_view after = {});

}  // namespace zapamix
