#include "program/program_end.h"

#include <cerrno>

namespace zapamix {

void endProgram(int exitCode, std::string endText) {
    throw ProgramEnd{exitCode, std::move(endText), 0, false};
}

void runtimeError(int dosCode, std::string_view place) {
    throw ProgramEnd{dosCode, runtimeErrorText(dosCode, place) + "\r\n", 0, true};
}

std::string runtimeErrorText(int dosCode, std::string_view place) {
    std::string text = "Runtime error " + std::to_string(dosCode) + " at ";
    text += place;
    text += ".";
    return text;
}

int dosErrorFromErrno(int hostErrno, FileAccess access) {
    switch (hostErrno) {
        case ENOENT:
            return dosError::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return dosError::pathNotFound;
        case EMFILE:
        case ENFILE:
            return dosError::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
        case EBUSY:
            return dosError::accessDenied;
        case ENOMEM:
            return dosError::outOfMemory;
        default:
            return access == FileAccess::reading ? dosError::diskReadError : dosError::diskWriteError;
    }
}

void runtimeErrorFromErrno(int hostErrno, FileAccess access, std::string_view place) {
    runtimeError(dosErrorFromErrno(hostErrno, access), place);
}

}  // namespace zapamix
