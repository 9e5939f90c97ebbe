/*
 * Owns the file manager's state; a reset leaves CurrentDirectory empty until it is set again.
 */
#include "devices/display.h"
#include "files/file_manager.h"

FileManagerState Files;

void ResetFileManagerState() { Files = FileManagerState{}; }

void InitFileManager() {
    Files.FileMask = "*.G1";
    Files.CurrentDirectory = Display.HomeDirectory;
}
