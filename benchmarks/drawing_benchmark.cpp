// How long a view change takes on a large job: the projection of every node
// from the co-ordinate file, and the whole structure drawn with its labels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "drawing/drawing_fixture.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"

namespace {

// A 50 x 50 grid of nodes tied by 2950 elements, in a space frame.
void LargeGrid(test::DrawingJob& job)
{
    std::vector<std::vector<std::string>> nodes;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j) nodes.push_back({std::to_string(i), std::to_string(j), std::to_string((i * j) % 7)});
    job.SetNodes(nodes);
    std::vector<test::ElementRow> elements;
    for (int n = 1; n < 2500 && elements.size() < 2950; ++n) {
        if (n % 50 != 0) elements.push_back({std::to_string(n), std::to_string(n + 1)});
        if (n + 50 <= 2500 && elements.size() < 2950) elements.push_back({std::to_string(n), std::to_string(n + 50)});
    }
    job.SetElements(elements);
    FitView();
    MarkUsedNodes();
}

void BM_ProjectLargeJob(benchmark::State& state)
{
    test::DrawingJob job(Pin3dProfile);
    LargeGrid(job);
    for (auto _ : state) ApplyViewKey('3');
}
BENCHMARK(BM_ProjectLargeJob)->Unit(benchmark::kMillisecond);

void BM_DrawLargeJobWithLabels(benchmark::State& state)
{
    test::DrawingJob job(Pin3dProfile);
    LargeGrid(job);
    Drawing.NodeLabelsOn = true;
    Drawing.ElementLabelsOn = true;
    for (auto _ : state) DrawStructure(TargetScreen);
}
BENCHMARK(BM_DrawLargeJobWithLabels)->Unit(benchmark::kMillisecond);

}  // namespace
