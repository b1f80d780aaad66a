#include "help/patch_system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/keys.h"
#include "dictionary/host_files.h"
#include "help/limits_pages.h"
#include "program/file_handles.h"
#include "program/program_end.h"
#include "screen/box.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

constexpr std::string_view kPlace = "patchSystemFiles";

constexpr std::string_view kConfigName = "Config.sys";
constexpr std::string_view kAutoexecName = "Autoexec.bat";

// The leading line breaks keep the block apart from a last line that has no line break of its own.
constexpr std::string_view kAutoexecBlock =
    "\r\n\r\n\r\n"
    "rem *** Dopisane przez Zapamix ***\r\n"
    "mode con codepage prepare=((852) C:\\WINDOWS\\COMMAND\\ega.cpi)\r\n"
    "mode con codepage select=852\r\n"
    "keyb pl,,C:\\WINDOWS\\COMMAND\\keybrd4.sys\r\n";
constexpr std::string_view kConfigBlock =
    "\r\n\r\n\r\n"
    "rem *** Dopisane przez Zapamix ***\r\n"
    "Country=048,852,C:\\WINDOWS\\COMMAND\\country.sys\r\n";

// A DOS text file ends at its first end-of-file mark among its last 128 bytes.
constexpr std::size_t kEndMarkWindow = 128;
constexpr char kEndMark = 0x1A;

constexpr ButtonChoice kEdit = ButtonChoice::second;

// Page 3's characters that show through each box's shadow.
struct Fragment {
    int x = 0;
    int y = 0;
    std::string_view text;
};

constexpr std::array<BoxText, 1> kErrorTexts{{{kCentre, 11, "Nie odnaleziono plików systemowych."_cp, white}}};
constexpr Box kErrorBox{.x1 = 19, .y1 = 8, .x2 = 61, .y2 = 14, .title = " Error "_cp, .colours = kColourRoles.warning,
                        .texts = kErrorTexts, .shadow = Shadow::none};
// These are page 3's own letters at these cells. In row 9 "porównaniu" starts at column 61, so
// columns 62 and 63 read "or". Moving the box or changing the page needs new fragments.
constexpr std::array<Fragment, 5> kErrorShadowFragments{{
    {62, 9, "or"},
    {62, 10, "st"},
    {62, 11, "e "},
    {62, 12, "ut"},
    {62, 14, "ie"},
}};

constexpr std::array<BoxText, 1> kConfirmTexts{{
    {kCentre, 11, " Czy napewno chcesz edytować pliki systemowe?"_cp, lightGrey},
}};
constexpr Box kConfirmBox{.x1 = 15, .y1 = 8, .x2 = 66, .y2 = 15, .title = " Uwaga! "_cp,
                          .colours = kColourRoles.warning, .texts = kConfirmTexts,
                          .buttons = &kPatchSystemFilesButtons, .shadow = Shadow::none};
// The last fragment is the row under the box: columns 17 to 68, the box's 15 to 66 moved two to
// the right.
constexpr std::array<Fragment, 5> kConfirmShadowFragments{{
    {67, 9, "an"},
    {67, 10, ", "},
    {67, 11, "ta"},
    {67, 12, "."},
    {17, 16, "   uwagę,  że  jeśli  Windows'a  masz  zainstalowane"_cp},
}};

// The box's shadow in black with page 3 showing through it in dark grey.
template <std::size_t N>
void paintSeeThroughShadow(Console& con, const Box& box, const std::array<Fragment, N>& fragments) {
    paintBoxShadow(con, box.x1, box.y1, box.x2, box.y2, kColourRoles.shadow.fg, kColourRoles.shadow.bg);
    for (const Fragment& f : fragments) writeAt(con, f.x, f.y, f.text, WriteMode::absolute, kKeepColours);
}

// The dictionary directory first, then drive C.
std::string findConfigurationFile(std::string_view name, std::string_view driveC) {
    // The first directory with a match wins. Each file is looked up by itself, so the two may come
    // from different directories.
    for (const std::string& directory : {std::string("."), std::string(driveC)})
        if (auto path = findFileAnyCase(directory, name)) return *path;
    return {};
}

