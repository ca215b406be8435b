/*
 * Keeps high-score entries for several keys in one owned list and stores them in the player file
 * "high_scores.hsf" in the given folder, reading it on construction. Each entry gets a number from
 * the counter nextNumber_, so among equal scores the older entry ranks first. Enter adds an entry,
 * sorts the list and drops the key's entries beyond limit_, and Insert then saves. A file that
 * fails to read is set aside and replaced by an empty, saved table.
 */
#include "framework/HighScoresTable.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "framework/FileHeader.h"
#include "framework/HighScoreEntry.h"
#include "framework/PlayerFile.h"
#include "framework/PlayerFileFields.h"

namespace GameFramework {

namespace {

// The shortest stored name and the key, score and number.
constexpr std::uint32_t kEntrySize = 1 + 3 * 4;
// A counter this high could not grow: no file holds it, and the entries are numbered
// anew before an insertion would take the counter there.
constexpr std::int32_t kCounterEnd = std::numeric_limits<std::int32_t>::max();

// Higher scores rank first; equal scores keep the older entry first, so two 500s numbered 3 and 7
// order as 3 then 7.
bool RanksBefore(const HighScoreEntry* a, const HighScoreEntry* b) {
    return a->score != b->score ? a->score > b->score : a->number < b->number;
}

std::int32_t ReadInt(Vantor::FileBinary& file) {
    std::int32_t value = 0;
    file.Read(&value, sizeof(value), 1);
    return value;
}

void WriteInt(Vantor::FileBinary& file, std::int32_t value) { file.Write(&value, sizeof(value), 1); }

}  // namespace

// file_ takes *header_, so header_ must be declared before file_ for the initializer order to
// hold.
HighScoresTable::HighScoresTable(std::int32_t limit, const std::wstring& folder)
    : header_(new FileHeader("GFHSF", 101)),
      limit_(limit),
      folder_(folder),
      file_(new PlayerFile(*header_, folder + L"\\high_scores.hsf")) {
    Load();
}

// The file is deleted before the header it refers to.
HighScoresTable::~HighScoresTable() {
    delete file_;
    Vantor::DeleteAllAndClear(entries_);
    delete header_;
}

void HighScoresTable::Load() {
    try {
        file_->Read([this](Vantor::FileBinary& file) { ReadTable(file); });
        // AddEntry clears saved_ while reading, so it is set again only after a clean read.
        saved_ = true;
    } catch (const Vantor::FileError& error) {
        file_->SetAside(error);
        // Clear saves an empty table in place of the set-aside file.
        Clear();
    }
}

void HighScoresTable::ReadTable(Vantor::FileBinary& file) {
    nextNumber_ = ReadInt(file);
    // The counter must lie in 0 to kCounterEnd - 1.
    if (nextNumber_ < 0 || nextNumber_ == kCounterEnd)
        throw Vantor::FileError("Incorrect high-score table: \"next number\" must be 0 to " +
                                std::to_string(kCounterEnd - 1) + ", not " + std::to_string(nextNumber_));
    const std::uint32_t count = PlayerFileFields::ReadCount(file, kEntrySize);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::wstring name = PlayerFileFields::ReadName(file);
        const std::int32_t key = ReadInt(file);
        const std::int32_t score = ReadInt(file);
        const std::int32_t number = ReadInt(file);
        // Only the counter gives numbers.
        if (number < 0 || number >= nextNumber_) {
            const std::string range = "0 or more and below the next number " + std::to_string(nextNumber_);
            throw Vantor::FileError("Incorrect high-score table: an entry's \"number\" must be " + range + ", not " +
                                    std::to_string(number));
        }
        // Entries are added in file order; ReadTable does not sort them.
        AddEntry(name, key, score, number);
    }
}

void HighScoresTable::WriteTable(Vantor::FileBinary& file) const {
    WriteInt(file, nextNumber_);
    // The count is written as a signed 32-bit value, followed by the entries in their current list
    // order.
    WriteInt(file, static_cast<std::int32_t>(entries_.size()));
    for (const HighScoreEntry* entry : entries_) {
        PlayerFileFields::WriteName(file, entry->name);
        WriteInt(file, entry->key);
        WriteInt(file, entry->score);
        WriteInt(file, entry->number);
    }
}

