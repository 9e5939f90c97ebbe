// Copy, delete and rename act on whole job file sets: every file that shares
// the base name, whatever its extension.
#include <algorithm>
#include <array>
#include <vector>

#include "common/error_codes.h"
#include "common/report.h"
#include "files/file_manager.h"
#include "job/job_names.h"
#include "platform/pc.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t CopyHelpTopic = 6, DeleteHelpTopic = 7, RenameHelpTopic = 8;
constexpr uint16_t CopyBlock = 2048;

std::string Extension(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The extensions of the files of base's set, in directory order. A base with
// wildcards in it names no job: it would sweep other jobs' files in with it.
std::vector<std::string> JobSetExtensions(const std::string& base) {
    std::vector<std::string> extensions;
    if (base.empty() || HasWildcard(base)) return extensions;
    pc::SearchRec search;
    for (int16_t code = pc::FindFirst(base + ".*", pc::AttrArchive, search); code == pc::IoOk;
         code = pc::FindNext(search))
        extensions.push_back(Extension(search.name));
    return extensions;
}

// The same, with "File does not exist" when the set is empty.
std::vector<std::string> ExistingJobSet(const std::string& base) {
    std::vector<std::string> extensions = JobSetExtensions(base);
    if (extensions.empty()) ReportError(FileDoesNotExist, "");
    return extensions;
}

bool SameFileName(const std::string& a, const std::string& b) {
    auto fold = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](char c) {
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        });
        return s;
    };
    return fold(pc::FExpand(a)) == fold(pc::FExpand(b));
}

bool FileExists(const std::string& name) {
    pc::SearchRec search;
    return pc::FindFirst(name, pc::AttrAnyFile, search) == pc::IoOk;
}

// A new name with "*" or "?" in it, or with nothing before its extension,
// would make files of that very name on this host, where DOS refused to
// create them.
bool RefusedPattern(const std::string& name) {
    if (!HasWildcard(name) && !NamesNoJob(name)) return false;
    ReportError(InvalidFilename, "");
    return true;
}

// Asks for a name at (row, 2); an empty answer opens the list to pick from.
// false when the user gave no name.
bool AskName(int16_t row, const std::string& text, std::string& answer, bool escapeEnds) {
    answer.clear();
    Prompt(0, row, 2, text, answer);
    if (escapeEnds && Screen.LastKey == KeyEsc) return false;
    if (answer.empty()) DirectoryPick(true, answer);
    return !answer.empty();
}

// One file copied byte for byte; false when it failed (reported).
bool CopyOneFile(const std::string& from, const std::string& to) {
    pc::DosFile source, target;
    int16_t code = pc::FileReset(source, from, 1, true);
    if (code != pc::IoOk) {
        ReportError(code, from);
        return false;
    }
    code = pc::FileRewrite(target, to, 1);
    if (code != pc::IoOk) {
        pc::FileClose(source);
        ReportError(code, to);
        return false;
    }
    int32_t size = 0;
    pc::FileSize(source, size);
    std::array<uint8_t, CopyBlock> block{};
    for (int32_t done = 0; done < size && code == pc::IoOk;) {
        const auto part = static_cast<uint16_t>(std::min<int32_t>(CopyBlock, size - done));
        code = pc::FileRead(source, block.data(), part);
        if (code == pc::IoOk) code = pc::FileWrite(target, block.data(), part);
        done += part;
    }
    pc::FileClose(source);
    const int16_t closed = pc::FileClose(target);
    if (code == pc::IoOk) code = closed;
    ReportError(code, to);
    return code == pc::IoOk;
}

}  // namespace

void CopyFiles() {
    Screen.HelpTopic = CopyHelpTopic;
    std::string answer;
    if (!AskName(7, "Source file > ", answer, true)) return;
    const std::string source = JobBaseName(answer);
    const std::vector<std::string> extensions = ExistingJobSet(source);
    if (extensions.empty()) return;
    std::string destination;
    Prompt(0, 7, 2, "Destination file > ", destination);
    if (destination.empty()) return;
    const std::string target = JobBaseName(destination);
    if (RefusedPattern(target)) return;
    // Copying a set onto itself would empty every file before reading it.
    if (SameFileName(source, target)) return;

    pc::DosFile probe;
    if (pc::FileReset(probe, target + Extension(Files.FileMask), 1, true) == pc::IoOk) {
        pc::FileClose(probe);
        Files.FileAnswer.clear();
        Prompt(0, 7, 2, "Overwrite <y/n> ", Files.FileAnswer);
        if (Files.FileAnswer.empty() || (Files.FileAnswer[0] != 'y' && Files.FileAnswer[0] != 'Y')) return;
    }
    for (const std::string& extension : extensions)
        if (!CopyOneFile(source + extension, target + extension)) return;
}

void DeleteFiles() {
    Screen.HelpTopic = DeleteHelpTopic;
    std::string answer;
    if (!AskName(8, "File to delete > ", answer, true)) return;
    const std::string base = JobBaseName(answer);
    const std::vector<std::string> extensions = ExistingJobSet(base);
    if (extensions.empty()) return;
    for (const std::string& extension : extensions) pc::FileErase(base + extension);
}

void RenameFiles() {
    Screen.HelpTopic = RenameHelpTopic;
    std::string answer;
    // ESC is looked at only after the list: an empty answer left with ESC
    // still offers the list.
    if (!AskName(9, "File to rename > ", answer, false)) return;
    const std::string base = JobBaseName(answer);
    if (Screen.LastKey == KeyEsc) return;
    std::string renamed;
    Prompt(0, 9, 6, "New name > ", renamed);
    if (renamed.empty() || RefusedPattern(renamed)) return;
    // As for a copy's destination: an extension typed with the new name
    // would give files that no job opens ("NEW.XYZ.G1").
    renamed = JobBaseName(renamed);
    const std::vector<std::string> extensions = ExistingJobSet(base);
    if (extensions.empty()) return;
    // A rename that could move only some of the files would leave part of
    // one job under another job's name, so a name in use stops it whole.
    for (const std::string& extension : extensions) {
        const std::string target = renamed + extension;
        if (!SameFileName(base + extension, target) && FileExists(target)) {
            ReportError(pc::IoAccessDenied, target);
            return;
        }
    }
    for (const std::string& extension : extensions) pc::FileRename(base + extension, renamed + extension);
}
