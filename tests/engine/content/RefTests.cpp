/*
 * Checks how references are read as paths, found inside an object by ForEachRef, and turned into
 * objects by a resolver. A reference keeps its path apart from its target, so it can be resolved
 * again or written at a later time.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "tests/engine/content/ContentFixtures.h"

using namespace engine::content;
using namespace ContentFixtures;

namespace {

class MapResolver : public ReferenceResolver {
public:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<FxComponent>, std::less<>> Objects;
    std::any Resolve(std::string_view path, std::type_index type) const override {
        auto found = Objects.find(path);
        // An empty std::any means not found, which also covers a request for another type.
        if (found == Objects.end() || type != std::type_index(typeid(FxComponent))) return {};
        return found->second;
    }
};

} // namespace

TEST(Ref, ReadsPathsAndResolvesEveryRefInsideTheObject) {
    auto links = JsonReader::ReadText<std::shared_ptr<FxLinks>>(R"({ "$type": "FxLinks",
        "Target": "Body/Hand", "More": ["Body", null], "Nested": { "Target": "Body" } })");
    MapResolver resolver;
    resolver.Objects["Body"] = std::make_shared<FxComponent>();
    resolver.Objects["Body/Hand"] = std::make_shared<FxComponent>();

    std::vector<std::string> paths;
    std::vector<bool> resolved;
    const TypeInfo& info = *TypeRegistry::Global().Find("FxLinks");
    info.ForEachRef<FxLinks>(*links, RefVisitor([&](RefBase& ref) {
        paths.push_back(ref.Path());
        resolved.push_back(ref.Resolve(resolver));
    }));
    // The null in More has an empty path. It counts as resolved although it has no target.
    EXPECT_EQ(paths, (std::vector<std::string>{"Body/Hand", "Body", "", "Body"}));
    EXPECT_EQ(resolved, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(links->Target.Get(), resolver.Objects["Body/Hand"]);
    EXPECT_EQ(links->Nested->Target.Get(), resolver.Objects["Body"]);
    EXPECT_EQ(links->More[1].Get(), nullptr);

    resolver.Objects.erase("Body/Hand");
    // Failing to resolve clears the old target but keeps the path, which is still written below.
    EXPECT_FALSE(links->Target.Resolve(resolver));
    EXPECT_EQ(links->Target.Get(), nullptr);
    EXPECT_EQ(JsonWriter::Write(links->Target).dump(), "\"Body/Hand\"");
}

TEST(Ref, VisitingEndsOnCycles) {
    auto links = std::make_shared<FxLinks>();
    links->Target.SetPath("A");
    links->Nested = links; // a cycle made at run time
    int visits = 0;
    TypeRegistry::Global().Find("FxLinks")->ForEachRef<FxLinks>(*links, RefVisitor([&](RefBase&) { ++visits; }));
    // The object is reached again through Nested but not visited twice.
    EXPECT_EQ(visits, 1);
    // The object owns itself through Nested and would not be freed without this.
    links->Nested.reset();
}