bool HighScoresTable::Save() {
    // saved_ follows the result of the write, so a failed write leaves the table unsaved.
    saved_ = file_->Write([this](Vantor::FileBinary& file) { WriteTable(file); });
    return saved_;
}

HighScoreEntry* HighScoresTable::AddEntry(const std::wstring& name, std::int32_t key, std::int32_t score,
                                          std::int32_t number) {
    // The table owns each entry and deletes it in Clear, the destructor or when it is dropped.
    entries_.push_back(new HighScoreEntry{name, key, score, number});
    saved_ = false;
    return entries_.back();
}

HighScoreEntry* HighScoresTable::Insert(const std::wstring& name, std::int32_t key, std::int32_t score) {
    // nextNumber_ makes the new entry the newest; the table is saved even if the entry was
    // dropped.
    HighScoreEntry* entry = Enter(name, key, score, nextNumber_);
    Save();
    return entry;
}

HighScoreEntry* HighScoresTable::Enter(const std::wstring& name, std::int32_t key, std::int32_t score,
                                       std::int32_t number) {
    const auto held = std::find_if(entries_.begin(), entries_.end(),
                                   [number](const HighScoreEntry* entry) { return entry->number == number; });
    // An entry already holding this number is returned unchanged and nothing is added.
    if (held != entries_.end()) return *held;
    // Near the counter's end, e.g. number max - 1, the entries are renumbered 0 to n - 1 and the
    // new entry takes n.
    if (number >= kCounterEnd - 1) {
        Renumber();
        number = nextNumber_;
    }
    nextNumber_ = std::max(nextNumber_, number + 1);
    HighScoreEntry* entry = AddEntry(name, key, score, number);
    std::sort(entries_.begin(), entries_.end(), RanksBefore);
    std::vector<HighScoreEntry*> dropped = TakeBeyondLimit(key);
    const bool stays = std::find(dropped.begin(), dropped.end(), entry) == dropped.end();
    Vantor::DeleteAllAndClear(dropped);
    // Returns nullptr when the new entry ranked beyond limit_ for its key and was dropped.
    return stays ? entry : nullptr;
}

void HighScoresTable::Renumber() {
    std::vector<HighScoreEntry*> byAge = entries_;
    std::sort(byAge.begin(), byAge.end(),
              [](const HighScoreEntry* a, const HighScoreEntry* b) { return a->number < b->number; });
    nextNumber_ = 0;
    // Age order is kept, and nextNumber_ ends at the entry count.
    for (HighScoreEntry* entry : byAge) entry->number = nextNumber_++;
}

std::vector<HighScoreEntry*> HighScoresTable::TakeBeyondLimit(std::int32_t key) {
    std::vector<HighScoreEntry*> taken;
    std::int32_t kept = 0;
    for (HighScoreEntry*& entry : entries_) {
        // kept counts only this key's entries, thanks to short-circuiting, so with limit_ 10 the
        // key's 11th entry onward is taken; other keys are untouched.
        if (entry->key != key || kept++ < limit_) continue;
        taken.push_back(entry);
        entry = nullptr;
    }
    Vantor::RemoveNulls(entries_);
    return taken;
}

unsigned HighScoresTable::GetCount(std::int32_t key) const {
    return static_cast<unsigned>(
        std::count_if(entries_.begin(), entries_.end(), [key](const HighScoreEntry* entry) { return entry->key == key; }));
}

HighScoreEntry* HighScoresTable::GetEntry(std::int32_t key, int i) const {
    if (i < 0) return nullptr;
    // Counts only the key's entries in list order; an index past them gives nullptr.
    for (HighScoreEntry* entry : entries_)
        if (entry->key == key && i-- == 0) return entry;
    return nullptr;
}

void HighScoresTable::Clear() {
    // The counter restarts at 0 and the empty table is saved.
    nextNumber_ = 0;
    Vantor::DeleteAllAndClear(entries_);
    Save();
}

}  // namespace GameFramework
