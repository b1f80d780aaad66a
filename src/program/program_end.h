// The one way the program ends before its main loop returns: a ProgramEnd
// travels up to main, which gives the terminal back first and only then
// writes the end text and exits. Unwinding on the way removes half-written
// temporary files and closes open files.
#pragma once

#include <string>
#include <string_view>

namespace zapamix {

struct ProgramEnd {
    int exitCode = 0;
    // Code page 852 bytes written at the cursor once the terminal is restored,
    // as DOS wrote them there ("^C", a runtime error report).
    std::string endText;
    // A signal that ended the program; main raises it again after cleanup.
    int signal = 0;
    // The end text is a report that starts on a line of its own below the
    // last frame, instead of at the cursor.
    bool onOwnLine = false;
};

[[noreturn]] void endProgram(int exitCode, std::string endText = {});

// "Runtime error N at PLACE." and exit code N. place names the operation.
[[noreturn]] void runtimeError(int dosCode, std::string_view place);
// The report alone, without its line end.
std::string runtimeErrorText(int dosCode, std::string_view place);

// DOS error codes as the runtime reported them.
namespace dosError {
inline constexpr int fileNotFound = 2;
inline constexpr int pathNotFound = 3;
inline constexpr int tooManyOpenFiles = 4;
inline constexpr int accessDenied = 5;
inline constexpr int diskReadError = 100;
inline constexpr int diskWriteError = 101;
inline constexpr int outOfMemory = 203;
}  // namespace dosError

enum class FileAccess { reading, writing };

// The DOS code for a host errno from an operation of the given kind.
int dosErrorFromErrno(int hostErrno, FileAccess access);

// Ends the program with the runtime error for the current errno.
[[noreturn]] void runtimeErrorFromErrno(int hostErrno, FileAccess access, std::string_view place);

}  // namespace zapamix
