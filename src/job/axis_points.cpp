#include "job/axis_points.h"

#include "common/pascal_text.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

void WriteAxisPoints()
{
    if (JobHeader.NodeCount <= 0 || Profile == nullptr) return;
    const int32_t origin = JobHeader.NodeCount + 1;
    TableRecord row;
    WriteTableRecord(CoordinateTable, origin, row);
    const std::string length = StrReal(0.1 * JobHeader.ModelSize, 8);
    for (int i = 1; i <= Profile->AxisPoints; ++i) {
        ClearRecord(row);
        SetCellText(row, i, length);
        WriteTableRecord(CoordinateTable, origin + i, row);
    }
}
