#pragma once

#include "vantr/LogRule.h"

#include <iosfwd>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantr {

// The rules that decide which log lines are written: a global rule every
// line must pass ("!"), a default rule ("*") for names without an entry of
// their own and the model of new entries, and one entry per exact name.
class LogRules
{
public:
    // "!" the global rule, "*" the default rule, any other name its entry,
    // created as a copy of the default rule when absent. The reference stays
    // valid for the life of the table.
    LogRule& find_or_create(const std::string& name);
    // The same without creating; null when the name has no entry. Both may
    // be called from any thread.
    LogRule* find(const std::string& name);

    LogRule& global_rule() noexcept { return m_global; }
    LogRule& default_rule() noexcept { return m_default; }

    // A line passes when the calling thread's output is not suspended, and
    // it passes the global rule and the given rule (the default rule when null).
    bool passes(int kind, int level, const LogRule* rule) const noexcept;

    // Stop and restart the calling thread's output (counted), while the log
    // reads its rules or opens its file: the lines the file layer writes
    // about those very files must not come back into the log. Other threads
    // go on logging meanwhile.
    static void suspend() noexcept;
    static void resume() noexcept;

    // Applies a rules text. A line that asks for "+=" or "-=" (not
    // implemented) is skipped from there to its end; the answer lists one
    // problem text per such line ("line 3: NOT IMPLEMENTED ...").
    std::vector<std::string> read(std::istream& text);

    // The rules of the process.
    static LogRules& process();

private:
    friend class LogRulesReader;
    // Copies the default rule into every named entry.
    void spread_default();

    // Guards the table of names; taken for nothing else, so it can be taken
    // under any other lock of the log.
    std::mutex m_table_lock;
    LogRule m_global;
    LogRule m_default;
    std::unordered_map<std::string, LogRule> m_named;
};

} // namespace vantr
