#include "companion/results/results_writer.h"

#include "companion/model/companion_reports.h"

int WriteResultsRows(const ResultsRows& rows, ResultsFormat format, ResultsTable table, std::ostream& out,
                     const std::string& hdf5File)
{
    if (format != ResultsFormat::Hdf5) {
        WriteResultsText(rows, format, table, out);
        return ExitClean;
    }
    return !hdf5File.empty() && WriteResultsHdf5(rows, table, hdf5File) ? ExitClean : ExitFileError;
}
