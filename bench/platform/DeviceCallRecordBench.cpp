#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/DeviceCallRecord.h"

namespace {

using platform::seam::DeviceCallRecord;

constexpr int kStateCalls = 20000;

void RecordDraws(DeviceCallRecord& record, int count, std::size_t vertexBytes) {
    for (int i = 0; i < count; ++i) {
        record.Begin("IDirect3DDevice7::DrawIndexedPrimitive", {4, 0x152, 4, 6, 0}).vertices.resize(vertexBytes);
        record.End(0);
    }
}

void RecordStateCalls(DeviceCallRecord& record, int count) {
    for (int i = 0; i < count; ++i) {
        record.Begin("IDirect3DDevice7::SetRenderState", {27, static_cast<DWORD>(i & 1)});
        record.End(0);
    }
}

// The same state calls, as a menu frame makes many of them between its few draws: into
// a fresh record, and into one that a long test's draws have filled to its weight bound,
// where each of them takes the place of a part of an old draw and the count grows.
void BM_RecordStateCallsIntoAFreshRecord(benchmark::State& state) {
    for (auto _ : state) {
        DeviceCallRecord record;
        RecordStateCalls(record, kStateCalls);
    }
    state.SetItemsProcessed(state.iterations() * kStateCalls);
}
BENCHMARK(BM_RecordStateCallsIntoAFreshRecord)->Unit(benchmark::kMillisecond);

void BM_RecordStateCallsIntoARecordAtItsWeightBound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DeviceCallRecord record;
        // 64 MB of draws of 4 kB, and a few more.
        RecordDraws(record, 17000, 4096);
        state.ResumeTiming();
        RecordStateCalls(record, kStateCalls);
    }
    state.SetItemsProcessed(state.iterations() * kStateCalls);
}
BENCHMARK(BM_RecordStateCallsIntoARecordAtItsWeightBound)->Unit(benchmark::kMillisecond);

}  // namespace
