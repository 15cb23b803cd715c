#pragma once

#include "InputScript.h"
#include "RecordedRun.h"

#include <functional>
#include <string>

#include <sys/types.h>

namespace maintest {

// A child of the test's process, made before a recording, that records a
// script later, when asked, from the state this process had when it was
// made. What the game keeps for the rest of a program's run (a developer
// overlay's flag, say) then does not come over into it from the recording
// made here meanwhile, as it does not into the executable that plays a
// recording back. What the script's steps note in the test's own objects
// stays in the child.
class RecordingChild
{
public:
    // The script is built in the child as it is asked (its waits keep state
    // of their own); `settings` as `RecordedRun::record` takes them.
    explicit RecordingChild(std::function<InputScript()> make_script, AppSettings settings = {});
    // A child that was never asked ends without recording.
    ~RecordingChild();
    RecordingChild(const RecordingChild&) = delete;
    RecordingChild& operator=(const RecordingChild&) = delete;

    // Records to `demo` from the player's folder as it is now; once.
    RecordedRun record(const std::string& demo);

private:
    [[noreturn]] void serve(const std::function<InputScript()>& make_script, const AppSettings& settings);
    // Closes the pipes and waits for the child: its wait status, -1 when
    // there is none.
    int end();

    pid_t m_child = -1;
    int m_request = -1; // written here: the demo's path, then closed
    int m_reply = -1;   // read here: the run, until the child ends
};

} // namespace maintest
