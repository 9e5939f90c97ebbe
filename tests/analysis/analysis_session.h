// A job on the emulated PC for the analysis tests: a host that answers every
// key the program waits for with "C" (Continue in an error box, any key at a
// prompt) and keeps what the text screen showed at each wait, and a writer
// of job tables from rows of cell texts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../support/test_machine.h"
#include "analysis/element_work.h"
#include "analysis/run_analysis.h"
#include "common/record_fields.h"
#include "common/report.h"
#include "devices/display.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "screen/text.h"
#include "shell/analysis_window.h"
#include "shell/program_state.h"

namespace test {

// Runs whole analyses on job files in a temporary directory of their own. A TestJob holds the
// tables as cell texts; AnalysisSession resets the program, powers on the emulated PC with an
// AnalysisHost, selects the profile, then writes the table files and sets the header counts.
// During Analyse the host records the screen and supplies a key at each wait that has none.
// Results are read back from disk, which has to happen while the session lives, because its
// destructor deletes the directory.
class AnalysisHost : public KeyQueueHost {
public:
    std::vector<std::string> screens;   // the 25 text rows at each key read, one string each
    int answered = 0;

    void AwaitInput(pc::InputRequest request) override {
        if (request == pc::InputRequest::KeyRead) {
            std::string rows;
            for (int row = 0; row < 25; ++row) {
                // Text memory holds two bytes per cell, the character first and its attribute
                // second, so row 1, column 2 is read at offset 164.
                for (int column = 0; column < 80; ++column)
                    rows.push_back(static_cast<char>(pc::PeekB(0xB800, static_cast<uint16_t>((row * 80 + column) * 2))));
                // The line break keeps rows apart, so Seen does not find a text that runs on from
                // one row to the next.
                rows.push_back('\n');
            }
            screens.push_back(rows);
            // Keys a test has queued go first; "C" is added only when both the host's queue and
            // the machine's are empty.
            if (keys.empty() && !pc::KeyQueued()) {
                // A program that asks again after each answer would never finish; the 100001st
                // supplied key ends it with code 3 instead.
                if (++answered > 100000) throw pc::ProgramEnd{3};
                keys.push_back('C');
            }
        }
        KeyQueueHost::AwaitInput(request);
    }

    // How many key waits showed `text` somewhere on the screen.
    int Seen(std::string_view text) const {
        int count = 0;
        // Adds one per screen however often the text occurs on it, and a box that stays up over
        // two key reads counts twice.
        for (const auto& s : screens) count += s.find(text) != std::string::npos;
        return count;
    }
};

// Rows of cell texts for one table; the row number of tables 0..2 is implied.
using Rows = std::vector<std::vector<std::string>>;

// The load case count goes into the header as given and is not derived from the keys of the load
// maps, so a job with loads in case 3 has to set it.
struct TestJob {
    std::string program = "pin2d";
    Rows coords, elements, props, supports;
    std::map<int, Rows> elementLoads, nodeLoads;   // by load case 2..30
    int loadCases = 1;
};

// Each cell takes 9 bytes, a length and up to 8 characters. Record 0 stays zero, so with 3 cells
// the first row starts at byte 27 and its second cell at 36.
inline std::vector<uint8_t> TableBytes(const Rows& rows, int cells) {
    const size_t recordSize = static_cast<size_t>(9 * cells);
    std::vector<uint8_t> bytes(recordSize * (rows.size() + 1), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        // A short row leaves its last cells at length zero, which is blank; cells beyond the
        // table's width are dropped.
        for (size_t c = 0; c < rows[r].size() && c < static_cast<size_t>(cells); ++c) {
            const std::string& text = rows[r][c];
            uint8_t* cell = bytes.data() + recordSize * (r + 1) + 9 * c;
            cell[0] = static_cast<uint8_t>(text.size());
            for (size_t k = 0; k < text.size() && k < 8; ++k) cell[1 + k] = static_cast<uint8_t>(text[k]);
        }
    }
    return bytes;
}

class AnalysisSession {
public:
    explicit AnalysisSession(const TestJob& job) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vardo-analysis-XXXXXX").string();
        // mkdtemp writes the unique name into the pattern itself, so the directory is taken from
        // it only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        directory = pattern;
        pc::MachineConfig config;
        config.adapter = pc::Adapter::Ega;
        config.mousePresent = false;
        config.startDirectory = directory.string();
        config.dataDirectory = VARDO_DATA_DIR;
        // The reset comes before the profile and job header are set, since it covers both; Write
        // in turn needs the profile for its column counts.
        ResetProgramState();
        pc::PowerOn(host, config);
        UseProfile(*FindProfile(job.program));
        Write(job);
    }
    ~AnalysisSession() {
        pc::PowerOff();
        ResetProgramState();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    // A copy would power off the machine and delete the directory a second time.
    AnalysisSession(const AnalysisSession&) = delete;
    AnalysisSession& operator=(const AnalysisSession&) = delete;

    std::filesystem::path Path(const std::string& extension) const { return directory / ("JOB" + extension); }

    // A missing file and a short read both come back as an empty vector.
    std::vector<uint8_t> FileBytes(const std::string& extension) const {
        std::vector<uint8_t> bytes;
        const auto path = Path(extension);
        if (!std::filesystem::exists(path)) return bytes;
        bytes.resize(std::filesystem::file_size(path));
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f != nullptr) {
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
            std::fclose(f);
        }
        return bytes;
    }

