// The career's high-score entry, made as the trip starts: whichever of the writes fail
// or are cut off by the end of the game, with or without other entries reaching the
// table in the same run, the table holds the entry exactly once from the next start on
// and the trip is told once.

#include "game/CareerHighScore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/HighScoreEntry.h"
#include "framework/HighScoresTable.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "platform/FailureInjection.h"
#include "tests/framework/PlayerDataTestSupport.h"

namespace {

using GameFramework::HighScoresTable;
using Morvane::CareerHighScore;
using Morvane::Profile;

// Every write of a player file ends in the rename that puts it in place.
constexpr const char* kWrite = "MoveFileExW";
// Ann's career: the trip after day 41, so its score is 42.
constexpr std::int32_t kLastDay = 41;
constexpr std::int32_t kCareerScore = kLastDay + 1;

// What else enters a score in the run of Ann's trip.
enum class Another { Nothing, TripOfAnotherPlayer, LostDaysScore };

// The run of Ann's trip: what else enters a score in it, and whether Ann comes back to
// the start of the day before the game ends.
struct TripRun {
    Another another;
    bool annComesBack;
};

std::string Describe(const TripRun& trip) {
    const char* another[] = {"nothing else", "Bob's trip", "a lost day's score"};
    return std::string(another[static_cast<int>(trip.another)]) + (trip.annComesBack ? ", Ann back" : "");
}

void PrintTo(const TripRun& trip, std::ostream* out) { *out << Describe(trip); }

class CareerHighScoreTest : public frameworktest::PlayerDataTest {
protected:
    // One start of the game: the profiles and the table loaded, and the entries that
    // trips cut short left owing settled before anything else can enter a score.
    struct Run {
        explicit Run(const std::wstring& folder) : profiles(nullptr, folder), table(10, folder), career(table) {
            for (GameFramework::ProfileBase* profile : profiles.GetProfiles())
                career.Settle(static_cast<Profile&>(*profile));
        }
        Profile& Player(const std::wstring& name) const { return static_cast<Profile&>(*profiles.FindProfile(name)); }

        Morvane::ProfileManager profiles;
        HighScoresTable table;
        CareerHighScore career;
    };

    std::unique_ptr<Run> Start() { return std::make_unique<Run>(Folder()); }

    // A player on the last day of a career with the money for the trip.
    static void AddPlayerBeforeTheTrip(Run& run, const std::wstring& name) {
        auto& player = static_cast<Profile&>(*run.profiles.CreateProfileIfMissing(name));
        player.SetDay(kLastDay);
        player.Save();
    }

    // The start-of-day window opens for the player: an entry owed since a failed write
    // is settled, and an unfinished career is finished, the trip told when that was
    // saved.
    void OpenStartOfDay(Run& run, const std::wstring& name) {
        Profile& player = run.Player(name);
        run.career.Settle(player);
        if (player.HasFlag(Profile::kFlagGameFinished)) return;
        GameFramework::HighScoreEntry* entry = nullptr;
        if (run.career.Finish(player, entry)) ++tripsTold_[name];
    }

    // The run of Ann's trip, then a start, each player opening the start of the day.
    // The writes fail as set up before; a game killed ends with the trip's run: nothing
    // after its last write reaches the disk.
    void PlayTheTripAndStartAgain(const TripRun& trip, bool killed) {
        std::unique_ptr<Run> run = Start();
        OpenStartOfDay(*run, L"Ann");
        if (trip.another == Another::TripOfAnotherPlayer) OpenStartOfDay(*run, L"Bob");
        if (trip.another == Another::LostDaysScore) run->table.Insert(L"Bob", 0, 7);
        if (trip.annComesBack) OpenStartOfDay(*run, L"Ann");
        if (killed) platform::seam::ClearInjectedFailures();
        run = Start();
        OpenStartOfDay(*run, L"Ann");
        if (trip.another == Another::TripOfAnotherPlayer) OpenStartOfDay(*run, L"Bob");
    }

    // After a start on which every write succeeds and the player opens the start of
    // the day, and the start after: the player's career finished, told once, its entry
    // in the table once and nothing owed any more.
    void ExpectTheCareerSettled(const std::wstring& name) {
        OpenStartOfDay(*Start(), name);
        const std::unique_ptr<Run> run = Start();
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const Profile& player = run->Player(name);
        EXPECT_TRUE(player.HasFlag(Profile::kFlagGameFinished));
        EXPECT_EQ(1, tripsTold_[name]) << "the trip is told once";
        EXPECT_EQ(1, CountEntries(run->table, name, kCareerScore)) << "the career's entry is in the table once";
        EXPECT_EQ(Profile::kFlagGameFinished, player.GetFlags()) << "nothing owed";
    }

