#pragma once
// The game's definition files as one fuzz input: the pieces between lines "%%", in order.

#include <filesystem>
#include <string_view>

#include "fuzz/file_fuzz_support.h"

namespace fuzzing {

inline constexpr std::string_view kDefinitionSeparator = "\n%%\n";
inline constexpr const char* kDefinitionFiles[] = {"data/game_objects/provisions.xml", "data/game_objects/room.xml",
                                                   "data/game_objects/customers.xml",
                                                   "data/game_objects/character.xml", "data/house/upgrades.xml"};

// Each piece into its file (a file the input has no piece for is removed); what follows
// the last file's piece is returned.
inline std::string_view WriteDefinitionPieces(const Workspace& workspace, std::string_view input) {
    for (const char* file : kDefinitionFiles) {
        if (input.data() == nullptr) {
            std::filesystem::remove(workspace.HostPath(file));
            continue;
        }
        const std::size_t end = input.find(kDefinitionSeparator);
        const std::string_view piece = input.substr(0, end);
        workspace.WriteFile(file, reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kDefinitionSeparator.size());
    }
    return input;
}

}  // namespace fuzzing
