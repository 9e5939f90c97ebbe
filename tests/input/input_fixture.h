// A job open as the input menu sees it, in a fresh directory, with the
// drawing window of the main procedure and keys to type; error boxes are
// answered with "C" and their texts kept (the job tests' machine).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/program_globals.h"
#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "input/input_menu.h"
#include "job/job_machine.h"
#include "screen/menu_keys.h"
#include "shell/main_program.h"
#include "shell/program_state.h"

namespace test {

class InputMachine : public JobMachine {
protected:
    InputMachine()
    {
        ResetProgramGlobal(Drawing);
        ResetProgramGlobal(Input);
        SetDrawingWindow();
    }
    ~InputMachine() override { ResetProgramState(); }

    void Type(std::string_view keys)
    {
        for (const char c : keys) host_.keys.push_back(static_cast<uint8_t>(c));
    }

    // Record r of the open table file of kind, as its cells' texts.
    static std::vector<std::string> Cells(int kind, int32_t r)
    {
        TableRecord row;
        ReadTableRecord(kind, r, row);
        std::vector<std::string> cells;
        for (int c = 1; c <= CellsPerRecord(kind); ++c) cells.push_back(CellText(row, c));
        return cells;
    }

    // Records in the open table file of kind.
    static int32_t Records(int kind)
    {
        int32_t records = 0;
        pc::FileSize(JobFiles.Table[static_cast<size_t>(kind)], records);
        return records;
    }

    static std::string ScreenRow(int row)
    {
        const std::vector<std::string> lines = headless::ScreenLines();
        return row >= 0 && row < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row)] : std::string();
    }
};

// Runs body until it returns or the typed keys run out.
template <typename Body>
void RunUntilKeysEnd(Body body)
{
    try {
        body();
    } catch (const pc::ProgramEnd&) {
    }
}

}  // namespace test
