#include "LookUpWatch.h"

#include "platform/system/TimedChild.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <unistd.h>
#include <unwind.h>

namespace crashtest {

namespace {

struct State
{
    std::atomic<pid_t> crashing{0};
    std::atomic<int> calls{0};
    std::atomic<bool> held{false};
};

State& state()
{
    static State* shared = [] {
        void* memory = platform::TimedChild::shared_memory(sizeof(State));
        if (memory == nullptr)
            std::abort();
        return new (memory) State;
    }();
    return *shared;
}

// A call of the marked process counts; a look-up of its children stops while held.
void note_call(bool look_up)
{
    State& watched = state();
    const pid_t crashing = watched.crashing.load();
    if (crashing == 0)
        return;
    if (::getpid() == crashing)
        ++watched.calls;
    else if (look_up && ::getppid() == crashing && watched.held.load())
        for (;;)
            ::pause();
}

} // namespace

void LookUpWatch::Reset()
{
    state().crashing = 0;
    state().calls = 0;
    state().held = false;
}

void LookUpWatch::MarkCrashing()
{
    state().crashing = ::getpid();
}

int LookUpWatch::CallsWhileCrashing()
{
    return state().calls.load();
}

void LookUpWatch::Hold()
{
    state().held = true;
}

} // namespace crashtest

extern "C" int dladdr(const void* address, Dl_info* info) noexcept
{
    using Real = int (*)(const void*, Dl_info*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "dladdr"));
    crashtest::note_call(true);
    return real(address, info);
}

extern "C" _Unwind_Reason_Code _Unwind_Backtrace(_Unwind_Trace_Fn trace, void* argument)
{
    using Real = _Unwind_Reason_Code (*)(_Unwind_Trace_Fn, void*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "_Unwind_Backtrace"));
    crashtest::note_call(false);
    return real(trace, argument);
}
