/*
 * Checks that a lock can be taken again by its owner and is freed only when every hold is
 * released, also when an exception unwinds the guards.
 */
#include "platform/system/CriticalSection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace platform;

namespace {

// Asks from a second thread, because the owner's own try_lock would succeed. Joining settles the
// answer before it is returned.
bool free_for_another_thread(CriticalSection& section)
{
    bool taken = false;
    std::thread([&] {
        taken = section.try_lock();
        if (taken)
            section.unlock();
    }).join();
    return taken;
}

} // namespace

TEST(CriticalSection, IsReentrantAndHeldUntilTheLastRelease)
{
    CriticalSection section;
    section.lock();
    EXPECT_TRUE(section.try_lock()); // the owner takes it again
    section.lock();
    // Three holds and two releases leave one, so other threads are still kept out.
    section.unlock();
    section.unlock();
    EXPECT_FALSE(free_for_another_thread(section));
    section.unlock();
    EXPECT_TRUE(free_for_another_thread(section));
}

TEST(CriticalSection, GuardReleasesWhenAnExceptionPasses)
{
    CriticalSection section;
    try {
        CriticalSectionGuard outer(section);
        CriticalSectionGuard inner(section);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(free_for_another_thread(section));
}
