/*
 * Checks that classes announced for an interface can be listed by name and bound to a container in
 * one call. The steps come from a separate source file that is reached through its registrations
 * alone, while the presenter is announced here. Bindings are made either to the interface, with
 * one shared instance per class, or to the class itself, with a new instance per request and a
 * limit on who receives it.
 */
#include "engine/di/ImplementationRegistry.h"

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/di/Implements.h"
#include "tests/engine/di/announced/AnnouncedSteps.h"

using engine::di::Container;
using engine::di::Deps;
using Hearthkit::Steps::IStep;
using Hearthkit::Steps::ViewBase;

namespace Hearthkit::Steps {
class IPresenter {
public:
    virtual ~IPresenter() = default;
};
class GamePresenter : public IPresenter {};
} // namespace Hearthkit::Steps

TW_DI_IMPLEMENTS(Hearthkit::Steps::IPresenter, Hearthkit::Steps::GamePresenter);

namespace {
using Hearthkit::Steps::GamePresenter;

// Derives from ViewBase, so the conditional binding applies and the required presenter can be
// resolved.
struct GameView : ViewBase {
    using Inject = Deps<GamePresenter>;
    explicit GameView(std::shared_ptr<GamePresenter> presenter) : Presenter(std::move(presenter)) {}
    std::shared_ptr<GamePresenter> Presenter;
};
// Has no ViewBase. The presenter is optional here, so the refused binding shows up as null instead
// of an exception.
struct NotAView {
    using Inject = Deps<engine::di::Optional<GamePresenter>>;
    explicit NotAView(std::shared_ptr<GamePresenter> presenter) : Presenter(std::move(presenter)) {}
    std::shared_ptr<GamePresenter> Presenter;
};

TEST(DiImplementations, RegisteredTypesAreListedByQualifiedName) {
    // Sorted by full name with dots, not by order of registration: ZetaStep is announced first but
    // comes last, as "Tumblewick" sorts after "Hearthkit".
    EXPECT_EQ(engine::di::ImplementationRegistry::TypeNamesOf(typeid(IStep)),
              (std::vector<std::string>{"Hearthkit.Steps.AlphaStep", "Hearthkit.Steps.MiddleStep",
                                        "Tumblewick.Steps.ZetaStep"}));
    // An interface nobody announced for gives an empty list, not an error.
    EXPECT_TRUE(engine::di::ImplementationRegistry::TypeNamesOf(typeid(ViewBase)).empty());
}

TEST(DiImplementations, BindAllGivesEachClassItsOwnSingleInstanceInNameOrder) {
    auto container = Container::Create();
    EXPECT_EQ(container->BindAllImplementations<IStep>().Count(), 3u);
    auto steps = container->ResolveAll<IStep>();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->Name(), "AlphaStep");
    EXPECT_EQ(steps[1]->Name(), "MiddleStep");
    EXPECT_EQ(steps[2]->Name(), "ZetaStep");
    // A second resolve returns the same object, so the instances are shared.
    EXPECT_EQ(container->ResolveAll<IStep>()[1], steps[1]);
    container->Dispose();
}

TEST(DiImplementations, BoundToSelfAsTransientForOneReceiverOnly) {
    auto container = Container::Create();
    container->BindAllImplementationsToSelf<Hearthkit::Steps::IPresenter>().AsTransient().WhenInjectedInto<ViewBase>();
    auto first = container->Instantiate<GameView>();
    auto second = container->Instantiate<GameView>();
    ASSERT_NE(first->Presenter, nullptr);
    EXPECT_NE(first->Presenter, second->Presenter); // a presenter per view
    EXPECT_EQ(container->Instantiate<NotAView>()->Presenter, nullptr);
    // Bound to self, the class is not reachable through its interface.
    EXPECT_EQ(container->TryResolve<Hearthkit::Steps::IPresenter>(), nullptr);
    container->Dispose();
}

} // namespace