[[noreturn]] void fail(int hostErrno, FileAccess access) { runtimeErrorFromErrno(hostErrno, access, kPlace); }

// Appends the block with one write, where the file's end-of-file mark was
// if it has one. A write that does not go through whole is taken back, so
// the file holds either all of the block or what it held before.
void appendBlock(const std::string& path, std::string_view block) {
    FileDescriptor file(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) fail(errno, FileAccess::writing);
    struct stat st {};
    if (fstat(file.get(), &st) != 0) fail(errno, FileAccess::reading);
    if (!S_ISREG(st.st_mode)) runtimeError(dosError::accessDenied, kPlace);

    const off_t size = st.st_size;
    // Of 1000 bytes the tail is bytes 872 to 999. A file of 50 bytes is read from 0, as the
    // maximum keeps the start from going negative.
    const off_t tailStart = std::max<off_t>(0, size - static_cast<off_t>(kEndMarkWindow));
    std::array<char, kEndMarkWindow> tail{};
    const ssize_t tailLength = pread(file.get(), tail.data(), static_cast<std::size_t>(size - tailStart), tailStart);
    if (tailLength < 0) fail(errno, FileAccess::reading);
    const std::string_view tailBytes(tail.data(), static_cast<std::size_t>(tailLength));
    const std::size_t mark = tailBytes.find(kEndMark);
    // In that file of 1000 bytes, a mark at tail position 100 gives end 972, and cutBytes keeps
    // the 28 bytes from the mark on. Without a mark, end is where the tail read stopped.
    const off_t end = mark == std::string_view::npos ? tailStart + tailLength : tailStart + static_cast<off_t>(mark);
    const std::string_view cutBytes = mark == std::string_view::npos ? std::string_view{} : tailBytes.substr(mark);

    // Cut before writing, or a block shorter than the cut bytes would leave some of them behind
    // it.
    if (!cutBytes.empty() && ftruncate(file.get(), end) != 0) fail(errno, FileAccess::writing);
    const ssize_t written = pwrite(file.get(), block.data(), block.size(), end);
    if (written != static_cast<ssize_t>(block.size())) {
        // errno is taken before ftruncate can change it. A short write sets no errno and is
        // reported as a full disk.
        const int err = written < 0 ? errno : ENOSPC;
        if (ftruncate(file.get(), end) == 0 && !cutBytes.empty()) {
            const ssize_t restored = pwrite(file.get(), cutBytes.data(), cutBytes.size(), end);
            static_cast<void>(restored);  // the first failure is the one to report
        }
        fail(err, FileAccess::writing);
    }
    // Errors that show up only when the data reaches the disk are caught here and at the close,
    // not by pwrite.
    if (fsync(file.get()) != 0) fail(errno, FileAccess::writing);
    if (!file.close()) fail(errno, FileAccess::writing);
}

void showError(Console& con) {
    paintSeeThroughShadow(con, kErrorBox, kErrorShadowFragments);
    drawBox(con, kErrorBox);
    showHint(con, Hint::saveFailed);
    // Only Esc goes on, or the mouse as for going on.
    for (;;) {
        const InputEvent event = getKey(con);
        if (event == key::esc || clickOrWheel(event)) break;
    }
    drawBugsPage(con, kLastBugsPage);
}

void confirmAndAppend(Console& con, const std::string& autoexecPath, const std::string& configPath) {
    paintSeeThroughShadow(con, kConfirmBox, kConfirmShadowFragments);
    if (runBox(con, kConfirmBox) != kEdit) {
        drawBugsPage(con, kLastBugsPage);
        showHint(con, Hint::noChanges);
        return;
    }
    appendBlock(autoexecPath, kAutoexecBlock);
    appendBlock(configPath, kConfigBlock);
    drawBugsPage(con, kLastBugsPage);
    showHint(con, Hint::changesSaved);
}

}  // namespace

void patchSystemFiles(Console& con, std::string_view driveC) {
    const std::string configPath = findConfigurationFile(kConfigName, driveC);
    const std::string autoexecPath = findConfigurationFile(kAutoexecName, driveC);
    if (autoexecPath.empty() || configPath.empty()) {
        showError(con);
    } else {
        confirmAndAppend(con, autoexecPath, configPath);
    }
}

}  // namespace zapamix
