/*
 * Feeds a running program from a parsed script and tells it the time. AwaitInput steps next_
 * through the items, passes keys and mouse states to the machine, and hands screen and shot items
 * to RunCommand, which writes their files at that point of the run. Once the items are spent and
 * no key waits, it keeps the last screen and ends the program by throwing pc::ProgramEnd. Files
 * that fail are noted in problems_ and do not stop the run.
 */
#include "host/headless/headless_host.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "host/headless/local_time.h"
#include "host/headless/png_file.h"
#include "host/headless/screen_text.h"
#include "platform/pc.h"

namespace headless {

namespace {

// In the years ParseClock takes, the one century year is 2000, which is a leap year by the last
// test.
bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes the table; ParseClock tests it before calling.
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, std::optional<pc::DateTime> clock,
                           const std::string& printerFile, const std::string& plotterFile)
    : script_(std::move(script)), clock_(clock), printer_(printerFile), plotter_(plotterFile) {}

void HeadlessHost::AwaitInput(pc::InputRequest request) {
    // A program that polls reads the mouse and then tests for a key: the
    // read takes the poll's one item, so every press and every release is
    // seen by a mouse read, and what follows it in the script comes a poll
    // later. A program that only tests for keys takes them as it tests.
    const bool afterMouseRead = lastRequest_ == pc::InputRequest::MouseRead;
    // Recorded before the early return, so that of two key tests after one mouse read the second
    // does take an item.
    lastRequest_ = request;
    if (request == pc::InputRequest::KeyTest && afterMouseRead) return;
    while (next_ < script_.size()) {
        const ScriptItem& item = script_[next_++];
        switch (item.kind) {
            case ScriptItem::Kind::Screen:
            case ScriptItem::Kind::Shot:
                // A command gives the program no input, so the loop goes on to the next item
                // within the same request.
                RunCommand(item);
                continue;
            case ScriptItem::Kind::Key:
                pc::PushKey(item.code);
                return;
            case ScriptItem::Kind::ExtendedKey:
                pc::PushExtendedKey(item.code);
                return;
            case ScriptItem::Kind::MouseMove:
                pc::SetMouse(item.x, item.y, left_, right_);
                break;
            case ScriptItem::Kind::LeftButton:
                left_ = item.down;
                // The call takes both buttons, so the state of the other one is remembered:
                // pressing right while left is held reports both down.
                pc::SetMouseButtons(left_, right_);
                break;
            case ScriptItem::Kind::RightButton:
                right_ = item.down;
                pc::SetMouseButtons(left_, right_);
                break;
        }
        // A key read needs a key; a poll has had its event.
        if (request != pc::InputRequest::KeyRead) return;
    }
    // Keys queued earlier are still to be read, so the run does not end yet.
    if (pc::KeyQueued()) return;
    // A later request throws again but leaves the screen and frame of the first time alone.
    if (!ranOut_) {
        ranOut_ = true;
        lastScreen_ = ScreenLines();
        pc::RenderFrame(lastFrame_);
    }
    throw pc::ProgramEnd{3};
}

void HeadlessHost::RunCommand(const ScriptItem& item) {
    if (item.kind == ScriptItem::Kind::Screen) {
        if (!WriteScreenFile(ScreenLines(), item.file)) problems_.push_back("cannot write screen text to " + item.file);
        return;
    }
    pc::Frame frame;
    pc::RenderFrame(frame);
    std::string error;
    if (!WritePng(frame, item.file, error)) problems_.push_back(error);
}

pc::DateTime HeadlessHost::Now() { return clock_ ? *clock_ : LocalTime(); }

std::optional<pc::DateTime> ParseClock(const std::string& text) {
    pc::DateTime t;
    char tail = 0;
    // A leftover character fills tail and makes the count 7, not 6. The length turns away short
    // forms such as 2024-1-5 10:00:00, which has 17 characters.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                                         &t.hour, &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return std::nullopt;
    t.hundredths = 0;
    return t;
}

bool WriteScreenFile(const std::vector<std::string>& lines, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << '\n';
    // Flushing first brings out a write error that the buffer would still hide from the test
    // below.
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace headless
