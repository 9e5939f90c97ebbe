#include "analysis/section.h"

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "common/report.h"
#include "job/job_files.h"
#include "job/table_record.h"
#include "platform/pc.h"

namespace {

double CellValue(const TableRecord& row, int cell) { return cell > 0 ? CellReal(row, cell) : 0.0; }

void SetPlaneFromCells(const TableRecord& row, int first, BendingPlane& plane) {
    if (first == 0) {
        plane.Stations.fill(0.0);
        plane.Coefficients = {4.0, 4.0, 2.0};
        plane.ShearRigidity = 0.0;
        return;
    }
    SetBendingPlane(CellReal(row, first), CellReal(row, first + 1), CellReal(row, first + 2),
                    CellReal(row, first + 3), plane);
}

}  // namespace

void ReadSection(int16_t p) {
    ElementWorkState& w = ProgramElementWork();
    const ElementFormulation& f = *w.Formulation;
    // The property file is read here rather than through the table layer so
    // that its errors carry this routine's own location texts.
    TableRecord row;
    pc::DosFile& file = JobFiles.Table[PropertyTable];
    int16_t code = pc::FileSeek(file, p);
    ReportError(code, f.SectionSeekDetail, file.name);
    if (code == pc::IoOk) {
        code = pc::FileRead(file, row.bytes.data(), 1);
        ReportError(code, f.SectionReadDetail, file.name);
    }
    SectionFromRow(w, row);
}

void SectionFromRow(ElementWorkState& w, const TableRecord& row) {
    const ElementFormulation& f = *w.Formulation;
    w.E = CellValue(row, f.Cells.E);
    w.G = CellValue(row, f.Cells.G);
    w.Density = CellValue(row, f.Cells.Density);
    w.A = CellValue(row, f.Cells.A);
    w.Ix = CellValue(row, f.Cells.Ix);
    SetPlaneFromCells(row, f.Cells.Iy1, w.PlaneY);
    SetPlaneFromCells(row, f.Cells.Iz1, w.PlaneZ);
}

void SetBendingPlane(double i1, double i2, double i3, double i4, BendingPlane& plane) {
    SectionStations& s = plane.Stations;
    plane.ShearRigidity = 0.0;
    if (i2 != 0.0 && i3 != 0.0 && i4 != 0.0) {
        // Given at the third points; linear between them.
        s[0] = i1;
        s[2] = i2;
        s[4] = i3;
        s[6] = i4;
        s[1] = (s[0] + s[2]) / 2.0;
        s[3] = (s[2] + s[4]) / 2.0;
        s[5] = (s[4] + s[6]) / 2.0;
        plane.Coefficients = TaperCoefficients(s);
    } else {
        s.fill(i1);
        plane.Coefficients = {4.0, 4.0, 2.0};
    }
}

BendingCoefficients TaperCoefficients(const SectionStations& stations) {
    // Flexibility integrals of the member by Simpson's rule over six
    // intervals, inverted to end stiffnesses.
    static constexpr std::array<double, StationCount> weight = {1, 4, 2, 4, 2, 4, 1};
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    for (int k = 0; k < StationCount; ++k) {
        const double xi = k / 6.0;
        const double a = 1.0 - xi;
        const double b = xi;
        const double q = stations[0] / stations[k];
        saa += weight[k] * a * a * q;
        sbb += weight[k] * b * b * q;
        sab += weight[k] * a * b * q;
    }
    const double d = 18.0 / (saa * sbb - sab * sab);
    return {sbb * d, saa * d, sab * d};
}
