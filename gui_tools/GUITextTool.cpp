/*
 * Reads the text table once at construction and flattens it into a map from slash-joined element
 * paths to each element's "text" attribute as a wide string. It also sets the C runtime locale
 * from the table's language. Looking up an unknown key returns the placeholder instead of failing.
 */
#include "gui_tools/GUITextTool.h"

#include <vector>

#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "platform/Crt.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace GUITools {

using GameTools::XMLNode;

namespace {

const wchar_t* const kTextTablePath = L"data\\texts\\texts.xml";

}  // namespace

GUITextTool::GUITextTool() {
    XMLNode holder;
    XMLNode* document = holder.AddNewChild();
    try {
        GameTools::XMLParser().Load(document, kTextTablePath);
    } catch (const Vantor::FileError& error) {
        // A loading error is only reported; the document child stays in holder, so the loop below
        // still visits it.
        Vantor::MessageManager::Instance()->PrintError(error.TextNaming(kTextTablePath));
    }
    for (const XMLNode* child : holder.children) {
        const XMLNode* texts = child->GetChild("texts", XMLNode::kReportSilent);
        if (!texts) {
            Vantor::MessageManager::Instance()->PrintError(Vantor::QuotedPath(kTextTablePath) +
                                                           ": Incorrect \"text file\" format");
            continue;
        }
        SelectLocale(*texts);
        LoadTexts(*texts, "");
    }
    // GetText returns a reference to this for unknown keys, valid while the tool lives.
    missingText_ = L"***";
}

bool GUITextTool::HasText(const std::string& key) const { return texts_.contains(key); }

const std::wstring& GUITextTool::GetText(const std::string& key) const {
    const auto entry = texts_.find(key);
    return entry == texts_.end() ? missingText_ : entry->second;
}

void GUITextTool::SelectLocale(const XMLNode& texts) {
    const GameTools::XMLValue* language = texts.GetAttribute("language", XMLNode::kReportSilent);
    if (!language) {
        // Without a language attribute, the locale is left as it was.
        Vantor::MessageManager::Instance()->PrintError("(GUITextTool::GUITextTool): Unknown language");
        return;
    }
    // The platform's run time, never the host's: the language's name picks the
    // character rules, and numbers keep their decimal point.
    crt::setlocale(LC_ALL, "english");
    crt::setlocale(LC_CTYPE, language->GetString().c_str());
    crt::setlocale(LC_COLLATE, language->GetString().c_str());
}

void GUITextTool::LoadTexts(const XMLNode& element, const std::string& prefix) {
    // An explicit stack: a deeply nested file must not exhaust the call stack.
    std::vector<std::pair<const XMLNode*, std::string>> pending{{&element, prefix}};
    while (!pending.empty()) {
        auto [node, path] = std::move(pending.back());
        pending.pop_back();
        // emplace keeps the first entry for a path, so when paths repeat, the earlier one in the
        // document wins.
        if (const GameTools::XMLValue* text = node->GetAttribute("text", XMLNode::kReportSilent))
            texts_.emplace(path, text->GetWideString());
        // Pushed last to first, so that the children come off in document order.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.emplace_back(*child, path.empty() ? (*child)->name : path + "/" + (*child)->name);
    }
}

}  // namespace GUITools
