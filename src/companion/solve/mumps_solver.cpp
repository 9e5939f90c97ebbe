#include "companion/solve/mumps_solver.h"

#include <algorithm>
#include <climits>

#include <dmumps_c.h>
#include <mpi.h>

#include "analysis/frontal_solver.h"
#include "common/error_codes.h"
#include "host/companion/companion_host.h"

namespace {

// MPI counts are ints: what may be longer goes in pieces of this many.
constexpr size_t Piece = size_t{1} << 28;

template <typename Step>
void InPieces(size_t count, Step step)
{
    for (size_t at = 0; at < count; at += Piece) step(at, static_cast<int>(std::min(Piece, count - at)));
}

void ReduceOnFirst(std::vector<double>& values, MPI_Op op, bool first)
{
    InPieces(values.size(), [&](size_t at, int count) {
        if (first) MPI_Reduce(MPI_IN_PLACE, values.data() + at, count, MPI_DOUBLE, op, 0, MPI_COMM_WORLD);
        else MPI_Reduce(values.data() + at, nullptr, count, MPI_DOUBLE, op, 0, MPI_COMM_WORLD);
    });
}

// Each process's part after the one before it into whole on the first.
template <typename T>
void Gather(const std::vector<T>& part, T* whole, MPI_Datatype type, int rank, int ranks)
{
    uint64_t mine = part.size();
    std::vector<uint64_t> sizes(static_cast<size_t>(ranks), 0);
    MPI_Gather(&mine, 1, MPI_UINT64_T, sizes.data(), 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    if (rank != 0) {
        InPieces(part.size(), [&](size_t at, int count) {
            MPI_Send(part.data() + at, count, type, 0, 0, MPI_COMM_WORLD);
        });
        return;
    }
    std::copy(part.begin(), part.end(), whole);
    size_t offset = part.size();
    for (int from = 1; from < ranks; ++from) {
        const size_t size = sizes[static_cast<size_t>(from)];
        InPieces(size, [&](size_t at, int count) {
            MPI_Recv(whole + offset + at, count, type, from, 0, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
        });
        offset += size;
    }
}

// One MUMPS instance over every process, ended however the solution ends.
struct Instance {
    DMUMPS_STRUC_C id{};
    Instance()
    {
        id.comm_fortran = static_cast<MUMPS_INT>(MPI_Comm_c2f(MPI_COMM_WORLD));
        id.par = 1;   // the first process works too
        id.sym = 2;   // symmetric, not taken to be positive definite: an LDL' that counts its negative pivots
        Run(-1);
    }
    ~Instance() { Run(-2); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    MUMPS_INT& Icntl(int i) { return id.icntl[i - 1]; }
    int Infog(int i) const { return id.infog[i - 1]; }
    // True when the phase went well (warnings aside).
    bool Run(int job)
    {
        id.job = job;
        dmumps_c(&id);
        return id.infog[0] >= 0;
    }
};

// MUMPS's errors of a workspace too small for the factor it found.
bool WorkspaceTooSmall(int error) { return error == -8 || error == -9 || error == -14 || error == -15 || error == -17 || error == -20; }

}  // namespace

MumpsRanks::MumpsRanks()
{
    int running = 0;
    MPI_Initialized(&running);
    if (running == 0) {
        MPI_Init(nullptr, nullptr);
        started_ = true;
    }
    MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks_);
    MPI_Comm machine = MPI_COMM_NULL;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank_, MPI_INFO_NULL, &machine);
    MPI_Comm_size(machine, &here_);
    MPI_Comm_free(&machine);
}

MumpsRanks::~MumpsRanks()
{
    if (started_) MPI_Finalize();
}

int MumpsRanks::WorstOf(int code) const
{
    int worst = code;
    MPI_Allreduce(&code, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
    return worst;
}

int MumpsRanks::FirstOf(int code) const
{
    MPI_Bcast(&code, 1, MPI_INT, 0, MPI_COMM_WORLD);
    return code;
}

void MumpsRanks::SumOnFirst(std::vector<double>& values) const { ReduceOnFirst(values, MPI_SUM, First()); }

void MumpsRanks::LargestOnFirst(std::vector<double>& values) const { ReduceOnFirst(values, MPI_MAX, First()); }

void MumpsRanks::FromFirst(std::vector<double>& values) const
{
    uint64_t size = values.size();
    MPI_Bcast(&size, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    values.resize(size);
    InPieces(values.size(), [&](size_t at, int count) { MPI_Bcast(values.data() + at, count, MPI_DOUBLE, 0, MPI_COMM_WORLD); });
}

void MumpsRanks::GatherOnFirst(const std::vector<double>& part, double* whole) const
{
    Gather(part, whole, MPI_DOUBLE, rank_, ranks_);
}

std::vector<int32_t> MumpsRanks::GatherOnFirst(const std::vector<int32_t>& part) const
{
    uint64_t mine = part.size(), total = 0;
    MPI_Reduce(&mine, &total, 1, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);
    std::vector<int32_t> whole(First() ? total : 0);
    Gather(part, whole.data(), MPI_INT32_T, rank_, ranks_);
    return whole;
}

std::vector<int64_t> MumpsRanks::PeaksOnFirst(int64_t peak) const
{
    std::vector<int64_t> peaks(First() ? static_cast<size_t>(ranks_) : 0);
    MPI_Gather(&peak, 1, MPI_INT64_T, peaks.data(), 1, MPI_INT64_T, 0, MPI_COMM_WORLD);
    return peaks;
}

MumpsOutcome MumpsRanks::Solve(const SparseMatrix& share, std::vector<double>& rhs, int cases,
                               const std::function<void(SparseStage)>& stageDone) const
{
    MumpsOutcome result;
    SparseOutcome& outcome = result.Outcome;
    if (share.Order == 0) {
        outcome.Solved = true;
        return result;
    }
    companionhost::LimitBlasThreads(here_);
    // This process's entries, counted from 1 as MUMPS counts them.
    std::vector<MUMPS_INT> rows, columns;
    rows.reserve(share.Values.size());
    columns.reserve(share.Values.size());
    for (int j = 0; j < share.Order; ++j)
        for (int k = share.ColumnStart[static_cast<size_t>(j)]; k < share.ColumnStart[static_cast<size_t>(j) + 1]; ++k) {
            rows.push_back(share.Rows[static_cast<size_t>(k)] + 1);
            columns.push_back(j + 1);
        }

    Instance mumps;
    for (int stream = 1; stream <= 3; ++stream) mumps.Icntl(stream) = -1;   // MUMPS says nothing itself
    mumps.Icntl(4) = 0;
    mumps.Icntl(5) = 0;    // assembled entries,
    mumps.Icntl(18) = 3;   // each process giving its own
    // The rows brought to an infinity norm of 1 before the factorisation,
    // so that a null pivot, below 1 / IllConditionedRatio of the scaled
    // matrix, is the pivot the programs' ratio of the diagonal to the pivot
    // would refuse.
    mumps.Icntl(8) = 7;
    mumps.Icntl(24) = 1;
    mumps.id.cntl[2] = 1.0 / IllConditionedRatio;
    // The last front factorised like the others, not by ScaLAPACK, which
    // neither counts negative pivots nor finds null ones.
    mumps.Icntl(13) = 1;
    mumps.id.n = share.Order;
    mumps.id.nnz_loc = static_cast<MUMPS_INT8>(share.Values.size());
    mumps.id.irn_loc = rows.data();
    mumps.id.jcn_loc = columns.data();
    mumps.id.a_loc = const_cast<double*>(share.Values.data());

    const bool ordered = mumps.Run(1);
    stageDone(SparseStage::Ordering);
    if (!ordered) {
        result.Failure = mumps.Infog(1);
        return result;
    }
    // A factor larger than the analysis foresaw is given room and tried again.
    bool factorised = mumps.Run(2);
    for (int again = 0; !factorised && again < 4 && WorkspaceTooSmall(mumps.Infog(1)); ++again) {
        mumps.Icntl(14) = std::max<MUMPS_INT>(mumps.Icntl(14), 20) * 2;
        factorised = mumps.Run(2);
    }
    if (factorised) {
        const int entries = mumps.Infog(29);
        outcome.FactorNonZeros = entries >= 0 ? entries : -static_cast<int64_t>(entries) * 1000000;
    }
    stageDone(SparseStage::Factorisation);
    if (!factorised) {
        result.Failure = mumps.Infog(1);
        return result;
    }
    result.NegativePivots = mumps.Infog(12);
    if (mumps.Infog(28) > 0) {
        if (First()) outcome.Pivots.push_back({PivotIsZero, mumps.id.pivnul_list[0] - 1});
        return result;
    }

    if (First()) {
        mumps.id.rhs = rhs.data();
        mumps.id.nrhs = cases;
        mumps.id.lrhs = share.Order;
    }
    if (!mumps.Run(3)) {
        result.Failure = mumps.Infog(1);
        return result;
    }
    outcome.Solved = true;
    return result;
}
