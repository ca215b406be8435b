/*
 * Reads the game's definition files into owned record lists once the data keeper reaches its first
 * extra loading step, after every queued resource. LoadDefinitions makes the root and front GUI
 * windows and parses all five XML files before reading any of them. It then reads them in a fixed
 * order: provisions, the room, a pass that clears the made-by-hand flag of foods a machine
 * outputs, customers, place counts taken from loaded models, the character tables and the house
 * upgrades. Each section reader builds a DefinitionReader from its own file's path to check values
 * against their ranges. Duplicate food, distributor and machine names, and missing top nodes, end
 * the run through Fatal.
 */
#include "game/GameData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderManager.h"
#include "game/DefinitionReader.h"
#include "game/TexturePack.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace Morvane {

namespace {

using GameTools::XMLNode;

// The root window: shown, in the back depth layer.
constexpr std::uint32_t kRootWindowFlags = 5;
// Order given to the front window right after it is made in LoadDefinitions.
constexpr int kFrontWindowOrder = 100;
// Folder the house texture pack is built from, after the character tables are read.
constexpr const char* kHouseTextureFolder = "house\\textures";
// A machine's window takes 5 x its layer as its order among the room's windows.
constexpr int kLargestLayer = 1000;
// Frame numbers need only be non-negative ints, because their difference is taken in long long and
// so cannot overflow.
constexpr int kLargestFrame = std::numeric_limits<int>::max();
constexpr int kLargestQualificationLevel = std::numeric_limits<int>::max();
// Outer bounds for the running qualification threshold, narrowed in ReadCharacter so each sum
// stays within int.
constexpr int kSmallestInt = std::numeric_limits<int>::min();
constexpr int kLargestInt = std::numeric_limits<int>::max();
// Times in seconds, from the timer's millisecond to a whole day, and factors on prices and
// on the day's length: a day's length, a machine's frames per second and a customer's
// patience stay finite and within the 32-bit milliseconds the timers count.
constexpr float kShortestTime = 0.001f;
constexpr float kLongestTime = 86400.0f;
constexpr float kSmallestDayFactor = 0.001f;
constexpr float kLargestFactor = 10.0f;
// A mood change spans at most the whole mood scale, from 0 to 1.
constexpr float kLargestMoodChange = 1.0f;
// The most qualification points a profile holds.
constexpr unsigned int kLargestPoints = DefinitionReader::kLargestAmount;

// The first record of the name in the list, or null.
template <class Record>
const Record* FindByName(const std::vector<std::unique_ptr<Record>>& records, const std::string& name) {
    // Linear scan in list order, so among repeated names the earliest wins; an empty list or no
    // match gives null.
    for (const std::unique_ptr<Record>& record : records)
        if (record->name == name) return record.get();
    return nullptr;
}

// The element names of the node's children, in file order.
std::vector<std::string> ChildNames(const XMLNode& node) {
    // Only element names are kept; attributes and deeper nodes are ignored, and a node without
    // children gives an empty list.
    std::vector<std::string> names;
    for (const XMLNode* child : node.children) names.push_back(child->name);
    return names;
}

// Converts a wide definition path to the narrow form a DefinitionReader is built with.
std::string NarrowPath(const wchar_t* path) { return Vantor::ToNarrow(path); }

// Being noreturn, callers go straight on after a failed check, as when the food and upgrades nodes
// are dereferenced right after their null checks.
[[noreturn]] void Fatal(const std::string& text) { Vantor::MessageManager::Instance()->PrintFatalError(text); }

}  // namespace

GameData::GameData() {
    // Tries logos 0 and 1; a logo missing either its picture or its alpha picture is skipped, and
    // its slot stays null.
    for (int n = 0; n < 2; ++n) {
        const std::string logo = "ui\\textures\\publishers\\" + std::to_string(n) + "_logo_small";
        const Vantor::FileManager* files = Vantor::FileManager::Instance();
        if (!files->Exists(Vantor::ToWide("data\\" + logo + ".jpg")) ||
            !files->Exists(Vantor::ToWide("data\\" + logo + "_alpha.jpg")))
            continue;
        // Only the alpha file name goes into the descriptor; the plain picture is only checked for
        // existence.
        const Vantor::ShaderDescriptor shader(true, false, logo + "_alpha.jpg", false);
        logoShaders_[n] = Vantor::ShaderManager::Instance()->GetShader(shader, false);
        // Hands the shader to the keeper, which releases it, so this class never frees it itself.
        KeepShaderUser(logoShaders_[n]);
    }
}

