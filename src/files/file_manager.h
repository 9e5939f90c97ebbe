// The file manager: choosing the job, copying, deleting and renaming whole
// job file sets, listing the jobs of the current directory, and changing or
// making directories. The list is shown with ListPicker (list_picker.h).
#pragma once

#include <cstdint>
#include <string>

struct FileManagerState {
    std::string FileMask = "*.G1";   // the files listed: the jobs' header files
    std::string CurrentDirectory;    // shown in list titles; set at start-up, replaced by "<N>ew Dir   "
    int16_t FileChoice = 1;          // the highlighted item of the file menu, kept between calls
    std::string FileAnswer;          // the shared answer of the file prompts
};

// The file manager's state (owned by files/).
extern FileManagerState Files;

// At start-up, after the home directory is known: the directory the lists
// name is the home directory.
void InitFileManager();

// Runs the file menu at (top, left) until ESC or until a job has been named
// with "<O>pen file ": then Screen.LastKey is 0 and JobPath holds the full
// path of the file named, for OpenJob. After ESC Screen.LastKey is 27.
void FileManager(int16_t top, int16_t left);

// The menu's actions. OpenFile leaves the full path of the file named in
// JobPath (unchanged after ESC); copy, delete and rename act on whole job
// file sets: every file of the base name, whatever its extension.
void OpenFile();
void ChangeDirectory();
void MakeDirectory();
void CopyFiles();
void DeleteFiles();
void RenameFiles();

// Lists the files that match FileMask in FileNames; when pick is true the
// chosen name is returned in name (empty when none was chosen).
void DirectoryPick(bool pick, std::string& name);

// The end of text when it is longer than width: a path in a field too
// narrow for it shows its last characters, where the file name is.
std::string EndThatFits(const std::string& text, size_t width);
