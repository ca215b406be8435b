#include "game/Background.h"

#include <algorithm>

#include "engine/gui/GUIWindow.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderUser.h"
#include "game/GameData.h"
#include "gui_tools/GUIBackgroundLayer.h"

namespace Morvane {

namespace {

// A decoration layer and the part of a machine name that takes its place.
struct Decoration {
    const char* layer;
    const char* machinePart;
};

constexpr Decoration kDecorations[] = {
    {"frame_soda", "soda"},
    {"frame_coffee", "coffee"},
    {"palm_ice_cream_chocolate", "ice_cream_chocolate"},
};

// The room's own picture is opaque, and the day never fades its background: blending
// it would only cost a software renderer a screen of blending a frame.
constexpr const char* kRoomLayer = "room";

bool IsTakenByMachine(const std::string& layerName, const std::vector<std::string>& machineNames) {
    for (const Decoration& decoration : kDecorations) {
        if (layerName != decoration.layer) continue;
        return std::any_of(machineNames.begin(), machineNames.end(), [&decoration](const std::string& machine) {
            return machine.find(decoration.machinePart) != std::string::npos;
        });
    }
    return false;
}

void DrawUnblended(const GUITools::GUIBackgroundLayer& layer) {
    const Vantor::Model* model = layer.GetWindow()->GetModel();
    if (Vantor::ShaderUser* material = model ? model->GetShaderUser() : nullptr)
        material->SetFlags(material->GetFlags() & ~Vantor::ShaderDescriptor::kBlending);
}

}  // namespace

Background::Background(GameData* data, Vantor::GUIWindow* parent, const std::vector<std::string>& machineNames)
    : GUIBackgroundBase(data, parent, kDescriptionFile) {
    CreateBasicLayers();
    CreateAdditionalLayers();
    for (GUITools::GUIBackgroundLayer* layer : layers) {
        if (IsTakenByMachine(layer->GetName(), machineNames)) layer->enabled = false;
        if (layer->GetName() == kRoomLayer) DrawUnblended(*layer);
    }
    Show(true, false, 1.0f);
}

}  // namespace Morvane
