/*
 * Defines the file manager's shared state; Display.HomeDirectory must be filled before
 * InitFileManager copies it.
 */
#include "devices/display.h"
#include "common/program_globals.h"
#include "files/file_manager.h"

FileManagerState Files;
const GlobalReset FilesReset{Files};

void InitFileManager() {
    Files.FileMask = "*.G1";
    Files.CurrentDirectory = Display.HomeDirectory;
}
