// Scrubbing a frozen clip state happens on every scroll change of a list: it must not
// allocate. This binary replaces the global allocator with a counting one, so it holds
// only this test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <nlohmann/json.hpp>

#include "../tween/motion_test_support.h"
#include "engine/anim/animation.h"
#include "engine/resources/read_context.h"

// The replacement pairs malloc with free on purpose; the compiler cannot see that every
// operator new here is that malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
void* CountedAlloc(std::size_t size) {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every unaligned form is replaced, so each allocation is paired with its own release.
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace engine;
using namespace engine::anim;

TEST(FrozenClipState, ScrubbingAllocatesNothing) {
    motion_test::RegisterTestBindings();
    motion_test::VirtualClock clock;
    auto& cell = clock.Root("Cell");
    cell.AddChild("Icon").AddComponent<motion_test::Group>();
    auto& a = cell.AddComponent<Animation>();
    a.SetPlayAutomatically(false);
    resources::ReadContext ctx;
    ClipRef clip;
    ASSERT_TRUE(ReadValue(nlohmann::json::parse(R"({"name": "strip", "length": 1, "curves": [
        {"property": "localScale.x", "keys": [[0, 0.8], [0.5, 1], [1, 0.8]]},
        {"path": "Icon", "component": "Group", "property": "alpha", "keys": [[0, 0.3], [0.5, 1], [1, 0.3]]}]})"),
                          resources::JsonPath("strip.json"), ctx, clip))
        << ctx.AllErrors();
    a.AddClip(clip);
    AnimationState* s = a.State("strip");
    s->SetSpeed(0.f);
    a.Play("strip");  // the first play binds the curves to their objects
    clock.Frame();

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 200; ++i) {
        s->SetNormalizedTime(i / 200.f);
        s->SetSpeed(0.f);
        a.Play("strip");
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_NEAR(cell.LocalScale().x, 0.8f + 0.2f * (1.f - std::abs(199 / 200.f - 0.5f) * 2.f), 0.02f)
        << "the scrubbing did reach the object";
    tween::PropertyBindings::Global().Clear();
}

}  // namespace
