#include "game/CareerHighScore.h"

#include <limits>

#include "framework/HighScoresTable.h"
#include "game/Profile.h"

namespace Morvane {

namespace {

constexpr std::uint32_t kOwedNumberBits = 0xFFFFu << Profile::kOwedNumberShift;
constexpr std::uint32_t kOwedMarks = Profile::kFlagCareerEntryOwedNumbered | kOwedNumberBits |
                                     Profile::kFlagCareerEntryOwed | Profile::kFlagCareerEntryOwedAtOddCount;

}  // namespace

bool CareerHighScore::Finish(Profile& profile, GameFramework::HighScoreEntry*& entry) const {
    entry = nullptr;
    profile.SetFlag(Profile::kFlagGameFinished);
    Owe(profile, table_.GetNextNumber());
    if (!profile.Save()) {
        profile.ClearFlag(Profile::kFlagGameFinished | kOwedMarks);
        return false;
    }
    Pay(profile, entry);
    return true;
}

void CareerHighScore::Settle(Profile& profile) const {
    if (profile.HasFlag(Profile::kFlagCareerEntryOwed)) SettleParityMark(profile);
    if (!profile.HasFlag(Profile::kFlagCareerEntryOwedNumbered)) return;
    GameFramework::HighScoreEntry* entry = nullptr;
    Pay(profile, entry);
}

void CareerHighScore::Owe(Profile& profile, std::int32_t number) {
    profile.ClearFlag(kOwedMarks);
    profile.SetFlag(Profile::kFlagCareerEntryOwedNumbered |
                    ((static_cast<std::uint32_t>(number) << Profile::kOwedNumberShift) & kOwedNumberBits));
}

std::int32_t CareerHighScore::OwedNumber(const Profile& profile) const {
    constexpr std::int64_t kSpan = std::int64_t{1} << 16;
    const std::int64_t counter = table_.GetNextNumber();
    const std::int64_t lowBits = (profile.GetFlags() & kOwedNumberBits) >> Profile::kOwedNumberShift;
    std::int64_t number = counter - counter % kSpan + lowBits;
    if (number - counter > kSpan / 2) number -= kSpan;
    if (counter - number >= kSpan / 2) number += kSpan;
    // Within the numbers a table gives.
    if (number < 0) number += kSpan;
    if (number > std::numeric_limits<std::int32_t>::max()) number -= kSpan;
    return static_cast<std::int32_t>(number);
}

void CareerHighScore::SettleParityMark(Profile& profile) const {
    const bool countIsOdd = table_.GetNextNumber() % 2 != 0;
    const bool entryIn = countIsOdd != profile.HasFlag(Profile::kFlagCareerEntryOwedAtOddCount);
    profile.ClearFlag(kOwedMarks);
    // The number the entry gets, kept at once: from here on other entries may change the
    // parity.
    if (!entryIn) Owe(profile, table_.GetNextNumber());
    profile.Save();
}

void CareerHighScore::Pay(Profile& profile, GameFramework::HighScoreEntry*& entry) const {
    entry = table_.Enter(profile.GetName(), profile.GetMode(), profile.GetDay() + 1, OwedNumber(profile));
    // Owed until the table's file holds the entry (or the entries it was trimmed behind).
    if (!table_.IsSaved() && !table_.Save()) return;
    profile.ClearFlag(kOwedMarks);
    // Should this fail, the file keeps the debt, which the next start finds paid.
    profile.Save();
}

}  // namespace Morvane
