// The console report of the benchmarks, followed by the ratios of the times of two of them:
// how a cost grows, or what one way costs beside another. Of repeated runs the fastest counts:
// on a machine shared with other work the slower ones measure the others.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            auto [entry, added] = m_times.emplace(name, times);
            if (!added) {
                entry->second.real = std::min(entry->second.real, times.real);
                entry->second.cpu = std::min(entry->second.cpu, times.cpu);
            }
        }
    }

    // Prints how many times the run `numerator` took the time of `denominator` (both named
    // "function/args"), in real and in CPU time, against the goal; false when one of them did
    // not run or the ratio judged exceeds the goal.
    bool PrintRatio(const std::string& what, const std::string& numerator,
                    const std::string& denominator, double goal, bool onCpuTime) const {
        const auto n = m_times.find(numerator);
        const auto d = m_times.find(denominator);
        if (n == m_times.end() || d == m_times.end()) {
            std::printf("%s: not measured (%s, %s)\n", what.c_str(), numerator.c_str(),
                        denominator.c_str());
            return false;
        }
        const double real = n->second.real / d->second.real;
        const double cpu = n->second.cpu / d->second.cpu;
        const double judged = onCpuTime ? cpu : real;
        std::printf("%s: %.2f times in real time, %.2f in CPU time; goal at most %.2f (%s): %s\n",
                    what.c_str(), real, cpu, goal, onCpuTime ? "CPU time" : "real time",
                    judged <= goal ? "met" : "NOT MET");
        return judged <= goal;
    }

    // Runs the benchmarks the command line asks for, reporting through this reporter; false
    // (nothing run) for an argument the library does not know.
    bool RunBenchmarks(int* argc, char** argv) {
        benchmark::Initialize(argc, argv);
        if (benchmark::ReportUnrecognizedArguments(*argc, argv))
            return false;
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }

private:
    struct Times {
        double real = 0.0;
        double cpu = 0.0;
    };
    std::map<std::string, Times> m_times;
};
