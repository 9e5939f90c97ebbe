// Element-by-element frontal elimination. Only the front (a packed triangle),
// its load vectors and the equations of about one element live in WorkArea;
// element records go to FFFF.$$1 and eliminated equations to FFFF.$$2, both
// read back in reverse for the back substitution.
#include "analysis/frontal_solver.h"

#include <bitset>
#include <cmath>
#include <string>

#include "analysis/element_work.h"
#include "analysis/run_analysis.h"
#include "check/solution_order.h"
#include "common/error_codes.h"
#include "common/pascal_text.h"
#include "common/program_globals.h"
#include "common/real6.h"
#include "common/record_fields.h"
#include "common/report.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

FrontalSolverState Frontal;
const GlobalReset FrontalReset{Frontal};

namespace {

constexpr int16_t CodeStep = 1000;          // destination code = position + 1000 (flag + 1)
constexpr int MaxAppearances = 31;          // keeps the largest code within 16 bits
constexpr int RealBytes = 6;
constexpr int MaxLoadCases = 30;
constexpr int ElementAreaLimit = 438;      // a rigid3d ElementBlock with 30 load cases

const char* const ElementsFile = "FFFF.$$1";
const char* const EquationsFile = "FFFF.$$2";

// Where things sit in WorkArea for the front width of this solution.
struct FrontLayout {
    int n = 0, loads = 0, width = 0;
    int elementAreaSize = 0, loadVectorBase = 0, historyBase = 0;
    int top = 0, bufferStart = 0, solutionBase = 0;
};

// The solver's own storage, beside WorkArea.
struct SolverTables {
    std::array<int16_t, FrontCapacity + 1> FrontTable{};
    std::array<int16_t, ElementDofCapacity + 1> Position{};
    std::array<int16_t, SolutionCapacity + 1> BlockEnd{};
    std::array<int16_t, SolutionCapacity + 1> EliminationsBefore{};
    // The prefront's list of degree-of-freedom entries; slot
    // PrefrontCapacity + 1 - e holds the list position of element e's last entry.
    std::array<int16_t, PrefrontCapacity + 1> PrefrontList{};
    // Ends of the blocks flushed in the middle of an element because its
    // equations would not fit the buffer; read back last first. Every such
    // flush precedes one equation, so there are never more than equations.
    std::array<int16_t, PrefrontCapacity + 1> FlushEnd{};
    int flushCount = 0;
    // One block of equations as FFFF.$$2 holds it, on its way to or from the file.
    std::array<uint8_t, RealBytes * WorkAreaReals> EquationBytes{};
};

SolverTables Tables;
const GlobalReset TablesReset{Tables};

struct ScratchFiles {
    pc::DosFile elements, equations;
    bool elementsOpen = false, equationsOpen = false;
    int32_t equationsPos = 0;    // records written to FFFF.$$2 and not yet read back
    bool ioFailed = false;

    // A failure of either file leaves nothing to trust in the solution.
    bool Check(int16_t result, const char* file)
    {
        if (result == pc::IoOk) return true;
        ReportError(result, "", file);
        ioFailed = true;
        return false;
    }

    // Closing and erasing never spoil a finished solution: failures are shown
    // and the results stand.
    void CloseAndErase()
    {
        if (elementsOpen) {
            elementsOpen = false;
            ReportError(pc::FileClose(elements), "", ElementsFile);
            ReportError(pc::FileErase(ElementsFile), "", ElementsFile);
        }
        if (equationsOpen) {
            equationsOpen = false;
            ReportError(pc::FileClose(equations), "", EquationsFile);
            ReportError(pc::FileErase(EquationsFile), "", EquationsFile);
        }
    }

