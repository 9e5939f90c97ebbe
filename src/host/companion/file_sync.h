// What a run has written made to outlast a crash of the machine as well as
// of the run: a file's bytes, and a folder's entries after files were made,
// renamed or taken away in it.
#pragma once

#include <string>

namespace companionhost {

bool SyncFile(const std::string& path);
bool SyncFolder(const std::string& path);

}  // namespace companionhost
