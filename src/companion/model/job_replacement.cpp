#include "companion/model/job_replacement.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "companion/model/companion_job.h"
#include "companion/model/companion_reports.h"
#include "host/companion/companion_host.h"
#include "host/companion/file_sync.h"
#include "host/companion/folder_lock.h"
#include "host/companion/kill_point.h"
#include "host/companion/output_file.h"
#include "platform/pc.h"

namespace {

namespace ch = companionhost;

constexpr const char* JournalName = "journal";
// Where the old set waits inside the folder while the new one goes in.
constexpr const char* OldSetFolder = "old";

// Build: the new set is being written, the job untouched. Out: the new set
// is whole; the old set is going out. In: the old set is all out; the new
// one is going in. Back: the replacement is given up; the old set is going
// back.
enum class Step { Build, Out, In, Back };
constexpr const char* StepWords[] = {"build", "out", "in", "back"};

struct Journal {
    std::string job;                 // the job's name in the folder's parent, and the new set's in the folder
    Step step = Step::Build;
    std::vector<std::string> files;  // the new set's files, header first
};

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool WriteJournal(const ch::PrivateFolder& folder, const Journal& journal)
{
    const nlohmann::ordered_json text{
        {"job", journal.job}, {"step", StepWords[static_cast<int>(journal.step)]}, {"files", journal.files}};
    ch::OutputFile file(Join(folder.Path(), JournalName));
    file.Stream() << text.dump(1) << "\n";
    const bool written = file.Commit();
    ch::KillPoint();
    return written;
}

// The journal in folder; false when there is none or it is not one of
// ours. Its names are taken only as names of a job set in the folder's
// parent, never as paths.
bool ReadJournal(const std::string& folder, Journal& journal)
{
    std::string text;
    if (!ch::ReadHostFile(Join(folder, JournalName), text)) return false;
    const nlohmann::json read = nlohmann::json::parse(text, nullptr, false);
    if (!read.is_object() || !read.contains("job") || !read["job"].is_string() || !read.contains("step") ||
        !read.contains("files") || !read["files"].is_array())
        return false;
    journal.job = read["job"].get<std::string>();
    if (journal.job.empty() || journal.job.find_first_of("/*?") != std::string::npos || journal.job == "." ||
        journal.job == "..")
        return false;
    const auto word = std::find(std::begin(StepWords), std::end(StepWords), read["step"]);
    if (word == std::end(StepWords)) return false;
    journal.step = static_cast<Step>(word - std::begin(StepWords));
    const std::vector<std::string> names = JobSetFileNames(journal.job);
    for (const nlohmann::json& file : read["files"]) {
        if (!file.is_string() || std::find(names.begin(), names.end(), file.get<std::string>()) == names.end()) return false;
        journal.files.push_back(file.get<std::string>());
    }
    return true;
}

// Whether a file of that name is there, whatever the case of its name, as
// the programs would find it (a folder is not a file).
bool Present(const std::string& path)
{
    pc::SearchRec found;
    return pc::FindFirst(path, pc::AttrHidden, found) == pc::IoOk;
}

std::string Folded(std::string name)
{
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool IsHeader(const std::string& name) { return Folded(name).ends_with(".G1"); }

// The names of the job set's files in folder as they stand there, header
// first (or last).
std::vector<std::string> SetIn(const std::string& folder, const std::string& job, bool headerFirst)
{
    std::vector<std::string> wanted = JobSetFileNames(job);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), Folded);
    std::vector<std::string> names;
    pc::SearchRec found;
    for (int16_t code = pc::FindFirst(Join(folder, "*"), pc::AttrHidden, found); code == pc::IoOk;
         code = pc::FindNext(found))
        if (std::find(wanted.begin(), wanted.end(), Folded(found.name)) != wanted.end()) names.push_back(found.name);
    std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return IsHeader(n) == headerFirst; });
    return names;
}

// One file moved; the failure, named, when it cannot be.
std::string Move(const std::string& from, const std::string& to)
{
    const int16_t code = pc::FileRename(from, to);
    ch::KillPoint();
    return code == pc::IoOk ? std::string() : to + ": " + ReportText({code, "", ""});
}

std::string Erase(const std::string& path)
{
    const int16_t code = pc::FileErase(path);
    ch::KillPoint();
    return code == pc::IoOk ? std::string() : path + ": " + ReportText({code, "", ""});
}

bool NewSetWhole(const std::string& folder, const Journal& journal)
{
    const std::string parent = ch::ParentFolder(folder);
    for (const std::string& file : journal.files)
        if (!Present(Join(folder, file)) && !(journal.step == Step::In && Present(Join(parent, file)))) return false;
    return !journal.files.empty();
}

