/*
 * Draws the house scene behind the café. Layer placements come from a binary file and the layer
 * list from the base's description file; each texture_pack element the base does not handle and
 * that has a placement becomes a layer built from the house texture pack. Layers whose names
 * contain "upgrade" are enabled only for upgrades the current profile has built, and this is
 * checked again on every Show. PlayBuildAnimation fades matching upgrade layers in and starts a
 * particle burst over each one, and the destructor releases these bursts.
 */
#include "game/HouseBackground.h"

#include <memory>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "framework/FileHeader.h"
#include "framework/PlayerFileFields.h"
#include "game/GameData.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/TexturePack.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "tools/XMLNode.h"

namespace Morvane {

namespace {

// Two names of at least their length byte, x, y and the two further fields.
constexpr std::uint32_t kSmallestEntry = 2 + 4 * 4;
// Just in front of the background's front window.
constexpr float kBurstDepthOffset = 0.0001f;
constexpr float kBuildFadeSpeed = 0.5f;

std::string ReadName(Vantor::FileBinary& file) {
    char buffer[256];
    file.ReadString(buffer);
    return buffer;
}

template <typename Value>
Value ReadValue(Vantor::FileBinary& file) {
    // Reads the raw bytes of Value, so the file holds them in this machine's byte order; value
    // starts at zero.
    Value value{};
    file.Read(&value, sizeof(Value), 1);
    return value;
}

}  // namespace

HouseBackground::HouseBackground(ProfileManager* profiles, GameData* data, Vantor::GUIWindow* parent)
    : GUIBackgroundBase(data, parent, kDescriptionFile), profiles_(profiles), data_(data) {
    // Placements are read before any layer is created, because CreateLayer looks up each
    // texture_pack layer's texture and position in them.
    ReadPlacements();
    CreateBasicLayers();
    CreateAdditionalLayers();
    // Gathered after all layers exist: any layer whose name contains "upgrade" is switched by Show
    // and PlayBuildAnimation.
    for (GUITools::GUIBackgroundLayer* layer : layers)
        if (layer->GetName().find("upgrade") != std::string::npos) upgradeLayers_.push_back(layer);
}

HouseBackground::~HouseBackground() {
    // Bursts are released newest first.
    for (auto effect = buildEffects_.rbegin(); effect != buildEffects_.rend(); ++effect)
        Vantor::ParticleSystemManager::Instance()->ReleaseParticleSystem(*effect);
}

void HouseBackground::ReadPlacements() {
    try {
        const GameFramework::FileHeader header(kPlacementMagic, kPlacementVersion);
        // The header opens the file against magic and version. Any Vantor::FileError thrown while
        // opening or reading is reported as a fatal error naming the file, and entries read before
        // the error stay in placements_.
        const std::unique_ptr<Vantor::FileBinary> file(header.Open(kPlacementFile, 0));
        // The count is read against kSmallestEntry, 18 bytes per entry.
        const std::uint32_t count = GameFramework::PlayerFileFields::ReadCount(*file, kSmallestEntry);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string layerName = ReadName(*file);
            HouseTextureEntry entry;
            entry.textureName = ReadName(*file);
            entry.x = ReadValue<float>(*file);
            entry.y = ReadValue<float>(*file);
            for (std::uint32_t& extra : entry.extra) extra = ReadValue<std::uint32_t>(*file);
            // Keyed by layer name, which CreateLayer matches against the element's name attribute.
            placements_.emplace(layerName, entry);
        }
    } catch (const Vantor::FileError& error) {
        Vantor::MessageManager::Instance()->PrintFatalError(error.TextNaming(kPlacementFile));
    }
}

GUITools::GUIBackgroundLayer* HouseBackground::CreateLayer(const GameTools::XMLNode& element, int order) {
    // The base gets the first chance at each element; only what it refuses is tried here.
    if (GUITools::GUIBackgroundLayer* layer = GUIBackgroundBase::CreateLayer(element, order)) return layer;
    const GameTools::XMLValue* name = element.GetAttribute("name", GameTools::XMLNode::kReportSilent);
    // Anything other than a named texture_pack element gives no layer, and so does a texture_pack
    // element without a placement.
    if (!name || element.name != "texture_pack") return nullptr;
    const auto placement = placements_.find(name->GetString());
    if (placement == placements_.end()) return nullptr;
    const HouseTextureEntry& entry = placement->second;
    // The window takes the placement's texture at its stored position, at scale 1.
    Vantor::GUIWindow* window = data_->GetHouseTexturePack()->CreateWindow(entry.textureName, 0, {entry.x, entry.y},
                                                                           {1.0f, 1.0f}, nullptr, false);
    return new GUITools::GUIBackgroundLayer(GetKeeper(), placement->first, window, "", "", "", "", false, 0.0f, false,
                                            Vantor::Color(1.0f, 1.0f, 1.0f, 1.0f), order, GetLayersWindow());
}

void HouseBackground::Show(bool show, bool fade, float speed) {
    const Profile* profile = profiles_->GetCurrent();
    // A layer is enabled when some built upgrade's name occurs in the layer's name; for example,
    // with "porch" built, "upgrade_porch" shows. Without a current profile, no upgrade layer is
    // enabled.
    for (GUITools::GUIBackgroundLayer* layer : upgradeLayers_)
        layer->enabled = profile != nullptr && profile->IsHouseUpgradeBuilt(layer->GetName());
    GUIBackgroundBase::Show(show, fade, speed);
}

void HouseBackground::PlayBuildAnimation(const std::string& upgradeName) {
    for (GUITools::GUIBackgroundLayer* layer : upgradeLayers_) {
        // Matches by substring, so one upgrade name can start several layers, each with its own
        // burst.
        if (layer->GetName().find(upgradeName) == std::string::npos) continue;
        layer->enabled = true;
        layer->StartFade(true, true, kBuildFadeSpeed);
        StartBurstOver(*layer);
    }
}

void HouseBackground::StartBurstOver(const GUITools::GUIBackgroundLayer& layer) {
    // A new instance of the keeper's build effect, drawn with the GUI camera at a fixed depth just
    // in front of the front window. It emits from a box over the layer's window: a window at (100,
    // 50) sized 200 by 80 gives corners (100, 50) and (300, 130).
    Vantor::ParticleSystem* burst = Vantor::ParticleSystemManager::Instance()->CreateParticleSystemInstance(
        *GetKeeper()->GetParticleSystem(kBuildEffect));
    Vantor::Model& batch = *burst->GetModel();
    batch.SetCamera(Vantor::GUIManager::Instance()->GetCamera());
    batch.SetFlags(Vantor::ModelFlags::kFixedDepth);
    batch.SetDepth(GetFrontWindow()->GetDepth() - kBurstDepthOffset);
    const Vantor::Vector2& position = layer.GetWindow()->GetPosition();
    const Vantor::Vector2& size = layer.GetWindow()->GetSize();
    burst->GetEmitterBox().SetMinMax({position.x, position.y, 0.0f},
                                     {position.x + size.x, position.y + size.y, 0.0f});
    burst->SetVisible(true);
    burst->Start(false);
    // Kept so the destructor can release it.
    buildEffects_.push_back(burst);
}

}  // namespace Morvane
