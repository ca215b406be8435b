#include "platform/DeviceCallRecord.h"

#include <algorithm>

namespace platform::seam {

namespace {

// Bounds that keep a long test's record from eating the machine.
constexpr std::size_t kMaxRecordedBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxRecordedCalls = 200000;
constexpr std::size_t kFirstEntries = 64;

std::size_t Weight(const DeviceCall& call) {
    return sizeof(call) + call.name.size() + call.args.size() * sizeof(DWORD) + call.rects.size() * sizeof(RECT) +
           call.indices.size() * sizeof(WORD) + call.vertices.size();
}

}  // namespace

DeviceCall& DeviceCallRecord::Begin(const char* name, std::initializer_list<DWORD> args) {
    if (count_ == kMaxRecordedCalls) DropOldest();
    if (count_ == calls_.size()) {
        // Every entry holds a call: the ring doubles, the oldest call first. A record
        // held at its weight bound comes back here often; growing by one entry each time
        // turned every call into a move of the whole ring.
        std::rotate(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(first_), calls_.end());
        first_ = 0;
        const std::size_t grown = std::min(std::max(kFirstEntries, calls_.size() * 2), kMaxRecordedCalls);
        while (calls_.size() < grown) calls_.emplace_back("");
    }
    // Assigning keeps the entry's buffers.
    DeviceCall& call = calls_[Slot(count_++)];
    call.name.assign(name);
    call.result = DD_OK;
    call.args.assign(args);
    call.target = nullptr;
    call.surface = nullptr;
    call.rects.clear();
    call.z = 0;
    call.matrix = {};
    call.viewport = {};
    call.material = {};
    call.light = {};
    call.indices.clear();
    call.vertices.clear();
    return call;
}

HRESULT DeviceCallRecord::End(HRESULT result) {
    DeviceCall& call = calls_[Slot(count_ - 1)];
    call.result = result;
    bytes_ += Weight(call);
    while (count_ > 1 && bytes_ > kMaxRecordedBytes) DropOldest();
    return result;
}

void DeviceCallRecord::Clear() {
    first_ = 0;
    count_ = 0;
    bytes_ = 0;
}

void DeviceCallRecord::DropOldest() {
    bytes_ -= Weight(calls_[first_]);
    first_ = Slot(1);
    --count_;
}

}  // namespace platform::seam
