#include "generated_frame.h"

#include <memory>
#include <string>
#include <tuple>

#include "companion/model/job_model.h"
#include "companion/model/model_generator.h"
#include "host/companion/companion_host.h"
#include "shell/program_state.h"

namespace {

struct HeldFrame {
    std::tuple<int, int, int, bool> Key;
    GeneratedFrame Frame;
};

std::unique_ptr<HeldFrame>& Held()
{
    static std::unique_ptr<HeldFrame> held;
    return held;
}

}  // namespace

const GeneratedFrame& FrameInMemory(int storeys, int bays, int cases, bool analysed)
{
    std::unique_ptr<HeldFrame>& held = Held();
    const auto key = std::make_tuple(storeys, bays, cases, analysed);
    if (held && held->Key == key) return held->Frame;
    LetFrameGo();
    held = std::make_unique<HeldFrame>();
    held->Key = key;
    GeneratedFrame& frame = held->Frame;
    ResetProgramState();
    JobModel read;
    std::string refusal;
    if (!ReadModel(GenerateModel({GeneratedKind::SpaceFrame, storeys, bays, cases}).dump(), read, refusal, true)) return frame;
    UseProfile(*read.Profile);
    frame.Model = LargeModelOf(read);
    ModelFindings findings;
    if (!CheckLargeModel(read, frame.Model, findings)) return frame;
    if (analysed) frame.Results = AnalyseLargeModel(frame.Model, findings);
    frame.Ready = !analysed || frame.Results.Solved;
    return frame;
}

void LetFrameGo()
{
    Held().reset();
    companionhost::ReturnFreedMemory();
}

void StartPeakMemory()
{
    companionhost::ReturnFreedMemory();
    companionhost::ResetPeakMemory();
}

void StageCounters(benchmark::State& state, const std::vector<StageFigures>& stages)
{
    for (const StageFigures& stage : stages) {
        state.counters[stage.Name + "_s"] = stage.Seconds;
        state.counters[stage.Name + "_peak_MB"] = static_cast<double>(stage.PeakBytes) / 1048576.0;
    }
}
