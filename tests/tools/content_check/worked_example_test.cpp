// The worked example of docs/content.md, loaded the way the game loads content.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "tools/content_check/example_kinds.h"

using namespace engine;
using namespace engine::resources;
using namespace engine::tools;

namespace {

TEST(WorkedExample, TheCaseLoadsWithItsSuspectsAndItsBoardMakesInstances) {
    // The registries are filled before the loader gets their addresses, and being declared earlier
    // they are destroyed after it.
    Runtime rt(std::make_unique<FixedStepClock>());
    ComponentRegistry components;
    DataAssetRegistry dataAssets;
    RegisterExampleKinds(components, dataAssets);
    AssetLoader loader({&components, &dataAssets, nullptr, 2});
    loader.Open(std::string(SLEUTH_SOURCE_ROOT) + "/content/examples");
    ASSERT_TRUE(loader.Pack().Errors().empty());

    AssetHandle handle = loader.Load("ExampleCase");
    ASSERT_TRUE(loader.Wait(handle)) << handle.Error();
    auto theCase = handle.As<ExampleCase>();
    EXPECT_EQ(theCase->title, "失竊的懷錶");
    ASSERT_EQ(theCase->suspects.size(), 2u);
    // A reference into the loaded case, good only while theCase or the handle keeps the case
    // loaded.
    const ExampleSuspect& butler = *theCase->suspects[0];
    EXPECT_EQ(butler.name, "管家");
    EXPECT_EQ(butler.suspicion, 7);
    EXPECT_EQ(butler.portrait.relative, "art/butler.svg");
    // Compares addresses, not contents: two equal copies of the maid would fail here.
    EXPECT_EQ(butler.accomplice.Get(), theCase->suspects[1].Get()) << "one instance of the maid";
    EXPECT_EQ(theCase->suspects[1]->suspicion, 0) << "an absent optional keeps its default";
    // Only the case was asked for by name; the other three came in through its references.
    EXPECT_EQ(loader.LoadedCount(), 4u) << "the case, two suspects and the board";

    const TemplateAsset& board = *theCase->board;
    auto* note = board.RootComponent<ExampleNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->about.Get(), &butler);

    GameObject& ui = rt.GetScene().CreateRoot("GameRoot");
    GameObject* shown = board.Instantiate(&ui);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "Board(Clone)");
    GameObject* butlerCard = shown->Find("Cards/Butler");
    ASSERT_NE(butlerCard, nullptr);
    EXPECT_EQ(butlerCard->LocalPosition().x, -2.f);
    // The reference must lead to the card inside this clone. One still aimed at the template's own
    // card would have another address.
    EXPECT_EQ(shown->GetComponent<ExampleNote>()->pinnedTo.Get(), butlerCard);
    EXPECT_EQ(butlerCard->GetComponent<ExampleNote>()->text, "？");
    EXPECT_EQ(butlerCard->GetComponent<ExampleNote>()->pinnedTo.Get(), butlerCard);

    // Both holds on the case have to go before the count can reach zero. The clone stays in the
    // scene and must not keep the assets loaded. Nothing below may use butler, board or note.
    theCase.reset();
    loader.Release(handle);
    EXPECT_EQ(loader.LoadedCount(), 0u);
}

}  // namespace
