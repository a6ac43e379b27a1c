#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/boot/game_manager.h"

using namespace game;

namespace {

// Before the registry has loaded every id reads as its fallback (the loaded registry's
// lookups run over the real pack in tests/app/boot_test.cpp).
TEST(GameManager, BeforeTheRegistryLoadsTextsFallBackToTheirIds) {
    engine::Runtime runtime;
    struct Case {
        std::int64_t id;
        const char* expected;
    };
    const Case cases[] = {{5, "ID-5"}, {100001, "ID-100001"}, {-42, "ID--42"}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::GetMls(c.id), c.expected);
    EXPECT_EQ(GameManager::GetTagMlsId(1), 0);
}

}  // namespace
