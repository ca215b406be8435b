// The high-score table: ranking and trimming per game mode, the file byte by byte,
// a fresh file at the first start, damaged files set aside, and insertions that could
// not be saved.

#include "framework/HighScoresTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/HighScoreEntry.h"
#include "tests/framework/PlayerDataTestSupport.h"

namespace {

using frameworktest::FileBytes;
using GameFramework::HighScoreEntry;
using GameFramework::HighScoresTable;

// Each Table call builds a new table over the fixture's folder with a limit of 10 entries per
// mode, as the trimming tests show. Building it reads the file, or writes an empty one when there
// is none.
class HighScoresTableTest : public frameworktest::PlayerDataTest {
protected:
    std::unique_ptr<HighScoresTable> Table() { return std::make_unique<HighScoresTable>(10, Folder()); }

    // The scores of a mode in table order.
    static std::vector<int> Scores(const HighScoresTable& table, int key) {
        std::vector<int> scores;
        // Indices run from 0 to GetCount(key) - 1, so the vector holds exactly the mode's entries,
        // best first.
        for (unsigned i = 0; i < table.GetCount(key); ++i) scores.push_back(table.GetEntry(key, i)->score);
        return scores;
    }

    // An empty table's file has a next number of 0 and an entry count of 0, wrapped with the tag
    // "GFHSF" and version 101.
    static std::string EmptyFile() { return FileBytes().U32(0).U32(0).File("GFHSF", 101); }
};

TEST_F(HighScoresTableTest, FirstStartWritesAnEmptyFile) {
    const auto table = Table();
    EXPECT_EQ(0u, table->GetCount(0));
    // The empty file is 21 bytes: a 13-byte wrapper, then the two 4-byte fields.
    EXPECT_EQ(21u, Read("high_scores.hsf").size());
    EXPECT_EQ(EmptyFile(), Read("high_scores.hsf"));
}

// Ten scores from 10 to 100 fill mode 0. Bob's 10 only equals the lowest score, so it is refused
// and Anna's 10 stays at index 9.
TEST_F(HighScoresTableTest, EqualScoreToTheLowestOfAFullModeDoesNotStay) {
    auto table = Table();
    for (int score = 10; score <= 100; score += 10) ASSERT_NE(nullptr, table->Insert(L"Anna", 0, score));
    const std::string full = Read("high_scores.hsf");

    EXPECT_EQ(nullptr, table->Insert(L"Bob", 0, 10));
    EXPECT_EQ((std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}), Scores(*table, 0));
    EXPECT_EQ(L"Anna", table->GetEntry(0, 9)->name);
    std::string expected = full;
    // Byte 13 is the first byte of the next number. The refused insertion still moved the counter
    // from 10 to 11 and rewrote the file, but no entry changed.
    expected[13] = 11;  // the next number moved on
    EXPECT_EQ(expected, Read("high_scores.hsf"));
}

// Mode 0 holds eight Anna scores from 50 to 57 and two 10s, the older from "Old". Bob's 55 goes
// after Anna's 55, at index 3, behind 57, 56 and 55. Of the two lowest scores, the newer one
// ("New") is dropped.
TEST_F(HighScoresTableTest, HigherScoreDropsTheNewestOfTheLowest) {
    auto table = Table();
    for (int i = 0; i < 8; ++i) table->Insert(L"Anna", 0, 50 + i);
    table->Insert(L"Old", 0, 10);
    table->Insert(L"New", 0, 10);
    for (int i = 0; i < 12; ++i) table->Insert(L"Carl", 1, i);

    HighScoreEntry* entry = table->Insert(L"Bob", 0, 55);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(L"Bob", entry->name);
    EXPECT_EQ(entry, table->GetEntry(0, 3)) << "after the older 55";
    EXPECT_EQ(L"Old", table->GetEntry(0, 9)->name);
    EXPECT_EQ(10u, table->GetCount(0));
    // Mode 1 took scores 0 to 11 and was trimmed to 10 entries, so its best score is 11.
    EXPECT_EQ(10u, table->GetCount(1)) << "trimmed when its own scores came in";
    EXPECT_EQ(11, table->GetEntry(1, 0)->score);
    // An index past the count and a mode with no entries both give null.
    EXPECT_EQ(nullptr, table->GetEntry(1, 10));
    EXPECT_EQ(nullptr, table->GetEntry(2, 0));
}

TEST_F(HighScoresTableTest, InsertionTrimsOnlyItsOwnMode) {
    // The hand-made file holds 12 entries in mode 3 with numbers 0 to 11, below the counter of 12.
    // Reading it keeps all 12 although the limit is 10.
    Write("high_scores.hsf", [] {
        FileBytes bytes;
        bytes.U32(12).U32(12);
        for (int i = 0; i < 12; ++i) bytes.Name(L"Anna").U32(3).U32(100 - i).U32(i);
        return bytes.File("GFHSF", 101);
    }());
    auto table = Table();
    EXPECT_EQ(12u, table->GetCount(3)) << "read as the file holds it";
    // Inserting into mode 4 trims only mode 4, so mode 3 keeps its 12 entries.
    table->Insert(L"Bob", 4, 1);
    EXPECT_EQ(12u, table->GetCount(3));
    EXPECT_EQ(1u, table->GetCount(4));
}

