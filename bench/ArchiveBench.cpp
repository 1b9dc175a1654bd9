// Throughput of the archive on the shapes a large project has: many small objects with texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/Archive.h"

namespace {

// A point of three doubles and a text label, written to and read back from the archive by the
// benchmarks below; every instance holds the same default values.
class CBenchPoint : public CObject {
    DECLARE_SERIAL(CBenchPoint)
public:
    double x = 1.0, y = 2.0, z = 3.0;
    std::string label = "窓#0001";

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteClassHeader("CBenchPoint", 1);
            // The read branch takes the fields in this same order, so changing one side without
            // the other misreads the stream.
            ar << x << y << z << label;
        } else {
            ar.ReadClassHeader("CBenchPoint", 1, 1);
            ar >> x >> y >> z >> label;
        }
    }
};
IMPLEMENT_SERIAL(CBenchPoint, CObject, VERSIONABLE_SCHEMA | 1)

std::string WritePoints(const std::vector<std::unique_ptr<CBenchPoint>>& points) {
    std::string out;
    CArchive ar(CArchive::store, out);
    // The count goes first so that the reader knows how many objects follow.
    ar.WriteCount(points.size());
    for (const auto& p : points)
        ar.WriteObject(p.get());
    return out;
}

void BM_WriteObjects(benchmark::State& state) {
    std::vector<std::unique_ptr<CBenchPoint>> points;
    for (int i = 0; i < state.range(0); ++i)
        points.push_back(std::make_unique<CBenchPoint>());
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePoints(points));
    // Items are points: with Arg(1000), ten iterations report 10,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteObjects)->Arg(1000)->Arg(100000);

void BM_ReadObjects(benchmark::State& state) {
    std::vector<std::unique_ptr<CBenchPoint>> points;
    for (int i = 0; i < state.range(0); ++i)
        points.push_back(std::make_unique<CBenchPoint>());
    // The stream is written once, outside the timed loop, so only reading and building the objects
    // is measured.
    const std::string data = WritePoints(points);
    for (auto _ : state) {
        CArchive ar(CArchive::load, data);
        std::size_t count = ar.ReadCount(2);
        std::vector<std::unique_ptr<CBenchPoint>> back;
        // Reserving for the stored count keeps the vector's growth out of the timing.
        back.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            back.push_back(ar.ReadOwned<CBenchPoint>());
        // This keeps the objects that were read from being optimised away.
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadObjects)->Arg(1000)->Arg(100000);

}  // namespace