    // A quit from an error report inside the solution still takes the scratch
    // files away, silently, as the program ends.
    ~ScratchFiles()
    {
        if (elementsOpen) {
            pc::FileClose(elements);
            pc::FileErase(ElementsFile);
        }
        if (equationsOpen) {
            pc::FileClose(equations);
            pc::FileErase(EquationsFile);
        }
    }
};

int Tri(int m) { return m * (m + 1) / 2; }

std::string ElementDetail(int16_t e) { return "Element " + StrInt(e, 3); }

void Fail(int16_t code, const std::string& detail)
{
    ReportError(code, detail);
    Analysis.AnalysisFailed = true;
}

// ------------------------------------------------------------ scratch records

bool WriteElementRecord(ScratchFiles& files, int n, int16_t previousBefore)
{
    std::array<uint8_t, 2 * (2 * ElementDofCapacity + 1)> bytes{};
    PutInt16(bytes, 0, previousBefore);
    for (int i = 1; i <= n; ++i) {
        PutInt16(bytes, 2 * i, Frontal.GlobalDof[i]);
        PutInt16(bytes, 2 * (n + i), Frontal.DestinationCode[i]);
    }
    return files.Check(pc::FileWrite(files.elements, bytes.data(), static_cast<uint16_t>(2 * n + 1)), ElementsFile);
}

// Loads element s's global numbers and destination codes into Frontal and
// returns the EliminationsBefore of the element before it.
bool ReadElementRecord(ScratchFiles& files, int n, int s, int16_t& previousBefore)
{
    std::array<uint8_t, 2 * (2 * ElementDofCapacity + 1)> bytes{};
    if (!files.Check(pc::FileSeek(files.elements, (s - 1) * (2 * n + 1)), ElementsFile)) return false;
    if (!files.Check(pc::FileRead(files.elements, bytes.data(), static_cast<uint16_t>(2 * n + 1)), ElementsFile))
        return false;
    previousBefore = GetInt16(bytes, 0);
    for (int i = 1; i <= n; ++i) {
        Frontal.GlobalDof[i] = GetInt16(bytes, 2 * i);
        Frontal.DestinationCode[i] = GetInt16(bytes, 2 * (n + i));
    }
    return true;
}

// WorkArea[first .. last] to the end of FFFF.$$2 as 6-byte reals.
bool WriteEquationBlock(ScratchFiles& files, const WorkAreaBlock& work, int first, int last)
{
    const int count = last - first + 1;
    auto& bytes = Tables.EquationBytes;
    for (int k = 0; k < count; ++k) {
        if (!PutReal(bytes, RealBytes * k, work[first + k])) {
            files.Check(RealOverflow, EquationsFile);
            return false;
        }
    }
    if (!files.Check(pc::FileWrite(files.equations, bytes.data(), static_cast<uint16_t>(count)), EquationsFile))
        return false;
    files.equationsPos += count;
    return true;
}

// The last block of FFFF.$$2 not yet read, `count` reals, back into
// WorkArea[first ..]; the file is left at the block's start.
bool ReadEquationBlock(ScratchFiles& files, WorkAreaBlock& work, int first, int count)
{
    auto& bytes = Tables.EquationBytes;
    files.equationsPos -= count;
    if (files.equationsPos < 0) {
        files.ioFailed = true;
        ReportError(pc::IoDiskRead, "", EquationsFile);
        return false;
    }
    if (!files.Check(pc::FileSeek(files.equations, files.equationsPos), EquationsFile)) return false;
    if (!files.Check(pc::FileRead(files.equations, bytes.data(), static_cast<uint16_t>(count)), EquationsFile))
        return false;
    if (!files.Check(pc::FileSeek(files.equations, files.equationsPos), EquationsFile)) return false;
    for (int k = 0; k < count; ++k) work[first + k] = GetReal(bytes, RealBytes * k);
    return true;
}

// ------------------------------------------------------------ prefront

struct PrefrontResult {
    int width = 0;           // 0 after a failure
    int eliminations = 0;
};

// Builds every element's global numbers and destination codes and writes the
// element records.
PrefrontResult Prefront(ScratchFiles& files, int n, int elementCount)
{
    const int dofPerNode = Profile->DofPerNode;
    auto& list = Tables.PrefrontList;
    auto& front = Tables.FrontTable;
    front.fill(0);

    int entries = 0;
    for (int s = 1; s <= elementCount; ++s) {
        const int16_t e = SolutionOrder[s];
        ReadElement(e);
        for (int k = 1; k <= 2; ++k) {
            for (int d = 1; d <= dofPerNode; ++d) {
                const int global = (ElementEndNodes[k] - 1) * dofPerNode + d;
                if (global < 1 || global > INT16_MAX) {
                    Fail(NodeOutOfRange, ElementDetail(e));
                    return {};
                }
                list[++entries] = static_cast<int16_t>(-global);
            }
        }
        list[PrefrontCapacity + 1 - e] = static_cast<int16_t>(entries);
    }

    ReportProgress(ProgressStep::OrderingElements);
    int width = 0;
    int eliminations = 0;
    int previousLast = 0;
    int16_t previousBefore = 0;
    for (int s = 1; s <= elementCount; ++s) {
        const int16_t e = SolutionOrder[s];
        ReportProgress(ProgressStep::OrderingElements, static_cast<int16_t>(s));
        const int16_t recordBefore = previousBefore;
        Tables.EliminationsBefore[s] = static_cast<int16_t>(eliminations);
        previousBefore = Tables.EliminationsBefore[s];
        const int last = list[PrefrontCapacity + 1 - e];
        for (int at = previousLast + 1, i = 1; at <= last; ++at, ++i) {
            const int16_t v = list[at];
            if (v <= 0) {
                int p = 1;
                while (p <= width && front[p] != 0) ++p;
                if (p > FrontCapacity) {
                    Fail(NotEnoughMemory, "");
                    return {};
                }
                front[p] = v;
                if (p > width) width = p;
                int matches = 0;
                int lastMatch = at;
                for (int k = at; k <= entries; ++k) {
                    if (list[k] == v) {
                        list[k] = static_cast<int16_t>(p);
                        ++matches;
                        lastMatch = k;
                    }
                }
                if (matches > MaxAppearances) {
                    Fail(NotEnoughMemory, "");
                    return {};
                }
                list[lastMatch] = static_cast<int16_t>(p + CodeStep);
                list[at] = static_cast<int16_t>(p + CodeStep * (matches + 1));
            }
            Frontal.DestinationCode[i] = list[at];
        }
        previousLast = last;
        for (int i = 1; i <= n; ++i) {
            const int16_t flag = DecodeDestination(i);
            const int p = Frontal.FrontPosition;
            Frontal.GlobalDof[i] = static_cast<int16_t>(-front[p]);
            if (flag == 0 || flag == 1) {
                front[p] = 0;
                ++eliminations;
            }
        }
        if (!WriteElementRecord(files, n, recordBefore)) return {};
    }
    return {width, eliminations};
}

FrontLayout ComputeLayout(int n, int loads, int width)
{
    FrontLayout f;
    f.n = n;
    f.loads = loads;
    f.width = width;
    f.elementAreaSize = std::min(Tri(n) + n * loads, ElementAreaLimit);
    f.loadVectorBase = f.elementAreaSize + Tri(width);
    f.historyBase = f.loadVectorBase + loads * width;
    f.top = std::max((n + width) * loads, f.loadVectorBase + (loads + 1) * width);
    f.bufferStart = f.top + 1;
    f.solutionBase = f.top - loads * width;
    return f;
}

// ------------------------------------------------------------ elimination

// Front matrix entry (r, c) of the packed triangle, either order.
inline double& FrontEntry(WorkAreaBlock& w, const FrontLayout& f, int r, int c)
{
    return r <= c ? w[f.elementAreaSize + TriangleIndex(r, c)] : w[f.elementAreaSize + TriangleIndex(c, r)];
}

inline double& FrontLoad(WorkAreaBlock& w, const FrontLayout& f, int load, int p)
{
    return w[f.loadVectorBase + (load - 1) * f.width + p];
}

struct Front {
    int activeWidth = 0;
    int q = 0;            // last used real of the equation buffer
};

void Assemble(WorkAreaBlock& w, const FrontLayout& f)
{
    const auto& pos = Tables.Position;
    int k = 0;
    for (int i = 1; i <= f.n; ++i) {
        const int r = pos[i];
        for (int j = 1; j <= i; ++j) {
            const int c = pos[j];
            double value = w[++k];
            if (r == c && i != j) value *= 2.0;
            FrontEntry(w, f, r, c) += value;
        }
    }
    for (int l = 1; l <= f.loads; ++l)
        for (int j = 1; j <= f.n; ++j) FrontLoad(w, f, l, pos[j]) += w[++k];
}

// Eliminates the degree of freedom at front position p into an equation
// record at the end of the buffer. Returns false when the solution must stop.
bool Eliminate(WorkAreaBlock& w, const FrontLayout& f, Front& front, int p, int16_t e)
{
    const int b = front.q;
    const int recordEnd = b + front.activeWidth + f.loads + 3;
    double& pivotEntry = FrontEntry(w, f, p, p);
    const double pivot = pivotEntry;
    pivotEntry = 0.0;
    if (pivot == 0.0) {
        Frontal.FailedDof = Tables.FrontTable[p];
        Fail(PivotIsZero, ElementDetail(e));
        return false;
    }
    int q = b;
    for (int j = 1; j <= front.activeWidth; ++j) {
        double& rowValue = FrontEntry(w, f, p, j);
        double g = rowValue;
        w[++q] = g;
        if (g != 0.0) {
            g /= pivot;
            rowValue = 0.0;
            const double diagonal = FrontEntry(w, f, j, j);
            w[f.historyBase + j] += diagonal * diagonal;
            double* column = &w[f.elementAreaSize + TriangleIndex(1, j)];
            for (int r = 1; r <= j; ++r) column[r - 1] -= g * w[b + r];
        }
    }
    for (int l = 1; l <= f.loads; ++l) {
        double& rowValue = FrontLoad(w, f, l, p);
        double g = rowValue;
        w[++q] = g;
        if (g != 0.0) {
            g /= pivot;
            rowValue = 0.0;
            double* vector = &FrontLoad(w, f, l, 1);
            for (int r = 1; r <= front.activeWidth; ++r) vector[r - 1] -= g * w[b + r];
        }
    }
    w[b + p] = pivot;
    front.q = recordEnd;
    w[recordEnd] = front.activeWidth;
    w[recordEnd - 1] = p;
    w[recordEnd - 2] = Tables.FrontTable[p];

    double& history = w[f.historyBase + p];
    const double ratio = std::sqrt(history) / std::fabs(pivot);
    history = 0.0;
    if (ratio > IllConditionedRatio) {
        Frontal.FailedDof = Tables.FrontTable[p];
        Fail(IllConditioned, ElementDetail(e));
        return false;
    }
    if (ratio > BadlyConditionedRatio || pivot < 0.0) ReportError(BadlyConditioned, ElementDetail(e));

    Tables.FrontTable[p] = 0;
    while (front.activeWidth > 0 && Tables.FrontTable[front.activeWidth] == 0) --front.activeWidth;
    return true;
}

bool ForwardElimination(ScratchFiles& files, WorkAreaBlock& w, const FrontLayout& f, Front& front,
                        const SolverEntryPoints& entries, int elementCount)
{
    const int blockSize = Tri(f.n) + f.n * f.loads;
    ReportProgress(ProgressStep::ForwardElimination);
    for (int s = 1; s <= elementCount; ++s) {
        const int16_t e = SolutionOrder[s];
        ReportProgress(ProgressStep::ForwardElimination, e);
        int16_t previousBefore = 0;
        if (!ReadElementRecord(files, f.n, s, previousBefore)) return false;
        entries.ElementMatrices(e);
        for (int k = 1; k <= blockSize; ++k) w[k] = ElementWork.ElementBlock[k];

        Tables.BlockEnd[s] = static_cast<int16_t>(front.q);
        if (!WriteEquationBlock(files, w, f.bufferStart, front.q)) return false;
        front.q = f.bufferStart;

        for (int i = 1; i <= f.n; ++i) {
            DecodeDestination(i);
            const int p = Frontal.FrontPosition;
            Tables.FrontTable[p] = Frontal.GlobalDof[i];
            Tables.Position[i] = static_cast<int16_t>(p);
            if (p > front.activeWidth) front.activeWidth = p;
        }
        Assemble(w, f);

        for (int i = 1; i <= f.n; ++i) {
            const int16_t flag = DecodeDestination(i);
            if (flag != 0 && flag != 1) continue;
            const int p = Frontal.FrontPosition;
            if (front.q + front.activeWidth + f.loads + 3 > WorkAreaReals) {
                // The element's equations outgrow the buffer: flush what is
                // there as a block of its own, read back in its turn.
                if (Tables.flushCount >= PrefrontCapacity || front.q == f.bufferStart) {
                    Fail(NotEnoughMemory, "");
                    return false;
                }
                Tables.FlushEnd[++Tables.flushCount] = static_cast<int16_t>(front.q);
                if (!WriteEquationBlock(files, w, f.bufferStart, front.q)) return false;
                front.q = f.bufferStart;
            }
            if (!Eliminate(w, f, front, p, e)) return false;
        }
    }
    return true;
}

// ------------------------------------------------------------ back substitution

bool BackSubstitution(ScratchFiles& files, WorkAreaBlock& w, const FrontLayout& f, Front& front,
                      const SolverEntryPoints& entries, int elementCount, int eliminations)
{
    ReportProgress(ProgressStep::BackSubstitution);
    const int L = f.loads;
    auto X = [&](int l, int r) -> double& { return w[f.solutionBase + (l - 1) * f.width + r]; };
    int remaining = eliminations;
    int boundary = Tables.EliminationsBefore[elementCount];
    int s = elementCount;
    int q = front.q;
    while (true) {
        if (remaining > boundary) {
            if (q == f.bufferStart) {
                // The rest of this element's equations went out in a flush.
                if (Tables.flushCount == 0) {
                    files.ioFailed = true;
                    ReportError(pc::IoDiskRead, "", EquationsFile);
                    return false;
                }
                const int end = Tables.FlushEnd[Tables.flushCount--];
                if (!ReadEquationBlock(files, w, f.bufferStart, end - f.bufferStart + 1)) return false;
                q = end;
            }
            const int width = static_cast<int>(std::lround(w[q]));
            const int p = static_cast<int>(std::lround(w[q - 1]));
            const int h = q - L - 3;
            const int b = h - width;
            if (width < 1 || width > f.width || p < 1 || p > width || b < f.bufferStart) {
                files.ioFailed = true;
                ReportError(pc::IoDiskRead, "", EquationsFile);
                return false;
            }
            q = b;
            const double pivot = w[b + p];
            w[b + p] = 0.0;
            for (int l = 1; l <= L; ++l) {
                double x = w[h + l];
                const double* solution = &X(l, 1);
                for (int r = 1; r <= width; ++r) x -= w[b + r] * solution[r - 1];
                X(l, p) = x / pivot;
            }
            w[b + p] = pivot;
            --remaining;
        }
        while (remaining == boundary) {
            const int16_t e = SolutionOrder[s];
            ReportProgress(ProgressStep::BackSubstitution, e);
            if (!ReadEquationBlock(files, w, f.bufferStart, Tables.BlockEnd[s] - f.bufferStart + 1)) return false;
            int16_t previousBefore = 0;
            if (!ReadElementRecord(files, f.n, s, previousBefore)) return false;
            boundary = previousBefore;
            q = Tables.BlockEnd[s];
            for (int i = 1; i <= f.n; ++i) {
                DecodeDestination(i);
                const int p = Frontal.FrontPosition;
                for (int l = 1; l <= L; ++l) w[(l - 1) * f.n + i] = X(l, p);
            }
            entries.MemberForces(e);
            --s;
            if (s == 0) return true;
        }
    }
}

// Whether the job fits the solver's tables, and SolutionOrder names each
// element of the job once.
bool WithinCapacity(int n, int loads, int elementCount)
{
    if (elementCount < 1 || elementCount > SolutionCapacity || n * elementCount + elementCount > PrefrontCapacity
        || loads < 1 || loads > MaxLoadCases)
        return false;
    std::bitset<SolutionCapacity + 1> seen;
    for (int s = 1; s <= elementCount; ++s) {
        const int e = SolutionOrder[static_cast<size_t>(s)];
        if (e < 1 || e > elementCount || seen.test(static_cast<size_t>(e))) return false;
        seen.set(static_cast<size_t>(e));
    }
    return true;
}

}  // namespace

