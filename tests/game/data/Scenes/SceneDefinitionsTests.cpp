/*
 * Builds a container the way the composition root does and checks that starting it fills the
 * static scene definitions. The catalogue supplies the two addresses and goes in before the root
 * installer; the definitions are read only after the start, because that is what constructs them.
 */
#include "engine/di/Container.h"
#include "game/data/Project/ProjectRootInstaller.h"
#include "game/data/Scenes/SceneCatalogue.h"
#include "game/data/Scenes/SceneDefinitions.h"

#include <gtest/gtest.h>

using namespace Tumblewick;
using Hearthkit::AssetCatalog::AssetAddress;

TEST(SceneDefinitionsTest, TheCompositionRootBuildsBothDefinitionsWhenTheContainerStarts) {
    auto container = engine::di::Container::Create();
    auto catalogue = std::make_shared<Scenes::SceneCatalogue>(AssetAddress("GameScene"), AssetAddress("LoadingScene"));
    catalogue->InstallInto(*container);
    // The container hands back the very instance that was installed, not a copy.
    EXPECT_EQ(container->Resolve<Scenes::SceneCatalogue>(), catalogue);

    auto root = std::make_shared<Project::ProjectRootInstaller>();
    root->InstallInto(*container);
    container->Start(); // SceneDefinitions is non-lazy: nobody asks for it

    auto game = Scenes::SceneDefinitions::GameScene();
    auto loading = Scenes::SceneDefinitions::LoadingScene();
    ASSERT_TRUE(game && loading);
    // Name and runtime key both come from the address given to the catalogue.
    EXPECT_EQ(game->Name(), "GameScene");
    EXPECT_EQ(game->AssetAddress().RuntimeKey(), "GameScene");
    EXPECT_EQ(loading->Name(), "LoadingScene");
    EXPECT_EQ(loading->AssetAddress().RuntimeKey(), "LoadingScene");
    EXPECT_EQ(Scenes::SceneDefinitions::GameScene(), game); // the same object on every read
    container->Dispose();
}
