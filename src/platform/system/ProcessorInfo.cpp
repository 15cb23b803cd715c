#include "platform/system/ProcessorInfo.h"

#include "platform/system/Clock.h"
#include "platform/system/Thread.h"

#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace platform {

namespace {

constexpr int kFrequencyRounds = 20;
constexpr int kCounterReadsPerRound = 1000;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// The system's high-resolution counter in nanoseconds, whatever clock the
// tests have put in charge: the frequency belongs to the processor.
uint64_t real_counter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * kNanosecondsPerSecond + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t read_timestamp()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return 0;
#endif
}

// Whether the identification bit (21) of the flags register can be
// changed: then the processor has the identification instruction.
bool has_identification()
{
#if defined(__x86_64__)
    uint64_t before = 0;
    uint64_t after = 0;
    asm volatile("pushfq\n\t"
                 "popq %0\n\t"
                 "movq %0, %1\n\t"
                 "xorq $0x200000, %1\n\t"
                 "pushq %1\n\t"
                 "popfq\n\t"
                 "pushfq\n\t"
                 "popq %1\n\t"
                 "pushq %0\n\t"
                 "popfq"
                 : "=&r"(before), "=&r"(after)
                 :
                 : "cc");
    return ((before ^ after) & 0x200000) != 0;
#elif defined(__i386__)
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

uint32_t feature_flags()
{
#if defined(__x86_64__) || defined(__i386__)
    if (!has_identification())
        return 0;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return 0;
    uint32_t flags = 0;
    if (edx & (1u << 0))
        flags |= ProcessorInfo::kFloatingPoint;
    if (edx & (1u << 4))
        flags |= ProcessorInfo::kTimestampCounter;
    return flags;
#else
    return 0;
#endif
}

// Time-stamp ticks across a thousand reads of the high-resolution counter,
// scaled to a second; the mean of twenty rounds.
uint64_t measure_frequency()
{
    uint64_t sum = 0;
    for (int round = 0; round < kFrequencyRounds; ++round) {
        const uint64_t counter_start = real_counter();
        const uint64_t stamp_start = read_timestamp();
        uint64_t counter_end = counter_start;
        for (int i = 0; i < kCounterReadsPerRound; ++i)
            counter_end = real_counter();
        const uint64_t stamps = read_timestamp() - stamp_start;
        const uint64_t counts = counter_end - counter_start;
        if (counts == 0 || stamps == 0)
            return ProcessorInfo::kUnmeasuredFrequency;
        sum += static_cast<uint64_t>(static_cast<unsigned __int128>(stamps) * kNanosecondsPerSecond / counts);
    }
    return sum / kFrequencyRounds;
}

} // namespace

ProcessorInfo ProcessorInfo::detect()
{
    ProcessorInfo info;
    bool bound = false;
    const ProcessPriority previous = current_process_priority();
    // Refused without the right to raise priorities, which only makes the
    // measurement a little less exact.
    set_process_priority(ProcessPriority::Realtime);
    std::thread worker = start_thread({"processor info", ThreadPriority::TimeCritical, false}, [&] {
        bound = pin_current_thread_to_one_processor();
        if (!bound)
            return;
        info.flags = feature_flags();
        if (info.flags & kTimestampCounter)
            info.timestamp_frequency = measure_frequency();
    });
    worker.join();
    set_process_priority(previous);
    if (!bound)
        return ProcessorInfo{};
    return info;
}

const ProcessorInfo& ProcessorInfo::current()
{
    static const ProcessorInfo info = detect();
    return info;
}

uint64_t ProcessorInfo::timestamp_counter()
{
    if (const FakeClock* fake = FakeClock::current())
        return fake->now_us();
    return read_timestamp();
}

uint64_t ProcessorInfo::timestamp_ticks_per_second()
{
    if (FakeClock::current() != nullptr)
        return performance_frequency();
    return current().timestamp_frequency;
}

} // namespace platform
