#include "companion/report/report_pdf.h"

#include <cstdlib>
#include <vector>

#include "companion/model/companion_reports.h"
#include "host/companion/companion_host.h"
#include "host/companion/host_program.h"
#include "host/companion/output_file.h"
#include "host/companion/private_folder.h"

namespace {

// A file's URL, every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += hex[b >> 4];
            url += hex[b & 15];
        }
    }
    return url;
}

// Written whole into path, or false with why.
bool Written(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& why)
{
    companionhost::OutputFile file(path);
    write(file.Stream());
    if (file.Commit()) return true;
    why = file.Failure();
    return false;
}

}  // namespace

bool PrintReportToPdf(const std::function<void(std::ostream&)>& write, const std::string& toFile)
{
    std::ostream& err = *CompanionReports.Out;
    const std::string target = companionhost::AbsoluteHostPath(toFile);
    const companionhost::PrivateFolder folder = companionhost::PrivateFolder::Make(companionhost::ParentFolder(target));
    if (!folder.Made()) {
        err << "vardo: " << toFile << ": no folder to print it in can be made beside it\n";
        return false;
    }
    const std::string html = folder.Path() + "/report.html", pdf = folder.Path() + "/report.pdf";
    std::string why;
    if (!Written(html, write, why)) {
        err << "vardo: " << html << ": cannot be written: " << why << "\n";
        return false;
    }
    const char* named = std::getenv("VARDO_CHROMIUM");
    std::vector<std::string> command{named != nullptr && *named != '\0' ? named : "chromium", "--headless"};
    // Chromium's sandbox refuses to start under the administrator.
    if (companionhost::RunningAsAdministrator()) command.emplace_back("--no-sandbox");
    for (const char* option : {"--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run", "--no-pdf-header-footer",
                               "--run-all-compositor-stages-before-draw"})
        command.emplace_back(option);
    command.push_back("--user-data-dir=" + folder.Path() + "/profile");
    command.push_back("--print-to-pdf=" + pdf);
    command.push_back(FileUrl(html));
    const int status = companionhost::RunHostProgram(command);
    std::string bytes;
    if (status != 0 || !companionhost::ReadHostFile(pdf, bytes) || bytes.compare(0, 5, "%PDF-") != 0) {
        err << "vardo: " << toFile << ": " << command.front()
            << (status < 0 ? " cannot be started (install chromium, or name it in VARDO_CHROMIUM)"
                           : " did not print the report (exit " + std::to_string(status) + ")")
            << "\n";
        return false;
    }
    if (!Written(target, [&bytes](std::ostream& out) { out << bytes; }, why)) {
        err << "vardo: " << toFile << ": cannot be written: " << why << "; any file of that name is left as it was\n";
        return false;
    }
    return true;
}