    // Record `record` of the job's results file as it is on disk,
    // ForcesPerEnd values; a record beyond the file fails the test.
    std::vector<double> ResultRecord(int32_t record) const {
        const std::vector<uint8_t> bytes = FileBytes(".R1");
        const size_t size = static_cast<size_t>(6 * Profile->ForcesPerEnd);
        std::vector<double> values(Profile->ForcesPerEnd, 0.0);
        // Records count from 0 and a value takes 6 bytes: with 3 forces per end, record 2 covers
        // bytes 36 to 53.
        const size_t at = static_cast<size_t>(record) * size;
        if (record < 0 || at + size > bytes.size()) {
            // ADD_FAILURE does not stop the test, so the caller still gets a full set of zeros to
            // index.
            ADD_FAILURE() << "record " << record << " beyond the results file";
            return values;
        }
        for (size_t k = 0; k < values.size(); ++k) values[k] = GetReal(bytes, at + 6 * k);
        return values;
    }

    bool ScratchFilesLeft() const {
        return std::filesystem::exists(directory / "FFFF.$$1") || std::filesystem::exists(directory / "FFFF.$$2");
    }

    // The main menu's Analysis item: table files opened, analysed, closed.
    void Analyse() {
        OpenTableFiles();
        RunAnalysis();
        CloseJob();
    }

    AnalysisHost host;
    std::filesystem::path directory;

private:
    void Put(const std::string& extension, const std::vector<uint8_t>& bytes) const {
        FILE* f = std::fopen(Path(extension).c_str(), "wb");
        if (f == nullptr) std::abort();
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }

    void Write(const TestJob& job) {
        const auto& columns = Profile->TableColumns;
        Put(".G1", std::vector<uint8_t>(259, 0));
        // Coordinate rows are three cells wide for every structure type; the other tables take
        // their width from the profile.
        Put(".G2", TableBytes(job.coords, 3));
        Put(".G3", TableBytes(job.elements, columns[1]));
        Put(".G4", TableBytes(job.props, columns[2]));
        Put(".G5", TableBytes(job.supports, columns[3]));
        JobPath = (directory / "JOB").string();
        JobHeader.TypeCode = Profile->TypeCode;
        JobHeader.LoadCaseCount = static_cast<int16_t>(job.loadCases);
        JobHeader.NodeCount = static_cast<int16_t>(job.coords.size());
        JobHeader.ElementCount = static_cast<int16_t>(job.elements.size());
        JobHeader.PropertyCount = static_cast<int16_t>(job.props.size());
        JobHeader.SupportCount = static_cast<int16_t>(job.supports.size());
        // Only load cases present in the map get a file and a count.
        for (const auto& [lc, rows] : job.elementLoads) {
            Put(".M" + std::to_string(lc), TableBytes(rows, columns[4]));
            JobHeader.ElementLoadCount[lc] = static_cast<int16_t>(rows.size());
        }
        for (const auto& [lc, rows] : job.nodeLoads) {
            Put(".N" + std::to_string(lc), TableBytes(rows, columns[5]));
            JobHeader.NodeLoadCount[lc] = static_cast<int16_t>(rows.size());
        }
    }
};

}  // namespace test
