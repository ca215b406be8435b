/*
 * Drives a GUI scroll bar through the slider control. The slider part creates the bar and pushes
 * the thumb and orientation; this part places the two arrow buttons and sets the drawing order in
 * each visible frame. The look setters replace the arrows, and the destructor removes the bar
 * before the slider part's destructor runs.
 */
#include "gui_tools/GUIScrollControl.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"

namespace GUITools {

namespace {

// The arrows' orders among the bar's children: in front of the bar, or behind it.
constexpr int kButtonsInFront = 2;
constexpr int kButtonsBehind = -1;

}  // namespace

GUIScrollControl::GUIScrollControl(GameTools::DataKeeper* keeper, Vantor::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUISliderControl(keeper, parent, description, ScrollBar{}), scroll_(static_cast<Vantor::GUIScroll*>(GetSlider())) {}

GUIScrollControl::~GUIScrollControl() {
    Vantor::GUIManager::Instance()->DestroyScroll(scroll_);
    scroll_ = nullptr;
    // Clears the slider part's pointer, so its destructor hands DestroySlider a null pointer
    // instead of the bar destroyed just above.
    ForgetSlider();
}

void GUIScrollControl::SetIncreaseButtonLook(const std::string& modelName, const std::string& shaderName,
                                             const Vantor::Vector2& uv) {
    increaseButtonLook_ = {modelName, shaderName, uv};
    // The new arrow is created at the place increaseButton holds now; Update carries later changes
    // to that place into it.
    scroll_->CreateIncreaseButton(increaseButton.position, increaseButton.size, FindModel(modelName),
                                  FindShader(shaderName));
    scroll_->GetIncreaseButton()->ScaleTextureCoordinates(uv);
}

void GUIScrollControl::SetDecreaseButtonLook(const std::string& modelName, const std::string& shaderName,
                                             const Vantor::Vector2& uv) {
    decreaseButtonLook_ = {modelName, shaderName, uv};
    scroll_->CreateDecreaseButton(decreaseButton.position, decreaseButton.size, FindModel(modelName),
                                  FindShader(shaderName));
    scroll_->GetDecreaseButton()->ScaleTextureCoordinates(uv);
}

void GUIScrollControl::Place(Vantor::GUIButton& button, const ButtonPlace& place) {
    button.SetPosition(place.position);
    button.SetSize(place.size);
    button.SetSelectionOn(place.hasSelection);
    // With selection off, the button keeps whatever selection area it had before.
    if (place.hasSelection) {
        button.SetSelectionPosition(place.selectionPosition);
        button.SetSelectionSize(place.selectionSize);
    }
}

void GUIScrollControl::Update() {
    GUISliderControl::Update();
    if (!scroll_->IsVisible()) return;
    Vantor::GUIButton& increase = *scroll_->GetIncreaseButton();
    Vantor::GUIButton& decrease = *scroll_->GetDecreaseButton();
    Place(increase, increaseButton);
    Place(decrease, decreaseButton);
    // With order 3 and "lower", both arrows get -1 and the bar gets 4; with any other alignment
    // the arrows get 2 and the bar 3. The bar's order is set after the slider part's update, so it
    // replaces whatever that update gave the bar for this frame.
    const bool lower = buttonsAlignment == kLowerButtons;
    increase.SetOrder(lower ? kButtonsBehind : kButtonsInFront);
    decrease.SetOrder(lower ? kButtonsBehind : kButtonsInFront);
    scroll_->SetOrder(lower ? GetOrder() + 1 : GetOrder());
}

void GUIScrollControl::SetExclusiveInput() {
    std::vector<Vantor::GUIWindow*>& exclusive = Vantor::GUIManager::Instance()->GetExclusiveInputList();
    // Each call appends all four again. The slider part's override is not called, because the bar
    // and its thumb are pushed here.
    exclusive.push_back(scroll_);
    exclusive.push_back(scroll_->GetThumb());
    exclusive.push_back(scroll_->GetIncreaseButton());
    exclusive.push_back(scroll_->GetDecreaseButton());
}

}  // namespace GUITools
