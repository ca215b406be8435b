/*
 * Composes a scene SVG by replacing each part element with a character pose's drawing, and copies
 * the text between parts unchanged. Compose looks each pose up by name and reads its source
 * through the read callback. Drawing strips that source's outer svg element, and the pose's
 * parameters fill the template. The result is wrapped in a group translated and scaled by the
 * part's attributes. Every error names the scene or source it came from.
 */
#include "content/SvgComposer.h"

#include <regex>

#include "content/CharacterPoses.h"
#include "content/SvgTemplate.h"
#include "engine/kernel/Error.h"

namespace Content {

std::string SvgComposer::Compose(const std::string& scene, const std::string& sceneName, const SourceReader& read) {
    static const std::regex kPart(
        R"re(<part pose="([a-z_]+)" x="(-?[0-9.]+)" y="(-?[0-9.]+)" scale="([0-9.]+)"\s*/>)re");
    std::string composed;
    std::size_t done = 0;
    // Each search resumes at done, just past the previous replaced part, so replaced text is never
    // searched again.
    for (std::size_t at = scene.find("<part"); at != std::string::npos; at = scene.find("<part", done)) {
        std::smatch match;
        const std::string rest = scene.substr(at);
        // match_continuous makes the pattern start exactly at this "<part". An element with other
        // attribute order or spacing throws instead of matching a later part.
        if (!std::regex_search(rest, match, kPart, std::regex_constants::match_continuous))
            throw Vantor::Error(sceneName + ": a part element is <part pose=\"...\" x=\"...\" y=\"...\" scale=\"...\"/>");
        const CharacterPoses::Pose* pose = nullptr;
        try {
            pose = &CharacterPoses::Named(match[1]);
        } catch (const Vantor::Error& error) {
            // The pose lookup's error is re-raised with the scene's name in front.
            throw Vantor::Error(sceneName + ": " + error.GetText());
        }
        const std::string drawing = SvgTemplate::Fill(Drawing(read(pose->source), pose->source), pose->source,
                                                      pose->parameters);
        // A part with x="-10" y="20" scale="0.5" becomes <g transform="translate(-10 20)
        // scale(0.5)">…</g>.
        composed += scene.substr(done, at - done) + "<g transform=\"translate(" + match[2].str() + " " +
                    match[3].str() + ") scale(" + match[4].str() + ")\">" + drawing + "</g>";
        done = at + static_cast<std::size_t>(match.length(0));
    }
    return composed + scene.substr(done);
}

std::string SvgComposer::Drawing(const std::string& svg, const std::string& source) {
    const std::size_t root = svg.find("<svg");
    const std::size_t open = root == std::string::npos ? root : svg.find('>', root);
    const std::size_t close = svg.rfind("</svg>");
    // The content runs from after the first tag's '>' to the last "</svg>". A closing tag before
    // that '>' counts as missing.
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw Vantor::Error(source + ": no svg element");
    return svg.substr(open + 1, close - open - 1);
}

}  // namespace Content
