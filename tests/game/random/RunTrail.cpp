/*
 * Writes trail lines to a truncated file, flushing each with endl. With no file open, Line does
 * nothing.
 */
#include "tests/game/random/RunTrail.h"

namespace randomplay {

RunTrail::RunTrail(const std::filesystem::path& path) {
    if (!path.empty()) file_.open(path, std::ios::trunc);
}

void RunTrail::Line(const std::string& text) {
    if (file_.is_open()) file_ << text << std::endl;
}

void RunTrail::Line(unsigned frame, const std::string& text) { Line(std::to_string(frame) + " " + text); }

}  // namespace randomplay