TEST_F(HighScoresTableTest, HandMadeFileReadsBackAndIsWrittenTheSame) {
    // The layout after the counter and the count is name, mode, score and number for each entry.
    // The file includes an empty name, and a score of -5 written through U32 that reads back as
    // -5.
    const std::string file = FileBytes()
                                 .U32(7)
                                 .U32(3)
                                 .Name(L"Anna").U32(0).U32(900).U32(4)
                                 .Name(L"Bob").U32(1).U32(800).U32(6)
                                 .Name(L"").U32(0).U32(-5).U32(2)
                                 .File("GFHSF", 101);
    Write("high_scores.hsf", file);
    auto table = Table();
    ASSERT_EQ(2u, table->GetCount(0));
    EXPECT_EQ(L"Anna", table->GetEntry(0, 0)->name);
    EXPECT_EQ(4, table->GetEntry(0, 0)->number);
    EXPECT_EQ(-5, table->GetEntry(0, 1)->score);
    EXPECT_EQ(L"Bob", table->GetEntry(1, 0)->name);
    Write("high_scores.hsf", "");
    ASSERT_TRUE(table->Save());
    EXPECT_EQ(file, Read("high_scores.hsf"));
    // The next insertion takes the stored counter, 7, as its number.
    EXPECT_EQ(7, table->Insert(L"Carl", 0, 1)->number);
}

// After Clear the file is the empty one again, and numbering starts again at 0.
TEST_F(HighScoresTableTest, ClearRestartsTheCounter) {
    auto table = Table();
    table->Insert(L"Anna", 0, 5);
    table->Clear();
    EXPECT_EQ(EmptyFile(), Read("high_scores.hsf"));
    EXPECT_EQ(0, table->Insert(L"Anna", 0, 5)->number);
}

// A version other than 101, a count with no entries behind it, an entry cut off after its name, a
// counter of 2147483647 or one written as -3, and an entry number of -1 or not below the counter
// (5 with a counter of 5) all count as damage. In each case the table starts empty, the file is
// rewritten empty, the old bytes go to ".damaged", and one warning is logged.
TEST_F(HighScoresTableTest, DamagedFileIsSetAsideAndReplaced) {
    const std::string oldVersion = FileBytes().U32(1).U32(0).File("GFHSF", 100);
    const std::string hugeCount = FileBytes().U32(1).U32(50).File("GFHSF", 101);
    const std::string shortEntry = FileBytes().U32(1).U32(1).Name(L"Anna").File("GFHSF", 101);
    // A counter that cannot grow, or numbers no insertion gave.
    const std::string counterAtItsEnd = FileBytes().U32(2147483647).U32(0).File("GFHSF", 101);
    const std::string negativeCounter = FileBytes().U32(-3).U32(0).File("GFHSF", 101);
    const auto annaNumbered = [](std::uint32_t number) {
        return FileBytes().U32(5).U32(1).Name(L"Anna").U32(0).U32(9).U32(number).File("GFHSF", 101);
    };
    const std::string negativeNumber = annaNumbered(-1);
    const std::string numberNotYetGiven = annaNumbered(5);
    for (const std::string& damaged :
         {oldVersion, hugeCount, shortEntry, counterAtItsEnd, negativeCounter, negativeNumber, numberNotYetGiven}) {
        SCOPED_TRACE(testing::PrintToString(damaged));
        Write("high_scores.hsf", damaged);
        const auto table = Table();
        EXPECT_EQ(0u, table->GetCount(0));
        EXPECT_EQ(EmptyFile(), Read("high_scores.hsf"));
        EXPECT_EQ(damaged, Read("high_scores.hsf.damaged"));
        EXPECT_EQ(1u, Warnings().size());
        // Removing the ".damaged" file and clearing the log gives the next case a clean start.
        std::filesystem::remove(home_.folder.Path() / "user/high_scores.hsf.damaged");
        log_->ClearMessages();
    }
}

