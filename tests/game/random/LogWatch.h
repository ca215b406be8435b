#pragma once
// Reads what the game's HTML log gained since the last look and picks out its error and
// fatal lines ("Error: ...!", "PROGRAM ABORTING: ..."), except those whose text holds
// one of the expected parts: the errors a run provokes on purpose.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace randomplay {

class LogWatch {
public:
    LogWatch(std::filesystem::path log, std::vector<std::string> expected);

    // The unexpected error and fatal lines logged since the last call, without markup.
    std::vector<std::string> NewFaults();
    // The game starts its log afresh at each start: read it from its beginning.
    void Restart() { read_ = 0; }

private:
    std::filesystem::path log_;
    std::vector<std::string> expected_;
    std::uintmax_t read_ = 0;
};

}  // namespace randomplay
