/*
 * Checks that a content pack opened from its index file matches the same pack opened from its
 * folder, and that a missing or faulty index is reported in the pack's errors. One test reads the
 * shipped content under SLEUTH_SOURCE_DIR, while the others write a small temporary pack and open
 * it by index. Two helpers turn addresses and errors into plain strings that can be compared or
 * searched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/content_pack.h"
#include "tests/support/temp_pack.h"

using namespace engine;
using namespace engine::resources;
using test_support::TempPack;

namespace {

// Joins address, file and error into one string per entry, so comparing two packs also catches a
// different file, error text or order.
std::vector<std::string> AddressesOf(const ContentPack& pack) {
    std::vector<std::string> out;
    for (const auto& [address, a] : pack.Addresses()) out.push_back(address + " " + a.file + " " + a.error);
    return out;
}

bool MentionedIn(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// A phone opens the shipped pack from its index: it must find every address a desktop finds.
TEST(ContentPackListing, TheShippedPackHasTheSameAddressesFromItsIndexAsFromItsFolder) {
    const std::string root = std::string(SLEUTH_SOURCE_DIR) + "/content";
    const ContentPack fromFolder = ContentPack::Open(root, files::PackListing::Folder);
    const ContentPack fromIndex = ContentPack::Open(root, files::PackListing::Index);
    // Two packs that both failed to open could compare equal, so the index must be shown to work
    // first.
    ASSERT_TRUE(fromIndex.Exists());
    EXPECT_NE(fromIndex.Find("GameManager"), nullptr);
    EXPECT_EQ(AddressesOf(fromIndex), AddressesOf(fromFolder));
    EXPECT_EQ(fromIndex.Errors(), fromFolder.Errors());
}

TEST(ContentPackListing, WithoutAnIndexThePackIsMissingAndSaysWhy) {
    TempPack pack(test_support::Files{{"assets/GameManager.json", "{}"}});
    const ContentPack opened = ContentPack::Open(pack.Root(), files::PackListing::Index);
    EXPECT_FALSE(opened.Exists());
    EXPECT_TRUE(opened.Addresses().empty());
    EXPECT_TRUE(MentionedIn(opened.Errors(), "pack_index.txt: the pack's index cannot be read"));
}

TEST(ContentPackListing, AFaultyIndexLineIsReportedAndTheOtherAddressesStayUsable) {
    TempPack pack(test_support::Files{{"assets/GameManager.json", "{}"},
                                      {"templates/ui/Button.json", "{}"},
                                      {"assets/levels/GameManager.json", "{}"},
                                      {"pack_index.txt",
                                       "assets/GameManager.json\n../../etc/Outside.json\n"
                                       "templates/ui/Button.json\nassets/levels/GameManager.json\n"}});
    const ContentPack opened = ContentPack::Open(pack.Root(), files::PackListing::Index);
    // The bad second line may cost only its own entry: the pack still exists and Button, listed
    // after it, is still found.
    ASSERT_TRUE(opened.Exists());
    EXPECT_TRUE(MentionedIn(opened.Errors(), "'../../etc/Outside.json' leads outside the pack"));
    EXPECT_EQ(opened.Find("Outside"), nullptr);
    ASSERT_NE(opened.Find("Button"), nullptr);
    EXPECT_EQ(opened.Find("Button")->kind, AddressKind::Template);
    // Two files with one address are still told apart when listed from the index.
    ASSERT_NE(opened.Find("GameManager"), nullptr);
    // Both files give the address GameManager, because folder and extension are not part of it.
    // The clash is recorded on the entry itself, which Find still returns.
    EXPECT_NE(opened.Find("GameManager")->error.find("is also used by assets/GameManager.json"),
              std::string::npos);
}

}  // namespace