GameData::~GameData() {
    // The windows exist only after LoadDefinitions has run, so each is destroyed only when set;
    // the root window goes first.
    if (rootWindow_ != nullptr) Vantor::GUIManager::Instance()->DestroyWindow(rootWindow_);
    if (frontWindow_ != nullptr) Vantor::GUIManager::Instance()->DestroyWindow(frontWindow_);
    // The records are released here, in this order, before the base keeper's destructor runs.
    houseTexturePack_.reset();
    ingredients_.clear();
    foods_.clear();
    customerTypes_.clear();
    distributors_.clear();
    machines_.clear();
    character_.machineUpgrades.clear();
    character_.cafeClasses.clear();
    houseUpgrades_.clear();
}

bool GameData::LoadExtraStep(int step) {
    // The base step runs first, and GetStep is read after it.
    DataKeeper::LoadExtraStep(step);
    // Definitions load only when the keeper's step is kResourceSteps + 1, or when the call asks
    // for every extra step at once.
    if (GetStep() != kResourceSteps + 1 && step != kAllExtraSteps) return false;
    LoadDefinitions();
    return true;
}

const FoodInfo* GameData::FindFood(const std::string& name) const { return FindByName(foods_, name); }

const IngredientInfo* GameData::FindIngredient(const std::string& name) const {
    return FindByName(ingredients_, name);
}

const DistributorInfo* GameData::FindDistributor(const std::string& name) const {
    return FindByName(distributors_, name);
}

const AutomaticMachineInfo* GameData::FindAutomaticMachine(const std::string& name) const {
    return FindByName(machines_, name);
}

int GameData::GetQualificationLevel(unsigned int points) const {
    int level = 0;
    const std::vector<unsigned int>& thresholds = character_.qualificationThresholds;
    // Stops at the first threshold above the points, so a later, lower threshold is never reached.
    // Example: with thresholds 0, 10 and 30, 15 points give level 1. An empty list, or points
    // under the first threshold, give 0.
    for (std::size_t i = 0; i < thresholds.size() && points >= thresholds[i]; ++i) level = static_cast<int>(i);
    return level;
}

void GameData::LoadDefinitions() {
    Vantor::GUIManager* gui = Vantor::GUIManager::Instance();
    // The windows are made before any file is parsed.
    rootWindow_ = gui->CreateEmptyWindow(kRootWindowFlags, nullptr);
    frontWindow_ = gui->CreateEmptyWindow(Vantor::GUIWindow::kShown, rootWindow_);
    frontWindow_->SetOrder(kFrontWindowOrder);

    // The files are parsed in this order, and the holders share their indices; the Read calls
    // below depend on those indices.
    const wchar_t* files[] = {kProvisionsFile, kRoomFile, kCustomersFile, kCharacterFile, kUpgradesFile};
    // Every tree is parsed before any is read, so a file error stops the run before any record is
    // built.
    std::unique_ptr<XMLNode> holders[std::size(files)];
    {
        // One parser loads all five files and goes out of scope once they are parsed; the holders
        // live until the function returns.
        GameTools::XMLParser parser;
        for (std::size_t i = 0; i < std::size(files); ++i) {
            holders[i] = std::make_unique<XMLNode>();
            try {
                parser.Load(holders[i].get(), files[i]);
            } catch (const Vantor::FileError& error) {
                Fatal(error.TextNaming(files[i]));
            }
        }
    }
    ReadProvisions(*holders[0]);
    ReadRoom(*holders[1]);
    // Must follow ReadProvisions and ReadRoom, since it needs both the foods and the machines'
    // outputs.
    ClearMadeByHand();
    ReadCustomers(*holders[2]);
    // Uses models the keeper already holds. Example: customers/models/00/customer to 02/customer
    // present and 03 absent give 3.
    customerPlaceCount_ = CountPlaces("customers/models/", "/customer");
    balloonPlaceCount_ = CountPlaces("customers/balloon/place_", "/cake");
    ReadCharacter(*holders[3]);
    houseTexturePack_ = std::make_unique<TexturePack>(kHouseTextureFolder, true);
    ReadHouseUpgrades(*holders[4]);
}

