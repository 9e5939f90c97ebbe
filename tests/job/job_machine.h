// A test machine for the job files and the data check: a fresh directory
// per test, the display set up, a job of the chosen type open in it, and a
// host that answers every error box with "C", keeping what each box said.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/display.h"
#include "host/headless/screen_text.h"
#include "input/solution_order.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "screen/error_box.h"
#include "screen/text.h"
#include "shell/profiles.h"
#include "support/test_machine.h"

namespace test {

struct ShownError {
    std::string message;   // the box's second and third lines, blanks trimmed
    std::string detail;
    bool operator==(const ShownError&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownError& e)
{
    return out << '{' << e.message << " | " << e.detail << '}';
}

// The text inside the box's side frames on one screen line, blanks trimmed.
inline std::string Trimmed(std::string text)
{
    const std::string side = "\xE2\x94\x82";   // the frame's vertical line in UTF-8
    const size_t left = text.find(side), right = text.rfind(side);
    if (left != std::string::npos && right > left) text = text.substr(left + side.size(), right - left - side.size());
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Answers an error box with "C" and any other key wait, while answers are
// left, with Enter; both only when nothing typed is waiting.
class AnsweringHost : public KeyQueueHost {
public:
    std::vector<ShownError> errors;
    int enterAnswers = 0;
    std::vector<std::vector<std::string>> answeredScreens;   // the screen at each Enter given

    void AwaitInput(pc::InputRequest request) override
    {
        if (request == pc::InputRequest::KeyRead && keys.empty() && !pc::KeyQueued()) {
            const std::vector<std::string> lines = headless::ScreenLines();
            if (lines.size() > 22 && lines[19].find("ERROR") != std::string::npos &&
                lines[22].find("<C>ontinue or <Q>uit") != std::string::npos) {
                errors.push_back({Trimmed(lines[20]), Trimmed(lines[21])});
                pc::PushKey('C');
                return;
            }
            if (enterAnswers > 0) {
                --enterAnswers;
                answeredScreens.push_back(lines);
                pc::PushKey(13);
                return;
            }
        }
        KeyQueueHost::AwaitInput(request);
    }
};

class JobMachine : public ::testing::Test {
protected:
    JobMachine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vardo-job-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        directory_ = pattern;
        pc::MachineConfig config;
        config.startDirectory = directory_.string();
        config.dataDirectory = VARDO_DATA_DIR;
        ResetDisplayState();
        ResetScreenState();
        ResetErrorBoxState();
        pc::PowerOn(host_, config);
        InitDisplay();
    }
    ~JobMachine() override
    {
        pc::PowerOff();
        ResetJobState();
        ResetSolutionOrder();
        ResetProfileState();
        ResetErrorBoxState();
        ResetScreenState();
        ResetDisplayState();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // A new, empty job of the type, its files open as Input opens them.
    void OpenNewJob(const StructureTypeProfile& profile, const std::string& name = "JOB1")
    {
        UseProfile(profile);
        JobPath = (directory_ / name).string();
        JobHeader = NewJobHeader(profile.TypeCode);
        pc::DosFile header;
        ASSERT_EQ(pc::FileRewrite(header, JobPath + ".G1", JobHeaderSize), 0);
        ASSERT_EQ(pc::FileClose(header), 0);
        OpenTableFiles();
        ASSERT_EQ(WriteJobHeader(), 0);
    }

    static TableRecord Row(const std::vector<std::string>& cells)
    {
        TableRecord row;
        for (size_t i = 0; i < cells.size(); ++i) SetCellText(row, static_cast<int>(i + 1), cells[i]);
        return row;
    }

    // Rows 1..n of an open table file (kinds 0..3) and the header count.
    void SetTable(int kind, const std::vector<std::vector<std::string>>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
            ASSERT_EQ(WriteTableRecord(kind, static_cast<int32_t>(r + 1), Row(rows[r])), 0);
        const auto count = static_cast<int16_t>(rows.size());
        switch (kind) {
            case CoordinateTable: JobHeader.NodeCount = count; break;
            case ElementTable: JobHeader.ElementCount = count; break;
            case PropertyTable: JobHeader.PropertyCount = count; break;
            case SupportTable: JobHeader.SupportCount = count; break;
            default: FAIL() << "not a job table: " << kind;
        }
    }

    // Rows of a load table (kind 4 or 5) of a load case, through its own file.
    void SetLoads(int kind, int16_t loadCase, const std::vector<std::vector<std::string>>& rows)
    {
        OpenTableFile(kind, TableFileName(kind, loadCase));
        for (size_t r = 0; r < rows.size(); ++r)
            ASSERT_EQ(WriteTableRecord(kind, static_cast<int32_t>(r + 1), Row(rows[r])), 0);
        CloseTableFile(kind);
        auto& counts = kind == ElementLoadTable ? JobHeader.ElementLoadCount : JobHeader.NodeLoadCount;
        counts[static_cast<size_t>(loadCase)] = static_cast<int16_t>(rows.size());
        if (JobHeader.LoadCaseCount < loadCase) JobHeader.LoadCaseCount = loadCase;
    }

    // The bytes of a file in the job's directory, as the host has them.
    std::vector<uint8_t> FileBytes(const std::string& name) const
    {
        std::ifstream in(directory_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path directory_;
    AnsweringHost host_;
};

}  // namespace test
