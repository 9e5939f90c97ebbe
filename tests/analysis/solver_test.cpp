// The frontal solver on its own: element matrices come from a fixture, the
// displacements handed to the member forces are compared with a dense solve
// of the same assembled equations done here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "analysis/analysis_session.h"
#include "analysis/element_work.h"
#include "analysis/frontal_solver.h"
#include "check/solution_order.h"

namespace {

// What the fixture's ElementMatrices hands out and what MemberForces saw.
struct Fixture {
    // `n` is the number of freedoms of one element over both its nodes, so GlobalDof counts on it
    // being twice `dofPerNode`.
    int n = 0, dofPerNode = 0, loads = 1;
    std::map<int, std::vector<double>> blocks;          // per element: triangle, then loads
    std::map<int, std::vector<int16_t>> codes;          // destination codes seen by ElementMatrices
    std::map<int, std::vector<double>> displacements;   // ElementDisplacements seen by MemberForces
    // Elements in the order the solver asked for their member forces; it stays empty when back
    // substitution never began.
    std::vector<int> memberForcesOrder;
};

// The solver's entry points are plain functions that get only an element number, so everything
// they hand out or record goes through this one global. SolverRun resets it, which keeps one
// test's data out of the next.
Fixture Current;

// Plays the part of an element type's matrix routine. The block is shifted by one because
// ElementBlock counts from 1, and the zero fill first keeps the previous element's numbers from
// lingering. An element without a block makes at() throw instead of solving with zeros.
void FixtureMatrices(int16_t e) {
    const auto& block = Current.blocks.at(e);
    ElementWork.ElementBlock.fill(0.0);
    for (size_t k = 0; k < block.size(); ++k) ElementWork.ElementBlock[k + 1] = block[k];
    std::vector<int16_t>& codes = Current.codes[e];
    // The codes are copied now because the solver sets them anew for each element; entry 0 is
    // skipped as the array counts from 1.
    codes.assign(Frontal.DestinationCode.begin() + 1, Frontal.DestinationCode.begin() + 1 + Current.n);
}

// Copies the element's displacements out case by case: with n = 4, freedom 3 of load case 2 lands
// at index 1 * 4 + 3 - 1 = 6. ExpectMatchesDenseSolve reads them back by the same formula.
void FixtureForces(int16_t e) {
    std::vector<double>& d = Current.displacements[e];
    d.resize(static_cast<size_t>(Current.n * Current.loads));
    for (int lc = 1; lc <= Current.loads; ++lc)
        for (int i = 1; i <= Current.n; ++i) d[static_cast<size_t>((lc - 1) * Current.n + i - 1)] = ElementDisplacement(lc, i);
    Current.memberForcesOrder.push_back(e);
}

const SolverEntryPoints FixtureEntries{FixtureMatrices, FixtureForces};

using Elements = std::vector<std::pair<int, int>>;

// A job whose element table holds `elements`; the solution order is the
// element numbering unless `order` says otherwise.
test::TestJob JobOf(const std::string& program, const Elements& elements, int loads) {
    test::TestJob job;
    job.program = program;
    job.loadCases = loads;
    int nodes = 0;
    for (const auto& [a, b] : elements) {
        job.elements.push_back({std::to_string(a), std::to_string(b), "1", "1"});
        nodes = std::max({nodes, a, b});
    }
    // The highest node number used sets the node count. All nodes may sit at the origin because
    // the fixture's matrices don't depend on geometry.
    job.coords.assign(static_cast<size_t>(nodes), {"0", "0", "0"});
    return job;
}

// SolutionOrder counts from 1. Only the first order.size() entries are written, so the list should
// name as many elements as the job has.
void SetOrder(const std::vector<int>& order) {
    for (size_t s = 0; s < order.size(); ++s) SolutionOrder[s + 1] = static_cast<int16_t>(order[s]);
}

std::vector<int> NumberOrder(size_t count) {
    std::vector<int> order(count);
    for (size_t s = 0; s < count; ++s) order[s] = static_cast<int>(s + 1);
    return order;
}

// Random symmetric positive definite element matrices (A A' plus the
// identity, which also ties every node to the ground) and random loads.
void FillRandomBlocks(const Elements& elements, int n, int loads, unsigned seed, double diagonalShift = 1.0) {
    // The fixed seed makes a failure repeatable. For each element the numbers for A are drawn
    // first and its loads afterwards.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Current.blocks.clear();
    for (size_t e = 1; e <= elements.size(); ++e) {
        std::vector<double> a(static_cast<size_t>(n * n));
        for (double& x : a) x = value(random);
        std::vector<double> block;
        for (int j = 1; j <= n; ++j) {
            // Walks the upper triangle column by column: (1,1), (1,2), (2,2), (1,3) and so on.
            // DenseSolve finds the terms again through TriangleIndex, so this order must stay in
            // step with it.
            for (int i = 1; i <= j; ++i) {
                double k = i == j ? diagonalShift : 0.0;
                for (int m = 0; m < n; ++m) k += a[static_cast<size_t>((i - 1) * n + m)] * a[static_cast<size_t>((j - 1) * n + m)];
                block.push_back(k);
            }
        }
        // The load vectors follow the triangle, one whole case after another. For 12 freedoms and
        // 30 cases that makes 78 + 360 = 438 numbers.
        for (int l = 0; l < loads * n; ++l) block.push_back(value(random));
        Current.blocks[static_cast<int>(e)] = block;
    }
}

// Turns an element's freedom i into a number in the whole structure, both counted from 1. With two
// freedoms per node, freedom 3 of element {2, 3} is the first of node 3: (3 - 1) * 2 + 1 = 5.
int GlobalDof(const Elements& elements, int e, int i) {
    const auto& [a, b] = elements[static_cast<size_t>(e - 1)];
    const int node = i <= Current.dofPerNode ? a : b;
    const int d = i <= Current.dofPerNode ? i : i - Current.dofPerNode;
    return (node - 1) * Current.dofPerNode + d;
}

// The assembled equations solved directly by Gaussian elimination with
// partial pivoting; x[lc][global - 1].
std::vector<std::vector<double>> DenseSolve(const Elements& elements) {
    // The highest freedom in use gives the size. Each freedom up to it needs stiffness from some
    // element, or its pivot below would be zero.
    int size = 0;
    for (int e = 1; e <= static_cast<int>(elements.size()); ++e)
        for (int i = 1; i <= Current.n; ++i) size = std::max(size, GlobalDof(elements, e, i));
    const int n = Current.n, loads = Current.loads;
    // The load cases are extra columns to the right of the matrix, so each row operation treats
    // them along with the stiffness.
    std::vector<std::vector<double>> k(static_cast<size_t>(size), std::vector<double>(static_cast<size_t>(size + loads), 0.0));
    for (int e = 1; e <= static_cast<int>(elements.size()); ++e) {
        const auto& block = Current.blocks.at(e);
        for (int j = 1; j <= n; ++j) {
            for (int i = 1; i <= j; ++i) {
                const double v = block[static_cast<size_t>(TriangleIndex(i, j) - 1)];
                const int gi = GlobalDof(elements, e, i) - 1, gj = GlobalDof(elements, e, j) - 1;
                k[gi][gj] += v;
                // The block holds one half of a symmetric matrix, so the term is mirrored here; a
                // diagonal term must not be added twice.
                if (i != j) k[gj][gi] += v;
            }
        }
        for (int l = 0; l < loads; ++l)
            for (int i = 1; i <= n; ++i)
                k[GlobalDof(elements, e, i) - 1][static_cast<size_t>(size + l)] += block[static_cast<size_t>(n * (n + 1) / 2 + l * n + i - 1)];
    }
    for (int c = 0; c < size; ++c) {
        int pivot = c;
        for (int r = c + 1; r < size; ++r)
            if (std::fabs(k[r][c]) > std::fabs(k[pivot][c])) pivot = r;
        std::swap(k[c], k[pivot]);
        // Rows above the pivot are cleared as well as those below, which leaves a diagonal matrix
        // and needs no back substitution.
        for (int r = 0; r < size; ++r) {
            if (r == c || k[r][c] == 0.0) continue;
            // The factor is taken before the inner loop, whose first step overwrites k[r][c].
            const double f = k[r][c] / k[c][c];
            for (int m = c; m < size + loads; ++m) k[r][m] -= f * k[c][m];
        }
    }
    std::vector<std::vector<double>> x(static_cast<size_t>(loads), std::vector<double>(static_cast<size_t>(size)));
    for (int l = 0; l < loads; ++l)
        for (int r = 0; r < size; ++r) x[l][r] = k[r][static_cast<size_t>(size + l)] / k[r][r];
    return x;
}

void ExpectMatchesDenseSolve(const Elements& elements, double tolerance) {
    const auto x = DenseSolve(elements);
    // An element missing from the records means its member forces were never asked for; the ASSERT
    // leaves this helper at once, before at() could throw.
    ASSERT_EQ(Current.displacements.size(), elements.size());
    for (int e = 1; e <= static_cast<int>(elements.size()); ++e) {
        const auto& d = Current.displacements.at(e);
        for (int lc = 1; lc <= Current.loads; ++lc)
            for (int i = 1; i <= Current.n; ++i) {
                const double expected = x[lc - 1][GlobalDof(elements, e, i) - 1];
                // The tolerance is relative for large displacements and absolute for those near
                // zero, thanks to the added 1.
                EXPECT_NEAR(d[static_cast<size_t>((lc - 1) * Current.n + i - 1)], expected, tolerance * (1.0 + std::fabs(expected)))
                    << "element " << e << " load case " << lc << " freedom " << i;
            }
    }
}

// Sets up one run of the solver. A test constructs it, then fills the blocks, then calls Solve():
// the constructor replaces the whole fixture, so blocks filled earlier would be lost.
struct SolverRun {
    SolverRun(const std::string& program, const Elements& elements, int loads, const std::vector<int>& order)
        : session(JobOf(program, elements, loads)) {
        Current = Fixture{};
        // Both sizes depend on the program type, so they are read only after the session has been
        // built for it.
        Current.n = ElementDof;
        Current.dofPerNode = Profile->DofPerNode;
        Current.loads = loads;
        SetOrder(order);
    }
    void Solve() {
        OpenTableFiles();
        // A new zeroed work area for each run, so that nothing carries over from an earlier
        // solution.
        Analysis.WorkArea = std::make_unique<WorkAreaBlock>();
        Analysis.WorkArea->fill(0.0);
        PushWindow(6, 1, 13, 43, true);
        SolveFrontal(FixtureEntries);
        PopWindow();
        CloseJob();
    }
    test::AnalysisSession session;
};

TEST(SolverFrontal, DestinationCodesOfTwoBarsFollowTheirAppearances) {
    const Elements bars{{1, 2}, {2, 3}};
    SolverRun run("pin2d", bars, 1, {1, 2});
    FillRandomBlocks(bars, 4, 1, 1);
    run.Solve();
    EXPECT_EQ(Current.codes[1], (std::vector<int16_t>{2001, 2002, 3003, 3004}));
    // Node 2 appears in both elements: its codes are 3003 and 3004 at the first appearance and
    // 1003 and 1004 at the last, the remainder being its place in the front. Node 3, seen once,
    // gets 2001 and 2002, the places node 1 has given up.
    EXPECT_EQ(Current.codes[2], (std::vector<int16_t>{1003, 1004, 2001, 2002}));
    // Back substitution runs against the solution order, so the last element comes first.
    EXPECT_EQ(Current.memberForcesOrder, (std::vector<int>{2, 1}));
    EXPECT_FALSE(Analysis.AnalysisFailed);
    EXPECT_FALSE(run.session.ScratchFilesLeft());
    ExpectMatchesDenseSolve(bars, 1e-9);
}

TEST(SolverFrontal, SingleElementEliminatesEverythingAtOnce) {
    const Elements bar{{1, 2}};
    SolverRun run("rigid2d", bar, 3, {1});
    FillRandomBlocks(bar, 6, 3, 2);
    run.Solve();
    EXPECT_EQ(Current.codes[1], (std::vector<int16_t>{2001, 2002, 2003, 2004, 2005, 2006}));
    ExpectMatchesDenseSolve(bar, 1e-9);
}

// A grid of nodes `columns` wide and `rows` long with members along both
// directions and one diagonal per bay: the front spans about one row of nodes.
Elements MeshOf(int columns, int rows) {
    Elements elements;
    auto node = [&](int c, int r) { return r * columns + c + 1; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (c + 1 < columns) elements.emplace_back(node(c, r), node(c + 1, r));
            if (r + 1 < rows) elements.emplace_back(node(c, r), node(c, r + 1));
            // The diagonal names its higher node first, for example {6, 1} in a grid four wide, so
            // both directions of numbering occur within elements.
            if (c + 1 < columns && r + 1 < rows) elements.emplace_back(node(c + 1, r + 1), node(c, r));
        }
    return elements;
}

struct MeshCase {
    const char* program;
    int columns, rows, loads;
    // Makes the solution order from the number of elements, which is known only once the mesh is
    // built.
    std::vector<int> (*order)(size_t);
};

std::vector<int> ReversedOrder(size_t count) {
    std::vector<int> order = NumberOrder(count);
    std::reverse(order.begin(), order.end());
    return order;
}

class SolverMesh : public testing::TestWithParam<MeshCase> {};

TEST_P(SolverMesh, AgreesWithADenseSolveInEveryLoadCase) {
    const MeshCase& c = GetParam();
    const Elements mesh = MeshOf(c.columns, c.rows);
    SolverRun run(c.program, mesh, c.loads, c.order(mesh.size()));
    FillRandomBlocks(mesh, ElementDof, c.loads, 7);
    run.Solve();
    EXPECT_FALSE(Analysis.AnalysisFailed);
    // Positive definite matrices give positive pivots only, so a warning here would be a false
    // one.
    EXPECT_EQ(run.session.host.Seen("Badly conditioned"), 0);
    EXPECT_FALSE(run.session.ScratchFilesLeft());
    ExpectMatchesDenseSolve(mesh, 1e-8);
}

// The last rigid3d case fills ElementBlock exactly (30 load cases) and has a
// front so wide that one element's equations outgrow the buffer.
INSTANTIATE_TEST_SUITE_P(Types, SolverMesh,
                         testing::Values(MeshCase{"pin2d", 4, 6, 2, NumberOrder}, MeshCase{"pin3d", 3, 5, 1, ReversedOrder},
                                         MeshCase{"grid2d", 5, 4, 4, NumberOrder}, MeshCase{"rigid2d", 3, 3, 30, ReversedOrder},
                                         MeshCase{"rigid3d", 3, 3, 2, NumberOrder}, MeshCase{"rigid3d", 9, 3, 30, NumberOrder}),
                         [](const testing::TestParamInfo<MeshCase>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, hence the grid size, as in rigid3d_9x3_30cases.
                             const MeshCase& c = param.param;
                             return std::string(c.program) + "_" + std::to_string(c.columns) + "x" + std::to_string(c.rows) + "_"
                                    + std::to_string(c.loads) + "cases";
                         });

// Builds the error text the box shows after "Element " for element e.
std::string ElementText(int e) {
    std::string number = std::to_string(e);
    // Numbers are right-aligned in three places, so element 2 has two blanks more in front. The
    // min keeps the unsigned subtraction from wrapping for longer numbers.
    return "Element " + std::string(3 - std::min<size_t>(3, number.size()), ' ') + number;
}

TEST(SolverFrontal, ZeroPivotStopsTheSolutionAtItsElement) {
    const Elements chain{{1, 2}, {2, 3}, {3, 4}};
    SolverRun run("pin2d", chain, 1, {1, 2, 3});
    FillRandomBlocks(chain, 4, 1, 3);
    // Node 2's z freedom (global 4) carries no stiffness from either of its
    // elements: its pivot is exactly zero when element 2 eliminates it.
    for (int e : {1, 2}) {
        auto& block = Current.blocks[e];
        const int local = e == 1 ? 4 : 2;
        // Clears the freedom's whole row and column. Only terms with i <= j are stored, so min and
        // max pick the stored one of each pair. Without coupling, eliminating the other freedoms
        // can't put anything on this diagonal.
        for (int other = 1; other <= 4; ++other)
            block[static_cast<size_t>(TriangleIndex(std::min(local, other), std::max(local, other)) - 1)] = 0.0;
    }
    run.Solve();
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_GT(run.session.host.Seen("Pivot is zero"), 0);
    EXPECT_GT(run.session.host.Seen(ElementText(2)), 0);
    EXPECT_TRUE(Current.memberForcesOrder.empty());
    EXPECT_FALSE(run.session.ScratchFilesLeft());
}

TEST(SolverFrontal, NegativePivotWarnsAndTheSolutionCompletes) {
    const Elements chain{{1, 2}, {2, 3}};
    SolverRun run("pin2d", chain, 2, {1, 2});
    FillRandomBlocks(chain, 4, 2, 4);
    Current.blocks[1][0] = -50.0;   // node 1, x: eliminated after element 1 with a negative pivot
    run.Solve();
    EXPECT_FALSE(Analysis.AnalysisFailed);
    EXPECT_GT(run.session.host.Seen("Badly conditioned matrix"), 0);
    EXPECT_GT(run.session.host.Seen(ElementText(1)), 0);
    EXPECT_FALSE(run.session.ScratchFilesLeft());
    ExpectMatchesDenseSolve(chain, 1e-9);
}

// "Q" in the warning's error box ends the program; the scratch files go
// all the same.
TEST(SolverFrontal, QuitFromAWarningTakesTheScratchFilesAway) {
    const Elements chain{{1, 2}, {2, 3}};
    SolverRun run("pin2d", chain, 1, {1, 2});
    FillRandomBlocks(chain, 4, 1, 4);
    Current.blocks[1][0] = -50.0;
    run.session.host.keys.push_back('Q');
    // The exception leaves Solve() before PopWindow and CloseJob, so the scratch files have to go
    // without them.
    EXPECT_THROW(run.Solve(), pc::ProgramEnd);
    EXPECT_GT(run.session.host.Seen("Badly conditioned matrix"), 0);
    EXPECT_FALSE(run.session.ScratchFilesLeft());
}

// Blocks with a unit diagonal and nothing else.
void FillUnitBlocks(size_t elements, int n, int loads) {
    Current.blocks.clear();
    for (size_t e = 1; e <= elements; ++e) {
        std::vector<double> block(static_cast<size_t>(n * (n + 1) / 2 + n * loads), 0.0);
        for (int i = 1; i <= n; ++i) block[static_cast<size_t>(TriangleIndex(i, i) - 1)] = 1.0;
        for (int l = 0; l < loads * n; ++l) block[static_cast<size_t>(n * (n + 1) / 2 + l)] = 1.0;
        Current.blocks[static_cast<int>(e)] = block;
    }
}

TEST(SolverFrontal, PivotFarBelowItsHistoryIsIllConditioned) {
    const Elements chain{{1, 2}, {2, 3}};
    SolverRun run("pin2d", chain, 1, {1, 2});
    FillUnitBlocks(chain.size(), 4, 1);
    // Node 1 x and node 2 x coupled as [[k, k], [k, k]] in element 1: after
    // node 1 goes, node 2 x keeps only the tiny stiffness element 2 adds.
    const double k = 1.0E9;
    auto& first = Current.blocks[1];
    first[TriangleIndex(1, 1) - 1] = k;
    first[TriangleIndex(1, 3) - 1] = k;
    first[TriangleIndex(3, 3) - 1] = k;
    // Freedom 1 of element 2 is freedom 3 of element 1. Eliminating node 1 leaves 1E9 - 1E9 * 1E9
    // / 1E9 = 0 there, so the pivot is 1E-3 against a former 1E9: positive, but twelve orders
    // smaller.
    Current.blocks[2][TriangleIndex(1, 1) - 1] = 1.0E-3;
    run.Solve();
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_GT(run.session.host.Seen("Ill conditioned matrix"), 0);
    EXPECT_GT(run.session.host.Seen(ElementText(2)), 0);
    EXPECT_TRUE(Current.memberForcesOrder.empty());
    EXPECT_FALSE(run.session.ScratchFilesLeft());
}

struct CapacityCase {
    const char* name;
    const char* program;
    Elements elements;
    int loads;
};

// Every element meets at node 1, so `arms` is the number of elements its freedoms appear in.
Elements Star(int arms) {
    Elements elements;
    for (int k = 2; k <= arms + 1; ++k) elements.emplace_back(1, k);
    return elements;
}

// Nodes 1..m each tied to one of m + 1..2m, which are chained together: all
// of m + 1..2m wait in the front at once.
Elements WideFront(int m) {
    // For m = 3 the elements are {1,4}, {2,5}, {3,6}, {4,5}, {5,6}: nodes 1 to 3 leave at once,
    // while 4 to 6 wait for the chain.
    Elements elements;
    for (int k = 1; k <= m; ++k) elements.emplace_back(k, m + k);
    for (int k = m + 1; k < 2 * m; ++k) elements.emplace_back(k, k + 1);
    return elements;
}

// Only two nodes are in the front at a time, so a long chain runs into the limits on length and
// not on width.
Elements Chain(int count) {
    Elements elements;
    for (int k = 1; k <= count; ++k) elements.emplace_back(k, k + 1);
    return elements;
}

class SolverCapacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(SolverCapacity, ModelBeyondALimitIsRefusedBeforeAnythingIsSolved) {
    const CapacityCase& c = GetParam();
    SolverRun run(c.program, c.elements, c.loads, NumberOrder(c.elements.size()));
    FillRandomBlocks(c.elements, ElementDof, c.loads, 6);
    run.Solve();
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_GT(run.session.host.Seen("Not enough memory for solution"), 0);
    // No displacements were handed out, so the refusal came before back substitution.
    EXPECT_TRUE(Current.displacements.empty());
    EXPECT_FALSE(run.session.ScratchFilesLeft());
}

// In pin2d, WideFront(52) has 104 freedoms waiting, over the 100 positions. WideFront(48) peaks at
// 98, the 96 waiting and the two of the node just leaving, so it is refused for the work area
// instead.
INSTANTIATE_TEST_SUITE_P(
    Limits, SolverCapacity,
    testing::Values(CapacityCase{"MoreThan2000Elements", "pin2d", Chain(2001), 1},
                    CapacityCase{"PrefrontListOver10000", "pin3d", Chain(1429), 1},
                    CapacityCase{"FrontOver100Positions", "pin2d", WideFront(52), 1},
                    CapacityCase{"FrontTooWideForTheWorkArea", "pin2d", WideFront(48), 1},
                    CapacityCase{"FreedomInMoreThan31Elements", "pin2d", Star(32), 1}),
    [](const testing::TestParamInfo<CapacityCase>& param) { return std::string(param.param.name); });

TEST(SolverFrontal, OrderThatNamesAnElementTwiceIsRefused) {
    const Elements chain{{1, 2}, {2, 3}, {3, 4}};
    // Element 1 is named twice and element 2 not at all, though the list has the right length.
    SolverRun run("pin2d", chain, 1, {1, 3, 1});
    FillRandomBlocks(chain, 4, 1, 9);
    run.Solve();
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_GT(run.session.host.Seen("Not enough memory for solution"), 0);
    EXPECT_TRUE(Current.displacements.empty());
    EXPECT_FALSE(run.session.ScratchFilesLeft());
}

TEST(SolverFrontal, ThirtyOneElementsAtOneNodeAreStillSolved) {
    // The largest number of elements allowed at one freedom; Star(32) among the capacity cases is
    // the first one refused.
    const Elements star = Star(31);
    SolverRun run("pin2d", star, 1, NumberOrder(star.size()));
    FillRandomBlocks(star, 4, 1, 8);
    run.Solve();
    EXPECT_FALSE(Analysis.AnalysisFailed);
    ExpectMatchesDenseSolve(star, 1e-9);
}

}  // namespace
