/*
 * Shows the start of a game day: money, mood, café class stars and qualification stars, with an
 * owner and a girl who speak through text balloons while particle hints point at the buttons. Open
 * reads the current profile and uses the window it came from to choose which figures count up from
 * an old value. It then picks one story branch, which either starts a keyed dialogue or offers the
 * day with advice. Each frame Update forwards some sources, steps the balloons and the dialogue,
 * runs the count-ups in a fixed order, and reads the buttons and, with the console on, the cheat
 * keys. The count-ups share their CountUp state with the display updaters, which can pause a count
 * to play a star burst.
 */
#include "game/screens/GUIStartGameLogicWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/MathHelpers.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/TimerManager.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "framework/AudioManager.h"
#include "game/CareerHighScore.h"
#include "game/GameData.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/ControlParts.h"
#include "game/screens/GUICharacterWindow.h"
#include "game/screens/GUIParticlesEffect.h"
#include "game/screens/GUITextBalloonWindow.h"
#include "game/screens/RequiredControls.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUITextTool.h"
#include "gui_tools/GUIWindowControl.h"

namespace Morvane {

namespace {

using GameFramework::WindowId;
using GameFramework::WindowResult;

// Tolerance for float comparisons in the count-ups. CountCafe also adds it to the shown value so
// that Whole does not drop an exact machine count to the number below.
constexpr float kEpsilon = 0.0001f;
// Effects lie just in front of the group window.
constexpr float kEffectDepth = -0.0401f;
// Bases for the two GUICharacterWindows. The portrait names below are passed to their
// SetCharacter.
constexpr const char* kOwnerBase = "main_menu_npc";
constexpr const char* kGirlBase = "main_menu_girl";
constexpr const char* kBalloonCharacter = "main_menu";
constexpr const char* kOwnerLook = "owner_look";
constexpr const char* kOwnerStand = "owner_stand";
constexpr const char* kGirlStand = "girl_stand";
// Burst names are used twice: "ui/" plus the name is the particle system that MakeBurst loads and
// the model whose bounding box PlayBurst centres on.
constexpr const char* kCafeBurst = "cafe_effect";
constexpr const char* kQualificationBurst = "experience_effect";
// Balloon show delays: the first dialogue step and OwnerSays wait longer than later steps. The
// girl's wish uses its own delay.
constexpr float kFirstStepDelay = 1.5f;
constexpr float kLaterStepDelay = 0.1f;
constexpr float kWishDelay = 1.2f;
// Mood levels are fifths of the scale; the last one reaches 1.
constexpr float kMoodLevelWidth = 0.2f;
// Highest mood level. It indexes kMoodColours and the "start_game/mood_N" texts (0 to 4).
constexpr int kTopMoodLevel = 4;
// Building status shown once every house upgrade is built, one past the mood levels that otherwise
// select "building_status_N".
constexpr int kAllBuiltStatus = 5;
// Building status colour by mood level, from red at level 0 to green at level 4.
constexpr Vantor::Color kMoodColours[kTopMoodLevel + 1] = {{1.0f, 0.0f, 0.0f, 1.0f},
                                                           {1.0f, 127.0f / 255.0f, 0.0f, 1.0f},
                                                           {1.0f, 1.0f, 0.0f, 1.0f},
                                                           {127.0f / 255.0f, 1.0f, 0.0f, 1.0f},
                                                           {0.0f, 1.0f, 0.0f, 1.0f}};
// Below these moods the advice prefers building to buying, respectively to playing.
constexpr float kBuildBeforeBuying = 0.201f;
// Threshold used when a machine is unlocked but not affordable.
constexpr float kBuildBeforeUnlocked = 0.301f;
// Threshold used when no machine is unlocked. For example, with mood 0.5 and an affordable house
// upgrade, 0.5 < 0.699 gives Build advice.
constexpr float kBuildBeforePlaying = 0.699f;

// Screen position and turn that UpdateArrow gives the TurnedArrow for one target.
struct ArrowPlace {
    Vantor::Vector2 position;
    float angle;
};
// By target, from 1.
constexpr ArrowPlace kArrowPlaces[] = {{{191.0f, 355.0f}, 5.75f},
                                       {{191.0f, 234.0f}, 5.75f},
                                       {{191.0f, 134.0f}, 5.75f},
                                       {{558.0f, 119.0f}, 9.95f},
                                       {{558.0f, 147.0f}, 9.95f}};

// A debug key and the amount it adds, or takes away with left shift held.
struct CheatKey {
    const char* key;
    int step;
};
// F1, F2 and F3 change money by 1000, 100 and 10.
constexpr CheatKey kMoneyKeys[] = {{"F1", 1000}, {"F2", 100}, {"F3", 10}};
// F4 and F5 change qualification points by 100 and 10.
constexpr CheatKey kQualificationKeys[] = {{"F4", 100}, {"F5", 10}};

// Clamps counts and moods to the 0..1 range.
float Clamped01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(const CountUp& count, float p) { return (1.0f - p) * count.start + p * count.target; }
// A count's value as a whole number of machines or points; never below 0.
unsigned Whole(float value) { return Vantor::SaturatingCast<unsigned>(value); }

}  // namespace

// Order matters here: LookUpControls caches the controls that the effects are placed on, and
// group_ must exist before any MakeEffect or MakeBurst, because both draw into it and read its
// depth.
GUIStartGameLogicWindow::GUIStartGameLogicWindow(GameFramework::AudioManager* audio, ProfileManager* profiles,
                                                 GameFramework::HighScoresTable* highScores, GameData* data,
                                                 GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                                 Vantor::GUIWindow* parent)
    : GUIMenuWindow(audio, data, tools, manager, parent, kLayout), profiles_(profiles), highScores_(highScores) {
    // Caches control pointers used unchecked from here on.
    LookUpControls();
    // group_ holds the characters, balloons and particle effects, layered by kGroupOrder.
    group_ = Vantor::GUIManager::Instance()->CreateEmptyWindow(Vantor::GUIWindow::kShown, parent);
    group_->SetOrder(kGroupOrder);
    MakeCafeStars();
    cafeBurst_ = MakeBurst(kCafeBurst);
    MakeQualificationStars();
    qualificationHint_ =
        MakeEffect("ui/progress_experience_hint", "progress_experience_hint", *qualificationPanel_, 4.0f);
    qualificationBurst_ = MakeBurst(kQualificationBurst);
    const RequiredControls required(*this);
    const GUITools::GUIControl& mood = required.Window("/window/mood_progress");
    moodGoodHint_ = MakeEffect("ui/progress_mood_good_hint", "progress_mood_good_hint", mood, 6.0f);
    moodBadHint_ = MakeEffect("ui/progress_mood_bad_hint", "progress_mood_bad_hint", mood, 6.0f);
    // The bars' model animations are taken over, so SetBarFill sets their frame directly instead
    // of letting them play.
    moodBarAnimation_ = TakeOverAnimation(*moodBar_);
    qualificationBarAnimation_ = TakeOverAnimation(*qualificationBar_);
    owner_ = std::make_unique<GUICharacterWindow>(data, group_, kOwnerBase);
    girl_ = std::make_unique<GUICharacterWindow>(data, group_, kGirlBase);
    ownerShort_ = std::make_unique<GUITextBalloonWindow>(audio, data, tools, group_, kBalloonCharacter,
                                                         BalloonKind::RightSmall, true);
    ownerLong_ = std::make_unique<GUITextBalloonWindow>(audio, data, tools, group_, kBalloonCharacter,
                                                        BalloonKind::RightBig, true);
    girlShort_ = std::make_unique<GUITextBalloonWindow>(audio, data, tools, group_, kBalloonCharacter,
                                                        BalloonKind::LeftSmall, true);
    // The girl's long texts fit her small balloon's shape too.
    girlLong_ = std::make_unique<GUITextBalloonWindow>(audio, data, tools, group_, kBalloonCharacter,
                                                       BalloonKind::LeftSmall, true);
    playHint_ = MakeEffect("ui/button_hint_play", "button_hint", *playButton_, 6.0f);
    upgradeHint_ = MakeEffect("ui/button_hint_upgrade", "button_hint", *upgradeButton_, 8.0f);
    buildHint_ = MakeEffect("ui/button_hint_build", "button_hint", *buildButton_, 8.0f);
    // The arrow control starts disabled in Open and is moved and shown only through UpdateArrow.
    arrow_ = std::make_unique<TurnedArrow>(RequiredControls(*this).Window("/arrow"));
}

// group_ is destroyed through the GUI manager. The bursts are raw instances from the particle
// manager and are handed back there; the other members are owned and reset one by one.
GUIStartGameLogicWindow::~GUIStartGameLogicWindow() {
    Vantor::GUIManager::Instance()->DestroyWindow(group_);
    ownerShort_.reset();
    ownerLong_.reset();
    girlShort_.reset();
    girlLong_.reset();
    owner_.reset();
    girl_.reset();
    cafeHints_.clear();
    Vantor::ParticleSystemManager* particles = Vantor::ParticleSystemManager::Instance();
    particles->ReleaseParticleSystem(cafeBurst_);
    qualificationHint_.reset();
    particles->ReleaseParticleSystem(qualificationBurst_);
    moodGoodHint_.reset();
    moodBadHint_.reset();
    playHint_.reset();
    upgradeHint_.reset();
    buildHint_.reset();
}

// --- Construction ---

void GUIStartGameLogicWindow::LookUpControls() {
    // Each lookup goes through RequiredControls. The pointers kept here are dereferenced later
    // without null checks.
    const RequiredControls required(*this);
    required.Text("/title");
    backButton_ = &required.Control("/window/back");
    backClick_ = &required.Button("/window/back");
    playButton_ = &required.Control("/window/play");
    playClick_ = &required.Button("/window/play");
    buildButton_ = &required.Control("/window/button_1");
    buildClick_ = &required.Button("/window/button_1");
    upgradeButton_ = &required.Control("/window/button_0");
    upgradeClick_ = &required.Button("/window/button_0");
    moneyText_ = &required.Text("/window/money/text");
    moodBar_ = &required.Window("/window/mood_progress/progress");
    moodText_ = &required.Text("/window/mood_progress/text");
    buildingStatus_ = &required.Text("/window/building_status");
    qualificationPanel_ = &required.Window("/window/experience_progress");
    qualificationBar_ = &required.Window("/window/experience_progress/progress");
    qualificationText_ = &required.Text("/window/experience_progress/text");
    qualificationMax_ = &required.Text("/window/experience_max");
    buildTitle_ = &required.Text("/window/button_1/title");
}

void GUIStartGameLogicWindow::MakeCafeStars() {
    const RequiredControls required(*this);
    // Star i is the control "/window/cafe_i" with a "progress" bar, a "full" overlay and a hint
    // effect placed at the star.
    for (int i = 0; i < kCafeStars; ++i) {
        const std::string star = "/window/cafe_" + std::to_string(i);
        cafeStars_.push_back(&required.Window(star));
        GUITools::GUIWindowControl& bar = required.Window(star + "/progress");
        cafeBars_.push_back(&bar);
        cafeBarAnimations_.push_back(TakeOverAnimation(bar));
        cafeFullStars_.push_back(&required.Window(star + "/full"));
        // The hint is placed at the star's own position.
        cafeHints_.push_back(MakeEffect("ui/cafe_hint", "cafe_hint", *cafeStars_.back(), 10.0f));
    }
}

void GUIStartGameLogicWindow::MakeQualificationStars() {
    const RequiredControls required(*this);
    for (int i = 0; i < kQualificationStars; ++i) {
        const std::string name = "/window/star_experience_" + std::to_string(i);
        // Pairs the empty star control with its full overlay.
        Star star{&required.Window(name), &required.Window(name + "/full")};
        // The star's picture is chosen here: frame 0 empty, frame 1 full.
        for (GUITools::GUIWindowControl* control : {star.star, star.full}) {
            Vantor::AnimationControl* frames = ControlParts::FirstStageAnimation(*control);
            // A control with no first stage animation keeps whatever picture it already has.
            if (!frames) continue;
            frames->Stop();
            frames->SetSpeed(0.0f);
            frames->SetLoop(false);
            frames->SetPosition(control == star.full ? 1.0f : 0.0f);
        }
        qualificationStars_.push_back(star);
    }
}

// Builds a particle effect at the given control's position, inside group_ and at kEffectDepth in
// front of it. The speed is passed through unchanged.
std::unique_ptr<GUIParticlesEffect> GUIStartGameLogicWindow::MakeEffect(const std::string& model,
                                                                        const std::string& particles,
                                                                        const GUITools::GUIControl& place,
                                                                        float speed) const {
    return std::make_unique<GUIParticlesEffect>(data_, model, particles, place.GetPosition(), speed, *group_,
                                                kEffectDepth);
}

// Creates a fresh instance of the "ui/" particle system, draws it with the GUI camera at a fixed
// depth just in front of group_, and leaves it visible and reset, so PlayBurst only has to place
// and start it.
Vantor::ParticleSystem* GUIStartGameLogicWindow::MakeBurst(const std::string& name) const {
    Vantor::ParticleSystem* burst = Vantor::ParticleSystemManager::Instance()->CreateParticleSystemInstance(
        *data_->GetParticleSystem("ui/" + name));
    Vantor::Model& model = *burst->GetModel();
    model.SetCamera(Vantor::GUIManager::Instance()->GetCamera());
    model.SetFlags(Vantor::ModelFlags::kFixedDepth);
    model.SetDepth(group_->GetDepth() + kEffectDepth);
    burst->SetVisible(true);
    burst->Reset();
    return burst;
}

// Places the burst at the star's position offset by the centre of the burst model's bounding box.
// For example, a star at (300, 120) and a centre at (12, -4) give (312, 116).
void GUIStartGameLogicWindow::PlayBurst(Vantor::ParticleSystem& burst, const std::string& name,
                                        const GUITools::GUIControl& star) const {
    const Vantor::Vector3& centre = data_->GetModel("ui/" + name)->GetBoundingBox().centre;
    const Vantor::Vector2& place = star.GetPosition();
    burst.SetPosition({place.x + centre.x, place.y + centre.y, 0.0f});
    burst.Start(false);
}

// Returns null when the control has no model animation. SetBarFill ignores a null bar, so such a
// bar simply never moves.
Vantor::AnimationControl* GUIStartGameLogicWindow::TakeOverAnimation(GUITools::GUIControl& control) const {
    Vantor::AnimationControl* animation = ControlParts::ModelAnimation(control);
    if (animation) {
        animation->SetLoop(false);
        animation->Stop();
    }
    control.ClearModelAnimation();
    return animation;
}

// --- Displays ---

unsigned GUIStartGameLogicWindow::GetQualificationLevel(unsigned points) const {
    // GameData's level is turned into unsigned for comparison with star indices.
    return static_cast<unsigned>(data_->GetQualificationLevel(points));
}

// Writes the shown money, cast to int with saturation, into the text's MONEY parameter.
void GUIStartGameLogicWindow::UpdateMoney() {
    moneyText_->SetParameter(L"MONEY", std::to_wstring(Vantor::SaturatingCast<int>(money_.shown)));
}

// Level is the shown mood divided by the level width, kept within 0..4. A mood of exactly 1 gives
// 5 and is clamped to the top level.
void GUIStartGameLogicWindow::UpdateMood() {
    const int level = std::clamp(Vantor::SaturatingCast<int>(mood_.shown / kMoodLevelWidth), 0, kTopMoodLevel);
    moodText_->SetText("start_game/mood_" + std::to_string(level));
    SetBarFill(moodBarAnimation_, mood_.shown);
    // Status 5 replaces the mood level's text once every house upgrade is built, but the colour
    // still follows the mood level.
    const int status = AllHouseUpgradesBuilt(CurrentProfile()) ? kAllBuiltStatus : level;
    buildingStatus_->SetText("start_game/building_status_" + std::to_string(status));
    buildingStatus_->colour = kMoodColours[level];
}

// Instant mode sets every full star straight from the level. While counting, only the first newly
// reached star lights up in one call: the count pauses, its shown value snaps to that star's
// threshold and a burst plays. For example, jumping from level 1 to 3 in one frame lights star 1,
// sets level to 2, and leaves star 2 for a later frame.
void GUIStartGameLogicWindow::UpdateQualification(bool instant) {
    const std::vector<unsigned int>& thresholds = data_->GetCharacter().qualificationThresholds;
    unsigned level = GetQualificationLevel(Whole(qualification_.shown));
    for (unsigned i = 0; i < kQualificationStars; ++i) {
        GUITools::GUIWindowControl& full = *qualificationStars_[i].full;
        if (instant) {
            EnableControl(full, i < level);
        } else if (i < level && !IsControlEnabled(full)) {
            EnableAndShow(full);
            qualification_.Pause();
            level = i + 1;
            qualification_.shown = static_cast<float>(thresholds[level]);
            PlayBurst(*qualificationBurst_, kQualificationBurst, *qualificationStars_[i].star);
        }
    }
    // Only a running, non-instant update fades controls. Other updates switch them at once.
    const bool counting = qualification_.running && !instant;
    // Without thresholds there is nothing left to reach either.
    if (level + 1 >= thresholds.size()) {
        // During a count the panel fades out and the max label fades in. qualificationClosed_
        // tells Close to disable the faded panel.
        if (counting) {
            if (qualificationPanel_->IsTargetShown()) {
                qualificationPanel_->Show(false, true);
                qualificationBar_->Show(false, true);
                qualificationText_->Show(false, true);
                qualificationClosed_ = true;
            }
            if (!qualificationMax_->IsTargetShown()) EnableAndShow(*qualificationMax_);
        } else {
            EnableControl(*qualificationPanel_, false);
            EnableControl(*qualificationMax_, true);
        }
        qualificationHint_->Stop(true);
        return;
    }
    // A next level out of reach (tips took its threshold below 0) has no figures to
    // show: the bar stands full.
    const bool nextReachable = level + 1 < data_->GetReachableQualificationLevels();
    // Outside a count the panel, max label and figures are set directly. During a count the
    // figures only fade out once the next level stops being reachable.
    if (!counting) {
        EnableControl(*qualificationPanel_, true);
        EnableControl(*qualificationMax_, false);
        EnableControl(*qualificationText_, nextReachable);
    } else if (!nextReachable && qualificationText_->IsTargetShown()) {
        qualificationText_->Show(false, true);
    }
    // Stays full when the next level is out of reach.
    float fill = 1.0f;
    if (nextReachable) {
        // The figures in whole points, a type that holds every threshold and their
        // spans; a threshold may lie below the one before it (negative tips).
        const std::int64_t low = thresholds[level];
        // Example: thresholds 100 and 250 with 160 shown give span 150, fill 60/150 = 0.4, CURRENT
        // 60 and NEXT 150.
        const std::int64_t span = thresholds[level + 1] - low;
        // A level whose next threshold is not above its own is as good as full.
        if (span > 0) fill = Clamped01((qualification_.shown - static_cast<float>(low)) / static_cast<float>(span));
        // CURRENT is capped at the span, so it never shows more than NEXT.
        const std::int64_t current = std::min<std::int64_t>(Whole(qualification_.shown) - low, span);
        qualificationText_->SetParameter(L"CURRENT", std::to_wstring(current));
        qualificationText_->SetParameter(L"NEXT", std::to_wstring(span));
    }
    SetBarFill(qualificationBarAnimation_, fill);
    // The hint starts only on an animated update whose bar is not empty and whose count has moved
    // away from its start.
    if (!instant && fill > kEpsilon && std::fabs(qualification_.shown - qualification_.start) > kEpsilon &&
        !qualificationHint_->IsActive())
        qualificationHint_->Start();
}

// full is the café class of the whole machine count. Stars below it are full, stars above it are
// empty, and the star at index full fills by the share of kMachinesPerClass machines counted past
// kMachinesPerClass times full. As with qualification, only one newly reached star per call pauses
// the count, snaps it to that class's machine count and bursts.
void GUIStartGameLogicWindow::UpdateCafeClass(bool instant) {
    unsigned full = GetCafeClass(Whole(cafe_.shown));
    for (unsigned i = 0; i < kCafeStars; ++i) {
        GUIParticlesEffect& hint = *cafeHints_[i];
        float value = 0.0f;
        if (i == full) {
            value = (cafe_.shown - static_cast<float>(kMachinesPerClass * full)) / kMachinesPerClass;
        } else {
            value = i < full ? 1.0f : 0.0f;
            // Hints of stars that are not currently filling stop without the immediate flag.
            hint.Stop(false);
        }
        if (!instant && value > kEpsilon && std::fabs(cafe_.shown - cafe_.start) > kEpsilon && !hint.IsActive())
            hint.Start();
        SetBarFill(cafeBarAnimations_[i], value);
        GUITools::GUIWindowControl& star = *cafeFullStars_[i];
        if (instant) {
            EnableControl(star, i < full);
        } else if (i < full && !IsControlEnabled(star)) {
            hint.Stop(false);
            EnableAndShow(star);
            cafe_.Pause();
            full = i + 1;
            cafe_.shown = static_cast<float>(kMachinesPerClass * full);
            PlayBurst(*cafeBurst_, kCafeBurst, *cafeStars_[i]);
        }
    }
}

// Maps fill 0..1 onto frames 0..last. With 11 frames, fill 0.4 gives frame 4. A frame count of 0
// is treated as 1, which pins the bar to frame 0.
void GUIStartGameLogicWindow::SetBarFill(Vantor::AnimationControl* bar, float fill) const {
    if (!bar) return;
    const float lastFrame = static_cast<float>(std::max<std::uint32_t>(bar->GetFrameCount(), 1) - 1);
    bar->SetPosition(fill * lastFrame);
}

// A change of target takes several frames: first the shown arrow fades out, then the code waits
// until it is fully hidden, and only then moves it to the new place and shows it. arrowTarget_
// counts from 1 into kArrowPlaces, and kNoArrow just disables the arrow.
void GUIStartGameLogicWindow::UpdateArrow() {
    if (arrowTarget_ == arrowWanted_) return;
    GUITools::GUIWindowControl& arrow = arrow_->GetControl();
    if (arrow.IsTargetShown()) {
        arrow.Show(false, true);
        return;
    }
    if (arrow.IsShown()) return;
    arrowTarget_ = arrowWanted_;
    if (arrowTarget_ == kNoArrow) {
        EnableControl(arrow, false);
        return;
    }
    const ArrowPlace& place = kArrowPlaces[arrowTarget_ - 1];
    arrow.SetPosition(place.position);
    arrow_->SetAngle(place.angle);
    EnableAndShow(arrow);
}

// The count sounds are stopped together with every effect before the menu window is hidden. A
// qualification panel that faded out during a count is also disabled.
void GUIStartGameLogicWindow::Close() {
    GUIFrameworkWindow::Close();
    if (qualificationClosed_) EnableControl(*qualificationPanel_, false);
    for (const char* sound : {kMoneySound, kCafeSound, kQualificationSound}) audio_->StopEffect(sound);
    StopEveryEffect();
    GUIMenuWindow::Show(false);
}

// Stops every hint with the immediate flag. Leave stops only the three button hints.
void GUIStartGameLogicWindow::StopEveryEffect() {
    for (const auto& hint : cafeHints_) hint->Stop(true);
    for (GUIParticlesEffect* effect :
         {moodGoodHint_.get(), moodBadHint_.get(), qualificationHint_.get(), playHint_.get(), upgradeHint_.get(),
          buildHint_.get()})
        effect->Stop(true);
}

// Enabling comes before Show so that the control can fade in.
void GUIStartGameLogicWindow::EnableAndShow(GUITools::GUIControl& control) {
    EnableControl(control, true);
    control.Show(true, true);
}

// Dereferences without a check. Open tests GetCurrent before its first use of this.
Profile& GUIStartGameLogicWindow::CurrentProfile() const { return *profiles_->GetCurrent(); }

// Hands the career entry out once and leaves null behind.
GameFramework::HighScoreEntry* GUIStartGameLogicWindow::TakeCareerEntry() {
    return std::exchange(careerEntry_, nullptr);
}

// Compares counts only: the profile holds as many house upgrades as the game data lists.
bool GUIStartGameLogicWindow::AllHouseUpgradesBuilt(const Profile& profile) const {
    return profile.GetHouseUpgrades().size() == data_->GetHouseUpgrades().size();
}

// --- Opening ---

void GUIStartGameLogicWindow::Open(WindowId source) {
    // Several sources return early after the base Open and before the profile is read.
    GUIFrameworkWindow::Open(source);
    // The first update forwards these.
    if (source == WindowId::GameLogicRestart || source == WindowId::LevelComplete) return;
    // Coming back from the mechanic sends the player straight on to the upgrade screen, with the
    // girl standing.
    if (source == WindowId::Mechanic) {
        ReportWhileOpening(WindowResult::GoToUpgrade);
        girl_->SetCharacter(kGirlStand);
        return;
    }
    if (!profiles_->GetCurrent()) {
        Vantor::MessageManager::Instance()->PrintError("The start of the day has no player to show");
        return;
    }
    Profile& profile = CurrentProfile();
    // A career's entry that a failed write left owing, before the player starts over or
    // plays on.
    CareerHighScore(*highScores_).Settle(profile);
    // A finished game entered from the main menu goes to the profile reset instead.
    if (source == WindowId::MainMenu && profile.HasFlag(Profile::kFlagGameFinished)) {
        ReportWhileOpening(WindowResult::GoToResetProfile);
        return;
    }
    // Resets the state of the previous opening: buttons on, arrow off and hidden, advice and lock
    // flags cleared.
    EnableControl(*playButton_, true);
    EnableControl(*backButton_, true);
    EnableControl(arrow_->GetControl(), false);
    arrowTarget_ = arrowWanted_ = kNoArrow;
    EnableControl(*buildingStatus_, profile.HasFlag(Profile::kFlagStartBuildTold));
    moodSoundPending_ = noBuildWish_ = buildSuggested_ = upgradeSuggested_ = playLocked_ = false;
    // Only after a meeting is the window frame's model culled counter-clockwise. Every other
    // source clears both cull flags.
    if (Vantor::Model* frame = window_ ? ControlParts::Model(*window_) : nullptr) {
        if (source == WindowId::Meeting) {
            frame->SetFlags(Vantor::ModelFlags::kCullCounterClockwise);
        } else {
            frame->ClearFlags(Vantor::ModelFlags::kCullCounterClockwise);
            frame->ClearFlags(Vantor::ModelFlags::kCullClockwise);
        }
    }
    // The meeting is shown once per profile. Its flag is saved before the window reports going
    // there.
    if ((source == WindowId::MainMenu || source == WindowId::ResetProfile) &&
        !profile.HasFlag(Profile::kFlagMeetingShown)) {
        SaveFlag(profile, Profile::kFlagMeetingShown);
        ReportWhileOpening(WindowResult::GoToMeeting);
        return;
    }
    // The day is stored from 0 and shown from 1.
    title_->SetParameter(L"DAY", std::to_wstring(profile.GetDay() + 1));
    // A game still in progress returns here, and the first Update reports Play. Otherwise the
    // source is forgotten and the window opens as if from no source (0).
    if (source == WindowId::ContinueGameLogic) {
        if (profile.IsGameInProgress()) return;
        ForgetSource();
        source = WindowId{0};
    }
    bool cafeClassChanged = false;
    bool qualificationChanged = false;
    // The counts are set before the instant updates, so the stars, bars and texts start from each
    // count's state.
    StartCounts(profile, source, cafeClassChanged, qualificationChanged);
    qualificationClosed_ = false;
    UpdateCafeClass(true);
    UpdateMoney();
    UpdateQualification(true);
    UpdateMood();
    buildTitle_->SetText(AllHouseUpgradesBuilt(profile) ? "start_game/home_done" : "start_game/home_build");
    if (source != WindowId::Upgrade && !profile.HasFlag(Profile::kFlagGameFinished)) girl_->SetCharacter(kGirlStand);
    dialogueRunning_ = false;
    TellStory(profile, cafeClassChanged, qualificationChanged);
    // The play button is locked after the player has played more than kPlaysAgainstAdvice times
    // while build or upgrade advice stood.
    if ((buildSuggested_ || upgradeSuggested_) && profile.GetPlaysCounter() > kPlaysAgainstAdvice) {
        EnableControl(*playButton_, false);
        playLocked_ = true;
    }
    GUIMenuWindow::Show(true);
}

// Each figure either runs from an old value to the profile's value or holds the profile's value.
// The café counts only when returning from Upgrade with a changed machine count. cafe_.start holds
// the count that ReadButtons saved when upgrade was clicked.
void GUIStartGameLogicWindow::StartCounts(const Profile& profile, WindowId source, bool& cafeClassChanged,
                                          bool& qualificationChanged) {
    const auto machines = static_cast<unsigned>(profile.GetMachines().size());
    const unsigned before = Whole(cafe_.start);
    if (source == WindowId::Upgrade && machines != before) {
        cafe_.Run(cafe_.start, static_cast<float>(machines));
        cafeClassChanged = GetCafeClass(machines) != GetCafeClass(before);
    } else {
        cafe_.Hold(static_cast<float>(machines));
    }
    const DayResult& day = profile.GetDayResult();
    const auto money = static_cast<float>(profile.GetMoney());
    // Example: money 500 after a day with sales 120 and tips 30 counts from 350 up to 500.
    if (source == WindowId::DayComplete && day.foodSales > 0)
        money_.Run(money - static_cast<float>(day.foodSales) - static_cast<float>(day.tips), money);
    else
        money_.Hold(money);
    const auto points = static_cast<float>(profile.GetQualification());
    qualification_.first = false;
    // Tips are also qualification points. For example, 260 points with tips 30 count from 230, and
    // a level change between 230 and 260 marks qualificationChanged.
    if (source == WindowId::DayComplete && day.tips > 0) {
        qualification_.Run(points - static_cast<float>(day.tips), points);
        qualificationChanged = GetQualificationLevel(static_cast<unsigned>(profile.GetQualification())) !=
                               GetQualificationLevel(Whole(qualification_.start));
    } else {
        qualification_.Hold(points);
    }
    const float mood = Clamped01(profile.GetMood());
    mood_.first = false;
    // After building the count starts where the build click left the mood.
    float moodBefore = mood;
    // After the house screen the start is the mood that ReadButtons saved on the build click.
    // After a day it is the day's recorded mood.
    if (source == WindowId::House) moodBefore = mood_.start;
    if (source == WindowId::DayComplete) moodBefore = day.mood;
    if (std::fabs(mood - moodBefore) > kEpsilon) {
        mood_.Run(moodBefore, mood);
        moodSoundPending_ = true;
    } else {
        mood_.Hold(mood);
    }
}

// Checks the branches in priority order and takes only the first that matches. Each one-off branch
// saves its flag before acting, so it is not told again on the next opening.
void GUIStartGameLogicWindow::TellStory(Profile& profile, bool cafeClassChanged, bool qualificationChanged) {
    const std::vector<std::unique_ptr<MachineUpgradeInfo>>& forSale = data_->GetCharacter().machineUpgrades;
    const std::size_t machines = profile.GetMachines().size();
    const bool houseDone = AllHouseUpgradesBuilt(profile);
    const int money = profile.GetMoney();
    if (!profile.HasFlag(Profile::kFlagGreetingGiven)) {
        SaveFlag(profile, Profile::kFlagGreetingGiven);
        // On the very first opening only play is offered, with its hint.
        OwnerSays(*ownerShort_, textTool_->GetText("start_game/owner_first_play"), kOwnerLook);
        playHint_->Start();
        EnableControl(*buildButton_, false);
        EnableControl(*upgradeButton_, false);
    } else if (!profile.HasFlag(Profile::kFlagFirstUpgradeOffered) && forSale.size() > 1 &&
               money >= forSale[1]->cost) {
        // Without a second machine for sale the offer never comes.
        SaveFlag(profile, Profile::kFlagFirstUpgradeOffered);
        // The first upgrade offer locks play and leaves only the upgrade button enabled until the
        // player goes there.
        OwnerSays(*ownerLong_, textTool_->GetText("start_game/owner_upgrade_0"), kOwnerLook);
        upgradeHint_->Start();
        arrowWanted_ = kUpgradeArrow;
        EnableControl(*buildButton_, false);
        EnableControl(*upgradeButton_, true);
        EnableControl(*playButton_, false);
        playLocked_ = true;
    } else if (!profile.HasFlag(Profile::kFlagFirstUpgradeTold) && machines > 0) {
        SaveFlag(profile, Profile::kFlagFirstUpgradeTold);
        StartDialogue("first_upgrade");
        arrowWanted_ = kCafeArrow;
    } else if (!profile.HasFlag(Profile::kFlagStartBuildTold) && profile.HasFlag(Profile::kFlagHouseUnlocked)) {
        SaveFlag(profile, Profile::kFlagStartBuildTold);
        StartDialogue("start_build");
        arrowWanted_ = kMoodArrow;
        // A mood that does not count would hold the money and qualification back for good.
        mood_.first = mood_.running;
        noBuildWish_ = true;
        playLocked_ = true;
    } else if (!profile.HasFlag(Profile::kFlagFirstBuildTold) && !profile.GetHouseUpgrades().empty()) {
        SaveFlag(profile, Profile::kFlagFirstBuildTold);
        StartDialogue("first_build");
        arrowWanted_ = kMoodArrow;
    } else if (!profile.HasFlag(Profile::kFlagLastUpgradeTold) && machines == kAllMachines) {
        SaveFlag(profile, Profile::kFlagLastUpgradeTold);
        StartDialogue(houseDone ? "cafe_last_upgrade_with_house" : "cafe_last_upgrade_without_house");
        if (houseDone) SaveFlag(profile, Profile::kFlagLastTaskOn);
    } else if (!profile.HasFlag(Profile::kFlagLastBuildTold) && houseDone) {
        SaveFlag(profile, Profile::kFlagLastBuildTold);
        StartDialogue(machines == kAllMachines ? "house_last_build_with_cafe" : "house_last_build_without_cafe");
        if (machines == kAllMachines) SaveFlag(profile, Profile::kFlagLastTaskOn);
    } else if (cafeClassChanged) {
        StartDialogue("cafe_class_changed_" + std::to_string(GetCafeClass(static_cast<unsigned>(machines))));
        arrowWanted_ = kCafeArrow;
    } else if (qualificationChanged) {
        StartDialogue("qualification_changed_" +
                      std::to_string(GetQualificationLevel(static_cast<unsigned>(profile.GetQualification()))));
        arrowWanted_ = kQualificationArrow;
        // Lets the qualification count go before the money count, so the new level plays while the
        // dialogue tells of it.
        qualification_.first = true;
    } else if (!profile.HasFlag(Profile::kFlagLastTaskOn) || profile.HasFlag(Profile::kFlagGameFinished)) {
        OfferTheDay();
    } else if (money < kTripMoney) {
        // Shows the money still missing. For example, kTripMoney 1000 with 640 in hand shows 360.
        std::wstring text = textTool_->GetText("start_game/owner_last_task_prepare");
        Vantor::ReplaceAllNoCase(text, L"%MONEY%", std::to_wstring(kTripMoney - money));
        OwnerSays(*ownerShort_, text, kOwnerStand);
        ShowGirlWish();
    } else if (CareerHighScore(*highScores_).Finish(profile, careerEntry_)) {
        // The entry is in before the trip is told: a game closed during the trip or the
        // credits, which never come back, keeps it.
        StartDialogue("trip");
    } else {
        // Nothing was saved: the trip waits for a later opening.
        OfferTheDay();
    }
}

// Forgets both balloons so that StepBalloons treats the current step as finished, then enables
// play and back and gives advice.
void GUIStartGameLogicWindow::OfferTheDay() {
    ownerBalloon_ = girlBalloon_ = nullptr;
    EnableControl(*playButton_, true);
    EnableControl(*backButton_, true);
    ShowGirlWish();
}

// Disables every button while it runs. Speak reads keys "start_game/<speaker>_<event>_<step>" from
// step 0 on, and EndDialogue or OfferTheDay enable the buttons again.
void GUIStartGameLogicWindow::StartDialogue(const std::string& event) {
    dialogueRunning_ = true;
    eventName_ = event;
    dialogueStep_ = 0;
    ownerBalloon_ = girlBalloon_ = nullptr;
    for (GUITools::GUIControl* button : {playButton_, backButton_, buildButton_, upgradeButton_})
        EnableControl(*button, false);
}

// Sets the owner's portrait and keeps the balloon open with the given text. Clearing girlBalloon_
// makes StepBalloons follow the owner only.
void GUIStartGameLogicWindow::OwnerSays(GUITextBalloonWindow& balloon, const std::wstring& text,
                                        const char* portrait) {
    owner_->SetCharacter(portrait);
    ownerBalloon_ = &balloon;
    balloon.SetText("center", "center", true, {0.0f, 0.0f}, {1.0f, 1.0f}, text, 0);
    balloon.keepOpen = true;
    balloon.Show(kFirstStepDelay);
    girlBalloon_ = nullptr;
}

// Each flag is saved to the profile at once, so it survives even if the window closes before the
// dialogue ends.
void GUIStartGameLogicWindow::SaveFlag(Profile& profile, std::uint32_t flag) const {
    profile.SetFlag(flag);
    profile.Save();
}

// --- Advice ---

void GUIStartGameLogicWindow::ShowGirlWish() {
    // Build and upgrade are enabled by their story flags. The advice then adds a hint and an
    // arrow, and for build or upgrade a wish from the girl.
    const Profile& profile = CurrentProfile();
    EnableControl(*buildButton_, profile.HasFlag(Profile::kFlagStartBuildTold));
    EnableControl(*upgradeButton_, profile.HasFlag(Profile::kFlagFirstUpgradeOffered));
    switch (AdviceFor(profile, *data_)) {
    case Advice::Build:
        buildSuggested_ = true;
        buildHint_->Start();
        arrowWanted_ = kBuildArrow;
        // After the start_build dialogue the girl does not also wish to build.
        if (!noBuildWish_) GirlWishes("start_game/girl_want_build");
        break;
    case Advice::Upgrade:
        upgradeSuggested_ = true;
        upgradeHint_->Start();
        arrowWanted_ = kUpgradeArrow;
        GirlWishes("start_game/girl_want_upgrade");
        break;
    case Advice::Play:
        playHint_->Start();
        break;
    }
}

// Build is advised when a house upgrade is affordable and the mood is below the threshold, or
// nothing is built yet. Otherwise the advice is Upgrade if a machine is affordable, else Play. For
// example, mood 0.25 with an affordable machine uses 0.201, so Build is chosen only if no house
// upgrade is built.
GUIStartGameLogicWindow::Advice GUIStartGameLogicWindow::AdviceFor(const Profile& profile, const GameData& data) {
    bool unlocked = false;
    bool affordable = false;
    FindMachine(profile, data, unlocked, affordable);
    const float mood = Clamped01(profile.GetMood());
    const bool noneBuilt = profile.GetHouseUpgrades().empty();
    const float buildBelow = affordable ? kBuildBeforeBuying : unlocked ? kBuildBeforeUnlocked : kBuildBeforePlaying;
    if (HouseAffordable(profile, data) && (mood < buildBelow || noneBuilt)) return Advice::Build;
    return affordable ? Advice::Upgrade : Advice::Play;
}

// Looks only at unbought machines with a cost, within the player's qualification level. It stops
// at the first one the money covers.
void GUIStartGameLogicWindow::FindMachine(const Profile& profile, const GameData& data, bool& unlocked,
                                          bool& affordable) {
    unlocked = affordable = false;
    // Before the first upgrade offer no machine counts.
    if (!profile.HasFlag(Profile::kFlagFirstUpgradeOffered)) return;
    const int level = data.GetQualificationLevel(static_cast<unsigned>(profile.GetQualification()));
    const std::vector<std::string>& bought = profile.GetMachines();
    for (const std::unique_ptr<MachineUpgradeInfo>& machine : data.GetCharacter().machineUpgrades) {
        if (machine->cost == 0 || std::find(bought.begin(), bought.end(), machine->name) != bought.end()) continue;
        if (level < machine->qualification) continue;
        unlocked = true;
        if (profile.GetMoney() >= machine->cost) {
            affordable = true;
            break;
        }
    }
    // Right after a purchase a machine still out of reach is no reason to wait.
    const int day = profile.GetDay();
    const int lastPurchase = profile.GetLastMachineDay();
    // Example: with the last purchase on day 7, on day 7 or 8 an unaffordable unlocked machine no
    // longer counts.
    if (!affordable && unlocked && (lastPurchase == day || lastPurchase + 1 == day)) unlocked = false;
}

// True when some unbuilt upgrade has all its parts built and the money covers its cost. Nothing
// counts before the start_build story has been told.
bool GUIStartGameLogicWindow::HouseAffordable(const Profile& profile, const GameData& data) {
    if (!profile.HasFlag(Profile::kFlagStartBuildTold)) return false;
    for (const std::unique_ptr<HouseUpgradeInfo>& upgrade : data.GetHouseUpgrades()) {
        if (profile.IsHouseUpgradeBuilt(upgrade->name)) continue;
        const bool ready = std::all_of(upgrade->parts.begin(), upgrade->parts.end(),
                                       [&](const std::string& part) { return profile.IsHouseUpgradeBuilt(part); });
        if (ready && profile.GetMoney() >= upgrade->cost) return true;
    }
    return false;
}

void GUIStartGameLogicWindow::GirlWishes(const char* key) {
    // A girl balloon still active keeps its text and the wish is dropped.
    if (girlBalloon_ && girlBalloon_->active) return;
    girlBalloon_ = girlShort_.get();
    girlBalloon_->SetTextKey("center", "center", true, {0.0f, 0.0f}, {1.0f, 1.0f}, key, 0);
    girlBalloon_->keepOpen = true;
    girlBalloon_->Show(kWishDelay);
}

// --- The frame ---

void GUIStartGameLogicWindow::Update() {
    // Both base updates run first, before any source is forwarded.
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    const WindowId source = GetSource();
    // Here the sources that Open returned early for are forwarded on the first frame.
    if (source == WindowId::ContinueGameLogic || source == WindowId::GameLogicRestart) {
        Report(WindowResult::Play);
        ForgetSource();
        return;
    }
    if (source == WindowId::LevelComplete) {
        Report(WindowResult::GoToDayComplete);
        ForgetSource();
        return;
    }
    owner_->Update();
    girl_->Update();
    // Balloons step before the visibility check, so they keep fading out while the window is
    // hidden.
    const bool stepFinished = StepBalloons();
    if (!IsVisible() || !IsShown()) return;
    UpdateArrow();
    arrow_->Place();
    CountUps();
    // Detects a dialogue that ends during this frame.
    const bool wasTelling = dialogueRunning_;
    if (dialogueRunning_) TellDialogueStep(stepFinished);
    bool leaving = false;
    if (wasTelling && !dialogueRunning_) {
        // A finished game goes on to the final screen once its dialogue ends, without offering the
        // day.
        if (CurrentProfile().HasFlag(Profile::kFlagGameFinished)) {
            Report(WindowResult::GoToFinal);
            leaving = true;
        } else {
            EndDialogue();
        }
    }
    if (ReadButtons()) leaving = true;
    if (leaving) Leave();
    UpdateEffects();
    const Vantor::Console* console = Vantor::Console::Instance();
    // The cheat keys work only while the console exists and is enabled.
    if (console && console->IsEnabled()) ReadCheatKeys();
}

// Reports a finished step when neither balloon is in use, or when the balloons in use were active
// before this update and none is active after it.
bool GUIStartGameLogicWindow::StepBalloons() {
    bool wasActive = false;
    bool active = false;
    for (GUITextBalloonWindow* balloon : {ownerBalloon_, girlBalloon_}) {
        if (!balloon) continue;
        // Accumulated before the update, so a balloon that closes this frame still counts as
        // having been active.
        wasActive = wasActive || balloon->active;
        balloon->Update();
        active = active || balloon->active;
    }
    // A balloon put out of use while it still fades out finishes fading: left up, it
    // would take no more lines and keep the next dialogue that picks it waiting.
    for (GUITextBalloonWindow* balloon : {ownerShort_.get(), ownerLong_.get(), girlShort_.get(), girlLong_.get()})
        if (balloon != ownerBalloon_ && balloon != girlBalloon_ && balloon->active) balloon->Update();
    // With no balloon in use, a dialogue's first step can start right away.
    if (!ownerBalloon_ && !girlBalloon_) return true;
    return wasActive && !active;
}

// Each speaker whose balloon is free gets this step's line. A speaker still talking counts as
// having text. The dialogue ends when neither speaker has a key for the step, and the step
// advances when anyone spoke.
void GUIStartGameLogicWindow::TellDialogueStep(bool stepFinished) {
    if (!stepFinished) return;
    bool ownerSpoke = false;
    bool girlSpoke = false;
    bool ownerHasText = true;
    bool girlHasText = true;
    if (!ownerBalloon_ || !ownerBalloon_->active) {
        ownerHasText = Speak("owner", ownerBalloon_, *ownerShort_, *ownerLong_, kOwnerLongText);
        ownerSpoke = ownerHasText;
        if (ownerSpoke) owner_->SetCharacter(kOwnerLook);
    }
    if (!girlBalloon_ || !girlBalloon_->active) {
        girlHasText = Speak("girl", girlBalloon_, *girlShort_, *girlLong_, kGirlLongText);
        girlSpoke = girlHasText;
    }
    if (!ownerHasText && !girlHasText) {
        dialogueRunning_ = false;
        // The owner goes back to standing only if at least one step was told.
        if (dialogueStep_ > 0) owner_->SetCharacter(kOwnerStand);
    } else if (ownerSpoke || girlSpoke) {
        ++dialogueStep_;
    }
}

// Example key: "start_game/girl_first_build_2". Texts of longText characters or more take the long
// balloon. inUse is updated through the reference so that StepBalloons follows the new balloon,
// and it stays unchanged when there is no text.
bool GUIStartGameLogicWindow::Speak(const std::string& speaker, GUITextBalloonWindow*& inUse,
                                    GUITextBalloonWindow& shortBalloon, GUITextBalloonWindow& longBalloon,
                                    std::size_t longText) {
    const std::string key = "start_game/" + speaker + "_" + eventName_ + "_" + std::to_string(dialogueStep_);
    if (!textTool_->HasText(key)) return false;
    inUse = textTool_->GetText(key).size() < longText ? &shortBalloon : &longBalloon;
    inUse->SetTextKey("center", "center", true, {0.0f, 0.0f}, {1.0f, 1.0f}, key, 0);
    inUse->Show(dialogueStep_ == 0 ? kFirstStepDelay : kLaterStepDelay);
    return true;
}

// Restores the buttons after a dialogue. Arrows that pointed at the café, qualification or mood
// are dropped, but the build and upgrade arrows set by ShowGirlWish stay.
void GUIStartGameLogicWindow::EndDialogue() {
    if (!playLocked_) EnableControl(*playButton_, true);
    EnableControl(*backButton_, true);
    ShowGirlWish();
    if (!playLocked_) playButton_->Show(true, true);
    backButton_->Show(true, true);
    for (GUITools::GUIControl* button : {buildButton_, upgradeButton_})
        if (IsControlEnabled(*button)) button->Show(true, true);
    if (arrowWanted_ == kCafeArrow || arrowWanted_ == kQualificationArrow || arrowWanted_ == kMoodArrow)
        arrowWanted_ = kNoArrow;
}

// More than one click may be reported in the same frame.
bool GUIStartGameLogicWindow::ReadButtons() {
    Profile& profile = CurrentProfile();
    bool clicked = false;
    if (upgradeClick_->clicked) {
        // The first upgrade click goes to the mechanic, and later clicks go to the upgrade screen.
        if (!profile.HasFlag(Profile::kFlagMechanicVisited)) {
            SaveFlag(profile, Profile::kFlagMechanicVisited);
            Report(WindowResult::GoToMechanic);
        } else {
            Report(WindowResult::GoToUpgrade);
        }
        // Saves the machine count so that StartCounts can count from it on return. Going to build
        // or upgrade resets the plays counter.
        cafe_.start = static_cast<float>(profile.GetMachines().size());
        profile.SetPlaysCounter(0);
        clicked = true;
    }
    if (buildClick_->clicked) {
        Report(WindowResult::GoToHouse);
        // Saves the mood at the build click as the start of the mood count on return.
        mood_.start = Clamped01(profile.GetMood());
        profile.SetPlaysCounter(0);
        clicked = true;
    }
    if (backClick_->clicked) {
        Report(WindowResult::GoToMainMenu);
        clicked = true;
    }
    if (playClick_->clicked) {
        Report(WindowResult::Play);
        // Playing while advice stands adds one to the counter that Open checks against
        // kPlaysAgainstAdvice. Otherwise the counter returns to 0.
        profile.SetPlaysCounter(buildSuggested_ || upgradeSuggested_ ? profile.GetPlaysCounter() + 1 : 0);
        clicked = true;
    }
    return clicked;
}

void GUIStartGameLogicWindow::Leave() {
    owner_->SetCharacter("");
    // The girl stays when heading to the upgrade screen, as Open's Mechanic branch also has her
    // standing.
    if (GetResult() != WindowResult::GoToUpgrade) girl_->SetCharacter("");
    for (GUITextBalloonWindow* balloon : {ownerBalloon_, girlBalloon_}) {
        // Balloons still up are asked to close rather than cut off.
        if (!balloon || !balloon->active) continue;
        balloon->keepOpen = true;
        balloon->closeRequested = true;
    }
    for (GUIParticlesEffect* hint : {playHint_.get(), upgradeHint_.get(), buildHint_.get()}) hint->Stop(true);
}

void GUIStartGameLogicWindow::UpdateEffects() {
    // Every effect is updated each frame, including those that are stopped.
    for (GUIParticlesEffect* effect : {playHint_.get(), upgradeHint_.get(), buildHint_.get()}) effect->Update();
    for (const auto& hint : cafeHints_) hint->Update();
    for (GUIParticlesEffect* effect : {qualificationHint_.get(), moodGoodHint_.get(), moodBadHint_.get()})
        effect->Update();
}

// Adding goes through double with a saturating cast, so the value stops at the int32 limit. Taking
// away happens only when enough is left, so it never goes below 0. The shown values jump to the
// new figures without counting.
void GUIStartGameLogicWindow::ReadCheatKeys() {
    const Vantor::Controls& controls = *Vantor::Controls::Instance();
    const bool takeAway = controls.IsKeyDown("LSHIFT");
    Profile& profile = CurrentProfile();
    for (const CheatKey& key : kMoneyKeys) {
        if (!controls.IsKeyPressed(key.key)) continue;
        if (!takeAway) {
            profile.SetMoney(Vantor::SaturatingCast<std::int32_t>(static_cast<double>(profile.GetMoney()) + key.step));
            profile.Save();
        } else if (profile.GetMoney() >= key.step) {
            profile.SetMoney(profile.GetMoney() - key.step);
            profile.Save();
        }
        money_.shown = static_cast<float>(profile.GetMoney());
        UpdateMoney();
    }
    for (const CheatKey& key : kQualificationKeys) {
        if (!controls.IsKeyPressed(key.key)) continue;
        if (!takeAway) {
            profile.SetQualification(
                Vantor::SaturatingCast<std::int32_t>(static_cast<double>(profile.GetQualification()) + key.step));
            profile.Save();
        } else if (profile.GetQualification() >= key.step) {
            profile.SetQualification(profile.GetQualification() - key.step);
            profile.Save();
        }
        qualification_.shown = static_cast<float>(profile.GetQualification());
        UpdateQualification(false);
    }
    if (controls.IsKeyPressed("F6")) {
        // F6 sets the mood to full, or to 0 with shift.
        profile.SetMood(takeAway ? 0.0f : 1.0f);
        profile.Save();
        mood_.shown = Clamped01(profile.GetMood());
        UpdateMood();
    }
}

// --- Count-ups ---

void GUIStartGameLogicWindow::CountUps() {
    // The café counts on its own. Money waits while qualification or mood is marked first.
    // Qualification runs when it is first or once money is done. Mood runs when it is first or
    // once both are done.
    const float frameTime = Vantor::TimerManager::Instance()->GetFrameTime();
    if (cafe_.running) CountCafe(frameTime);
    if (money_.running && !qualification_.first && !mood_.first) CountMoney(frameTime);
    if (qualification_.running && (qualification_.first || !money_.running)) CountQualification(frameTime);
    if (mood_.running && (mood_.first || (!money_.running && !qualification_.running))) CountMood(frameTime);
}

// Elapsed time stops while paused, and the pause ends after kStarPause. Example: start 2, target 5
// and elapsed 2.5 give x = 1.5/3 = 0.5, so 3.5 machines are shown.
void GUIStartGameLogicWindow::CountCafe(float frameTime) {
    if (!cafe_.paused) {
        cafe_.elapsed += frameTime;
    } else {
        cafe_.pauseTime += frameTime;
        if (cafe_.pauseTime > kStarPause) cafe_.paused = false;
    }
    // A second's wait, then a machine a second.
    const float x = (cafe_.elapsed - 1.0f) / (cafe_.target - cafe_.start);
    const float p = Clamped01(x);
    cafe_.shown = Lerp(cafe_, p) + kEpsilon;
    UpdateCafeClass(false);
    if (!cafe_.paused && kEpsilon < p && std::fabs(p - 1.0f) > kEpsilon) PlayWhenSilent(kCafeSound);
    // While pauseTime is still below kEpsilon, just after UpdateCafeClass paused the count, the
    // class sound plays once and the counting sound stops.
    if (cafe_.paused && cafe_.pauseTime < kEpsilon) {
        audio_->PlayEffect(kNewCafeClassSound);
        audio_->StopEffect(kCafeSound);
        // Resumes at the filled star once the pause is over.
        cafe_.elapsed = (cafe_.shown - cafe_.start) + 1.0f;
    }
    // Ends only after a final unpaused frame past the target, so the last star's pause is not cut
    // short.
    if (x > 1.0f + kEpsilon && !cafe_.paused) {
        for (const auto& hint : cafeHints_) hint->Stop(false);
        audio_->StopEffect(kCafeSound);
        cafe_.running = false;
    }
}

// Example: 350 to 500 with elapsed 1.75 gives x 0.5 and 425 shown.
void GUIStartGameLogicWindow::CountMoney(float frameTime) {
    money_.elapsed += frameTime;
    // A second's wait, then a second and a half.
    const float x = (money_.elapsed - 1.0f) / 1.5f;
    const float p = Clamped01(x);
    money_.shown = Lerp(money_, p);
    if (p > kEpsilon) PlayWhenSilent(kMoneySound);
    UpdateMoney();
    if (x > 1.0f + kEpsilon) {
        money_.running = false;
        audio_->StopEffect(kMoneySound);
    }
}

void GUIStartGameLogicWindow::CountQualification(float frameTime) {
    if (!qualification_.paused) {
        qualification_.elapsed += frameTime;
    } else {
        qualification_.pauseTime += frameTime;
        if (qualification_.pauseTime > kStarPause) qualification_.paused = false;
    }
    // Half a second's wait, then two seconds.
    const float x = (qualification_.elapsed - 0.5f) * 0.5f;
    const float p = Clamped01(x);
    qualification_.shown = Lerp(qualification_, p);
    UpdateQualification(false);
    // No counting sound once the max label is shown.
    if (!qualification_.paused && kEpsilon < p && std::fabs(p - 1.0f) > kEpsilon && !qualificationMax_->IsShown())
        PlayWhenSilent(kQualificationSound);
    if (qualification_.paused && qualification_.pauseTime < kEpsilon) {
        audio_->PlayEffect(kNewQualificationSound);
        audio_->StopEffect(kQualificationSound);
        const float reached =
            (qualification_.shown - qualification_.start) / (qualification_.target - qualification_.start);
        // Turns the fraction reached back into time: fraction 0.4 gives elapsed 1.3, so x resumes
        // at 0.4.
        qualification_.elapsed = (reached + kEpsilon) / 0.5f + 0.5f;
    }
    if (x > 1.0f + kEpsilon && !qualification_.paused) {
        audio_->StopEffect(kQualificationSound);
        qualificationHint_->Stop(true);
        qualification_.running = false;
        qualification_.first = false;
    }
}

// The first frame that moves the mood plays the sound and starts the hint once, chosen by
// direction. For example, 0.6 to 0.4 falls and uses the bad hint.
void GUIStartGameLogicWindow::CountMood(float frameTime) {
    mood_.elapsed += frameTime;
    // Three quarters of a second's wait, then a second and a half.
    const float x = (mood_.elapsed - 0.75f) / 1.5f;
    const float p = Clamped01(x);
    if (moodSoundPending_ && p > kEpsilon) {
        const bool falls = mood_.target <= mood_.start;
        audio_->PlayEffect(falls ? kMoodDownSound : kMoodUpSound);
        (falls ? moodBadHint_ : moodGoodHint_)->Start();
        moodSoundPending_ = false;
    }
    mood_.shown = Lerp(mood_, p);
    UpdateMood();
    // The count ends at the target and clears first, so the other counts can go on.
    if (p + kEpsilon > 1.0f) {
        mood_.running = false;
        mood_.first = false;
        moodGoodHint_->Stop(false);
        moodBadHint_->Stop(false);
    }
}

// Count methods call this every frame. The sound is played only while its effect state is not 0.
void GUIStartGameLogicWindow::PlayWhenSilent(const char* sound) const {
    if (audio_->GetEffectState(sound) != 0) audio_->PlayEffect(sound);
}

}  // namespace Morvane