int16_t DecodeDestination(int i)
{
    if (i < 1 || i > ElementDofCapacity) {
        Frontal.FrontPosition = 0;
        Frontal.AppearanceFlag = -1;
        return Frontal.AppearanceFlag;
    }
    int code = Frontal.DestinationCode[i];
    int subtractions = 0;
    while (code >= CodeStep) {
        code -= CodeStep;
        ++subtractions;
    }
    Frontal.FrontPosition = static_cast<int16_t>(code);
    Frontal.AppearanceFlag = static_cast<int16_t>(subtractions - 1);
    return Frontal.AppearanceFlag;
}

void SolveFrontal(const SolverEntryPoints& entries)
{
    if (!Analysis.WorkArea) {
        Fail(NotEnoughMemory, "");
        return;
    }
    WorkAreaBlock& w = *Analysis.WorkArea;
    const int n = ElementDof;
    const int loads = JobHeader.LoadCaseCount;
    const int elementCount = JobHeader.ElementCount;
    Tables.flushCount = 0;
    Frontal.FrontWidth = 0;
    Frontal.FailedDof = 0;

    ScratchFiles files;
    files.elementsOpen = files.Check(pc::FileRewrite(files.elements, ElementsFile, 2), ElementsFile);
    if (files.elementsOpen)
        files.equationsOpen = files.Check(pc::FileRewrite(files.equations, EquationsFile, RealBytes), EquationsFile);

    if (files.elementsOpen && files.equationsOpen) {
        if (!WithinCapacity(n, loads, elementCount)) {
            Fail(NotEnoughMemory, "");
        } else if (const PrefrontResult pre = Prefront(files, n, elementCount); pre.width > 0) {
            Frontal.FrontWidth = static_cast<int16_t>(pre.width);
            const FrontLayout f = ComputeLayout(n, loads, pre.width);
            if (f.width + loads + 3 > WorkAreaReals - f.bufferStart) {
                Fail(NotEnoughMemory, "");
            } else {
                w.fill(0.0);
                Tables.FrontTable.fill(0);
                Front front;
                front.q = f.bufferStart;
                if (ForwardElimination(files, w, f, front, entries, elementCount))
                    BackSubstitution(files, w, f, front, entries, elementCount, pre.eliminations);
            }
        }
    }
    if (files.ioFailed) Analysis.AnalysisFailed = true;

    ReportProgress(ProgressStep::ClosingFiles);
    files.CloseAndErase();
}
