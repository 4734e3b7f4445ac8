/*
 * Checks the text names given to C++ types: namespaces are joined with dots, const and references
 * are dropped, and anonymous namespaces leave no trace. A name can be set by hand with
 * TW_TYPE_NAME inside the class or with a TypeNameTrait specialization outside it. The types
 * declared between the tests exist only to be named.
 */
#include <gtest/gtest.h>

#include "engine/base/OrderedMap.h"
#include "engine/base/TypeName.h"

namespace Hearthkit::UserData::Actions {
class SampleBootAction {};
} // namespace Hearthkit::UserData::Actions

namespace Hearthkit::Ui {
class NamedView {
public:
    // Has "Views" in it, which the real namespace lacks, so a test can tell the explicit name from
    // a derived one.
    TW_TYPE_NAME(NamedView, "Hearthkit.Ui.Views.NamedView");
};
// Inherits the members of NamedView but must still get its own qualified name.
class DerivedView : public NamedView {};
} // namespace Hearthkit::Ui

namespace External {
struct Outside {};
} // namespace External

// Must stand before the first use of TypeName on this type; a specialization declared after that
// is ill-formed.
template <>
struct engine::TypeNameTrait<External::Outside> {
    static constexpr std::string_view Value = "Tumblewick.Outside";
};

namespace {
struct Hidden {};
} // namespace

TEST(TypeName, GivesTheDottedQualifiedName) {
    EXPECT_EQ(engine::TypeName<Hearthkit::UserData::Actions::SampleBootAction>(), "Hearthkit.UserData.Actions.SampleBootAction");
    EXPECT_EQ(engine::TypeName<const Hearthkit::UserData::Actions::SampleBootAction&>(), "Hearthkit.UserData.Actions.SampleBootAction");
    EXPECT_EQ(engine::TypeName<Hidden>(), "Hidden");
    EXPECT_EQ(engine::SimpleTypeName<Hearthkit::UserData::Actions::SampleBootAction>(), "SampleBootAction");
    using Map = engine::OrderedMap<std::string, int>;
    EXPECT_EQ(engine::SimpleTypeName<Map>(), "OrderedMap");
}

TEST(TypeName, ExplicitNamesWinAndAreNotInherited) {
    EXPECT_EQ(engine::TypeName<Hearthkit::Ui::NamedView>(), "Hearthkit.Ui.Views.NamedView");
    EXPECT_EQ(engine::SimpleTypeName<Hearthkit::Ui::NamedView>(), "NamedView");
    EXPECT_EQ(engine::TypeName<Hearthkit::Ui::DerivedView>(), "Hearthkit.Ui.DerivedView");
    EXPECT_EQ(engine::TypeName<External::Outside>(), "Tumblewick.Outside");
}

namespace Tumblewick::Level::Data2 {
// Digits at the end of names are the hard case for reading a mangled name, where each part follows
// its length: Data2 and Vector3 appear as 5Data27Vector3.
struct Vector3 {};
template <class T>
struct Holder {
    struct Inner {};
};
// An inline namespace can be left out in code, but it stays in the type's name.
inline namespace Versioned {
struct Tagged {};
} // namespace Versioned
namespace {
struct Private {};
} // namespace
} // namespace Tumblewick::Level::Data2

struct AtTheTop {};

// Plain class names are named without the demangler; every other kind of name is still demangled
// first, and both give the same text.
TEST(TypeName, PlainAndDemangledNamesAgree) {
    using namespace Tumblewick::Level::Data2;
    struct Case {
        // Objects returned by typeid live until the program ends, so keeping a reference is fine.
        const std::type_info& Type;
        const char* Dotted;
    };
    // Dots also replace the colons inside template arguments. The std::string text is the
    // libstdc++ spelling, including the space before the last bracket.
    for (const Case& c : {Case{typeid(Vector3), "Tumblewick.Level.Data2.Vector3"}, Case{typeid(AtTheTop), "AtTheTop"},
                          Case{typeid(Holder<int>), "Tumblewick.Level.Data2.Holder<int>"},
                          Case{typeid(Holder<Vector3>::Inner), "Tumblewick.Level.Data2.Holder<Tumblewick.Level.Data2.Vector3>.Inner"},
                          Case{typeid(Tagged), "Tumblewick.Level.Data2.Versioned.Tagged"}, Case{typeid(Private), "Tumblewick.Level.Data2.Private"},
                          Case{typeid(Hidden), "Hidden"}, Case{typeid(std::string), "std.__cxx11.basic_string<char, std.char_traits<char>, std.allocator<char> >"},
                          Case{typeid(int), "int"}})
        EXPECT_EQ(engine::detail::DottedTypeName(c.Type), c.Dotted) << c.Type.name();
}