void GameData::ReadProvisions(const XMLNode& holder) {
    const DefinitionReader reader(NarrowPath(kProvisionsFile));
    const XMLNode& provisions = DefinitionReader::Child(holder, "provisions");
    // Each child element becomes one ingredient named by the element. Names are not checked for
    // duplicates, so FindIngredient returns the first.
    for (const XMLNode* element : DefinitionReader::Child(provisions, "ingredients").children) {
        auto& ingredient = *ingredients_.emplace_back(std::make_unique<IngredientInfo>());
        ingredient.name = element->name;
        // Cost must lie between 0 and kLargestAmount.
        ingredient.cost = reader.Int(*element, "cost", 0, DefinitionReader::kLargestAmount);
    }
    // Looked up silently, so a missing node gets the fatal message below instead.
    const XMLNode* food = provisions.GetChild("food", XMLNode::kReportSilent);
    if (food == nullptr) Fatal("Can't find \"food\" node");
    // Foods are read one after another, so each duplicate check sees every food read before it.
    for (const XMLNode* element : food->children) ReadFood(reader, *element);
}

void GameData::ReadFood(const DefinitionReader& reader, const XMLNode& element) {
    // The check runs before the record is added, against every food read so far.
    if (FindFood(element.name) != nullptr) Fatal("Food \"" + element.name + "\" is duplicated");
    FoodInfo& food = *foods_.emplace_back(std::make_unique<FoodInfo>());
    food.name = element.name;
    food.group = DefinitionReader::String(element, "group");
    food.canOrder = DefinitionReader::OptionalBool(element, "can_order", true);
    food.cost = reader.Int(element, "cost", 0, DefinitionReader::kLargestAmount);
    // Every food starts out made by hand; ClearMadeByHand later clears the flag for foods a
    // machine outputs.
    food.madeByHand = true;
    // A food needs at least one layer, and its child elements are its layers.
    if (element.children.empty()) Fatal("Food \"" + food.name + "\" have no ingredients");
    if (element.children.size() > kMaxLayers)
        reader.Fail(element, "more than " + std::to_string(kMaxLayers) + " layers");
    // Visible flags and ingredient names are parallel lists, one entry per layer in file order; a
    // layer's element name is its ingredient. A missing visible flag counts as visible.
    for (const XMLNode* layer : element.children) {
        food.visibleFlags.push_back(DefinitionReader::OptionalBool(*layer, "visible", true));
        food.ingredientNames.push_back(layer->name);
    }
}

void GameData::ReadRoom(const XMLNode& holder) {
    const DefinitionReader reader(NarrowPath(kRoomFile));
    const XMLNode& room = DefinitionReader::Child(holder, "room");
    dayTime_ = reader.Float(room, "day_time", kShortestTime, kLongestTime);
    ReadDistributors(room);
    ReadAutomaticMachines(reader, room);
}

void GameData::ReadDistributors(const XMLNode& room) {
    for (const XMLNode* element : DefinitionReader::Child(room, "distributors").children) {
        if (FindDistributor(element->name) != nullptr)
            Fatal("Distributor \"" + element->name + "\" is duplicated");
        DistributorInfo& distributor = *distributors_.emplace_back(std::make_unique<DistributorInfo>());
        distributor.name = element->name;
        // The ingredient is stored as text and is not checked against the ingredient list here.
        distributor.ingredient = DefinitionReader::String(*element, "ingredient");
        // Without an automatic_machines child, the list of required machines stays empty.
        if (const XMLNode* required = element->GetChild("automatic_machines", XMLNode::kReportSilent))
            distributor.requiredMachines = ChildNames(*required);
    }
}

