#pragma once
// The high-score entry of a career, made as the trip starts. The finished career lives
// in the profile and its entry in the high-score table: two files, each written whole
// (a failed or cut-off write leaves it as it was), but one after the other. So the
// profile goes first, finished and owing the entry with the insertion number the table
// gives it; then the table takes the entry; once the table's file holds it, the debt
// goes. A debt left by a failed write or the end of a game is paid wherever the owed
// number stands: the entry is made unless the table holds that number, so it is made
// exactly once however many entries came since, and the trip, saved as told, is not
// told again.

#include <cstdint>

namespace GameFramework {
class HighScoresTable;
struct HighScoreEntry;
}  // namespace GameFramework

namespace Morvane {

class Profile;

class CareerHighScore {
public:
    explicit CareerHighScore(GameFramework::HighScoresTable& table) : table_(table) {}

    // Saves the career finished and enters its score, the days played with the last
    // one. False when the profile could not be written: it is then unfinished again,
    // nothing touched the table, and the trip is to be told later. Otherwise the entry is
    // in the table, whether or not its file could take it, and null when it did not stay.
    bool Finish(Profile& profile, GameFramework::HighScoreEntry*& entry) const;
    // Pays what a failed write or the end of a game left owing: the entry made unless
    // the table holds it, the table saved unless its file holds it, and the debt removed
    // once it does. At every start before anything else can enter a score, and before
    // the profile plays on or starts over.
    void Settle(Profile& profile) const;

private:
    // Owes the entry with the insertion number.
    static void Owe(Profile& profile, std::int32_t number);
    // The owed number: of those with the low bits the profile keeps, the one nearest
    // the table's counter, which may have gone on since or, its saves having failed,
    // have stayed behind.
    std::int32_t OwedNumber(const Profile& profile) const;
    // Settles the mark of earlier releases, which knew the entry in when the counter's
    // parity had changed since: made a numbered debt unless the entry is in.
    void SettleParityMark(Profile& profile) const;
    void Pay(Profile& profile, GameFramework::HighScoreEntry*& entry) const;

    GameFramework::HighScoresTable& table_;
};

}  // namespace Morvane
