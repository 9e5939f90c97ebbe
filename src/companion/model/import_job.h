// A new job file set from a model: written complete in a private folder
// beside the job and only then moved into place, the header last, so that
// no half-written set is ever left as a job.
#pragma once

#include <string>

#include "companion/model/job_model.h"
#include "job/table_record.h"

// Writes model as the job whose base path is base. An existing job set is
// refused unless force, which replaces every file of it. Returns the exit
// code; failures are told on the companion's error stream.
int ImportJob(const JobModel& model, const std::string& base, bool force);

// The view of a model that has none, as leaving the co-ordinate table fits
// it in the programs' drawing window on the default (EGA) screen; false,
// with the view left as it is, when all nodes are at one point.
bool FitModelView(const CellRows& nodes, JobHeaderRecord& header);

// A row of a model's cells as the table file holds it (a text longer than
// a cell cut to the cell).
TableRecord RecordOf(const std::vector<std::string>& cells);