void GameData::ReadAutomaticMachines(const DefinitionReader& reader, const XMLNode& room) {
    for (const XMLNode* element : DefinitionReader::Child(room, "automatic_machines").children) {
        if (FindAutomaticMachine(element->name) != nullptr)
            Fatal("Automatic machine \"" + element->name + "\" is duplicated");
        AutomaticMachineInfo& machine = *machines_.emplace_back(std::make_unique<AutomaticMachineInfo>());
        machine.name = element->name;
        // Layer defaults to 0 and lies within plus or minus kLargestLayer.
        machine.layer = reader.OptionalInt(*element, "layer", 0, -kLargestLayer, kLargestLayer);
        const XMLNode& productions = DefinitionReader::Child(*element, "productions");
        // hide_input is read from the productions node itself and defaults to false.
        machine.hideInput = DefinitionReader::OptionalBool(productions, "hide_input", false);
        // Inputs and outputs are parallel lists: index i of each holds one production.
        for (const XMLNode* production : productions.children) {
            std::string input = DefinitionReader::String(*production, "input");
            std::string output = DefinitionReader::String(*production, "output");
            machine.inputs.push_back(std::move(input));
            machine.outputs.push_back(std::move(output));
        }
        for (const XMLNode* range : DefinitionReader::Child(*element, "animations").children) {
            auto& animation = *machine.animations.emplace_back(std::make_unique<MachineAnimationInfo>());
            animation.group = DefinitionReader::String(*range, "group");
            animation.layer = DefinitionReader::String(*range, "layer");
            // Frames start at 0, and the end frame may lie below the start frame.
            animation.startFrame = reader.Int(*range, "start_frame", 0, kLargestFrame);
            animation.endFrame = reader.Int(*range, "end_frame", 0, kLargestFrame);
            animation.time = reader.Float(*range, "time", kShortestTime, kLongestTime);
            // A backward range plays at the speed of its forward twin.
            const long long frames = std::llabs(static_cast<long long>(animation.endFrame) - animation.startFrame);
            // Time is at least kShortestTime, so the division is finite. Example: frames 10 down
            // to 0 over 2 seconds give a speed of 5 frames per second.
            animation.speed = static_cast<float>(frames) / animation.time;
        }
    }
}

void GameData::ClearMadeByHand() {
    // For each food, machines are scanned until one outputs it; a food no machine makes keeps
    // madeByHand true.
    for (const std::unique_ptr<FoodInfo>& food : foods_) {
        for (const std::unique_ptr<AutomaticMachineInfo>& machine : machines_) {
            // Checked before each machine, so the scan stops at the machine after the flag is
            // cleared.
            if (!food->madeByHand) break;
            for (const std::string& output : machine->outputs)
                if (output == food->name) food->madeByHand = false;
        }
    }
}

void GameData::ReadCustomers(const XMLNode& holder) {
    const DefinitionReader reader(NarrowPath(kCustomersFile));
    const XMLNode& customers = DefinitionReader::Child(holder, "customers");
    // Both mood times may be 0, unlike the room and animation times.
    minMoodTime_ = reader.Float(customers, "min_mood_time", 0.0f, kLongestTime);
    maxMoodTime_ = reader.Float(customers, "max_mood_time", 0.0f, kLongestTime);
    // A customer's patience is drawn between the two.
    if (minMoodTime_ > maxMoodTime_)
        reader.Fail(customers, "\"min_mood_time\" must not be above \"max_mood_time\", not \"" +
                                   DefinitionReader::String(customers, "min_mood_time") + "\" above \"" +
                                   DefinitionReader::String(customers, "max_mood_time") + "\"");
    // Every child is a customer type, named by its name attribute rather than by the element; the
    // names are not checked for duplicates.
    for (const XMLNode* element : customers.children) {
        std::string name = DefinitionReader::String(*element, "name");
        CustomerInfo& type = *customerTypes_.emplace_back(std::make_unique<CustomerInfo>());
        type.name = std::move(name);
        // Groups and must-order flags are parallel lists, one entry per child; must_order defaults
        // to false.
        for (const XMLNode* group : element->children) {
            type.groups.push_back(DefinitionReader::String(*group, "group"));
            type.mustOrderFlags.push_back(DefinitionReader::OptionalBool(*group, "must_order", false));
        }
    }
}

unsigned GameData::CountPlaces(const std::string& prefix, const std::string& suffix) const {
    unsigned count = 0;
    // Stops at the first missing number, so a gap hides every later place. Example: 00, 01 and 03
    // present give 2.
    for (; count < kMaxPlaces; ++count) {
        // Two digits and the terminator fit in four chars; count stays below 100, so %02u never
        // truncates.
        char number[4];
        std::snprintf(number, sizeof(number), "%02u", count);
        if (!HasModel(prefix + number + suffix)) break;
    }
    return count;
}

