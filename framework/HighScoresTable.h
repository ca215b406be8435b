#pragma once
// The best final scores per game mode, at most a fixed number per mode, kept in
// "high_scores.hsf" in the player-data folder and rewritten after every change.
// Entries are ranked by score, the older of equal scores first: each has the insertion
// number the table's counter gave it, unique and below the counter.

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor {
class FileBinary;
}

namespace GameFramework {

class FileHeader;
class PlayerFile;
struct HighScoreEntry;

class HighScoresTable {
public:
    // Loads the file; without a readable one the table starts empty and a fresh file is
    // written (a damaged one is set aside first).
    HighScoresTable(std::int32_t limit, const std::wstring& folder);
    virtual ~HighScoresTable();
    HighScoresTable(const HighScoresTable&) = delete;
    HighScoresTable& operator=(const HighScoresTable&) = delete;

    // Ranks the score among its mode's, keeps the mode's best `limit` entries and
    // saves. The new entry (owned by the table), or null when it did not stay. A file
    // that cannot be written stays as it was, while the table keeps the entry: the next
    // save that succeeds writes it.
    HighScoreEntry* Insert(const std::wstring& name, std::int32_t key, std::int32_t score);
    // The entry with the insertion number (0 or more): the table's own when it holds
    // one, whoever's it is, else a new one ranked and trimmed as Insert does, the counter
    // beyond it. Not saved. Null when the new entry did not stay.
    HighScoreEntry* Enter(const std::wstring& name, std::int32_t key, std::int32_t score, std::int32_t number);
    unsigned GetCount(std::int32_t key) const;
    // The insertion number the next entry gets: one more with every insertion, whether
    // or not its entry stayed.
    std::int32_t GetNextNumber() const { return nextNumber_; }
    // The i-th best entry of the mode, or null.
    HighScoreEntry* GetEntry(std::int32_t key, int i) const;
    // Forgets every entry and restarts the insertion counter; saved.
    void Clear();
    // Writes the file; false (logged) when it failed, the previous file staying.
    bool Save();
    // Whether the file holds the table as it is: read or saved, and unchanged since.
    bool IsSaved() const { return saved_; }
    // Appends an entry as it is, unranked.
    HighScoreEntry* AddEntry(const std::wstring& name, std::int32_t key, std::int32_t score, std::int32_t number);

private:
    void Load();
    void ReadTable(Vantor::FileBinary& file);
    void WriteTable(Vantor::FileBinary& file) const;
    // Takes the entries of the key after its best `limit` out of the table.
    std::vector<HighScoreEntry*> TakeBeyondLimit(std::int32_t key);
    // Numbers the entries anew from 0 in the order of their numbers, the counter after
    // them: equal scores keep their order, and the counter room to grow.
    void Renumber();

    FileHeader* header_;
    std::int32_t limit_;
    std::vector<HighScoreEntry*> entries_;
    std::wstring folder_;
    std::int32_t nextNumber_ = 0;
    bool saved_ = false;
    PlayerFile* file_;
};

}  // namespace GameFramework
