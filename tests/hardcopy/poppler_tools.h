// What a reader of the tools' PDF files sees, through poppler's command-line
// tools: the text as pdftotext lays it out, and a page as grey pixels.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// Standard output of command, run by the shell.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
    return output;
}

// Runs of blanks made one blank, none at either end.
inline std::string BlanksNormalised(const std::string& line)
{
    std::string out;
    for (const char c : line) {
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The pages of a PDF as pdftotext -layout gives them, each a list of its
// non-empty lines with blanks normalised.
inline std::vector<std::vector<std::string>> PdfTextPages(const std::string& pdf)
{
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : text + "\n") {
        if (c == '\f' || c == '\n') {
            const std::string normalised = BlanksNormalised(line);
            if (!normalised.empty()) pages.back().push_back(normalised);
            line.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            line += c;
        }
    }
    // pdftotext ends the last page with a form feed too.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

struct GreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;   // row by row, 0 black
    unsigned char At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Page 1 of a PDF rendered at dpi as grey pixels (empty when it fails).
inline GreyPage PdfPageGrey(const std::string& pdf, int dpi, const std::string& prefix)
{
    CommandOutput("pdftoppm -gray -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " '" + pdf + "' '" + prefix + "'");
    std::ifstream file(prefix + ".pgm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    GreyPage page;
    file >> magic >> page.width >> page.height >> maximum;
    file.get();
    if (magic != "P5" || page.width <= 0 || page.height <= 0) return {};
    page.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (page.pixels.size() != static_cast<size_t>(page.width) * page.height) return {};
    return page;
}

}  // namespace test
