/*
 * Runs one working day in the café. The constructor reads the current profile, picks the café
 * class from the number of machines bought, and builds the room's objects, all drawing into one
 * day window under the background. While the level runs, Update advances these objects every frame
 * and passes the clock's progress and the tutorial's state to the customers. Once the clock has
 * finished and the last customer has left, a short wait passes. EndDay then writes the day's
 * result, money, points, house unlock and mood into the profile and sets the level won, so later
 * updates stop before the day logic.
 */
#include "game/GameLogic.h"

#include <algorithm>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/MathHelpers.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/TimerManager.h"
#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/AutomaticMachine.h"
#include "game/Background.h"
#include "game/Clock.h"
#include "game/CursorFood.h"
#include "game/CustomerManager.h"
#include "game/DayProducts.h"
#include "game/Distributor.h"
#include "game/Finances.h"
#include "game/GUIGameLogicTextManager.h"
#include "game/GameData.h"
#include "game/OrderManager.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/TutorialScript.h"
#include "gui_tools/GUIToolManager.h"

namespace Morvane {

namespace {

// The hints that open the first day's and the coffee machine's tutorials, and the last
// hint of the latter.
constexpr unsigned kFirstDayHint = 1;
constexpr unsigned kCoffeeHint = 10;
constexpr unsigned kLastCoffeeHint = 22;

}  // namespace

GameLogic::GameLogic(ProfileManager* profileManager, GameFramework::AudioManager* audio, GameData* gameData,
                     GameTools::DataKeeper* dayData, GameFramework::Tutorial* tutorial,
                     GUITools::GUIToolManager* tools, const GameFramework::StageEntry* stage,
                     const GameFramework::LevelEntry* level, std::int32_t progress)
    : GameLogicBase(audio, stage, level, progress),
      profileManager_(profileManager),
      gameData_(gameData),
      dayData_(dayData),
      tutorial_(tutorial),
      tools_(tools) {
    const Profile& profile = CurrentProfile();
    // A negative day from the profile counts as day 0, so the unsigned day_ cannot wrap.
    day_ = static_cast<unsigned>(std::max(profile.GetDay(), 0));
    const std::size_t machineCount = profile.GetMachines().size();
    float costMultiplier = 1.0f;
    float dayMultiplier = 1.0f;
    ChooseCafeClass(machineCount, costMultiplier, dayMultiplier);
    dayLength_ = gameData_->GetDayTime() * dayMultiplier;
    // The dustbin is always a room machine and comes first, ahead of the bought machines in their
    // profile order; each of these names later becomes an AutomaticMachine.
    roomMachineNames_.push_back(kDustbin);
    roomMachineNames_.insert(roomMachineNames_.end(), profile.GetMachines().begin(), profile.GetMachines().end());
    // Needs day_, dayLength_ and roomMachineNames_ to be set already, as the room objects are
    // built from them.
    MakeRoomObjects(costMultiplier, machineCount);
    tutorialScript_ = std::make_unique<TutorialScript>(*this);
    dayEndWait_ = 0.0f;
    SetTimerPaused(false);
    ResetTutorial();
}

// Releases the tutorial script first and the background last, so each object goes before the
// managers it was given pointers to, and the day window is destroyed only after everything drawing
// into it.
GameLogic::~GameLogic() {
    tutorialScript_.reset();
    distributors_.clear();
    machines_.clear();
    clock_.reset();
    customers_.reset();
    cursorFood_.reset();
    orders_.reset();
    floatingTexts_.reset();
    finances_.reset();
    background_.reset();
    Vantor::GUIManager::Instance()->DestroyWindow(dayWindow_);
}

Profile& GameLogic::CurrentProfile() const { return *profileManager_->GetCurrent(); }

// The index is the number of machines bought. For example, with three classes, 0 to 2 machines
// pick classes 0 to 2, and 5 machines pick class 2 with a warning. An empty class list leaves both
// multipliers as the caller set them.
void GameLogic::ChooseCafeClass(std::size_t machineCount, float& costMultiplier, float& dayMultiplier) const {
    const auto& classes = gameData_->GetCharacter().cafeClasses;
    if (classes.empty()) return;
    std::size_t index = machineCount;
    if (index >= classes.size()) {
        index = classes.size() - 1;
        Vantor::MessageManager::Instance()->PrintWarning(
            "No cafe class for " + std::to_string(machineCount) + " machines bought: the last class is used");
    }
    costMultiplier = classes[index]->costMultiplier;
    dayMultiplier = classes[index]->dayMultiplier;
}

// Creation order matters: the background comes first because the day window hangs under its front
// window, and finances, floating texts, orders and cursor food must exist before the customers and
// machines that keep pointers to them.
void GameLogic::MakeRoomObjects(float costMultiplier, std::size_t machineCount) {
    const Profile& profile = CurrentProfile();
    GameFramework::AudioManager* audio = GetAudioManager();
    background_ = std::make_unique<Background>(gameData_, gameData_->GetRootWindow(), roomMachineNames_);
    dayWindow_ = Vantor::GUIManager::Instance()->CreateEmptyWindow(Vantor::GUIWindow::kShown,
                                                                   background_->GetFrontWindow());
    finances_ = std::make_unique<Finances>();
    floatingTexts_ = std::make_unique<GUIGameLogicTextManager>(tools_->GetTextTool(), tools_->GetFontTool(),
                                                               kFloatingTextFont, dayWindow_);
    orders_ = std::make_unique<OrderManager>(gameData_, tutorial_, day_);
    cursorFood_ = std::make_unique<CursorFood>(gameData_, dayWindow_);
    customers_ = std::make_unique<CustomerManager>(
        audio, gameData_, tools_, orders_.get(), cursorFood_.get(), dayWindow_, finances_.get(), floatingTexts_.get(),
        static_cast<int>(day_), std::clamp(profile.GetMood(), 0.0f, 1.0f), costMultiplier,
        static_cast<unsigned>(machineCount));
    clock_ = std::make_unique<Clock>(audio, gameData_, GetTimer(), dayWindow_, dayLength_);
    for (const std::string& name : roomMachineNames_)
        machines_.push_back(std::make_unique<AutomaticMachine>(audio, gameData_, cursorFood_.get(), dayWindow_,
                                                               finances_.get(), floatingTexts_.get(), orders_.get(),
                                                               name));

    // Built from the data set and the room machine names; its three lists fill the orders'
    // products, the distributors and the customer types.
    const DayProducts products(*gameData_, roomMachineNames_);
    for (const std::string& name : products.OrderableProducts()) orders_->AddProduct(name);
    distributorNames_ = products.DistributorNames();
    for (const std::string& name : distributorNames_)
        distributors_.push_back(
            std::make_unique<Distributor>(audio, gameData_, cursorFood_.get(), dayWindow_, name));
    for (const CustomerInfo* type : products.CustomerTypes()) customers_->AddCustomerType(type);
}

// Starts the tutorial over in two cases: the first day is replayed with its opening hint already
// seen, or the coffee tutorial was begun (hint 10 shown) but not finished (hint 22 unseen).
// ClearAllShown forgets every hint.
void GameLogic::ResetTutorial() {
    const bool firstDayAgain = day_ == 0 && tutorial_->IsShown(kFirstDayHint);
    const bool coffeeInterrupted = tutorial_->IsShown(kCoffeeHint) && !tutorial_->IsShown(kLastCoffeeHint);
    if (firstDayAgain || coffeeInterrupted) tutorial_->ClearAllShown();
}

void GameLogic::OnCheatKey(bool shift, int number) { GameLogicBase::OnCheatKey(shift, number); }

int GameLogic::AverageServiceRating(float ratingSum, unsigned customersCome) {
    // A day without customers has nothing to average: it rates as the best service.
    if (customersCome == 0) return 0;
    // The mean rating per arriving customer, plus kServiceRounding, is cut toward zero by the
    // cast. For example, a sum of 7 over 3 customers gives 2.33 plus kServiceRounding before the
    // cut.
    return static_cast<int>(ratingSum / static_cast<float>(customersCome) + kServiceRounding);
}

unsigned GameLogic::GetDayIncome() const { return finances_->income; }

AutomaticMachine* GameLogic::FindAutomaticMachine(const std::string& name) const {
    for (const auto& machine : machines_)
        if (machine->GetName() == name) return machine.get();
    return nullptr;
}

Distributor* GameLogic::FindDistributor(const std::string& name) const {
    for (const auto& distributor : distributors_)
        if (distributor->GetName() == name) return distributor.get();
    return nullptr;
}

void GameLogic::Update() {
    GameLogicBase::Update();
    background_->Update();
    floatingTexts_->Update();
    // The background and floating texts animate in every state; outside Running, the carried food
    // is hidden and the rest of the day stands still.
    if (GetState() != GameFramework::LevelState::Running) {
        cursorFood_->Hide();
        return;
    }
    clock_->Update();
    if (tutorial_->IsReady() && !tutorial_->IsShown(0)) tutorialScript_->RunStarts();
    orders_->Update();
    for (const auto& distributor : distributors_) distributor->Update();
    for (const auto& machine : machines_) machine->Update();

    // Once the clock has finished, running is false for the customers, but the day still waits
    // below for the customer list to empty.
    const bool running = !clock_->IsFinished();
    const bool hintActive = tutorial_->IsActive();
    // Moods drain only from day 1 onward and never while a hint is up, so customers' moods hold
    // still on the first day and during tutorial hints.
    const bool moodsDrain = day_ != 0 && !hintActive;
    const bool rightClickServing = TutorialScript::AllowsRightClickServing(hintActive, tutorial_->GetHint());
    if (hintActive) tutorialScript_->RunFinishes();
    customers_->Update(clock_->GetProgress(), running, moodsDrain, rightClickServing);
    cursorFood_->Update();

    // dayEndWait_ grows by frame time only on frames where the clock is finished and the room is
    // empty. EndDay runs once, because it leaves the Running state.
    if (running || !customers_->GetCustomers().empty()) return;
    dayEndWait_ += Vantor::TimerManager::Instance()->GetFrameTime();
    if (dayEndWait_ > kDayEndWait) EndDay();
}

void GameLogic::EndDay() {
    GetAudioManager()->PlayEffect(kDayEndSound);
    // Filled before the day counter, money and points change, so it records this day's own
    // figures; each profile change after it is saved at once.
    FillDayResult();
    Profile& profile = CurrentProfile();
    const std::uint32_t income = finances_->income;
    const std::uint32_t tips = finances_->tips;
    profile.AddPlayedDay();
    profile.Save();
    // Money and points stop at the largest amount a profile holds.
    profile.SetMoney(Vantor::SaturatingCast<std::int32_t>(static_cast<double>(profile.GetMoney()) + income));
    profile.Save();
    // Only tips add to qualification, summed in double so an int32 plus a uint32 cannot wrap. For
    // example, 2,147,483,000 points plus 1,000 tips stop at 2,147,483,647.
    profile.SetQualification(Vantor::SaturatingCast<std::int32_t>(static_cast<double>(profile.GetQualification()) + tips));
    profile.Save();
    // Runs after the income is added, so this day's takings can reach the first upgrade's cost.
    // ChangeMood follows, so a house unlocked today already changes the mood.
    UnlockHouseBuilding();
    ChangeMood();
    SetState(GameFramework::LevelState::Won);
}

void GameLogic::FillDayResult() {
    Profile& profile = CurrentProfile();
    DayResult& result = profile.GetDayResult();
    result.shown = false;
    // Food sales are income minus tips, computed in double so that tips above income give a
    // negative value instead of a wrapped unsigned difference. For example, an income of 500 with
    // 80 in tips gives 420.
    result.foodSales = Vantor::SaturatingCast<std::int32_t>(static_cast<double>(finances_->income) - finances_->tips);
    result.tips = Vantor::SaturatingCast<std::int32_t>(finances_->tips);
    const unsigned come = customers_->GetCustomersCome();
    result.serviceRating = AverageServiceRating(customers_->GetRatingSum(), come);
    result.customersServed = static_cast<std::int32_t>(customers_->GetCustomersServed());
    result.customersCome = static_cast<std::int32_t>(come);
    // The result stores the mood clamped to 0..1, even where the profile holds a value outside
    // that range.
    result.mood = std::clamp(profile.GetMood(), 0.0f, 1.0f);
}

void GameLogic::UnlockHouseBuilding() {
    Profile& profile = CurrentProfile();
    const auto& upgrades = gameData_->GetHouseUpgrades();
    // House building unlocks only once. It needs at least two bought machines (the dustbin is not
    // in the profile's list), at least one upgrade in the data set, and money at or above the
    // first upgrade's cost.
    if (profile.HasFlag(Profile::kFlagHouseUnlocked) || profile.GetMachines().size() <= 1 || upgrades.empty() ||
        profile.GetMoney() < upgrades.front()->cost)
        return;
    profile.SetFlag(Profile::kFlagHouseUnlocked);
    profile.Save();
}

void GameLogic::ChangeMood() {
    Profile& profile = CurrentProfile();
    if (!profile.HasFlag(Profile::kFlagHouseUnlocked) ||
        profile.GetHouseUpgrades().size() >= gameData_->GetHouseUpgrades().size())
        return;
    // Mood changes only between unlocking the house and building the last upgrade. The stored mood
    // is clamped to 0..1 first and dayChange is added; the result is floored at 0 but not capped,
    // so 0.95 with a dayChange of 0.1 stores 1.05.
    const float mood = std::clamp(profile.GetMood(), 0.0f, 1.0f) + gameData_->GetCharacter().dayChange;
    profile.SetMood(std::max(mood, 0.0f));
    profile.Save();
}

}  // namespace Morvane
