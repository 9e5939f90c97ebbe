// What the data check reads of a model, so that its checks are written once
// for the job files of the programs and for a model held in memory by the
// companion. Numbers are 32-bit; rows and cells count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/report.h"
#include "job/element_data.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

struct CheckedElement {
    std::array<int32_t, 3> Nodes{};   // ends 1 and 2; entry 0 unused
    int32_t Property = 0;
    int32_t Family = 0;
    std::array<double, EndStiffnessRatioLimit + 1> Ratios{};
};

class CheckedModel {
public:
    virtual ~CheckedModel() = default;

    // The structure type of the model.
    virtual const StructureTypeProfile& Type() const = 0;
    // Tells of an error or a warning the check found: the job's check on
    // the programs' report interface, a model in memory into what its
    // caller is given back.
    virtual void Report(int16_t code, const std::string& detail) = 0;

    virtual int32_t NodeCount() const = 0;
    virtual int32_t ElementCount() const = 0;
    virtual int32_t PropertyCount() const = 0;
    virtual int32_t SupportCount() const = 0;
    virtual int32_t LastLoadCase() const = 0;
    virtual int32_t LoadRowCount(int kind, int32_t loadCase) const = 0;
    // The most nodes and elements the model may have; beyond them the check
    // fails for want of memory.
    virtual int32_t NodeCapacity() const = 0;
    virtual int32_t ElementCapacity() const = 0;
    // Whether the number cells may hold 32-bit integers.
    virtual bool WideIntegers() const = 0;

    // The text of a cell of the table of kind (of loadCase for the load
    // tables, 0 otherwise); blank past the row's last cell.
    virtual std::string CellText(int kind, int32_t loadCase, int32_t row, int cell) = 0;
    // The first cell of rows 1..rows of that table that the number
    // conversion does not read whole (CellReadsWhole), a row's cells before
    // the next row's: its row and cell, row 0 when every cell reads. Each
    // cell through CellText unless the model has a faster way.
    struct CellPlace {
        int32_t Row = 0;
        int Cell = 0;
    };
    virtual CellPlace FirstUnreadableCell(int kind, int32_t loadCase, int32_t rows);
    virtual CheckedElement Element(int32_t e) = 0;
    // The co-ordinates of element e's ends 1 and 2 (entry 0 unused).
    virtual std::array<std::array<double, 3>, 3> EndsOf(int32_t e) = 0;
    virtual const TableRecord& PropertyRow(int32_t p) = 0;
    virtual int32_t SupportNode(int32_t b) = 0;
    virtual int32_t LoadedNode(int32_t loadCase, int32_t row) = 0;
    // The element-load rows of loadCase checked (ElementLoadRowsFit), what
    // it found reported; false when one names an element that does not exist.
    virtual bool ElementLoadsFit(int32_t loadCase) = 0;

    // Where the check is: a step begins, the elements' nodes have passed,
    // the load cases' tables of kind are gone through (a case at a time), a
    // case's table with rows is about to be read and is done with.
    virtual void StepBegins(ProgressStep step) = 0;
    virtual void ElementNodesPassed() = 0;
    virtual void LoadTableBegins(int kind) = 0;
    virtual void LoadCaseBegins(int32_t loadCase) = 0;
    virtual void LoadTableOpens(int kind, int32_t loadCase) = 0;
    virtual void LoadTableCloses(int kind) = 0;
    // A check failed with code, sending the user to choice and row (0 when
    // the table as a whole is at fault or no row is named).
    virtual void Failed(int16_t code, int16_t choice, int32_t row) = 0;
};

// The five checks over model in their fixed order, stopping at the first
// failure, which is reported through model.Report (its detail with 32-bit
// numbers) and handed to model.Failed. True when all passed.
bool RunDataChecks(CheckedModel& model);
