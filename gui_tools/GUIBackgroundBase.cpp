/*
 * Builds a layered background from an XML document: a root window holding a layers window, hidden
 * at first, and a front window that is shown, with one GUIBackgroundLayer for each model or
 * particles element. The constructor parses the file, and CreateBasicLayers and
 * CreateAdditionalLayers then make layers from the document's non-additional and additional
 * elements, each ordered by its place in the document. Show starts the shared fade and the layers'
 * own fades. Update advances that fade each frame, pushes its value into every layer's alpha and
 * hides the layers window once a fade-out ends. The destructor frees the layers and the parsed
 * document.
 */
#include "gui_tools/GUIBackgroundBase.h"

#include <cstddef>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/TimerManager.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace GUITools {

namespace {

// The front window lies this many orders beyond the document's child count.
constexpr int kFrontOrderMargin = 3;

// Layer attributes are optional and read silently.
const GameTools::XMLValue* Attribute(const GameTools::XMLNode& element, const char* name) {
    return element.GetAttribute(name, GameTools::XMLNode::kReportSilent);
}

// An absent attribute gives an empty string, so a caller that must tell absent from empty checks
// Attribute first, as CreateLayer does for the name.
std::string Text(const GameTools::XMLNode& element, const char* name) {
    const GameTools::XMLValue* value = Attribute(element, name);
    return value ? value->GetString() : std::string();
}

}  // namespace

GUIBackgroundBase::GUIBackgroundBase(GameTools::DataKeeper* keeper, Vantor::GUIWindow* parent,
                                     const std::wstring& path)
    : keeper_(keeper) {
    Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    // The layers window starts with no flags and stays hidden until Show. The front window is
    // shown from the start, and ReadDocument orders it above every layer.
    rootWindow_ = gui.CreateEmptyWindow(Vantor::GUIWindow::kShown, parent);
    layersWindow_ = gui.CreateEmptyWindow(0, rootWindow_);
    frontWindow_ = gui.CreateEmptyWindow(Vantor::GUIWindow::kShown, rootWindow_);
    ReadDocument(path);
}

GUIBackgroundBase::~GUIBackgroundBase() {
    // Layers are deleted first, in reverse order of creation. The windows follow child before
    // parent, with front and layers before the root they were made under.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) delete *layer;
    Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    gui.DestroyWindow(frontWindow_);
    gui.DestroyWindow(layersWindow_);
    gui.DestroyWindow(rootWindow_);
    delete document_;
}

void GUIBackgroundBase::ReadDocument(const std::wstring& path) {
    try {
        GameTools::XMLParser().ParseFile(document_, path);
    } catch (const Vantor::FileError& error) {
        // On a file error the error is printed and the prefix and front order keep their defaults.
        // CreateLayers makes nothing when the document is null.
        Vantor::MessageManager::Instance()->PrintError(error.TextNaming(path));
        return;
    }
    if (const GameTools::XMLValue* prefix = Attribute(*document_, "resources_prefix"))
        resourcesPrefix_ = prefix->GetString() + "/";
    // Layers take orders 1 to the child count. With 6 children they span 1–6, and the front window
    // gets 9, above all of them.
    frontWindow_->SetOrder(static_cast<int>(document_->children.size()) + kFrontOrderMargin);
}

void GUIBackgroundBase::CreateBasicLayers() { CreateLayers(true); }

void GUIBackgroundBase::CreateAdditionalLayers() { CreateLayers(false); }

void GUIBackgroundBase::CreateLayers(bool basic) {
    if (!document_) return;
    for (std::size_t i = 0; i < document_->children.size(); ++i) {
        const GameTools::XMLNode& element = *document_->children[i];
        // The basic pass skips additional elements and the additional pass skips all others, so
        // across both calls each element is tried once. The order i+1 keeps the document position
        // whichever pass makes the layer.
        if (IsAdditionalLayer(element) == basic) continue;
        GUIBackgroundLayer* layer = CreateLayer(element, static_cast<int>(i) + 1);
        if (!layer) continue;
        // A layer added while the background is already up fades in at speed 1 instead of staying
        // invisible.
        if (IsVisible()) layer->StartFade(true, true, 1.0f);
        layers.push_back(layer);
    }
}