    static int CountEntries(const HighScoresTable& table, const std::wstring& name, std::int32_t score) {
        int count = 0;
        for (unsigned i = 0; i < table.GetCount(0); ++i) {
            const GameFramework::HighScoreEntry& entry = *table.GetEntry(0, static_cast<int>(i));
            if (entry.name == name && entry.score == score) ++count;
        }
        return count;
    }

    // Ann, and Bob for another player's trip or a lost day, saved before the trip; Ann
    // is the current player.
    void MakePlayers(Another another) {
        const std::unique_ptr<Run> run = Start();
        AddPlayerBeforeTheTrip(*run, L"Ann");
        if (another != Another::Nothing) AddPlayerBeforeTheTrip(*run, L"Bob");
        run->profiles.SelectProfile(&run->Player(L"Ann"), true);
    }

    // The writes of the trip's run and of the start after it when none fails.
    int CountWrites(const TripRun& trip) {
        MakePlayers(trip.another);
        platform::seam::FailCallsAt(kWrite, {});
        PlayTheTripAndStartAgain(trip, false);
        const int writes = platform::seam::CallsCounted(kWrite);
        platform::seam::ClearInjectedFailures();
        std::filesystem::remove_all(home_.folder.Path() / "user");
        tripsTold_.clear();
        return writes;
    }

    // The case played from fresh files with the writes at the places failing.
    void PlayCase(const TripRun& trip, const std::vector<int>& failing, bool killed) {
        std::filesystem::remove_all(home_.folder.Path() / "user");
        tripsTold_.clear();
        MakePlayers(trip.another);
        if (killed)
            platform::seam::FailCallsAfter(kWrite, failing[0], 1 << 30);
        else
            platform::seam::FailCallsAt(kWrite, failing);
        PlayTheTripAndStartAgain(trip, killed);
        platform::seam::ClearInjectedFailures();
        ExpectTheCareerSettled(L"Ann");
        if (trip.another == Another::TripOfAnotherPlayer) ExpectTheCareerSettled(L"Bob");
        if (trip.another == Another::LostDaysScore) {
            const std::unique_ptr<Run> last = Start();
            EXPECT_GE(1, CountEntries(last->table, L"Bob", 7)) << "the lost day's score at most once";
        }
        log_->ClearMessages();
    }