// From Out or In to the new set in place; the failure, or empty.
std::string Forward(const ch::PrivateFolder& folder, Journal& journal)
{
    const std::string parent = ch::ParentFolder(folder.Path()), old = Join(folder.Path(), OldSetFolder);
    if (journal.step == Step::Out) {
        // Made already when a killed run got this far; a folder that cannot
        // be made shows in the first move.
        pc::MkDir(old);
        for (const std::string& name : SetIn(parent, journal.job, true))
            if (std::string failed = Move(Join(parent, name), Join(old, name)); !failed.empty()) return failed;
        ch::SyncFolder(parent);
        journal.step = Step::In;
        if (!WriteJournal(folder, journal)) return Join(folder.Path(), JournalName) + ": cannot be written";
    }
    std::vector<std::string> files = journal.files;
    std::rotate(files.begin(), files.begin() + 1, files.end());
    for (const std::string& file : files)
        if (Present(Join(folder.Path(), file)))
            if (std::string failed = Move(Join(folder.Path(), file), Join(parent, file)); !failed.empty()) return failed;
    ch::SyncFolder(parent);
    return {};
}

// From any step to the old set back in place, as it was; the failure, or
// empty.
std::string Back(const ch::PrivateFolder& folder, Journal& journal)
{
    const std::string parent = ch::ParentFolder(folder.Path()), old = Join(folder.Path(), OldSetFolder);
    if (journal.step == Step::In) {
        for (const std::string& file : journal.files)
            if (!Present(Join(folder.Path(), file)) && Present(Join(parent, file)))
                if (std::string failed = Erase(Join(parent, file)); !failed.empty()) return failed;
    }
    if (journal.step != Step::Back) {
        journal.step = Step::Back;
        if (!WriteJournal(folder, journal)) return Join(folder.Path(), JournalName) + ": cannot be written";
    }
    for (const std::string& name : SetIn(old, journal.job, false))
        if (std::string failed = Move(Join(old, name), Join(parent, name)); !failed.empty()) return failed;
    ch::SyncFolder(parent);
    return {};
}

enum class Settled { Forward, Back, Neither };

// The replacement the journal tells of carried through, or undone; what
// stood in the way, when neither could be done, in failure.
Settled Settle(const ch::PrivateFolder& folder, Journal& journal, std::string& failure)
{
    const ch::FolderLock turn(ch::ParentFolder(folder.Path()));
    if (journal.step != Step::Back && NewSetWhole(folder.Path(), journal)) {
        failure = Forward(folder, journal);
        if (failure.empty()) return Settled::Forward;
    }
    if (const std::string back = Back(folder, journal); !back.empty()) {
        failure = back;
        return Settled::Neither;
    }
    return Settled::Back;
}

}  // namespace

bool BeginJobReplacement(const ch::PrivateFolder& folder, const std::string& base)
{
    Journal journal;
    journal.job = std::filesystem::path(base).filename().string();
    return WriteJournal(folder, journal);
}

int CompleteJobReplacement(ch::PrivateFolder& folder, const std::string& base)
{
    std::ostream& err = *CompanionReports.Out;
    Journal journal;
    journal.job = std::filesystem::path(base).filename().string();
    journal.step = Step::Out;
    for (const std::string& file : JobSetFileNames(journal.job)) {
        const std::string path = Join(folder.Path(), file);
        if (!Present(path)) continue;
        journal.files.push_back(file);
        ch::SyncFile(path);
    }
    ch::SyncFolder(folder.Path());
    if (!WriteJournal(folder, journal)) {
        err << "vardo: " << base << ": its journal cannot be written beside it; the job is as it was\n";
        return ExitFileError;
    }
    std::string failure;
    switch (Settle(folder, journal, failure)) {
        case Settled::Forward: return ExitClean;
        case Settled::Back:
            err << "vardo: " << base << ": the new job cannot be put in place (" << failure
                << "); the job is as it was\n";
            return ExitFileError;
        case Settled::Neither: break;
    }
    folder.Keep();
    err << "vardo: " << base << ": the new job cannot be put in place, nor the old one back (" << failure
        << "); both are kept in " << folder.Path() << "\n";
    return ExitFileError;
}

void SettleKilledRun(ch::PrivateFolder& folder)
{
    Journal journal;
    if (!ReadJournal(folder.Path(), journal)) return;
    std::ostream& err = *CompanionReports.Out;
    const std::string base = Join(ch::ParentFolder(folder.Path()), journal.job);
    if (journal.step == Step::Build) {
        err << "vardo: " << base << ": an import cut short before its new job was whole is cleared away; the job is as it was\n";
        return;
    }
    // Until the new set starts going in, what of the old set has not gone
    // out is still in place.
    const std::string old = Join(folder.Path(), OldSetFolder);
    const bool oldSet = !SetIn(old, journal.job, true).empty() ||
                        (journal.step != Step::In && !SetIn(ch::ParentFolder(folder.Path()), journal.job, true).empty());
    std::string failure;
    switch (Settle(folder, journal, failure)) {
        case Settled::Forward: err << "vardo: " << base << ": an import cut short is finished; the new job is in place\n"; return;
        case Settled::Back:
            err << "vardo: " << base << ": an import cut short is undone, its new job not whole; "
                << (oldSet ? "the old job is back\n" : "there was no job before it\n");
            return;
        case Settled::Neither: break;
    }
    folder.Keep();
    err << "vardo: " << base << ": an import cut short can be neither finished nor undone (" << failure
        << "); its files are kept in " << folder.Path() << "\n";
}

void SettleKilledRuns(const std::string& parent) { ch::SettleAbandonedFolders(parent, SettleKilledRun); }
