// The check and correction before saving on generated buildings of 500, 1,000 and 5,000
// elements over 10 levels. The pairs it compares come from a plan index, so the cost grows with
// the elements and their neighbours: ten times the elements may cost at most eleven times the
// time (the rooms at the ends of the rows, which have one neighbour fewer, weigh less in a
// larger building). The per-element counter shows the same; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "GeneratedBuilding.h"
#include "RatioReporter.h"
#include "framework/ConsoleUiServices.h"

namespace {

void CheckBuilding(benchmark::State& state, PairSearch search) {
    std::unique_ptr<CTamselCadDoc> doc = GeneratedBuilding(static_cast<int>(state.range(0)));
    CConsoleUiServices silent(nullptr);
    CScopedUiServices scope(silent);
    for (auto _ : state) {
        if (doc->CheckAndCorrectBuilding(MessageBoxOwner::none, search) != 1) {
            state.SkipWithError("the generated building did not pass");
            break;
        }
    }
    const int count = ElementCount(*doc);
    state.counters["elements"] = count;
    state.counters["per_element"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CheckAndCorrectBuilding(benchmark::State& state) {
    CheckBuilding(state, PairSearch::planIndex);
}
BENCHMARK(BM_CheckAndCorrectBuilding)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The same pass comparing every pair of a level and of a level and the next: what the index
// saves (at 5,000 elements it takes most of a minute).
void BM_CheckAndCorrectBuildingEveryPair(benchmark::State& state) {
    CheckBuilding(state, PairSearch::everyPair);
}
BENCHMARK(BM_CheckAndCorrectBuildingEveryPair)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    CRatioReporter reporter;
    if (!reporter.RunBenchmarks(&argc, argv))
        return 1;
    // CPU time: the pass runs on one thread, and on a shared machine the real time also holds
    // the others' work.
    reporter.PrintRatio("check of 5,000 elements beside 500", "BM_CheckAndCorrectBuilding/5000",
                        "BM_CheckAndCorrectBuilding/500", 11.0, true);
    return 0;
}
