#include "game/CareerHighScore.h"

#include "framework/HighScoresTable.h"
#include "game/Profile.h"

namespace Morvane {

namespace {

constexpr std::uint32_t kOwedMark = Profile::kFlagCareerEntryOwed | Profile::kFlagCareerEntryOwedAtOddCount;

}  // namespace

bool CareerHighScore::Finish(Profile& profile, GameFramework::HighScoreEntry*& entry) const {
    entry = nullptr;
    constexpr std::uint32_t kTripSaved = Profile::kFlagGameFinished | kOwedMark;
    profile.SetFlag(Profile::kFlagGameFinished | Profile::kFlagCareerEntryOwed |
                    (CountIsOdd() ? Profile::kFlagCareerEntryOwedAtOddCount : 0));
    if (!profile.Save()) {
        profile.ClearFlag(kTripSaved);
        return false;
    }
    if (Pay(profile, entry)) return true;
    // The table as it was: the profile too, so that no later save keeps the mark while
    // other entries change the count.
    profile.ClearFlag(kTripSaved);
    profile.Save();
    return false;
}

void CareerHighScore::Settle(Profile& profile) const {
    if (!profile.HasFlag(Profile::kFlagCareerEntryOwed)) return;
    GameFramework::HighScoreEntry* entry = nullptr;
    Pay(profile, entry);
}

bool CareerHighScore::CountIsOdd() const { return table_.GetNextNumber() % 2 != 0; }

bool CareerHighScore::Pay(Profile& profile, GameFramework::HighScoreEntry*& entry) const {
    const bool owedAtOddCount = profile.HasFlag(Profile::kFlagCareerEntryOwedAtOddCount);
    if (CountIsOdd() == owedAtOddCount) {
        entry = table_.Insert(profile.GetName(), profile.GetMode(), profile.GetDay() + 1);
        // A table that could not be written keeps its count.
        if (CountIsOdd() == owedAtOddCount) return false;
    }
    profile.ClearFlag(kOwedMark);
    // Should this fail, the mark stays in the file, where the count tells the next start
    // that the entry is in.
    profile.Save();
    return true;
}

}  // namespace Morvane
