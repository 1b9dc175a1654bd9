// The polygon operations the element checks and the save pass run for every pair of elements:
// classification, overlap, containment, plane division and centroids, on outlines of 4 to 1,000
// vertices. The per-vertex counter shows how the cost grows with the outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "geometry/3DPolygon.h"

namespace {

// A star of n vertices (n even) around (cx, cy): every other vertex is reflex, as in the
// outlines of buildings with many recesses. Four vertices make a plain rhombus.
C3DPolygon Star(int n, double cx = 0.0, double cy = 0.0) {
    C3DPolygon star;
    for (int i = 0; i < n; ++i) {
        double r = n > 4 && i % 2 == 1 ? 6.0 : 10.0;
        double a = 2.0 * std::numbers::pi * i / n;
        star.AddPoint(cx + r * std::cos(a), cy + r * std::sin(a), 3.0);
    }
    return star;
}

void PerVertex(benchmark::State& state, int vertices) {
    state.counters["per_vertex"] = benchmark::Counter(
        vertices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClassifyLine2D(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    C3DPolygon star = Star(n);
    C3DLine line;
    line.Set(-20, 0.5, 3, 20, 1.5, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(star.ClassifyLine2D(line));
    PerVertex(state, n);
}

void BM_SplitByPlane(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    C3DPolygon star = Star(n);
    C3DPlane plane;
    plane.Set(1, 0.1, 0, 0.3);
    C3DPolygonList pieces;
    for (auto _ : state) {
        benchmark::DoNotOptimize(star.SplitByPlane(plane, &pieces));
        benchmark::DoNotOptimize(pieces.size());
    }
    PerVertex(state, n);
}

void BM_Centroid(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    C3DPolygon star = Star(n);
    C3DPoint centroid;
    double area = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(star.Centroid(&centroid, &area));
    PerVertex(state, n);
}

// Two overlapping 20-vertex outlines, the size of a typical space against a floor. The rules
// ask overlap and containment separately, so each has its own timing.
void BM_OverlapsPolygon2D_20(benchmark::State& state) {
    C3DPolygon a = Star(20);
    C3DPolygon b = Star(20, 7.0, 3.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.OverlapsPolygon2D(b));
}

void BM_ContainsPolygon2D_20(benchmark::State& state) {
    C3DPolygon a = Star(20);
    C3DPolygon b = Star(20, 7.0, 3.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.ContainsPolygon2D(b));
}

void BM_Pierces_20(benchmark::State& state) {
    C3DPolygon wall;
    wall.AddPoint(0, -20, 0);
    wall.AddPoint(0, 20, 0);
    wall.AddPoint(0, 20, 6);
    wall.AddPoint(0, -20, 6);
    C3DPolygon floor = Star(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.Pierces(wall));
}

BENCHMARK(BM_ClassifyLine2D)->RangeMultiplier(4)->Range(4, 1024);
BENCHMARK(BM_SplitByPlane)->RangeMultiplier(4)->Range(4, 1024);
BENCHMARK(BM_Centroid)->RangeMultiplier(4)->Range(4, 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapsPolygon2D_20);
BENCHMARK(BM_ContainsPolygon2D_20);
BENCHMARK(BM_Pierces_20);

}  // namespace
