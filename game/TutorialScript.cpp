/*
 * Drives the tutorial's hints over a day from the kStarts table and the IsDone switch. RunStarts
 * begins the first row whose hint is not shown yet and whose condition holds. Begin starts that
 * hint with its delay, may call the next customer, may hold the day, and opens input on the
 * controls the row highlights. RunFinishes asks IsDone whether the running hint's goal is met,
 * judged from the food on the cursor, the coffee machine, the customers or a key. It then finishes
 * the hint and runs AfterFinish. Every step reads and changes the one day passed in.
 */
#include "game/TutorialScript.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/MessageManager.h"
#include "framework/Tutorial.h"
#include "game/AutomaticMachine.h"
#include "game/CursorFood.h"
#include "game/CustomerManager.h"
#include "game/Distributor.h"
#include "game/Food.h"
#include "game/GameLogic.h"

namespace Morvane {

namespace {

constexpr const char* kCoffeeMachine = "coffee_black";
constexpr const char* kCoffeeCup = "coffee_cup";
// Passed as the time to the next customer by NextCustomerNow.
constexpr float kNow = -1.0f;

// FirstDay and CoffeeDay each open a chain of hints. A PreviousShown row needs the hint numbered
// one less to have been shown.
enum class Condition { PreviousShown, FirstDay, CoffeeDay };
enum class Kind { None, Distributor, Machine, Customers };

// One control a hint opens to input. kind picks the lookup Begin uses, and name is the distributor
// or machine looked for. The default Kind::None does nothing, so an unused highlights slot is
// skipped.
struct Element {
    Kind kind = Kind::None;
    const char* name = "";
};

constexpr Element D(const char* name) { return {Kind::Distributor, name}; }
constexpr Element M(const char* name) { return {Kind::Machine, name}; }
// The name is never looked up. Begin enables every customer's input for this kind.
constexpr Element kCustomers{Kind::Customers, "every customer"};

}  // namespace

// One table row: the hint number, when it may start, the delay passed to StartHint, and up to two
// highlights.
struct HintStart {
    int hint;
    Condition condition;
    float delay;
    // Level timer paused and arrivals held.
    bool holdsDay;
    // Calls the next customer at once when the hint begins.
    bool nextCustomerNow;
    Element highlights[2];
};

namespace {

// In the order they are tried; the first that applies starts.
const HintStart kStarts[] = {
    {1, Condition::FirstDay, 2.0f, true, false, {}},
    {2, Condition::PreviousShown, 2.2f, false, true, {D("cracker_waffle")}},
    {3, Condition::PreviousShown, 0.3f, false, false, {D("jelly_green")}},
    {4, Condition::PreviousShown, 0.3f, false, false, {D("cracker_chocolate")}},
    {5, Condition::PreviousShown, 0.3f, false, false, {kCustomers}},
    {6, Condition::PreviousShown, 2.2f, false, true, {D("cracker_fancy"), D("jelly_red")}},
    {7, Condition::PreviousShown, 2.0f, false, false, {D("jelly_green")}},
    {8, Condition::PreviousShown, 1.0f, false, false, {M("dustbin")}},
    {9, Condition::PreviousShown, 1.4f, false, false, {}},
    {10, Condition::CoffeeDay, 2.0f, true, true, {}},
    {11, Condition::PreviousShown, 0.5f, false, false, {D(kCoffeeCup)}},
    {12, Condition::PreviousShown, 0.5f, false, false, {M(kCoffeeMachine)}},
    {13, Condition::PreviousShown, 3.5f, false, false, {M(kCoffeeMachine), kCustomers}},
    {14, Condition::PreviousShown, 2.0f, false, false, {D(kCoffeeCup)}},
    {15, Condition::PreviousShown, 0.1f, false, false, {M(kCoffeeMachine)}},
    {16, Condition::PreviousShown, 0.5f, false, false, {D(kCoffeeCup)}},
    {17, Condition::PreviousShown, 0.5f, false, false, {M(kCoffeeMachine)}},
    {18, Condition::PreviousShown, 0.5f, false, false, {}},
    {19, Condition::PreviousShown, 0.5f, false, false, {M(kCoffeeMachine)}},
    {20, Condition::PreviousShown, 0.0f, false, false, {M(kCoffeeMachine)}},
    {21, Condition::PreviousShown, 0.0f, false, false, {M(kCoffeeMachine), kCustomers}},
    {22, Condition::PreviousShown, 0.0f, false, false, {}},
};

}  // namespace

TutorialScript::TutorialScript(GameLogic& day) : day_(day) {}

// Refused only while hint 19 or 20 is active. For example, hint 19 active gives false, while hint
// 18 active or no hint gives true.
bool TutorialScript::AllowsRightClickServing(bool hintActive, int hint) {
    return !hintActive || (hint != 19 && hint != 20);
}

void TutorialScript::RunStarts() {
    for (const HintStart& start : kStarts) {
        if (!Applies(start)) continue;
        Begin(start);
        // One hint begins per call. The row after it needs this hint shown, which it is not yet.
        return;
    }
}

bool TutorialScript::Applies(const HintStart& start) const {
    const GameFramework::Tutorial& tutorial = *day_.GetTutorial();
    // A hint already shown never starts again, whatever its condition.
    if (tutorial.IsShown(static_cast<unsigned>(start.hint))) return false;
    switch (start.condition) {
        case Condition::FirstDay:
            return day_.GetDay() == 0;
        case Condition::CoffeeDay: {
            const auto& machines = day_.GetRoomMachineNames();
            // Any day after the first whose room has the coffee machine. Hints 11 to 22 follow
            // from hint 10 one by one, so without the machine none of them starts.
            return day_.GetDay() != 0 && std::find(machines.begin(), machines.end(), kCoffeeMachine) != machines.end();
        }
        case Condition::PreviousShown:
            break;
    }
    // For example, hint 7 may start once hint 6 has been shown.
    return tutorial.IsShown(static_cast<unsigned>(start.hint - 1));
}

void TutorialScript::Begin(const HintStart& start) {
    // Called before StartHint, so the customer is already on the way when the hint shows.
    if (start.nextCustomerNow) NextCustomerNow();
    day_.GetTutorial()->StartHint(start.hint, start.delay);
    // While the hint waits only what it highlights takes the mouse, from the next frame's
    // input on: the tutorial window, which holds the input then, comes to it only after
    // that input has been taken.
    std::vector<Vantor::GUIWindow*>& input = Vantor::GUIManager::Instance()->GetExclusiveInputList();
    // The null entry only makes the list non-empty, which the game window reads as a hint holding
    // the keys. It is pushed only for a waiting hint and only when the list is empty, so hints 20
    // to 22, with delay 0, add nothing.
    if (start.delay > 0.0f && input.empty()) input.push_back(nullptr);
    // Hints 1 and 10 hold the day. AfterFinish releases it after hints 9 and 22.
    if (start.holdsDay) HoldDay(true);
    for (const Element& element : start.highlights) {
        switch (element.kind) {
            case Kind::None:
                break;
            case Kind::Customers:
                day_.GetCustomerManager()->EnableCustomersInput();
                break;
            case Kind::Distributor:
                // A room without the named distributor gets a warning and the hint still runs,
                // without that highlight.
                if (Distributor* distributor = day_.FindDistributor(element.name))
                    distributor->EnableInput();
                else
                    ReportMissing("distributor", element.name);
                break;
            case Kind::Machine:
                if (AutomaticMachine* machine = day_.FindAutomaticMachine(element.name))
                    machine->EnableInput();
                else
                    ReportMissing("machine", element.name);
                break;
        }
    }
}

void TutorialScript::ReportMissing(const char* kind, const std::string& name) {
    // Each name is warned about once per script: the insert of a repeat fails and the method
    // returns early.
    if (!missing_.insert(name).second) return;
    Vantor::MessageManager::Instance()->PrintWarning(std::string("The tutorial's ") + kind + " \"" + name +
                                                      "\" is not in the room: its highlight is skipped");
}

void TutorialScript::RunFinishes() {
    GameFramework::Tutorial& tutorial = *day_.GetTutorial();
    const int hint = tutorial.GetHint();
    // IsDone is false for any number without a case, so with no known hint running nothing
    // finishes.
    if (!IsDone(hint)) return;
    tutorial.FinishHint();
    AfterFinish(hint);
}

bool TutorialScript::IsDone(int hint) {
    GameFramework::Tutorial& tutorial = *day_.GetTutorial();
    switch (hint) {
        case 1:
        case 9:
        case 10:
        case 22:
            // Text-only hints close on a key press.
            return KeyPressed();
        case 2:
            return Holds("cracker_waffle");
        case 3:
            return Holds("jelly_green");
        case 4:
            return Holds("cracker_chocolate");
        case 6:
            // The player has built the three-layer order.
            if (HandLayers() == 3) tutorial.SetPending(0);
            // Not waiting for an empty hand: what the player took while the last order flew
            // has nobody to go to, and the dustbin takes no input until hint 8, which asks
            // for it.
            return day_.GetCustomerManager()->GetCustomersCome() == 2 &&
                   day_.GetCustomerManager()->CountActiveCustomers() == 0;
        // Done as soon as the hand holds anything.
        case 7:
            return !HandEmpty();
        case 11:
            return Holds(kCoffeeCup);
        case 13:
            // Pending flag 0 is cleared while the hand is empty, and flags 0 and 1 are set once it
            // holds something. The hint ends only when the hand is empty and the coffee machine
            // neither produces nor holds a finished item.
            if (HandEmpty()) {
                tutorial.ClearPending(0);
            } else {
                tutorial.SetPending(0);
                tutorial.SetPending(1);
            }
            return HandEmpty() && CoffeeMachineIdle();
        case 14:
            // Hints 14 to 16 keep at least two customers present while the player works.
            KeepCustomersComing();
            return Holds(kCoffeeCup);
        case 15:
            KeepCustomersComing();
            return HandEmpty();
        case 16:
            KeepCustomersComing();
            return Holds(kCoffeeCup);
        case 17:
        case 19:
            // Needs the whole food in hand to be the recipe named, not just to contain it as a
            // layer as Holds would accept.
            return Is(kCoffeeMachine);
        case 21:
            // A room without the coffee machine counts as having no finished item here.
            return HandEmpty() && !CoffeeMachineHasFinished();
        case 5:
        case 8:
        case 12:
        case 18:
        case 20:
            return HandEmpty();
        // Includes no hint at all, so RunFinishes does nothing then.
        default:
            return false;
    }
}

void TutorialScript::AfterFinish(int hint) {
    // After hint 13 the next customer is called at once.
    if (hint == 13) NextCustomerNow();
    if (hint == 9 || hint == 22) {
        HoldDay(false);
        // The day resumes with kResumeGap before the next arrival.
        day_.GetCustomerManager()->SetTimeToNextCustomer(kResumeGap);
    }
}

bool TutorialScript::KeyPressed() const {
    Vantor::Controls* controls = Vantor::Controls::Instance();
    // A press before the hint has run longer than kKeyPressDelay does not count, so a key still
    // down from before does not close the hint at once.
    if (day_.GetTutorial()->GetElapsed() <= kKeyPressDelay || !controls->IsAnyKeyPressed()) return false;
    // The press that closes the hint must not act anywhere else.
    controls->BlockUntilReleased();
    return true;
}

bool TutorialScript::Holds(const std::string& ingredient) const {
    // True if any layer of the held food is the ingredient.
    return day_.GetCursorFood()->GetFood()->HasIngredient(ingredient);
}

bool TutorialScript::Is(const std::string& recipe) const { return day_.GetCursorFood()->GetFood()->GetName() == recipe; }

bool TutorialScript::HandEmpty() const { return HandLayers() == 0; }

// The number of layers of the food on the cursor. Zero is an empty hand, and three is the order
// hint 6 waits for.
std::size_t TutorialScript::HandLayers() const { return day_.GetCursorFood()->GetFood()->GetLayers().size(); }

bool TutorialScript::CoffeeMachineHasFinished() const {
    const AutomaticMachine* machine = day_.FindAutomaticMachine(kCoffeeMachine);
    // False when the room has no coffee machine.
    return machine && machine->GetFinishedItem();
}

bool TutorialScript::CoffeeMachineIdle() const {
    const AutomaticMachine* machine = day_.FindAutomaticMachine(kCoffeeMachine);
    // A room without the machine counts as idle, so hint 13 can still finish there.
    return !machine || (!machine->GetItemInProduction() && !machine->GetFinishedItem());
}

void TutorialScript::NextCustomerNow() { day_.GetCustomerManager()->SetTimeToNextCustomer(kNow); }

void TutorialScript::KeepCustomersComing() {
    // For example, with one customer active one more is called at once, and with two none is.
    if (day_.GetCustomerManager()->CountActiveCustomers() < 2) NextCustomerNow();
}

void TutorialScript::HoldDay(bool hold) {
    // The timer pause and the arrival hold are always set together.
    day_.SetTimerPaused(hold);
    day_.GetCustomerManager()->SetSpawnHold(hold);
}

}  // namespace Morvane
