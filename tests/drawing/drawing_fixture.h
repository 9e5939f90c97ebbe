// A job on the emulated PC for the drawing tests: a structure type chosen,
// the display in its graphics mode with the programs' drawing window, and
// the job's table files open in a fresh directory, filled from the test's
// own co-ordinates and elements.
#pragma once

#include <string>
#include <vector>

#include "../support/test_machine.h"
#include "common/program_globals.h"
#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"

namespace test {

struct ElementRow {
    std::string node1, node2, property = "1", family = "1";
};

class DrawingJob {
public:
    explicit DrawingJob(const StructureTypeProfile& profile, pc::Adapter adapter = pc::Adapter::Ega,
                        bool mouse = true)
        : machine(adapter, mouse)
    {
        UseProfile(profile);
        ResetProgramGlobal(Drawing);
        InitDisplay();
        SetDrawingWindow();
        Display.DrawColour = Cyan;
        JobPath = (machine.directory / "JOB").string();
        JobHeader = NewJobHeader(profile.TypeCode);
        // A new job's header file exists before its tables are opened.
        pc::DosFile header;
        pc::FileRewrite(header, JobPath + ".G1", JobHeaderSize);
        pc::FileClose(header);
        OpenTableFiles();
        // Record 0 of every table file is the blank row the editor writes.
        const TableRecord blank;
        for (int kind = CoordinateTable; kind <= SupportTable; ++kind) WriteTableRecord(kind, 0, blank);
    }
    ~DrawingJob()
    {
        CloseJob();
        ResetJobState();
        JobHeader = JobHeaderRecord{};
        ResetProgramGlobal(Drawing);
        ResetProfileState();
    }
    DrawingJob(const DrawingJob&) = delete;
    DrawingJob& operator=(const DrawingJob&) = delete;

    // Nodes 1..n from rows of co-ordinate texts.
    void SetNodes(const std::vector<std::vector<std::string>>& nodes)
    {
        int32_t record = 1;
        for (const auto& cells : nodes) {
            TableRecord row;
            for (size_t k = 0; k < cells.size(); ++k) SetCellText(row, static_cast<int>(k + 1), cells[k]);
            WriteTableRecord(CoordinateTable, record++, row);
        }
        JobHeader.NodeCount = static_cast<int16_t>(nodes.size());
    }

    void SetElements(const std::vector<ElementRow>& elements)
    {
        int32_t record = 1;
        for (const ElementRow& e : elements) {
            TableRecord row;
            SetCellText(row, 1, e.node1);
            SetCellText(row, 2, e.node2);
            SetCellText(row, 3, e.property);
            SetCellText(row, 4, e.family);
            WriteTableRecord(ElementTable, record++, row);
        }
        JobHeader.ElementCount = static_cast<int16_t>(elements.size());
    }

    std::string CoordinateCell(int32_t record, int cell)
    {
        TableRecord row;
        ReadTableRecord(CoordinateTable, record, row);
        return CellText(row, cell);
    }

    // The texts of cells 1..cells of records first..last of the open file of kind.
    std::vector<std::vector<std::string>> Rows(int kind, int32_t first, int32_t last, int cells)
    {
        std::vector<std::vector<std::string>> rows;
        for (int32_t record = first; record <= last; ++record) {
            TableRecord row;
            ReadTableRecord(kind, record, row);
            rows.emplace_back();
            for (int cell = 1; cell <= cells; ++cell) rows.back().push_back(CellText(row, cell));
        }
        return rows;
    }

    ScreenPoint Pos(int i) const { return Drawing.NodeScreenPos[static_cast<size_t>(i)]; }

    TestMachine machine;
};

}  // namespace test
