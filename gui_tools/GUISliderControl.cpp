/*
 * Creates a GUI slider, or for a scroll control a scroll bar, through the GUI manager, and binds
 * it to the control base as an element that plays its model's frames itself. After the base
 * update, each frame in which the element is visible copies the public fields into it:
 * orientation, thumb size, thumb range and thumb hit area. Changing those fields therefore needs
 * no other call.
 */
#include "gui_tools/GUISliderControl.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"

namespace GUITools {

namespace {

// A new slider starts horizontal, with two steps and its thumb at the origin.
constexpr int kHorizontal = 0;
constexpr std::uint32_t kStepCount = 2;

}  // namespace

GUISliderControl::GUISliderControl(GameTools::DataKeeper* keeper, Vantor::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUIControl(keeper, description),
      slider_(Vantor::GUIManager::Instance()->CreateSlider(0, GetPosition(), GetSize(), FindModel(description.model),
                                                           FindShader(description.shader), kHorizontal,
                                                           thumbMinPosition, thumbMaxPosition, kStepCount, parent)) {
    AttachElement(slider_, description, true);
}

GUISliderControl::GUISliderControl(GameTools::DataKeeper* keeper, Vantor::GUIWindow* parent,
                                   const GUIControlDescription& description, ScrollBar)
    : GUIControl(keeper, description),
      slider_(Vantor::GUIManager::Instance()->CreateScroll(0, GetPosition(), GetSize(), FindModel(description.model),
                                                           FindShader(description.shader), kHorizontal,
                                                           thumbMinPosition, thumbMaxPosition, kStepCount, parent)) {
    AttachElement(slider_, description, true);
}

// For a scroll control, slider_ is already null by this point.
GUISliderControl::~GUISliderControl() { Vantor::GUIManager::Instance()->DestroySlider(slider_); }

void GUISliderControl::SetThumbLook(const std::string& modelName, const std::string& shaderName,
                                    const Vantor::Vector2& uv) {
    thumbLook_ = {modelName, shaderName, uv};
    // The thumb takes the current thumbSize; Update resizes it if thumbSize changes later.
    slider_->CreateThumb(thumbSize, FindModel(modelName), FindShader(shaderName));
    slider_->GetThumb()->ScaleTextureCoordinates(uv);
}

void GUISliderControl::Update() {
    GUIControl::Update();
    if (!slider_->IsVisible()) return;
    // The search is case-sensitive: "vertical_left" counts as vertical, "Vertical" does not.
    slider_->SetVertical(orientation.find("vertical") != std::string::npos);
    slider_->SetThumbSize(thumbSize);
    slider_->SetThumbMinPosition(thumbMinPosition);
    slider_->SetThumbMaxPosition(thumbMaxPosition);
    Vantor::GUIButton& thumb = *slider_->GetThumb();
    thumb.SetSelectionOn(thumbHasSelection);
    if (thumbHasSelection) {
        thumb.SetSelectionPosition(thumbSelectionPosition);
        thumb.SetSelectionSize(thumbSelectionSize);
    }
}

void GUISliderControl::SetExclusiveInput() {
    std::vector<Vantor::GUIWindow*>& exclusive = Vantor::GUIManager::Instance()->GetExclusiveInputList();
    // Each call appends both again.
    exclusive.push_back(slider_);
    exclusive.push_back(slider_->GetThumb());
}

}  // namespace GUITools
