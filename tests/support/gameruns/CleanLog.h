#pragma once

#include <string>
#include <vector>

namespace maintest {

class GameCopy;
struct RecordedRun;

// The entries of a log (the program's windows-1251 text) that complain:
// errors (soft checks and damaged files among them) and warnings, each with
// its continuation lines.
std::vector<std::string> log_complaints(const std::string& text);

// Whether a log file's bytes are UTF-8, as the game writes its log; a line
// written in the game's own code page (windows-1251) is not.
bool is_utf8(const std::string& bytes);

// Fails the running test naming every complaint the recording logged and
// every one in the log file the copy's last run wrote, and that file when
// it is not UTF-8. A play of the demo's own data complains of nothing.
void expect_clean_logs(const GameCopy& copy, const RecordedRun& run);

} // namespace maintest
