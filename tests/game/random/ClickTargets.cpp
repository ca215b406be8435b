/*
 * Gathers the points a random player may click on the game's current screen, each with a kind and
 * a readable name. Names come from a map from engine window to the control name a window layout
 * gave it, plus the room's distributors, machines and customers; NamesOf caches that map and
 * rebuilds it only when the game, its day or the GUI's element count changes. Of then offers
 * either just the exclusive-input elements, or every visible, usable button, check box, edit box,
 * slider and scroll, plus the room's elements while the day is running.
 */
#include "tests/game/random/ClickTargets.h"

#include <algorithm>
#include <map>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/Engine.h"
#include "game/AutomaticMachine.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/Distributor.h"
#include "framework/LevelState.h"
#include "game/GameLogic.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "gui_tools/GUIControl.h"
#include "gui_tools/GUIWindowBase.h"
#include "tests/game/object/GameProbe.h"
#include "tests/game/replay/RoomView.h"
#include "tests/game/replay/TargetFinder.h"

namespace randomplay {

namespace {

using Kind = ClickTarget::Kind;
using Names = std::map<const Vantor::GUIWindow*, std::string>;

// A null layout adds nothing, and controls without an engine window are skipped. Because emplace
// keeps the first name stored for a window, a later layout cannot rename it.
void AddControlNames(const GUITools::GUIWindowBase* layout, Names& names) {
    if (!layout) return;
    for (const auto& control : layout->GetControls())
        if (control->GetWindow()) names.emplace(control->GetWindow(), control->GetName());
}

// The full control name of every engine window that a window layout of the game made,
// and of the room's elements.
Names ControlNames(const gameobjecttest::GameProbe& game) {
    // Windows are named in order: menu windows first, then the day's window, then the tutorial's,
    // then the room. Whichever names a window first wins.
    Names names;
    if (game.menuWindowManager_)
        for (const Morvane::GUIMenuWindow* window : game.menuWindowManager_->GetWindows()) AddControlNames(window, names);
    // The dynamic_cast gives null when the window is no GUIWindowBase, and AddControlNames then
    // does nothing.
    AddControlNames(dynamic_cast<const GUITools::GUIWindowBase*>(game.gameLogicWindow_), names);
    AddControlNames(dynamic_cast<const GUITools::GUIWindowBase*>(game.tutorialWindow_), names);
    // The room's elements get names only while the game logic is a Morvane::GameLogic.
    if (const auto* day = dynamic_cast<const Morvane::GameLogic*>(game.GetGameLogic())) {
        const replay::RoomView room = replay::RoomView::Of(*day);
        for (const Morvane::Distributor* distributor : room.distributors)
            if (distributor->GetSelectionWindow())
                names.emplace(distributor->GetSelectionWindow(), "distributor " + distributor->GetName());
        for (const Morvane::AutomaticMachine* machine : room.machines)
            names.emplace(machine->GetSelectionWindow(), "machine " + machine->GetName());
        // Customer slots can be empty. A customer is named by its place, for example "customer 3".
        if (room.customers)
            for (const auto& customer : room.customers->GetCustomers())
                if (customer) names.emplace(customer->GetFigureWindow(), "customer " + std::to_string(customer->GetPlace()));
    }
    return names;
}

// Lookup tries the window itself, then its parent with the kind appended, then the bare kind. For
// example, an unnamed button inside a named panel "menu/panel" becomes "menu/panel/button".
std::string NameOf(const Vantor::GUIWindow& window, const Names& names, const char* kind) {
    const auto found = names.find(&window);
    if (found != names.end()) return found->second;
    // A control's engine window may be the parent of the element that takes the click.
    if (window.GetParent()) {
        const auto parent = names.find(window.GetParent());
        if (parent != names.end()) return parent->second + "/" + kind;
    }
    return kind;
}

// Registered elements of the kind that are in view and take the mouse.
template <class Element, class Usable>
void AddElements(const Vantor::ObjectManager<Element>& registry, Kind kind, const char* kindName, const Names& names,
                 Usable usable, std::vector<ClickTarget>& targets) {
    // Null slots, hidden elements and those the usable test rejects are skipped. The click point
    // is the element's hit centre.
    for (const Element* element : registry.GetSlots()) {
        if (!element || !element->IsVisible() || !usable(*element)) continue;
        ClickTarget target;
        target.kind = kind;
        target.name = NameOf(*element, names, kindName);
        target.point = replay::TargetFinder::HitCentre(*element);
        targets.push_back(target);
    }
}

void AddSliders(const Vantor::ObjectManager<Vantor::GUISlider>& sliders, const Vantor::ObjectManager<Vantor::GUIScroll>& scrolls,
                const Names& names, std::vector<ClickTarget>& targets) {
    // Sliders and scrolls both go through this lambda, so each gets a track target and, when its
    // thumb shows, a thumb target. Hidden or disabled ones give nothing.
    auto add = [&](const Vantor::GUISlider& slider) {
        if (!slider.IsVisible() || !slider.IsEnabled()) return;
        const std::string name = NameOf(slider, names, "slider");
        ClickTarget track;
        track.kind = Kind::SliderTrack;
        track.name = name + " track";
        track.origin = slider.GetAbsolutePosition() + slider.GetPosition();
        track.size = slider.GetSize();
        // The track is clicked at its middle. Its origin and size are stored with it, so the
        // target also carries the track's whole rectangle.
        track.point = track.origin + track.size * 0.5f;
        targets.push_back(track);
        if (const Vantor::GUIButton* thumb = slider.GetThumb(); thumb && thumb->IsVisible()) {
            ClickTarget grip;
            grip.kind = Kind::SliderThumb;
            grip.name = name + " thumb";
            grip.point = replay::TargetFinder::HitCentre(*thumb);
            // The thumb target carries the track's rectangle, not the thumb's own.
            grip.origin = track.origin;
            grip.size = track.size;
            targets.push_back(grip);
        }
    };
    for (const Vantor::GUISlider* slider : sliders.GetSlots())
        if (slider) add(*slider);
    for (const Vantor::GUIScroll* scroll : scrolls.GetSlots()) {
        if (!scroll) continue;
        // A scroll first gets its slider targets, then its two arrow buttons under the scroll's
        // own name.
        add(*scroll);
        if (!scroll->IsVisible() || !scroll->IsEnabled()) continue;
        const std::string name = NameOf(*scroll, names, "scroll");
        for (const Vantor::GUIButton* arrow : {scroll->GetDecreaseButton(), scroll->GetIncreaseButton()}) {
            if (!arrow || !arrow->IsVisible()) continue;
            // Arrow targets keep ClickTarget's default kind. Each name ends in " increase" or "
            // decrease" depending on which button it is.
            ClickTarget target;
            target.name = name + (arrow == scroll->GetIncreaseButton() ? " increase" : " decrease");
            target.point = replay::TargetFinder::HitCentre(*arrow);
            targets.push_back(target);
        }
    }
}

// Builds a replay target from only a kind and a name, which is how distributors and machines are
// looked up.
replay::Target Named(replay::Target::Kind kind, const std::string& name) {
    replay::Target target;
    target.kind = kind;
    target.name = name;
    return target;
}

void AddRoom(const Morvane::GameLogic& day, std::vector<ClickTarget>& targets) {
    const replay::RoomView room = replay::RoomView::Of(day);
    auto add = [&](const replay::Target& what, const std::string& name) {
        // An element for which TargetFinder returns no point is left out rather than given a
        // guessed point.
        if (const std::optional<Vantor::Vector2> point = replay::TargetFinder::Find(what, room)) {
            ClickTarget target;
            target.kind = Kind::Room;
            target.name = name;
            target.point = *point;
            targets.push_back(target);
        }
    };
    for (const Morvane::Distributor* distributor : room.distributors)
        add(Named(replay::Target::Kind::Distributor, distributor->GetName()), "distributor " + distributor->GetName());
    for (const Morvane::AutomaticMachine* machine : room.machines)
        add(Named(replay::Target::Kind::Machine, machine->GetName()), "machine " + machine->GetName());
    if (room.customers)
        for (const auto& customer : room.customers->GetCustomers())
            if (customer) {
                replay::Target at;
                at.kind = replay::Target::Kind::Customer;
                at.place = customer->GetPlace();
                add(at, "customer " + std::to_string(customer->GetPlace()));
            }
}

}  // namespace

// The cache key is the game's address, its game-logic pointer and the sum of six registry counts.
// Opening a window adds buttons, so the sum changes and the map is rebuilt on the next call.
const Names& ClickTargets::NamesOf(const gameobjecttest::GameProbe& game) {
    const Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    const std::size_t elements = gui.GetWindows().GetCount() + gui.GetButtons().GetCount() +
                                 gui.GetCheckBoxes().GetCount() + gui.GetEditBoxes().GetCount() +
                                 gui.GetSliders().GetCount() + gui.GetScrolls().GetCount();
    // Any difference in the three keys rebuilds the whole map. Otherwise the stored map is
    // returned unchanged.
    if (&game != game_ || game.GetGameLogic() != day_ || elements != elements_) {
        game_ = &game;
        day_ = game.GetGameLogic();
        elements_ = elements;
        names_ = ControlNames(game);
    }
    return names_;
}

std::vector<ClickTarget> ClickTargets::Of(const gameobjecttest::GameProbe& game) {
    std::vector<ClickTarget> targets;
    Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    const auto& names = NamesOf(game);
    // The console's edit box is found only when an engine and console exist; otherwise it stays
    // null and no edit box is excluded.
    const Vantor::Console* console = game.GetEngine() ? game.GetEngine()->GetConsole() : nullptr;
    const Vantor::GUIEditBox* consoleBox = console ? console->GetEditBox() : nullptr;
    const std::vector<Vantor::GUIWindow*>& exclusive = gui.GetExclusiveInputList();
    // While an element holds exclusive input, only its visible elements are offered, all as Room
    // targets, and the function returns before anything else is added.
    if (!exclusive.empty()) {
        for (const Vantor::GUIWindow* element : exclusive) {
            if (!element || !element->IsVisible()) continue;
            ClickTarget target;
            target.kind = Kind::Room;
            target.name = NameOf(*element, names, "highlighted");
            target.point = replay::TargetFinder::HitCentre(*element);
            targets.push_back(target);
        }
        return targets;
    }
    // Buttons and check boxes in the disabled state are skipped. Edit boxes are all offered except
    // the console's.
    AddElements(gui.GetButtons(), Kind::Button, "button", names,
                [](const Vantor::GUIButton& button) { return button.state != Vantor::GUIButton::kDisabled; }, targets);
    AddElements(gui.GetCheckBoxes(), Kind::CheckBox, "check box", names,
                [](const Vantor::GUICheckBox& box) { return box.state != Vantor::GUIButton::kDisabled; }, targets);
    AddElements(gui.GetEditBoxes(), Kind::EditBox, "edit box", names,
                [consoleBox](const Vantor::GUIEditBox& box) { return &box != consoleBox; }, targets);
    AddSliders(gui.GetSliders(), gui.GetScrolls(), names, targets);
    // The room takes the mouse while the day runs, not under a window over it.
    const auto* day = dynamic_cast<const Morvane::GameLogic*>(game.GetGameLogic());
    // The room is added only while the day's state is Running. In any other state only GUI targets
    // remain.
    if (day && day->GetState() == GameFramework::LevelState::Running) AddRoom(*day, targets);
    return targets;
}

}  // namespace randomplay
