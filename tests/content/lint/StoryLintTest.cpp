#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "tests/content/lint/DataLint.h"
#include "tests/support/TempFolder.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
namespace fs = std::filesystem;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The problems of a copy of the built data set whose text table the edit changed.
std::vector<std::string> ProblemsWithTexts(const std::function<std::string(std::string)>& edit) {
    testsupport::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::copy(MORVANE_DATA_SET_FOLDER, data, fs::copy_options::recursive);
    std::ifstream file(data / "texts" / "texts.xml", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    folder.WriteFile("data/texts/texts.xml", edit(table));
    return contentlint::DataLint(data).Run();
}

// A text table that lost a dialogue's first step and holds a line too long for its
// balloon: the lint names both.
TEST(StoryLint, AMissingFirstStepAndALineTooLongForItsBalloonAreNamed) {
    const std::vector<std::string> problems = ProblemsWithTexts([](std::string table) {
        // The owner alone speaks the first step.
        table = Replaced(table, "owner_trip_0", "owner_trip_9");
        return Replaced(table, "Like a kitten! I can't wait to start.",
                        "Like a kitten in a basket of warm laundry on a sunny afternoon by the window, and now I "
                        "cannot wait to start baking for every single customer in this lovely harbour town, the "
                        "fishermen, the children on their way to school, the old ladies on the pier and the mayor!");
    });
    EXPECT_THAT(problems, Contains(HasSubstr("dialogue \"trip\" has no step 0")));
    EXPECT_THAT(problems, Contains(HasSubstr("\"meeting/girl_hello\" does not fit its balloon's 207x84 units")));
}

// The girl answering while the arrow points at the café's class: her balloon would hide it.
TEST(StoryLint, AGirlsLineUnderTheArrowAtTheCafesClassIsNamed) {
    const std::vector<std::string> problems = ProblemsWithTexts(
        [](const std::string& table) { return Replaced(table, "owner_first_upgrade_1", "girl_first_upgrade_1"); });
    EXPECT_THAT(problems, Contains(HasSubstr("\"start_game/girl_first_upgrade_1\": the girl's balloon would stand over "
                                             "the arrow at the café's class")));
}

}  // namespace
