// A fresh directory of its own for one test, removed with everything in it
// when the test is done, so that tests can run side by side in any order.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vardo-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The host path of name inside the directory.
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

}  // namespace test
