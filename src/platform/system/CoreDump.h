#pragma once

#include <sys/types.h>

namespace platform {

// The dump of a crashed process as an ELF core file that a debugger opens
// with the program: the failing thread's registers from the signal's saved
// context, the process's auxiliary vector and mapped files, and the memory
// of every mapping the program wrote (pages that hold only zeros are left as
// holes; mappings read from files come from the files, and the debugger
// reads them there). The file is named after the executable with ".dmp"
// ("game.dmp") and goes to the first folder where it can be made of: the
// current folder (the user's folder where the program folder cannot be
// written: ProgramFolderFiles), the program's folder, the temporary folder;
// a dump already there is kept as "<name>.prev.dmp". Only the user may read
// it: it holds the process's memory.
class CoreDump
{
public:
    // Takes the names and folders, outside any crash (it allocates).
    static void prepare();

    // Writes the dump of the thread `thread` that took `signal` with the
    // saved `context` (ucontext_t). Async-signal-safe, allocates nothing:
    // for the forked copy of the crashed process, whose memory is the
    // crashed one's. False when no file could be made or written.
    static bool write(int signal, pid_t thread, const void* context);
};

} // namespace platform