// Ten insertions give numbers 0 to 9 and leave the counter at 10. The one failed MoveFileExW makes
// Bob's save fail, but his entry stays at index 5 with number 10, behind 100, 90, 80, 70 and 60.
// The file keeps its old bytes.
TEST_F(HighScoresTableTest, AnInsertionThatCannotBeSavedStaysAndTheNextSaveWritesIt) {
    auto table = Table();
    for (int score = 10; score <= 100; score += 10) table->Insert(L"Anna", 0, score);
    const std::string full = Read("high_scores.hsf");

    platform::seam::FailNextCalls("MoveFileExW", 1);
    const HighScoreEntry* entry = table->Insert(L"Bob", 0, 55);
    ASSERT_NE(nullptr, entry) << "the new entry, though the file could not take it";
    EXPECT_EQ(L"Bob", entry->name);
    EXPECT_EQ(entry, table->GetEntry(0, 5));
    EXPECT_EQ((std::vector<int>{100, 90, 80, 70, 60, 55, 50, 40, 30, 20}), Scores(*table, 0));
    EXPECT_EQ(1u, TakeErrors().size());
    EXPECT_EQ(full, Read("high_scores.hsf")) << "the file as it was";

    // Carl gets 11. His successful save also writes Bob, so the reread table ranks Bob at index 6,
    // behind the new 95, and reports 12 as its next number.
    EXPECT_EQ(11, table->Insert(L"Carl", 0, 95)->number) << "the counter went on";
    const auto reread = Table();
    EXPECT_EQ((std::vector<int>{100, 95, 90, 80, 70, 60, 55, 50, 40, 30}), Scores(*reread, 0)) << "saved with the next";
    EXPECT_EQ(L"Bob", reread->GetEntry(0, 6)->name);
    EXPECT_EQ(12, reread->GetNextNumber());
}

// An entry given its number: the table's own when it holds the number, else ranked by
// it among equal scores, the counter moved beyond it; the file waits for a save.
TEST_F(HighScoresTableTest, AnEntryEnteredWithItsNumberRanksByIt) {
    // Anna gets number 0 and Bob number 1. Entering Anna with number 0 returns her existing entry
    // and changes nothing.
    auto table = Table();
    HighScoreEntry* anna = table->Insert(L"Anna", 0, 50);
    table->Insert(L"Bob", 0, 40);
    EXPECT_EQ(anna, table->Enter(L"Anna", 0, 50, 0));
    EXPECT_TRUE(table->IsSaved()) << "nothing changed";

    // Carl's number 5 moves the counter to 6. Dora's number 3 is below it, so the counter stays at
    // 6.
    EXPECT_EQ(5, table->Enter(L"Carl", 0, 50, 5)->number);
    EXPECT_EQ(6, table->GetNextNumber());
    EXPECT_EQ(3, table->Enter(L"Dora", 0, 50, 3)->number);
    EXPECT_EQ(6, table->GetNextNumber()) << "below the counter";
    EXPECT_FALSE(table->IsSaved());
    ASSERT_TRUE(table->Save());
    EXPECT_TRUE(table->IsSaved());
    const auto reread = Table();
    for (const HighScoresTable* held : {table.get(), reread.get()}) {
        std::vector<std::wstring> names;
        // The equal scores of 50 rank by number: Anna 0, Dora 3, Carl 5. Bob's 40 comes last. The
        // table in memory and the reread table must agree.
        for (int i = 0; i < 4; ++i) names.push_back(held->GetEntry(0, i)->name);
        EXPECT_EQ((std::vector<std::wstring>{L"Anna", L"Dora", L"Carl", L"Bob"}), names);
    }
}

// A file whose counter is as high as a saved table's can be: insertions go on without
// the counter overflowing, equal scores keep their order by age, and what is saved
// reads back.
TEST_F(HighScoresTableTest, TheCounterNeverRunsOut) {
    constexpr std::uint32_t kHighest = 2147483646;
    Write("high_scores.hsf", FileBytes()
                                 .U32(kHighest)
                                 .U32(2)
                                 .Name(L"Anna").U32(0).U32(50).U32(7)
                                 .Name(L"Bob").U32(0).U32(50).U32(kHighest - 1)
                                 .File("GFHSF", 101));
    auto table = Table();
    ASSERT_EQ(2u, table->GetCount(0));
    // Three more equal scores must each be accepted and ranked after all the older entries.
    for (const wchar_t* name : {L"Carl", L"Dora", L"Emil"}) ASSERT_NE(nullptr, table->Insert(name, 0, 50));
    const std::vector<std::wstring> byAge{L"Anna", L"Bob", L"Carl", L"Dora", L"Emil"};
    const auto reread = Table();
    EXPECT_TRUE(Warnings().empty()) << "saved as a file the table reads";
    for (const HighScoresTable* held : {table.get(), reread.get()}) {
        ASSERT_EQ(byAge.size(), held->GetCount(0));
        for (unsigned i = 0; i < byAge.size(); ++i) {
            EXPECT_EQ(byAge[i], held->GetEntry(0, static_cast<int>(i))->name);
            // Every number, in memory and after rereading, stays below the next number.
            EXPECT_LT(held->GetEntry(0, static_cast<int>(i))->number, held->GetNextNumber());
        }
    }
}

TEST_F(HighScoresTableTest, FailedSavesKeepThePreviousFile) {
    auto table = Table();
    table->Insert(L"Anna", 0, 5);
    // The fixture's shared check receives the file name and a call that saves the table.
    ExpectFailedSavesKeepTheFile("high_scores.hsf", [&] { return table->Save(); });
}

}  // namespace