void GameData::ReadCharacter(const XMLNode& holder) {
    const DefinitionReader reader(NarrowPath(kCharacterFile));
    const XMLNode& character = DefinitionReader::Child(holder, "character");
    const XMLNode& mood = DefinitionReader::Child(character, "mood");
    const XMLNode& qualification = DefinitionReader::Child(character, "qualification");
    const XMLNode& machines = DefinitionReader::Child(character, "automatic_machines");
    const XMLNode& cafeClasses = DefinitionReader::Child(character, "cafe_classes");

    // The mood changes per day and per build lie within plus or minus the whole mood scale.
    character_.dayChange = reader.Float(mood, "day_change", -kLargestMoodChange, kLargestMoodChange);
    character_.buildChange = reader.Float(mood, "build_change", -kLargestMoodChange, kLargestMoodChange);
    // Tips below 0 lower the next threshold; every threshold stays an int.
    int threshold = 0;
    // Thresholds add up the tips. Example: tips 0, 10 and 20 give thresholds 0, 10 and 30.
    for (const XMLNode* level : qualification.children) {
        // Example: at threshold -5 the tips may go down to INT_MIN + 5, so the sum stays at or
        // above INT_MIN. At threshold 100 they may go up to INT_MAX - 100.
        const int lowest = threshold < 0 ? kSmallestInt - threshold : kSmallestInt;
        const int highest = threshold > 0 ? kLargestInt - threshold : kLargestInt;
        threshold += reader.Int(*level, "tips", lowest, highest);
        // Below 0 it is taken modulo 2^32, beyond any points: the level is out of reach.
        character_.qualificationThresholds.push_back(static_cast<unsigned int>(threshold));
    }
    // Must run after every threshold has been pushed.
    CountReachableQualificationLevels(reader, qualification);
    for (const XMLNode* element : machines.children) {
        auto& upgrade = *character_.machineUpgrades.emplace_back(std::make_unique<MachineUpgradeInfo>());
        upgrade.name = element->name;
        // Each machine upgrade takes a qualification level of 0 or more and a cost between 0 and
        // kLargestAmount.
        upgrade.qualification = reader.Int(*element, "qualification", 0, kLargestQualificationLevel);
        upgrade.cost = reader.Int(*element, "cost", 0, DefinitionReader::kLargestAmount);
    }
    // A day picks its class by the number of machines bought.
    if (cafeClasses.children.empty()) reader.Fail(cafeClasses, "no cafe class");
    for (const XMLNode* element : cafeClasses.children) {
        auto& cafeClass = *character_.cafeClasses.emplace_back(std::make_unique<CafeClassInfo>());
        // The cost multiplier may be 0, but the day multiplier must be at least
        // kSmallestDayFactor.
        cafeClass.costMultiplier = reader.Float(*element, "cost_multiplier", 0.0f, kLargestFactor);
        cafeClass.dayMultiplier = reader.Float(*element, "day_multiplier", kSmallestDayFactor, kLargestFactor);
    }
}

void GameData::CountReachableQualificationLevels(const DefinitionReader& reader, const XMLNode& qualification) {
    const std::vector<unsigned int>& thresholds = character_.qualificationThresholds;
    std::size_t reachable = 0;
    while (reachable < thresholds.size() && thresholds[reachable] <= kLargestPoints) ++reachable;
    // Every player holds level 0, whatever its threshold.
    reachableQualificationLevels_ = std::min(std::max<std::size_t>(reachable, 1), thresholds.size());
    // Children and thresholds share indices, so the warning points at the first unreachable
    // level's element.
    if (reachableQualificationLevels_ < thresholds.size())
        reader.Warn(*qualification.children[reachableQualificationLevels_],
                    "qualification level " + std::to_string(reachableQualificationLevels_) +
                        " and every level after it are out of reach, as a threshold up to it lies below 0");
}

void GameData::ReadHouseUpgrades(const XMLNode& holder) {
    const DefinitionReader reader(NarrowPath(kUpgradesFile));
    const XMLNode* upgrades = holder.GetChild("upgrades", XMLNode::kReportSilent);
    // Missing upgrades end the run, so the loop below never sees null.
    if (upgrades == nullptr) Fatal("Can't find \"upgrades\" node");
    for (const XMLNode* element : upgrades->children) {
        HouseUpgradeInfo& upgrade = *houseUpgrades_.emplace_back(std::make_unique<HouseUpgradeInfo>());
        upgrade.name = element->name;
        upgrade.cost = reader.Int(*element, "cost", 0, DefinitionReader::kLargestAmount);
        // Parts are the element's child names; an upgrade without children has no parts.
        upgrade.parts = ChildNames(*element);
    }
}

}  // namespace Morvane
