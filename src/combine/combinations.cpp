#include "combine/combinations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/results_file.h"
#include "combine/combination_state.h"
#include "common/pascal_text.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

namespace {

constexpr std::string_view CombinationCharacters{"*+-./0123456789"};
constexpr double NoValueYet = 1E10;     // what the running largest values start below
constexpr double DeflectionShare = 25;  // the largest displacement: a 25th of the model diagonal
constexpr double ForceShare = 10;       // the largest force of a kind: a 10th of it

int Count(int16_t value) { return std::max<int>(value, 0); }

bool ValidSlot(int k) { return k >= 1 && k <= CombinationLimit; }

// The sum over the terms of combination k of factor times the records read
// from recordOf(case), records records of ForcesPerEnd values each, in the
// order the terms were typed.
template <typename RecordOf>
bool SumTerms(int k, RecordOf recordOf, int records, std::vector<double>& sum)
{
    const auto slot = static_cast<size_t>(k);
    const size_t width = static_cast<size_t>(records) * Profile->ForcesPerEnd;
    std::vector<double> values(width, 0.0);
    std::fill(sum.begin(), sum.end(), 0.0);
    for (int l = 1; l <= Combinations.TermCount[slot]; ++l) {
        const int loadCase = Combinations.CombinationCase[slot][static_cast<size_t>(l)];
        const double factor = Combinations.CombinationFactor[slot][static_cast<size_t>(l)];
        if (ReadResultRecords(recordOf(loadCase), values.data(), records) != pc::IoOk) return false;
        for (size_t q = 0; q < width; ++q) sum[q] = factor * values[q] + sum[q];
    }
    return true;
}

// Stores the sum of one combination: in single mode as the result; in an
// envelope as a new maximum or minimum, the first combination setting both.
// A reversed component is compared by its sign-reversed value on both
// sides, so that its maximum is the end force whose reversal is largest.
void Keep(std::vector<double>& results, std::vector<double>& minima, size_t at, double value, bool first,
          bool reversed)
{
    if (!Combinations.EnvelopeMode) {
        results[at] = value;
        return;
    }
    const double sign = reversed ? -1.0 : 1.0;
    if (first || sign * value > sign * results[at]) results[at] = value;
    if (first || sign * value < sign * minima[at]) minima[at] = value;
}

double Scale(double largest, double share)
{
    return largest > 0.0 ? JobHeader.ModelSize / (share * largest) : 1.0;
}

}  // namespace

bool ParseCombinationTerms(const std::string& text, int loadCaseCount, std::vector<CombinationTerm>& terms)
{
    terms.clear();
    if (text.empty() || text.size() > CombinationTextLimit) return false;
    const size_t n = text.size();
    size_t s = 0;   // where the current number begins
    CombinationTerm term;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (CombinationCharacters.find(c) == std::string_view::npos) return false;
        if (c == '*') {
            // A second "*" in one term would quietly replace its case.
            if (static_cast<int>(terms.size()) >= TermLimit || term.Case != 0) return false;
            int16_t loadCase = 0;
            ValInteger(std::string_view(text).substr(s, i - s), loadCase);
            s = i + 1;
            if (loadCase < 1 || loadCase > loadCaseCount) return false;
            term.Case = loadCase;
        }
        if (c == '+' || i == n - 1) {
            if (static_cast<int>(terms.size()) >= TermLimit) return false;
            const size_t end = i == n - 1 ? n : i;   // a "+" that ends the text is part of the factor
            double factor = 0.0;
            ValReal(std::string_view(text).substr(std::min(s, end), end - std::min(s, end)), factor);
            s = i + 1;
            if (factor == 0.0 || term.Case == 0) return false;
            term.Factor = factor;
            terms.push_back(term);
            term = CombinationTerm{};
        }
    }
    return true;
}

bool ParseCombination(int k, const std::string& text)
{
    std::vector<CombinationTerm> terms;
    if (!ValidSlot(k) || !ParseCombinationTerms(text, JobHeader.LoadCaseCount, terms)) return false;
    std::array<int16_t, TermLimit + 1> cases{};
    std::array<double, TermLimit + 1> factors{};
    for (size_t m = 0; m < terms.size(); ++m) {
        cases[m + 1] = static_cast<int16_t>(terms[m].Case);
        factors[m + 1] = terms[m].Factor;
    }
    const auto slot = static_cast<size_t>(k);
    Combinations.CombinationText[slot] = text;
    Combinations.TermCount[slot] = static_cast<int16_t>(terms.size());
    Combinations.CombinationCase[slot] = cases;
    Combinations.CombinationFactor[slot] = factors;
    Combinations.CombinationJob[slot] = JobPath;
    return true;
}

void EmptyCombination(int k)
{
    if (!ValidSlot(k)) return;
    const auto slot = static_cast<size_t>(k);
    Combinations.CombinationText[slot].clear();
    Combinations.TermCount[slot] = 0;
    Combinations.CombinationCase[slot] = {};
    Combinations.CombinationFactor[slot] = {};
    Combinations.CombinationJob[slot].clear();
}