    std::map<std::wstring, int> tripsTold_;
};

class CareerWritesTest : public CareerHighScoreTest, public testing::WithParamInterface<TripRun> {};

// Kill points: the game ends after each of the writes of the trip's run.
TEST_P(CareerWritesTest, AGameEndedAfterAnyWriteLeavesTheEntryOnceAndTheTripToldOnce) {
    const int writes = CountWrites(GetParam());
    for (int kept = 0; kept <= writes; ++kept) {
        SCOPED_TRACE(Describe(GetParam()) + ", ended after " + std::to_string(kept) + " writes");
        PlayCase(GetParam(), {kept}, true);
    }
}

TEST_P(CareerWritesTest, AnyOneOrTwoFailedWritesLeaveTheEntryOnceAndTheTripToldOnce) {
    // Failed writes that come with retries add a few writes to the run.
    const int places = CountWrites(GetParam()) + 3;
    for (int first = 0; first < places; ++first) {
        for (int second = first; second < places; ++second) {
            std::vector<int> failing{first};
            if (second != first) failing.push_back(second);
            SCOPED_TRACE(Describe(GetParam()) + ", writes failing: " + std::to_string(first) +
                         (second != first ? " and " + std::to_string(second) : std::string()));
            PlayCase(GetParam(), failing, false);
        }
    }
}

std::string TestName(const testing::TestParamInfo<TripRun>& info) {
    const char* another[] = {"Alone", "WithBobsTrip", "WithALostDaysScore"};
    return std::string(another[static_cast<int>(info.param.another)]) + (info.param.annComesBack ? "AndAnnBack" : "");
}

INSTANTIATE_TEST_SUITE_P(TripRuns, CareerWritesTest,
                         testing::Values(TripRun{Another::Nothing, false}, TripRun{Another::Nothing, true},
                                         TripRun{Another::TripOfAnotherPlayer, false},
                                         TripRun{Another::TripOfAnotherPlayer, true},
                                         TripRun{Another::LostDaysScore, false}, TripRun{Another::LostDaysScore, true}),
                         TestName);

// A table file with the counter, holding Ann's career entry with the number when one is given.
std::string TableFile(std::uint32_t counter, std::optional<std::uint32_t> annsNumber) {
    frameworktest::FileBytes bytes;
    bytes.U32(counter).U32(annsNumber ? 1 : 0);
    if (annsNumber) bytes.Name(L"Ann").U32(0).U32(kCareerScore).U32(*annsNumber);
    return bytes.File("GFHSF", 101);
}

struct CounterRow {
    const char* what;
    // The counter as the trip found it: the number Ann's entry gets.
    std::uint32_t atTheTrip;
    // The file at the next start: its counter, and whether it holds the entry.
    std::uint32_t atTheStart;
    bool holdsTheEntry;
};

// The table's save fails at the trip, and the table goes on elsewhere (here: the file
// edited) before the next start: the owed entry is found by its number, or made.
TEST_F(CareerHighScoreTest, TheOwedEntryIsFoundOrMadeWhereverTheCounterStands) {
    const CounterRow rows[] = {
        {"the file as the trip left it", 65530, 65530, false},
        {"fifteen entries more, past a multiple of 65536", 65530, 65545, true},
        {"thirty thousand entries more", 100, 30100, true},
        {"thirty thousand entries more, Ann's trimmed away", 100, 30100, false},
        {"two entries the file did not take before the trip", 70000, 69998, false},
        {"the counter near its end", 2147483645, 2147483645, false},
        {"the counter as high as a file holds it", 2147483646, 2147483646, false},
    };
    for (const CounterRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(home_.folder.Path() / "user");
        MakePlayers(Another::Nothing);
        Write("high_scores.hsf", TableFile(row.atTheTrip, std::nullopt));
        platform::seam::FailCallsAt(kWrite, {1});
        OpenStartOfDay(*Start(), L"Ann");
        platform::seam::ClearInjectedFailures();
        const std::optional<std::uint32_t> annsNumber =
            row.holdsTheEntry ? std::optional(row.atTheTrip) : std::nullopt;
        Write("high_scores.hsf", TableFile(row.atTheStart, annsNumber));

        const std::unique_ptr<Run> run = Start();
        ASSERT_EQ(1, CountEntries(run->table, L"Ann", kCareerScore));
        if (row.holdsTheEntry) EXPECT_EQ(row.atTheTrip, run->table.GetEntry(0, 0)->number) << "the one the file held";
        EXPECT_EQ(Profile::kFlagGameFinished, run->Player(L"Ann").GetFlags()) << "nothing owed";
        EXPECT_TRUE(Warnings().empty());
        log_->ClearMessages();
    }
}

struct ParityRow {
    std::uint32_t counter;
    bool owedAtOddCount;
    bool entryIn;
};

// Profiles of an earlier release owe the entry with the parity of the table's counter:
// a changed parity tells that the table took it.
TEST_F(CareerHighScoreTest, AnEarlierReleasesDebtIsSettledByTheCountersParity) {
    const ParityRow rows[] = {{4, false, false}, {5, false, true}, {5, true, false}, {6, true, true}};
    for (const ParityRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "counter " << row.counter << (row.owedAtOddCount ? ", owed at odd" : ""));
        std::filesystem::remove_all(home_.folder.Path() / "user");
        MakePlayers(Another::Nothing);
        {
            const std::unique_ptr<Run> run = Start();
            Profile& ann = run->Player(L"Ann");
            ann.SetFlag(Profile::kFlagGameFinished | Profile::kFlagCareerEntryOwed |
                        (row.owedAtOddCount ? Profile::kFlagCareerEntryOwedAtOddCount : 0));
            ann.Save();
        }
        Write("high_scores.hsf", TableFile(row.counter, row.entryIn ? std::optional(row.counter - 1) : std::nullopt));
        Start();
        const std::unique_ptr<Run> run = Start();
        EXPECT_EQ(1, CountEntries(run->table, L"Ann", kCareerScore));
        EXPECT_EQ(Profile::kFlagGameFinished, run->Player(L"Ann").GetFlags());
    }
}

}  // namespace
