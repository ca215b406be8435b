#pragma once
// Two pieces of work timed in turns in every iteration of a benchmark, so that both see
// the same machine load: each one's mean time per iteration in microseconds becomes a
// counter under its name, and the first's time over the second's the counter "ratio".
// Given the goal the ratio must hold, the benchmark also reports it ("ratio_goal") and
// whether the run held it ("ratio_held": 1 or 0). What a piece of work returns is
// destroyed after its clock has stopped (a tree it built, say).

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <type_traits>

namespace benchsupport {

// The counter `name` with the ratio, `name` + "_goal" with the most it may be and
// `name` + "_held" with 1 when it is at most that, else 0.
inline void ReportRatio(benchmark::State& state, const std::string& name, double ratio, double goal) {
    state.counters[name] = ratio;
    state.counters[name + "_goal"] = goal;
    state.counters[name + "_held"] = ratio <= goal ? 1 : 0;
}

namespace turns {

using Clock = std::chrono::steady_clock;

template <typename Work>
Clock::duration Timed(Work& work) {
    const Clock::time_point start = Clock::now();
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
        work();
        return Clock::now() - start;
    } else {
        [[maybe_unused]] const auto kept = work();
        return Clock::now() - start;
    }
}

}  // namespace turns

template <typename First, typename Second>
void TimeInTurns(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
                 Second second, std::optional<double> goal = std::nullopt) {
    turns::Clock::duration firstTotal{}, secondTotal{};
    for (auto _ : state) {
        firstTotal += turns::Timed(first);
        secondTotal += turns::Timed(second);
    }
    const auto perIteration = [&state](turns::Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters[firstName] = perIteration(firstTotal);
    state.counters[secondName] = perIteration(secondTotal);
    const double ratio = perIteration(firstTotal) / perIteration(secondTotal);
    if (goal)
        ReportRatio(state, "ratio", ratio, *goal);
    else
        state.counters["ratio"] = ratio;
}

}  // namespace benchsupport
