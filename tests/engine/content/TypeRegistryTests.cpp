/*
 * Exercises the type registry from both ends: finding a type by simple name, qualified name, C++
 * type or base, and then creating, reading and writing objects through the TypeInfo that was
 * found. Most checks use the global registry, which static registrations fill. The test for
 * clashing names builds a registry of its own, so its duplicates stay out of the global one.
 */
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WriteContext.h"
#include "tests/engine/content/ContentFixtures.h"

using namespace engine::content;
using namespace ContentFixtures;

namespace Other::Place {
// Has the same simple name as ContentFixtures::FxSettings, so only the namespace part, written
// "Other.Place", tells the two apart.
struct FxSettings {
    static void Describe(Fields<FxSettings>&) {}
};
} // namespace Other::Place

TEST(TypeRegistry, StaticRegistrationsAreListedWithTheirNamesAndBases) {
    const auto& registry = TypeRegistry::Global();
    const TypeInfo* logger = registry.Find("FxLoggerInstaller");
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->QualifiedName(), "ContentFixtures.FxLoggerInstaller");
    EXPECT_EQ(registry.Find("ContentFixtures.FxLoggerInstaller"), logger);
    EXPECT_EQ(registry.Find("Fixtures.Installers.FxBusInstaller")->SimpleName(), "FxBusInstaller");
    EXPECT_EQ(logger->FieldNames(), (std::vector<std::string>{"InstallOnBoot", "Settings"}));

    std::vector<std::string> installers;
    for (const TypeInfo* info : registry.DerivedFrom<FxInstaller>()) installers.push_back(info->QualifiedName());
    // The base is in its own list, although it is abstract, and the comparison fixes the order
    // too.
    EXPECT_EQ(installers, (std::vector<std::string>{"ContentFixtures.FxInstaller", "ContentFixtures.FxLoggerInstaller",
                                                    "Fixtures.Installers.FxBusInstaller"}));
    EXPECT_TRUE(registry.Find("FxInstaller")->IsAbstract());
    EXPECT_EQ(registry.Find("FxNope"), nullptr);
}

TEST(TypeRegistry, RepeatedSimpleNamesNeedTheQualifiedName) {
    TypeRegistry registry;
    registry.Register<FxSettings>();
    registry.Register<Other::Place::FxSettings>();
    // An ambiguous name gives null just as an unknown one does; FindByName returns both
    // candidates.
    EXPECT_EQ(registry.Find("FxSettings"), nullptr);
    EXPECT_EQ(registry.FindByName("FxSettings").size(), 2u);
    ReadContext ctx("a.json", nullptr, &registry);
    try {
        (void)registry.Resolve("FxSettings", ctx);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(),
                     "a.json: $: type 'FxSettings' is ambiguous (ContentFixtures.FxSettings, Other.Place.FxSettings): "
                     "use the qualified name");
    }
    EXPECT_EQ(&registry.Resolve("Other.Place.FxSettings", ctx), registry.FindByType<Other::Place::FxSettings>());
    // A type registers once, even under a new name, and a name in use can't go to another type.
    EXPECT_THROW(registry.Register<FxSettings>("Another.Name"), engine::InvalidOperationException);
    EXPECT_THROW(registry.Register<FxPoint>("ContentFixtures.FxSettings"), engine::InvalidOperationException);
}

// The type-erased path a template instantiator takes: create by name, read through a base.
TEST(TypeRegistry, CreatesAndReadsThroughADeclaredBase) {
    const TypeInfo& info = *TypeRegistry::Global().Find("FxBusInstaller");
    std::shared_ptr<FxInstaller> installer = info.Create<FxInstaller>();
    ReadContext ctx("t.json");
    // InstallOnBoot is absent from this text; the read accepts that, and the write below gives it
    // as true.
    info.Read<FxInstaller>(*installer, Json::parse(R"({ "$type": "FxBusInstaller", "Capacity": 11 })"), ctx);
    auto bus = std::dynamic_pointer_cast<FxBusInstaller>(installer);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->Capacity, 11);
    EXPECT_EQ(info.Create<FxMarker>()->Mark, 42);

    WriteContext write;
    // The text comparison fixes the key order as well: $type, InstallOnBoot, Capacity.
    EXPECT_EQ(info.Write<FxInstaller>(*installer, write).dump(), R"({"$type":"FxBusInstaller","InstallOnBoot":true,"Capacity":11})");
    // FxSettings is not a base of this type, so the request throws instead of returning a wrongly
    // typed pointer.
    EXPECT_THROW(info.Create<FxSettings>(), engine::InvalidOperationException);
    EXPECT_THROW(TypeRegistry::Global().Find("FxInstaller")->Create<FxInstaller>(), engine::InvalidOperationException);
}
