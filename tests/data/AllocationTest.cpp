// What play calls every frame (curves, gradients, named methods) must not touch the heap.
// Counted through the sanitizer's allocation hooks, so nothing global is replaced.
#include <atomic>
#include <cstddef>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "TestComponents.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/data/Reflection.h"

#if defined(__SANITIZE_ADDRESS__)
// Counts heap allocations while curves, gradients, named methods, messages and persistent calls
// run a thousand times, and expects none. The malloc hook adds to a global atomic counter, which
// the test reads before and after the loop. Objects, call lists and first lookups are prepared
// before the first reading, so their allocations stay out of the difference. Without
// AddressSanitizer the test is skipped.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                        void (*freeHook)(const volatile void*));
namespace {
std::atomic<long> gAllocations{0};
// Runs inside malloc, on whichever thread allocates, so it must not allocate itself. Relaxed order
// is enough because just the total matters.
void CountMalloc(const volatile void*, size_t) { gAllocations.fetch_add(1, std::memory_order_relaxed); }
void IgnoreFree(const volatile void*) {}
bool InstallCounter() {
    // The static makes the installation happen once per process; a second one could count each
    // allocation twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    return installed;
}
}  // namespace
#endif

namespace {

class AllocationTest : public DataTest {};

TEST_F(AllocationTest, PerFrameDataCallsAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted in the sanitizer build";
#else
    // Without the hook the counter would stay at 0 and the final check would pass without
    // measuring anything.
    ASSERT_TRUE(InstallCounter());
    engine::AnimationCurve curve{{0, 0, 0, 1}, {0.5f, 2, 0, 0}, {1, 1, -1, -1}};
    curve.postWrapMode = engine::WrapMode::PingPong;
    engine::Gradient gradient({{engine::Color{1, 0, 0, 1}, 0}, {engine::Color{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}});
    engine::GameObject* go = engine::GameObject::Create("Runner");
    Mover* mover = go->AddComponent<Mover>();
    go->AddComponent<Listener>();
    engine::InvokeMethod(*mover, "Boost", engine::Value(1.0f));  // warm-up: first lookups
    engine::PersistentCalls onClick;
    onClick.calls.push_back(engine::PersistentCall{engine::Ref<engine::Object>(mover), "Boost", {}, true});
    onClick.calls.push_back(engine::PersistentCall{engine::Ref<engine::Object>(go), "Rename", {}, false});
    onClick.calls.back().argument.kind = engine::Value::Kind::String;
    onClick.calls.back().argument.stringValue = "short";

    long before = gAllocations.load();
    float sum = 0;
    for (int i = 0; i < 1000; ++i) {
        // Runs from 0 to 2.997, well past the last key at 1, so the PingPong wrapping is measured
        // too.
        float t = static_cast<float>(i) * 0.003f;
        sum += curve.Evaluate(t);
        sum += gradient.Evaluate(t).b;
        engine::InvokeMethod(*mover, "Boost", engine::Value(0.5f));
        engine::InvokeMethod(*mover, "Push", engine::Value(engine::Vector2{t, t}));
        engine::SendMessage(*go, "Stop");
        onClick.Invoke(engine::Value(0.25f));
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << "sum " << sum;
#endif
}

}  // namespace