bool GUIBackgroundBase::IsAdditionalLayer(const GameTools::XMLNode& element) const {
    const GameTools::XMLValue* additional = Attribute(element, "additional");
    return additional && additional->GetBool();
}

GUIBackgroundLayer* GUIBackgroundBase::CreateLayer(const GameTools::XMLNode& element, int order) {
    // An element without a name attribute makes no layer. A model with an empty name still gets a
    // layer, with no model, while a particles element always gets the prefixed name.
    if (!Attribute(element, "name")) return nullptr;
    const std::string name = Text(element, "name");
    std::string modelName;
    std::string particlesName;
    if (element.name == "model") {
        if (!name.empty()) modelName = resourcesPrefix_ + name;
    } else if (element.name == "particles") {
        particlesName = resourcesPrefix_ + name;
    } else {
        return nullptr;
    }
    // Shader and animator model are prefixed only when given, so an absent one stays empty rather
    // than becoming the bare prefix.
    auto prefixed = [this, &element](const char* attribute) {
        return Attribute(element, attribute) ? resourcesPrefix_ + Text(element, attribute) : std::string();
    };
    const GameTools::XMLValue* speed = Attribute(element, "animation_speed");
    const GameTools::XMLValue* randomStart = Attribute(element, "random_start_frame");
    const GameTools::XMLValue* loop = Attribute(element, "animation_loop");
    const GameTools::XMLValue* colour = Attribute(element, "color");
    // Unset attributes default to a random start frame, speed -1, looping and opaque white.
    return new GUIBackgroundLayer(keeper_, name, nullptr, modelName, particlesName, prefixed("shader"),
                                  prefixed("animator_model"), randomStart ? randomStart->GetBool() : true,
                                  speed ? speed->GetFloat() : -1.0f, loop ? loop->GetBool() : true,
                                  colour ? colour->GetFloat4() : Vantor::Color(1.0f, 1.0f, 1.0f, 1.0f), order,
                                  layersWindow_);
}

bool GUIBackgroundBase::IsVisible() const { return layersWindow_->IsVisible(); }

void GUIBackgroundBase::Show(bool show, bool fade, float speed) {
    fade_.Start(show, fade, speed);
    if (show) {
        layersWindow_->SetFlags(Vantor::GUIWindow::kShown);
        for (GUIBackgroundLayer* layer : layers) layer->StartFade(true, fade, speed);
    } else if (fade) {
        for (GUIBackgroundLayer* layer : layers) layer->StartFade(false, true, speed);
    } else {
        layersWindow_->ClearFlags(Vantor::GUIWindow::kShown);
        for (GUIBackgroundLayer* layer : layers) layer->StartFade(false, false, 1.0f);
    }
}

void GUIBackgroundBase::Update() {
    // Layers and the fade advance only while the layers window is visible.
    if (!IsVisible()) return;
    for (GUIBackgroundLayer* layer : layers) layer->Update();
    if (!fade_.IsFading()) return;
    const float value = fade_.Advance(Vantor::TimerManager::Instance()->GetFrameTime());
    // A finished fade-out hides the window and stops the layers' fades. The alpha below is still
    // applied once, with the final value.
    if (!fade_.IsFading() && !fade_.IsShowing()) {
        layersWindow_->ClearFlags(Vantor::GUIWindow::kShown);
        for (GUIBackgroundLayer* layer : layers) layer->StartFade(false, false, 1.0f);
    }
    for (GUIBackgroundLayer* layer : layers) layer->SetAlpha(value);
}

}  // namespace GUITools
