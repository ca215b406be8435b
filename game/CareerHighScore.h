#pragma once
// The high-score entry of a career, made as the trip starts. The finished career lives
// in the profile and its entry in the high-score table: two files, each written whole
// (a failed or cut-off write leaves it as it was), but one after the other. So the
// profile goes first, finished and marked as owing the entry together with the parity
// of the table's insertion counter; then the table takes the entry; then the mark goes.
// Between the mark and its removal only that one insertion can reach the table, so the
// counter's parity tells whether it did. A game that ended anywhere in between settles
// the mark at its next start: the entry is made exactly once, and the trip, saved as
// told, is not told again.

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
    // one. False when the profile or the table could not be written: the profile is
    // then unfinished again and the trip is to be told later. The entry is null when
    // it did not stay in the table.
    bool Finish(Profile& profile, GameFramework::HighScoreEntry*& entry) const;
    // The entry a game ended during the trip's writes left owing: made unless the table
    // took it already, and the mark removed. Before anything else can enter a score.
    void Settle(Profile& profile) const;

private:
    bool CountIsOdd() const;
    // The owed entry unless the table holds it, then the mark removed; false when the
    // table could not be written.
    bool Pay(Profile& profile, GameFramework::HighScoreEntry*& entry) const;

    GameFramework::HighScoresTable& table_;
};

}  // namespace Morvane
