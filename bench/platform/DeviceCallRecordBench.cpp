#include <benchmark/benchmark.h>

#include "platform/DeviceCallRecord.h"

namespace {

void Record(platform::seam::DeviceCallRecord& record, std::size_t vertexBytes) {
    platform::seam::DeviceCall& call = record.Begin("IDirect3DDevice7::DrawIndexedPrimitive", {4, 452, 64, 96, 0});
    call.vertices.assign(vertexBytes, 0x5A);
    record.End(0);
}

// A frame's calls: one draw with 4 KB of vertices and twenty state changes.
void RecordFrame(platform::seam::DeviceCallRecord& record) {
    Record(record, 4096);
    for (int call = 0; call < 20; ++call) Record(record, 0);
}

// Frames recorded into a record at its bound, which drops its oldest, heavier calls and
// so comes to hold more and more calls, against the same frames recorded from an empty
// record: the two should take about as long.
void BM_RecordFramesIntoAFullRecord(benchmark::State& state) {
    platform::seam::DeviceCallRecord record;
    const bool full = state.range(0) != 0;
    if (full)
        for (int call = 0; call < 4000; ++call) Record(record, 32768);
    for (auto _ : state) {
        for (int frame = 0; frame < 50; ++frame) RecordFrame(record);
        benchmark::DoNotOptimize(record.size());
    }
}
BENCHMARK(BM_RecordFramesIntoAFullRecord)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
