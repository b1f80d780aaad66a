#include "terminal/colour_question.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zapamix {

namespace {

using Clock = std::chrono::steady_clock;

// How long the first frame waits for the answers, and how long after the
// question an answer may still come over a slow link.
constexpr std::chrono::milliseconds kAnswerWait{150};
constexpr std::chrono::milliseconds kLateAnswer{1000};

constexpr char kEsc = '\x1B';
constexpr std::string_view kPaletteEntry255 = "\x1B]4;255;";

enum class Found { answer, other, incomplete };

// The end of the OSC or DCS string at from: after its BEL or ESC backslash,
// or at an ESC that breaks it off; npos when it has not ended yet.
std::size_t stringEnd(std::string_view s, std::size_t from) {
    for (std::size_t i = from + 2; i < s.size(); ++i) {
        if (s[i] == '\a') return i + 1;
        if (s[i] != kEsc) continue;
        if (i + 1 == s.size()) return std::string_view::npos;
        return s[i + 1] == '\\' ? i + 2 : i;
    }
    return std::string_view::npos;
}

// The end of the control sequence at from (ESC [ ...) and its final byte;
// npos when it has not ended yet.
std::size_t controlEnd(std::string_view s, std::size_t from, char& final) {
    std::size_t i = from + 2;
    while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 && static_cast<unsigned char>(s[i]) <= 0x3F) ++i;
    if (i == s.size()) return std::string_view::npos;
    final = s[i];
    return i + 1;
}

// What starts at from (an ESC): an answer, ending at end, or something else.
Found answerAt(std::string_view s, std::size_t from, std::size_t& end, ColourAnswer& answer) {
    if (from + 1 == s.size()) return Found::incomplete;
    const char kind = s[from + 1];
    if (kind == ']' || kind == 'P') {
        end = stringEnd(s, from);
        if (end == std::string_view::npos) return Found::incomplete;
        if (s.substr(from).starts_with(kPaletteEntry255)) answer.palette256 = true;
        return Found::answer;
    }
    if (kind != '[') return Found::other;
    if (from + 2 == s.size()) return Found::incomplete;
    if (s[from + 2] != '?') return Found::other;
    char final = 0;
    end = controlEnd(s, from, final);
    if (end == std::string_view::npos) return Found::incomplete;
    if (final != 'c') return Found::other;
    answer.ended = true;
    return Found::answer;
}

// Reads from fd until the answers end, the deadline passes or the terminal
// is gone, taking the answers out of bytes as they come.
void readAnswers(int fd, std::string& bytes, ColourAnswer& answer, Clock::time_point deadline) {
    while (!answer.ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        pollfd in{fd, POLLIN, 0};
        const int ready = poll(&in, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        bytes.append(buffer, static_cast<std::size_t>(n));
        takeColourAnswers(bytes, answer);
    }
}

}  // namespace

void takeColourAnswers(std::string& bytes, ColourAnswer& answer) {
    std::size_t i = 0;
    while (!answer.ended && (i = bytes.find(kEsc, i)) != std::string::npos) {
        std::size_t end = 0;
        switch (answerAt(bytes, i, end, answer)) {
            case Found::answer:
                bytes.erase(i, end - i);
                break;
            case Found::other:
                ++i;
                break;
            case Found::incomplete:
                return;
        }
    }
}

bool ColourQuestion::ask(const TerminalFiles& files, TerminalOutput& output, std::string& typed) {
    askedAt_ = Clock::now();
    output.send(kColourQuestion);
    ColourAnswer answer;
    std::string bytes;
    readAnswers(files.in(), bytes, answer, askedAt_ + kAnswerWait);
    unanswered_ = !answer.ended;
    typed += bytes;
    return answer.palette256;
}

void ColourQuestion::settle(const TerminalFiles& files) {
    if (!unanswered_) return;
    unanswered_ = false;
    ColourAnswer answer;
    std::string bytes;
    readAnswers(files.in(), bytes, answer, askedAt_ + kLateAnswer);
}

}  // namespace zapamix
