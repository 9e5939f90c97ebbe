// The stiffness equations of a model solved by MUMPS over MPI, on one
// machine or several: each process gives the entries of its own share of
// the elements (MUMPS's distributed assembled input), MUMPS orders,
// factorises and solves every load case at once, the loads and the
// solution held by the first process. The programs' tests on the pivots
// are made as far as MUMPS tells of them: its null pivots are the pivots
// that are zero, its count of negative pivots a badly conditioned matrix.
// The processes also meet here to share what the analysis around the
// solution needs (sums, gathers and the solution itself).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "companion/solve/sparse_solver.h"

struct MumpsOutcome {
    // Solved, the factor's entries and the null pivots (the first, as
    // PivotIsZero) as SolveSparse gives them; the first process alone has
    // the pivots, every process the rest.
    SparseOutcome Outcome;
    int NegativePivots = 0;   // of the LDL', where they are MUMPS does not say
    int Failure = 0;          // MUMPS's own error (INFOG(1)) when it failed, else 0
};

// The processes of one run: MPI is started when the first is made and
// finalised when it goes, once in a process's life. Every process makes
// the same calls in the same order; each call returns when all have made
// it.
class MumpsRanks {
public:
    MumpsRanks();
    ~MumpsRanks();
    MumpsRanks(const MumpsRanks&) = delete;
    MumpsRanks& operator=(const MumpsRanks&) = delete;

    int Rank() const { return rank_; }
    int Ranks() const { return ranks_; }
    bool First() const { return rank_ == 0; }

    // The largest of every process's code.
    int WorstOf(int code) const;
    // The first process's code, told to every process.
    int FirstOf(int code) const;
    // values of every process added up, entry by entry, into the first's
    // (the same size on all); the others' left as they were.
    void SumOnFirst(std::vector<double>& values) const;
    // The same, keeping the largest.
    void LargestOnFirst(std::vector<double>& values) const;
    // The first process's values (and their count) told to every process.
    void FromFirst(std::vector<double>& values) const;
    // Every process's part, in the order of the processes, one after the
    // other into whole on the first (sized there by the caller).
    void GatherOnFirst(const std::vector<double>& part, double* whole) const;
    std::vector<int32_t> GatherOnFirst(const std::vector<int32_t>& part) const;
    // Each process's peak memory, in the order of the processes, on the
    // first.
    std::vector<int64_t> PeaksOnFirst(int64_t peak) const;

    // Solves a x = b, a the sum of every process's share (the upper
    // triangle by compressed columns, of the whole order), b the first
    // process's rhs of cases columns, which the solution replaces there.
    // stageDone is called after the ordering and after the factorisation;
    // the solution is timed by the caller, who adds its residual. Not
    // solved when a pivot is null or MUMPS fails; rhs is then left alone.
    MumpsOutcome Solve(const SparseMatrix& share, std::vector<double>& rhs, int cases,
                       const std::function<void(SparseStage)>& stageDone) const;

private:
    int rank_ = 0, ranks_ = 1;
    int here_ = 1;           // processes of the run on this machine
    bool started_ = false;   // MPI started by this object
};
