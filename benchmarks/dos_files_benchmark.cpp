// How fast the emulated DOS moves small records: the solver's scratch files
// and the results file are written and read one record at a time.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "support/test_machine.h"
#include "platform/pc.h"

namespace {

constexpr int32_t ResultRecords = 100000;
constexpr uint16_t ResultRecordSize = 36;  // six 6-byte reals

void BM_WriteResultsFileRecordByRecord(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega, true, false);
    const std::string name = (machine.directory / "JOB.R1").string();
    std::array<uint8_t, ResultRecordSize> record{};
    for (auto _ : state) {
        pc::DosFile f;
        pc::FileRewrite(f, name, ResultRecordSize);
        for (int32_t r = 0; r < ResultRecords; ++r) {
            record[0] = static_cast<uint8_t>(r);
            pc::FileWrite(f, record.data(), 1);
        }
        pc::FileClose(f);
    }
}
BENCHMARK(BM_WriteResultsFileRecordByRecord)->Unit(benchmark::kMillisecond);

// Combinations read the results file by record number: node after node, the
// few load cases of the combination inside each node.
void BM_ReadResultsFileAsACombination(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega, true, false);
    const std::string name = (machine.directory / "JOB.R1").string();
    constexpr int32_t LoadCases = 10;
    std::array<uint8_t, ResultRecordSize> record{};
    pc::DosFile f;
    pc::FileRewrite(f, name, ResultRecordSize);
    for (int32_t r = 0; r < ResultRecords; ++r) pc::FileWrite(f, record.data(), 1);
    for (auto _ : state) {
        for (int32_t node = 0; node < ResultRecords / LoadCases; ++node)
            for (const int32_t loadCase : {1, 4, 9}) {
                pc::FileSeek(f, node * LoadCases + loadCase - 1);
                pc::FileRead(f, record.data(), 1);
            }
    }
    pc::FileClose(f);
}
BENCHMARK(BM_ReadResultsFileAsACombination)->Unit(benchmark::kMillisecond);

// The back substitution writes results element by element in reverse.
void BM_WriteResultsFileBackwards(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega, true, false);
    const std::string name = (machine.directory / "JOB.R1").string();
    std::array<uint8_t, 2 * ResultRecordSize> pair{};
    pc::DosFile f;
    pc::FileRewrite(f, name, ResultRecordSize);
    for (int32_t r = 0; r < ResultRecords; ++r) pc::FileWrite(f, pair.data(), 1);
    for (auto _ : state) {
        for (int32_t r = ResultRecords - 2; r >= 0; r -= 2) {
            pc::FileSeek(f, r);
            pc::FileWrite(f, pair.data(), 2);
        }
    }
    pc::FileClose(f);
}
BENCHMARK(BM_WriteResultsFileBackwards)->Unit(benchmark::kMillisecond);

}  // namespace
