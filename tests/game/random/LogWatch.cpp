/*
 * Reads only the bytes the log file gained since the last call, remembering how many it has read,
 * and scans them for each fault mark. A mark's line is cut at the next line break tag and stripped
 * of tags. It is then dropped if it holds any expected part.
 */
#include "tests/game/random/LogWatch.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace randomplay {

namespace {

constexpr const char* kLineBreak = "<BR>";
constexpr const char* kFaultMarks[] = {"Error: ", "PROGRAM ABORTING: "};

// The text from the mark to the end of its line, markup taken out.
std::string LineAt(const std::string& log, std::size_t at) {
    // A line with no break after it runs to the end of the text read.
    std::size_t end = log.find(kLineBreak, at);
    if (end == std::string::npos) end = log.size();
    std::string line;
    bool inTag = false;
    // Characters from '<' through '>' are dropped, both brackets included; a '<' that is never
    // closed drops the rest of the line.
    for (std::size_t i = at; i < end; ++i) {
        if (log[i] == '<') inTag = true;
        if (!inTag) line += log[i];
        if (log[i] == '>') inTag = false;
    }
    return line;
}

}  // namespace

LogWatch::LogWatch(std::filesystem::path log, std::vector<std::string> expected)
    : log_(std::move(log)), expected_(std::move(expected)) {}

std::vector<std::string> LogWatch::NewFaults() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log_, error);
    // A missing or unreadable log, or one no longer than what has been read, gives no faults and
    // leaves read_ as it is.
    if (error || size <= read_) return {};
    std::ifstream file(log_, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(read_));
    const std::string added{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // read_ advances by the bytes actually read, not by the size seen before.
    read_ += added.size();

    std::vector<std::string> faults;
    // Each mark is searched on its own, so faults come grouped by mark rather than in log order.
    for (const char* mark : kFaultMarks)
        for (std::size_t at = added.find(mark); at != std::string::npos; at = added.find(mark, at + 1)) {
            const std::string line = LineAt(added, at);
            const bool expected = std::any_of(expected_.begin(), expected_.end(),
                                              [&](const std::string& part) { return line.find(part) != std::string::npos; });
            if (!expected) faults.push_back(line);
        }
    return faults;
}

}  // namespace randomplay
