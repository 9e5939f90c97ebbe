// helpc SOURCE OUTPUT
//
// Builds the help file of fixed 32-byte records from its readable source.
// The source holds the topics in order, each under a line "== topic N ==";
// lines before the first heading are notes for the writer and are skipped.
// Every topic must have exactly the number of lines the programs' topic index
// gives it, and no line may be wider than the 29 columns the viewer shows, so
// that a topic can never show the first lines of its neighbour.
//
// The source is UTF-8; the few code page 437 letters the programs use
// (δ Θ ß φ) are written as their CP437 bytes, anything else beyond ASCII is
// refused.
#include "shared/cp437_source.h"
#include "screen/help_viewer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SourceLine {
    int number = 0;     // line number in the source, for messages
    std::string text;   // as CP437 bytes
};

// "== topic N ==" gives N, anything else 0.
int HeadingTopic(const std::string& line)
{
    int topic = 0;
    char tail[4] = {};
    if (std::sscanf(line.c_str(), "== topic %d %3s", &topic, tail) == 2 && std::string(tail) == "==")
        return topic;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: helpc SOURCE OUTPUT\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "helpc: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<std::vector<SourceLine>> topics(HelpTopicCount + 1);
    int current = 0;
    int errors = 0;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        int heading = HeadingTopic(raw);
        if (heading != 0) {
            if (heading != current + 1) {
                std::cerr << argv[1] << ":" << number << ": topic " << heading << " where topic "
                          << current + 1 << " was expected\n";
                return 1;
            }
            current = heading;
            if (current > HelpTopicCount) {
                std::cerr << argv[1] << ":" << number << ": there are only " << HelpTopicCount << " topics\n";
                return 1;
            }
            continue;
        }
        if (current == 0)
            continue;
        SourceLine line{number, {}};
        if (!Utf8ToCp437(raw, line.text)) {
            std::cerr << argv[1] << ":" << number << ": character outside the help file's alphabet\n";
            ++errors;
        } else if (line.text.size() > HelpShownBytes) {
            std::cerr << argv[1] << ":" << number << ": line is " << line.text.size()
                      << " columns wide, the viewer shows " << HelpShownBytes << "\n";
            ++errors;
        }
        topics[current].push_back(line);
    }
    if (current != HelpTopicCount) {
        std::cerr << argv[1] << ": ends after topic " << current << " of " << HelpTopicCount << "\n";
        return 1;
    }
    for (int t = 1; t <= HelpTopicCount; ++t) {
        int have = static_cast<int>(topics[t].size());
        if (have != HelpTopicLines(t)) {
            std::cerr << argv[1] << ": topic " << t << " has " << have << " lines, the index gives it "
                      << HelpTopicLines(t) << "\n";
            ++errors;
        }
    }
    if (errors != 0)
        return 1;

    std::ostringstream records;
    for (int t = 1; t <= HelpTopicCount; ++t)
        for (const SourceLine& line : topics[t]) {
            std::string record = line.text;
            record.resize(HelpShownBytes, ' ');
            record += " \r\n";   // the three bytes the viewer does not show
            records << record;
        }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << records.str();
    if (!out) {
        std::cerr << "helpc: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
