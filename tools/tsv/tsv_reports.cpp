#include "tools/tsv/tsv_reports.h"

#include "text/codepage852.h"

namespace zapamix {

namespace {

std::string_view dosErrorMeaning(int code) {
    switch (code) {
        case dosError::fileNotFound: return "file not found";
        case dosError::pathNotFound: return "path not found";
        case dosError::tooManyOpenFiles: return "too many open files";
        case dosError::accessDenied: return "access denied";
        case dosError::diskReadError: return "read error";
        case dosError::diskWriteError: return "write error";
        case dosError::outOfMemory: return "out of memory";
        default: return "failure";
    }
}

}  // namespace

std::string shown(std::string_view text) { return escapeControlBytes(text); }

int wrongCommandLine(std::ostream& err, std::string_view what) {
    err << kProgram << what << "; see zapamix-tsv --help\n";
    return kTsvWrongCommandLine;
}

int problem(std::ostream& err, std::string_view what) {
    err << kProgram << what << '\n';
    return kTsvInputProblem;
}

int failed(std::ostream& err, std::string_view what, const StorageFailure& failure, std::string_view after) {
    const std::string report = cp852ToUtf8(runtimeErrorText(failure.dosCode, failure.place));
    err << kProgram << what << ": " << dosErrorMeaning(failure.dosCode) << " (" << report << ")" << after << '\n';
    return kTsvInputProblem;
}

}  // namespace zapamix
