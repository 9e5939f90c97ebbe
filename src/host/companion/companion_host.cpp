#include "host/companion/companion_host.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <sstream>

#include "platform/host.h"
#include "platform/pc.h"

namespace companionhost {

namespace {

constexpr int CannotWrite = 4;

// Nothing is ever typed: a wait for a key ends the run, as a script that
// has run out does.
class NoScreenHost : public pc::Host {
public:
    void AwaitInput(pc::InputRequest request) override
    {
        // Other requests just return; this throw is caught in RunWithoutScreen and becomes exit
        // code 4.
        if (request == pc::InputRequest::KeyRead) throw pc::ProgramEnd{CannotWrite};
    }
    // The listings' heading prints the date and time of the run.
    pc::DateTime Now() override
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
    }
    void PrinterByte(uint8_t) override {}
    void SerialByte(uint8_t) override {}
};

}  // namespace

std::string ParentFolder(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "out.txt" has no parent and lies in the working directory.
    return parent.empty() ? std::string(".") : parent.string();
}

int RunWithoutScreen(const std::function<void(PrivateFolder&)>& settleAbandoned, const std::function<int()>& body)
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    const std::string scratch = std::filesystem::temp_directory_path(ec).string();
    PrivateFolder folder = PrivateFolder::Make(scratch);
    if (!folder.Made()) return CannotWrite;
    NoScreenHost host;
    pc::MachineConfig config;
    config.adapter = pc::Adapter::None;
    config.mousePresent = false;
    config.startDirectory = folder.Path();
    pc::PowerOn(host, config);
    int code = 0;
    try {
        SettleAbandonedFolders(scratch, settleAbandoned);
        code = body();
    } catch (const pc::ProgramEnd& end) {
        code = end.exitCode;
    }
    pc::PowerOff();
    return code;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool ReadHostFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A file of a known size is read straight into its room; what has no
    // size (a pipe), or comes after it, through a stream.
    std::streambuf& file = *in.rdbuf();
    text.clear();
    const std::streamoff size = file.pubseekoff(0, std::ios::end, std::ios::in);
    if (size > 0 && file.pubseekoff(0, std::ios::beg, std::ios::in) == 0) {
        text.resize(static_cast<size_t>(size));
        text.resize(static_cast<size_t>(file.sgetn(text.data(), static_cast<std::streamsize>(size))));
    }
    if (file.sgetc() != std::char_traits<char>::eof()) {
        std::ostringstream rest;
        rest << &file;
        text += rest.str();
    }
    return !in.bad();
}

}  // namespace companionhost

namespace companionhost {

std::string AbsoluteHostPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Normalised as text only: "/a/b/../c" becomes "/a/c", and links are not followed.
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace companionhost

namespace companionhost {

int64_t PeakMemoryBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;   // Linux counts in kilobytes
}

bool ResetPeakMemory()
{
    // "5" resets the high-water mark that getrusage reports, leaving the
    // pages' referenced bits alone.
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr) return false;
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

void ReturnFreedMemory() { malloc_trim(0); }

void LimitBlasThreads(int sharingProcesses)
{
    // Once for the process: OpenBLAS rebuilds its pool of threads when told
    // again, under any solution running on another thread.
    static std::once_flag limited;
    std::call_once(limited, [sharingProcesses] {
        if (std::getenv("OPENBLAS_NUM_THREADS") != nullptr) return;
        using SetThreads = void (*)(int);
        const auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
        if (set == nullptr) return;
        set(std::clamp(UsableProcessors() / (2 * std::max(sharingProcesses, 1)), 1, 8));
    });
    // CHOLMOD's own OpenMP loops ask for four threads whatever the
    // processors: on two (taskset) they take turns at every supernode, and
    // on a busy machine they wait for processors the others hold. Dynamic
    // threads give a loop no more than the processors free; the loops are
    // column by column, their results the same on any number of threads.
    // For the calling thread, whose setting it is, unless the user chose.
    if (std::getenv("OMP_DYNAMIC") != nullptr) return;
    using SetDynamic = void (*)(int);
    static const auto dynamic = reinterpret_cast<SetDynamic>(dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
    if (dynamic != nullptr) dynamic(1);
}

bool BlasSetToEveryProcessor()
{
    const char* threads = std::getenv("OPENBLAS_NUM_THREADS");
    const int usable = UsableProcessors();
    return threads != nullptr && usable > 1 && std::atoi(threads) >= usable;
}

}  // namespace companionhost

namespace companionhost {

int UsableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    return std::max(1, CPU_COUNT(&allowed));
}

}  // namespace companionhost
