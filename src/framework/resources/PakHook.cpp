/*
 * Holds one atomic pointer that the first publisher claims and that only its owner can clear.
 */
#include "framework/resources/PakHook.h"

#include <atomic>

namespace Vorn {

namespace {

std::atomic<PakInterfaceBase*> g_published{nullptr};

} // namespace

PakInterfaceBase* FindPakHook()
{
    return g_published.load(std::memory_order_acquire);
}

bool PublishPakHook(PakInterfaceBase* pak)
{
    PakInterfaceBase* expected = nullptr;
    // A failed exchange stores the current pointer in expected, so publishing the same interface
    // again still answers true.
    return g_published.compare_exchange_strong(expected, pak, std::memory_order_acq_rel) || expected == pak;
}

void WithdrawPakHook(PakInterfaceBase* pak)
{
    PakInterfaceBase* expected = pak;
    g_published.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

} // namespace Vorn
