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

using RealLookUp = int (*)(const void*, Dl_info*);

RealLookUp real_look_up()
{
    static const auto real = reinterpret_cast<RealLookUp>(::dlsym(RTLD_NEXT, "dladdr"));
    return real;
}

// Whether the call comes from the program's own code, not from a library
// such as the sanitizers' runtime, whose fatal-signal handler runs after
// the program's.
bool called_by_the_program(const void* caller)
{
    Dl_info program{};
    Dl_info calling{};
    return real_look_up()(reinterpret_cast<const void*>(&state), &program) != 0 &&
           real_look_up()(caller, &calling) != 0 && calling.dli_fbase == program.dli_fbase;
}

// A call of the marked process counts; a look-up of its children stops while held.
void note_call(bool look_up, const void* caller)
{
    State& watched = state();
    const pid_t crashing = watched.crashing.load();
    if (crashing == 0)
        return;
    if (::getpid() == crashing) {
        if (called_by_the_program(caller))
            ++watched.calls;
    } else if (look_up && ::getppid() == crashing && watched.held.load()) {
        for (;;)
            ::pause();
    }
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

// The sanitizers' fatal-signal handler, which runs after the program's in
// the crashed process, walks the stack by its frame pointers, not through
// the unwinder: linked into the program (as clang links it), its calls
// could not be told from the program's own.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_fatal=1";
}

extern "C" int dladdr(const void* address, Dl_info* info) noexcept
{
    crashtest::note_call(true, __builtin_return_address(0));
    return crashtest::real_look_up()(address, info);
}

extern "C" _Unwind_Reason_Code _Unwind_Backtrace(_Unwind_Trace_Fn trace, void* argument)
{
    using Real = _Unwind_Reason_Code (*)(_Unwind_Trace_Fn, void*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "_Unwind_Backtrace"));
    crashtest::note_call(false, __builtin_return_address(0));
    return real(trace, argument);
}
