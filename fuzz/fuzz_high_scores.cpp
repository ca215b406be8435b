// Fuzzes the high-score table reader (`GameFramework::HighScoresTable`,
// "high_scores.hsf"): whatever the table made of the input (read, or set aside and
// replaced) must save, load again and save to the same bytes. Then insertions and an
// entry with a number from the input (the last four bytes): each mode within the limit,
// every number unique and below a counter that can still grow, and the file saved
// loading back as it is.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

#include "framework/HighScoreEntry.h"
#include "framework/HighScoresTable.h"
#include "fuzz/player_file_fuzz_support.h"

namespace {

constexpr int kLimit = 3;

void ExpectNumbersBelowTheCounter(const GameFramework::HighScoresTable& table, std::int32_t key) {
    if (table.GetCount(key) > kLimit) std::abort();
    if (table.GetNextNumber() < 0 || table.GetNextNumber() == std::numeric_limits<std::int32_t>::max()) std::abort();
    std::set<std::int32_t> numbers;
    for (unsigned i = 0; i < table.GetCount(key); ++i) {
        const std::int32_t number = table.GetEntry(key, static_cast<int>(i))->number;
        if (number < 0 || number >= table.GetNextNumber() || !numbers.insert(number).second) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::PlayerDataWorkspace workspace;
    workspace.WriteFile("user/high_scores.hsf", data, size);
    {
        GameFramework::HighScoresTable table(kLimit, workspace.Folder());
        workspace.ExpectStableSave(
            "user/high_scores.hsf", [&] { return table.Save(); },
            [&] { return GameFramework::HighScoresTable(kLimit, workspace.Folder()).Save(); });
        table.Insert(L"Anna", 0, 1000);
        table.Insert(L"Bob", 0, 1000);
        std::uint32_t number = 0;
        if (size >= sizeof(number)) std::memcpy(&number, data + size - sizeof(number), sizeof(number));
        table.Enter(L"Carl", 0, 1000, static_cast<std::int32_t>(number & 0x7FFFFFFFu));
        ExpectNumbersBelowTheCounter(table, 0);
        if (!table.Save()) std::abort();
        const GameFramework::HighScoresTable reread(kLimit, workspace.Folder());
        if (reread.GetCount(0) != table.GetCount(0) || reread.GetNextNumber() != table.GetNextNumber()) std::abort();
    }
    workspace.Reset();
    return 0;
}
