#include <gtest/gtest.h>

#include "engine/base/OrderedMap.h"
#include "engine/base/TypeName.h"

namespace Hearthkit::UserData::Actions {
class SampleBootAction {};
} // namespace Hearthkit::UserData::Actions

namespace Hearthkit::Ui {
class NamedView {
public:
    TW_TYPE_NAME(NamedView, "Hearthkit.Ui.Views.NamedView");
};
class DerivedView : public NamedView {};
} // namespace Hearthkit::Ui

namespace External {
struct Outside {};
} // namespace External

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
