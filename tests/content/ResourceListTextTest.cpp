#include "content/ResourceListText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Content::ResourceListText;
using testing::HasSubstr;
using testing::Not;

struct EntryCase {
    const char* name;
    std::function<void(ResourceListText&)> add;
};

class ResourceListEntry : public testing::TestWithParam<EntryCase> {};

// The game lets go of the video surfaces of an entry's pictures only where the entry
// itself says so: a list of temporary textures says it on every entry that has pictures.
TEST_P(ResourceListEntry, OfATemporaryListLetsItsPicturesGo) {
    ResourceListText temporary(true), kept;
    GetParam().add(temporary);
    GetParam().add(kept);
    EXPECT_THAT(temporary.Text(), HasSubstr(" temporary_textures=\"1\"/>"));
    EXPECT_THAT(kept.Text(), Not(HasSubstr("temporary_textures")));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, ResourceListEntry,
    testing::Values(EntryCase{"Model", [](ResourceListText& list) { list.Model("final/scene", "scene.mdl"); }},
                    EntryCase{"Particles", [](ResourceListText& list) { list.Particles("ui/steam", "steam.psf"); }},
                    EntryCase{"Shader", [](ResourceListText& list) { list.Shader("ui/desk", "comics\\desk"); }},
                    EntryCase{"Sheet",
                              [](ResourceListText& list) { list.Shader("ui/face", "skin\\face", {2, 2, 4, 1.0f}); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
