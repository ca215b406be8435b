// Broken definition files: each ends the run with its one fatal line, as the data's own
// messages and the XML lookups word it, or naming the file and the element for values
// that would break a day; none crashes, and what was read so far is released cleanly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/GameData.h"
#include "tests/game/GameDataTestSupport.h"

namespace {

using gametest::Definitions;
using gametest::GameDataFolder;
using gametest::SmallGame;
using testing::HasSubstr;

// Names the definition file a case breaks; FileText maps each value to the Definitions member that
// holds that file's text.
enum class File { Provisions, Room, Customers, Character, Upgrades };

// One broken case: the file it breaks, the text written for it, and the fatal text the load must
// end with.
struct BrokenDefinition {
    // Chooses, through FileText, which text in SmallGame's definitions the case replaces; every
    // other file keeps SmallGame's text.
    File file;
    // The file's text; nullopt leaves the file out.
    std::optional<std::string> text;
    // The expected fatal text, compared whole with what LoadFatal returns unless partOnly is set.
    std::string message;
    // The message is a part of the fatal text (for the reader's own texts naming a host path).
    bool partOnly = false;
};

// Returns a reference so the test can assign a case's text straight into the member of a
// Definitions value. Upgrades leaves the switch by break and reaches the final return, so every
// path returns a reference and no case falls off the end of the function.
std::optional<std::string>& FileText(Definitions& game, File file) {
    switch (file) {
        case File::Provisions:
            return game.provisions;
        case File::Room:
            return game.room;
        case File::Customers:
            return game.customers;
        case File::Character:
            return game.character;
        case File::Upgrades:
            break;
    }
    // Reached by Upgrades, and by any value outside the enumerators, since the switch has no
    // default.
    return game.upgrades;
}

// Builds count empty "<a/>" children, for example "<a/><a/>" for 2. With 1001 inside a cake, the
// case goes one past the 1000-layer limit its message names.
std::string Layers(int count) {
    std::string layers;
    // With a count of zero or below, the loop never runs and the result is empty.
    for (int i = 0; i < count; ++i) layers += "<a/>";
    return layers;
}

// Wraps the given food entries in a provisions file that already has a valid ingredient "a"
// costing 1. A fault in such a case can then only come from the food part.
std::string Provisions(const std::string& food) {
    // The food text is pasted in raw, so an empty string gives an empty food node.
    return R"(<provisions><ingredients><a cost="1"/></ingredients><food>)" + food + "</food></provisions>";
}

// The attributes go raw into the opening tag, so "" gives "<room >" with no day_time. The
// distributors node is always empty, and the machines text fills the automatic_machines node as
// given.
std::string Room(const std::string& attributes, const std::string& machines) {
    return "<room " + attributes + "><distributors/><automatic_machines>" + machines + "</automatic_machines></room>";
}

// Builds one automatic machine "m" with no productions and a single "run" animation, all of whose
// other attributes are valid. The time text is pasted raw: "" drops the time attribute entirely,
// while R"(time="0")" gives a zero time.
std::string Animation(const std::string& time) {
    return R"(<m><productions/><animations><run group="" layer="lower" start_frame="0" end_frame="5" )" + time +
           "/></animations></m>";
}

// The qualification levels and the machines for sale are empty unless given.
std::string Character(const std::string& mood, const std::string& cafeClasses, const std::string& qualification = "",
                      const std::string& machines = "") {
    // Puts the sections in this order: mood (with raw attributes), qualification, automatic
    // machines, then cafe classes. Passing "" for mood leaves the mood node with no attributes.
    return "<character><mood " + mood + "/><qualification>" + qualification + "</qualification><automatic_machines>" +
           machines + "</automatic_machines><cafe_classes>" + cafeClasses + "</cafe_classes></character>";
}

// Mood attributes that pass, so a case can break one other part of the character file.
const std::string kMood = R"(day_change="1" build_change="1")";
// One cafe class that passes. An empty cafe_classes node is itself fatal ("no cafe class"), so the
// other character cases need this.
const std::string kCafeClass = R"(<c cost_multiplier="1" day_multiplier="1"/>)";
// The start of each value error for provisions.xml. It names the path with backslashes, escaped
// here, and is followed by the quoted element path.
const std::string kProvisions = "Definition \"data\\game_objects\\provisions.xml\", element ";
const std::string kRoom = "Definition \"data\\game_objects\\room.xml\", element ";
const std::string kCustomers = "Definition \"data\\game_objects\\customers.xml\", element ";
const std::string kCharacter = "Definition \"data\\game_objects\\character.xml\", element ";
const std::string kUpgrades = "Definition \"data\\house\\upgrades.xml\", element ";

// Each case breaks one spot in one file. The tips cases show the range shrinking with the running
// total. After a=2147483000, b may add at most 2147483647-2147483000=647, so 648 fails. After
// a=-2147483000, b may go down at most to -2147483648+2147483000=-648, so -649 fails. The decimal
// fields take only plain decimal text. "1e3" fails although 1000 lies in range, "0x10" fails too,
// and "2147483648" is above 86400.
const std::vector<BrokenDefinition> kBrokenDefinitions = {
    // Files that cannot be read.
    {File::Provisions, std::nullopt, "Failed to open", true},
    {File::Upgrades, std::nullopt, "Failed to open", true},
    {File::Room, "<room><distributors></room>", "\"data\\game_objects\\room.xml\": XML format error at line ", true},
    // The data's own messages.
    {File::Provisions, R"(<provisions><ingredients/></provisions>)", "Can't find \"food\" node"},
    {File::Provisions, Provisions(R"(<cake group="g" cost="1"><a/></cake><cake group="h" cost="1"><a/></cake>)"),
     "Food \"cake\" is duplicated"},
    {File::Provisions, Provisions(R"(<cake group="g" cost="1"/>)"), "Food \"cake\" have no ingredients"},
    {File::Room, Room(R"(day_time="1")", "<m><productions/><animations/></m><m><productions/><animations/></m>"),
     "Automatic machine \"m\" is duplicated"},
    {File::Room,
     R"(<room day_time="1"><distributors><d ingredient="a"/><d ingredient="b"/></distributors>
        <automatic_machines/></room>)",
     "Distributor \"d\" is duplicated"},
    {File::Upgrades, "<houses/>", "Can't find \"upgrades\" node"},
    // Required elements and attributes.
    {File::Provisions, "<stock/>", "Failed to find \"/provisions\" node"},
    {File::Provisions, "<provisions><food/></provisions>", "Failed to find \"/provisions/ingredients\" node"},
    {File::Provisions, "<provisions><ingredients><a/></ingredients><food/></provisions>",
     "Failed to find \"cost\" attribute in \"/provisions/ingredients/a\" node"},
    {File::Provisions, Provisions(R"(<cake cost="1"><a/></cake>)"),
     "Failed to find \"group\" attribute in \"/provisions/food/cake\" node"},
    {File::Provisions, Provisions(R"(<cake group="g"><a/></cake>)"),
     "Failed to find \"cost\" attribute in \"/provisions/food/cake\" node"},
    {File::Room, "<room><distributors/><automatic_machines/></room>",
     "Failed to find \"day_time\" attribute in \"/room\" node"},
    {File::Room, R"(<room day_time="1"><automatic_machines/></room>)", "Failed to find \"/room/distributors\" node"},
    {File::Room, R"(<room day_time="1"><distributors><d/></distributors><automatic_machines/></room>)",
     "Failed to find \"ingredient\" attribute in \"/room/distributors/d\" node"},
    {File::Room, R"(<room day_time="1"><distributors/></room>)", "Failed to find \"/room/automatic_machines\" node"},
    {File::Room, Room(R"(day_time="1")", "<m><animations/></m>"),
     "Failed to find \"/room/automatic_machines/m/productions\" node"},
    {File::Room, Room(R"(day_time="1")", "<m><productions/></m>"),
     "Failed to find \"/room/automatic_machines/m/animations\" node"},
    {File::Room, Room(R"(day_time="1")", R"(<m><productions><p output="x"/></productions><animations/></m>)"),
     "Failed to find \"input\" attribute in \"/room/automatic_machines/m/productions/p\" node"},
    {File::Room, Room(R"(day_time="1")", R"(<m><productions><p input="x"/></productions><animations/></m>)"),
     "Failed to find \"output\" attribute in \"/room/automatic_machines/m/productions/p\" node"},
    {File::Room, Room(R"(day_time="1")", Animation("")),
     "Failed to find \"time\" attribute in \"/room/automatic_machines/m/animations/run\" node"},
    {File::Customers, R"(<customers max_mood_time="1"/>)",
     "Failed to find \"min_mood_time\" attribute in \"/customers\" node"},
    {File::Customers, R"(<customers min_mood_time="1" max_mood_time="2"><t/></customers>)",
     "Failed to find \"name\" attribute in \"/customers/t\" node"},
    {File::Customers, R"(<customers min_mood_time="1" max_mood_time="2"><t name="t"><g/></t></customers>)",
     "Failed to find \"group\" attribute in \"/customers/t/g\" node"},
    {File::Character, "<character><qualification/><automatic_machines/><cafe_classes/></character>",
     "Failed to find \"/character/mood\" node"},
    {File::Character, "<character><mood/><qualification/><automatic_machines/></character>",
     "Failed to find \"/character/cafe_classes\" node"},
    {File::Character, Character("", "<c/>"), "Failed to find \"day_change\" attribute in \"/character/mood\" node"},
    {File::Character,
     "<character><mood " + kMood + "/><qualification><l/></qualification><automatic_machines/><cafe_classes/></character>",
     "Failed to find \"tips\" attribute in \"/character/qualification/l\" node"},
    {File::Character, Character(kMood, R"(<c cost_multiplier="1"/>)"),
     "Failed to find \"day_multiplier\" attribute in \"/character/cafe_classes/c\" node"},
    {File::Upgrades, "<upgrades><roof/></upgrades>", "Failed to find \"cost\" attribute in \"/upgrades/roof\" node"},
    // Values that would break a day.
    {File::Provisions, Provisions(R"(<cake group="g" cost="-1"><a/></cake>)"),
     kProvisions + "\"/provisions/food/cake\": \"cost\" must be a whole number from 0 to 2147483647, not \"-1\""},
    {File::Provisions, Provisions(R"(<cake group="g" cost="99999999999"><a/></cake>)"),
     kProvisions + "\"/provisions/food/cake\": \"cost\" must be a whole number from 0 to 2147483647, not \"99999999999\""},
    {File::Provisions, R"(<provisions><ingredients><a cost="-3"/></ingredients><food/></provisions>)",
     kProvisions + "\"/provisions/ingredients/a\": \"cost\" must be a whole number from 0 to 2147483647, not \"-3\""},
    {File::Room, Room(R"(day_time="1")", R"(<m layer="1001"><productions/><animations/></m>)"),
     kRoom + "\"/room/automatic_machines/m\": \"layer\" must be a whole number from -1000 to 1000, not \"1001\""},
    {File::Room, Room(R"(day_time="1")", R"(<m><productions/><animations><run group="" layer="lower" start_frame="-1" end_frame="5" time="1"/></animations></m>)"),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"start_frame\" must be a whole number from 0 to 2147483647, not \"-1\""},
    {File::Customers, R"(<customers min_mood_time="5" max_mood_time="2"/>)",
     kCustomers + "\"/customers\": \"min_mood_time\" must not be above \"max_mood_time\", not \"5\" above \"2\""},
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="99999999999"/>)", ""),
     kCharacter + "\"/character/qualification/a\": \"tips\" must be a whole number from -2147483648 to 2147483647, not \"99999999999\""},
    // Tips may lower a threshold, never take it beyond an int either way.
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="2147483000"/><b tips="648"/>)", ""),
     kCharacter + "\"/character/qualification/b\": \"tips\" must be a whole number from -2147483648 to 647, not \"648\""},
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="-2147483000"/><b tips="-649"/>)", ""),
     kCharacter + "\"/character/qualification/b\": \"tips\" must be a whole number from -648 to 2147483647, not \"-649\""},
    {File::Character, Character(kMood, kCafeClass, "", R"(<m qualification="1" cost="-10"/>)"),
     kCharacter + "\"/character/automatic_machines/m\": \"cost\" must be a whole number from 0 to 2147483647, not \"-10\""},
    {File::Character, Character(kMood, kCafeClass, "", R"(<m qualification="-1" cost="10"/>)"),
     kCharacter + "\"/character/automatic_machines/m\": \"qualification\" must be a whole number from 0 to 2147483647, not \"-1\""},
    {File::Upgrades, R"(<upgrades><roof cost="-1"/></upgrades>)",
     kUpgrades + "\"/upgrades/roof\": \"cost\" must be a whole number from 0 to 2147483647, not \"-1\""},
    // Whole-number fields whose text holds no whole number, wherever they are.
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="nan"/>)", ""),
     kCharacter + "\"/character/qualification/a\": \"tips\" must be a whole number from -2147483648 to 2147483647, not \"nan\""},
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="0"/><b tips="inf"/>)", ""),
     kCharacter + "\"/character/qualification/b\": \"tips\" must be a whole number from -2147483648 to 2147483647, not \"inf\""},
    {File::Character, Character(kMood, kCafeClass, R"(<a tips="1e30"/>)", ""),
     kCharacter + "\"/character/qualification/a\": \"tips\" must be a whole number from -2147483648 to 2147483647, not \"1e30\""},
    {File::Character, Character(kMood, kCafeClass, "", R"(<m qualification="1" cost="1e30"/>)"),
     kCharacter + "\"/character/automatic_machines/m\": \"cost\" must be a whole number from 0 to 2147483647, not \"1e30\""},
    {File::Provisions, Provisions(R"(<cake group="g" cost="12abc"><a/></cake>)"),
     kProvisions + "\"/provisions/food/cake\": \"cost\" must be a whole number from 0 to 2147483647, not \"12abc\""},
    {File::Upgrades, R"(<upgrades><roof cost=""/></upgrades>)",
     kUpgrades + "\"/upgrades/roof\": \"cost\" must be a whole number from 0 to 2147483647, not \"\""},
    {File::Room, Room(R"(day_time="1")", R"(<m><productions/><animations><run group="" layer="lower" start_frame="2.5" end_frame="5" time="1"/></animations></m>)"),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"start_frame\" must be a whole number from 0 to 2147483647, not \"2.5\""},
    {File::Room, Room(R"(day_time="1")", R"(<m layer="+-3"><productions/><animations/></m>)"),
     kRoom + "\"/room/automatic_machines/m\": \"layer\" must be a whole number from -1000 to 1000, not \"+-3\""},
    {File::Provisions, Provisions(R"(<cake group="g" cost="1">)" + Layers(1001) + "</cake>"),
     kProvisions + "\"/provisions/food/cake\": more than 1000 layers"},
    // Decimal fields: the whole text a decimal number within what keeps a day finite.
    {File::Room, Room(R"(day_time="0")", ""), kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"0\""},
    {File::Room, Room(R"(day_time="-5")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"-5\""},
    {File::Room, Room(R"(day_time="inf")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"inf\""},
    {File::Room, Room(R"(day_time="1e39")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"1e39\""},
    {File::Room, Room(R"(day_time="12abc")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"12abc\""},
    {File::Room, Room(R"(day_time="1e3")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"1e3\""},
    {File::Room, Room(R"(day_time="2147483648")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"2147483648\""},
    {File::Room, Room(R"(day_time="")", ""), kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"\""},
    {File::Room, Room(R"(day_time="0x10")", ""),
     kRoom + "\"/room\": \"day_time\" must be a number from 0.001 to 86400, not \"0x10\""},
    {File::Room, Room(R"(day_time="1")", Animation(R"(time="0")")),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"time\" must be a number from 0.001 to 86400, not \"0\""},
    {File::Room, Room(R"(day_time="1")", Animation(R"(time="-2")")),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"time\" must be a number from 0.001 to 86400, not \"-2\""},
    {File::Room, Room(R"(day_time="1")", Animation(R"(time="nan")")),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"time\" must be a number from 0.001 to 86400, not \"nan\""},
    {File::Room, Room(R"(day_time="1")", Animation(R"(time="1e30")")),
     kRoom + "\"/room/automatic_machines/m/animations/run\": \"time\" must be a number from 0.001 to 86400, not \"1e30\""},
    {File::Customers, R"(<customers min_mood_time="-1" max_mood_time="2"/>)",
     kCustomers + "\"/customers\": \"min_mood_time\" must be a number from 0 to 86400, not \"-1\""},
    {File::Customers, R"(<customers min_mood_time="1" max_mood_time="-0.5"/>)",
     kCustomers + "\"/customers\": \"max_mood_time\" must be a number from 0 to 86400, not \"-0.5\""},
    {File::Customers, R"(<customers min_mood_time="1" max_mood_time="2.5s"/>)",
     kCustomers + "\"/customers\": \"max_mood_time\" must be a number from 0 to 86400, not \"2.5s\""},
    {File::Character, Character(R"(day_change="nan" build_change="1")", "<c/>"),
     kCharacter + "\"/character/mood\": \"day_change\" must be a number from -1 to 1, not \"nan\""},
    {File::Character, Character(R"(day_change="0.1" build_change="1e30")", "<c/>"),
     kCharacter + "\"/character/mood\": \"build_change\" must be a number from -1 to 1, not \"1e30\""},
    {File::Character, Character(R"(day_change="-2" build_change="1")", "<c/>"),
     kCharacter + "\"/character/mood\": \"day_change\" must be a number from -1 to 1, not \"-2\""},
    {File::Character, Character(kMood, ""), kCharacter + "\"/character/cafe_classes\": no cafe class"},
    {File::Character, Character(kMood, R"(<c cost_multiplier="-1" day_multiplier="1"/>)"),
     kCharacter + "\"/character/cafe_classes/c\": \"cost_multiplier\" must be a number from 0 to 10, not \"-1\""},
    {File::Character, Character(kMood, R"(<c cost_multiplier="2147483648" day_multiplier="1"/>)"),
     kCharacter + "\"/character/cafe_classes/c\": \"cost_multiplier\" must be a number from 0 to 10, not \"2147483648\""},
    {File::Character, Character(kMood, R"(<c cost_multiplier="1" day_multiplier="0"/>)"),
     kCharacter + "\"/character/cafe_classes/c\": \"day_multiplier\" must be a number from 0.001 to 10, not \"0\""},
    {File::Character, Character(kMood, R"(<c cost_multiplier="1" day_multiplier="-inf"/>)"),
     kCharacter + "\"/character/cafe_classes/c\": \"day_multiplier\" must be a number from 0.001 to 10, not \"-inf\""},
    {File::Character, Character(kMood, R"(<c cost_multiplier="1" day_multiplier="1.5x"/>)"),
     kCharacter + "\"/character/cafe_classes/c\": \"day_multiplier\" must be a number from 0.001 to 10, not \"1.5x\""},
};

using BrokenDefinitionsTest = gametest::GameDataTest;

// Runs every case on a fresh SmallGame. The trace names the expected message, so a failure points
// to its case.
TEST_F(BrokenDefinitionsTest, EveryBrokenFileEndsInItsOneFatalLine) {
    for (const BrokenDefinition& broken : kBrokenDefinitions) {
        SCOPED_TRACE(broken.message);
        Definitions game = SmallGame();
        // Assigning nullopt leaves that file out of what is written for the load; any other text
        // replaces the file's contents.
        FileText(game, broken.file) = broken.text;
        // The file the case leaves out must not stay from the case before.
        std::filesystem::remove_all(home_.folder.Path() / "data" / "game_objects");
        std::filesystem::remove(home_.folder.Path() / "data" / "house" / "upgrades.xml");
        // Clears the messages before the load, so the case starts with none left by the case
        // before.
        Vantor::MessageManager::Instance()->ClearMessages();
        // Cases whose text also carries a path from the host are only searched for their message.
        // The others must match the fatal text exactly.
        if (broken.partOnly)
            EXPECT_THAT(LoadFatal(game), HasSubstr(broken.message));
        else
            EXPECT_EQ(broken.message, LoadFatal(game));
        // Drops the GameData the failed load left in the fixture. What it read so far is released
        // before the next case builds its own.
        data_.reset();
    }
}

// Writes every definition from SmallGame but no texture pack, so LoadAll must throw a FatalError
// naming "texture_pack.tpf".
TEST_F(BrokenDefinitionsTest, MissingHousePackIsFatalAfterEveryDefinitionWasRead) {
    GameDataFolder::WriteDefinitions(SmallGame());
    // A fresh GameData kept in the fixture, so its contents can still be checked after the throw.
    data_ = std::make_unique<Morvane::GameData>();
    try {
        data_->LoadAll();
        // Reached only if LoadAll returns, which would mean it loaded without the pack.
        FAIL() << "loaded without a house pack";
    } catch (const Vantor::FatalError& error) {
        EXPECT_THAT(error.GetText(), HasSubstr("Failed to open"));
        // The fatal text must name both the failure to open and the pack's file.
        EXPECT_THAT(error.GetText(), HasSubstr("texture_pack.tpf"));
    }
    // The loader still holds what it read before the throw. The character, with the two cafe
    // classes this test expects from SmallGame, is read before the pack. The upgrades are still
    // empty, so they are read after it. Together the checks fix the order character, pack,
    // upgrades.
    EXPECT_EQ(2u, data_->GetCharacter().cafeClasses.size()) << "the character is read before the pack";
    EXPECT_TRUE(data_->GetHouseUpgrades().empty()) << "the upgrades are read after it";
}

}  // namespace
