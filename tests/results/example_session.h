// A whole session of a program on a copy of its analysed example job,
// through the headless runner: the job's header and results file read
// straight from the copied files, and the screens the script's {screen}
// commands wrote, cell by cell.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/record_fields.h"
#include "host/headless/headless_session.h"
#include "job/job_header.h"
#include "shell/main_program.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "shell/screen_cells.h"
#include "support/file_contents.h"
#include "support/temp_directory.h"

namespace test {

class ExampleSession {
public:
    ExampleSession(const std::string& program, const std::string& jobName) : profile(*FindProfile(program)), job(jobName)
    {
        const std::filesystem::path examples = std::filesystem::path(VARDO_SOURCE_DIR) / "examples" / program;
        for (const auto& entry : std::filesystem::directory_iterator(examples))
            if (entry.path().stem() == job) std::filesystem::copy_file(entry.path(), dir.path / entry.path().filename());
        const std::vector<uint8_t> bytes = Bytes(".G1");
        JobHeaderBytes raw{};
        if (bytes.size() == raw.size()) std::copy(bytes.begin(), bytes.end(), raw.begin());
        ParseJobHeaderRecord(raw, header);
    }
    ~ExampleSession() { ResetProgramState(); }

    // The keys that open the job from the opening screen.
    std::string OpenKeys() const { return "<Esc>FO" + job + "<Enter><Enter><Enter>"; }

    headless::HeadlessResult Run(const std::string& keys, pc::Adapter adapter = pc::Adapter::Ega)
    {
        ResetProgramState();
        headless::HeadlessOptions options;
        options.adapter = adapter;
        options.dir = dir.path.string();
        options.keys = keys;
        options.clock = "1989-03-05 09:05:00";
        const StructureTypeProfile& p = profile;
        return headless::RunHeadless(options, [&p] { return MainProgram(p); });
    }

    std::string ScreenCommand(const std::string& name) const { return "{screen " + dir.File(name) + "}"; }

    std::vector<std::u32string> Screen(const std::string& name) const
    {
        std::ifstream in(dir.File(name));
        std::vector<std::u32string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(Utf8Cells(line));
        return rows;
    }

    std::vector<uint8_t> Bytes(const std::string& extension) const { return test::FileBytes(dir.File(job + extension)); }

    // Record record of the results file, ForcesPerEnd values.
    std::vector<double> Record(int32_t record) const
    {
        const std::vector<uint8_t> bytes = Bytes(".R1");
        const size_t size = static_cast<size_t>(6 * profile.ForcesPerEnd);
        std::vector<double> values(profile.ForcesPerEnd, 0.0);
        if (record < 0 || (static_cast<size_t>(record) + 1) * size > bytes.size()) {
            ADD_FAILURE() << "record " << record << " beyond the results file";
            return values;
        }
        for (size_t q = 0; q < values.size(); ++q) values[q] = GetReal(bytes, record * size + 6 * q);
        return values;
    }

    // Cell `cell` (from 1) of record `record` of a table file (".G3", ".G5").
    std::string Cell(const std::string& extension, int cells, int record, int cell) const
    {
        const std::vector<uint8_t> bytes = Bytes(extension);
        const size_t at = static_cast<size_t>(9 * cells * record + 9 * (cell - 1));
        if (at + 9 > bytes.size()) return "<no cell>";
        return std::string(bytes.begin() + static_cast<long>(at) + 1,
                           bytes.begin() + static_cast<long>(at) + 1 + std::min<uint8_t>(bytes[at], 8));
    }

    const StructureTypeProfile& profile;
    std::string job;
    TempDirectory dir;
    JobHeaderRecord header;
};

// count cells of a screen row from column, non-ASCII shown as '#'.
inline std::string At(const std::vector<std::u32string>& rows, int row, int column, int count)
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return "<no row>";
    std::string text;
    const std::u32string& cells = rows[static_cast<size_t>(row)];
    for (int c = column; c < column + count && c < static_cast<int>(cells.size()); ++c)
        text += cells[static_cast<size_t>(c)] < 0x80 ? static_cast<char>(cells[static_cast<size_t>(c)]) : '#';
    return text;
}

}  // namespace test