void EmptyCombinations()
{
    for (int k = 1; k <= CombinationLimit; ++k) EmptyCombination(k);
    Combinations.CombinationCount = 0;
}

bool CombinationUsable(int k)
{
    if (!ValidSlot(k)) return false;
    const auto slot = static_cast<size_t>(k);
    const int terms = Combinations.TermCount[slot];
    if (terms < 1 || terms > TermLimit || JobPath.empty() || Combinations.CombinationJob[slot] != JobPath)
        return false;
    for (int l = 1; l <= terms; ++l) {
        const int loadCase = Combinations.CombinationCase[slot][static_cast<size_t>(l)];
        if (loadCase < 1 || loadCase > JobHeader.LoadCaseCount) return false;
    }
    return true;
}

void SizeResultArrays()
{
    const size_t d = Profile->DofPerNode, f = static_cast<size_t>(2 * Profile->ForcesPerEnd);
    const size_t nodes = d * Count(JobHeader.NodeCount) + 1;
    const size_t elements = f * Count(JobHeader.ElementCount) + 1;
    const size_t supports = d * Count(JobHeader.SupportCount) + 1;
    Results.NodeResults.assign(nodes, 0.0);
    Results.NodeResultsMin.assign(nodes, 0.0);
    Results.ElementResults.assign(elements, 0.0);
    Results.ElementResultsMin.assign(elements, 0.0);
    Results.SupportResults.assign(supports, 0.0);
    Results.SupportResultsMin.assign(supports, 0.0);
}

void FreeResultArrays()
{
    for (std::vector<double>* array : {&Results.NodeResults, &Results.NodeResultsMin, &Results.ElementResults,
                                       &Results.ElementResultsMin, &Results.SupportResults,
                                       &Results.SupportResultsMin}) {
        array->clear();
        array->shrink_to_fit();
    }
}

bool ComputeCombinations()
{
    const int count = std::min<int>(Count(Combinations.CombinationCount), CombinationLimit);
    if (count == 0) return true;
    const int d = Profile->DofPerNode, e = Profile->ForcesPerEnd, f = 2 * e;
    const int nodes = Count(JobHeader.NodeCount), elements = Count(JobHeader.ElementCount),
              supports = Count(JobHeader.SupportCount);
    // A caller without the results menu (the companion) may not have sized them.
    if (Results.NodeResults.size() != static_cast<size_t>(d * nodes + 1) ||
        Results.ElementResults.size() != static_cast<size_t>(f * elements + 1) ||
        Results.SupportResults.size() != static_cast<size_t>(d * supports + 1))
        SizeResultArrays();

    double largestNode = -NoValueYet;
    std::array<double, MaxForcesPerEnd + 1> largestForce{};
    largestForce.fill(-NoValueYet);
    std::vector<double> a(static_cast<size_t>(f), 0.0);

    for (int j = 1; j <= nodes; ++j) {
        for (int k = 1; k <= count; ++k) {
            if (!SumTerms(k, [j](int lc) { return DisplacementRecord(j, lc); }, 1, a)) return false;
            for (int q = 1; q <= d; ++q) {
                const double value = a[static_cast<size_t>(q - 1)];
                largestNode = std::max(largestNode, std::fabs(value));
                Keep(Results.NodeResults, Results.NodeResultsMin, static_cast<size_t>(d * (j - 1) + q), value,
                     k == 1, false);
            }
        }
    }
    for (int m = 1; m <= elements; ++m) {
        for (int k = 1; k <= count; ++k) {
            if (!SumTerms(k, [m](int lc) { return EndForceRecord(m, lc, 1); }, 2, a)) return false;
            for (int q = 1; q <= f; ++q) {
                const double value = a[static_cast<size_t>(q - 1)];
                const int kind = q % e == 0 ? e : q % e;   // the same force at either end
                largestForce[static_cast<size_t>(kind)] =
                    std::max(largestForce[static_cast<size_t>(kind)], std::fabs(value));
                Keep(Results.ElementResults, Results.ElementResultsMin, static_cast<size_t>(f * (m - 1) + q), value,
                     k == 1, q > e);
            }
        }
    }
    for (int j = 1; j <= supports; ++j) {
        for (int k = 1; k <= count; ++k) {
            if (!SumTerms(k, [j](int lc) { return ReactionRecord(j, lc); }, 1, a)) return false;
            for (int q = 1; q <= d; ++q)
                Keep(Results.SupportResults, Results.SupportResultsMin, static_cast<size_t>(d * (j - 1) + q),
                     a[static_cast<size_t>(q - 1)], k == 1, false);
        }
    }

    Results.DeflectionScale = Scale(largestNode, DeflectionShare);
    for (int c = 1; c <= e; ++c)
        Results.ForceScale[static_cast<size_t>(c)] = Scale(largestForce[static_cast<size_t>(c)], ForceShare);
    return true;
}
