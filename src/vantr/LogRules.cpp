/*
 * Turns a rules text into thresholds per name and answers whether a log line may be written. The
 * reader takes one token at a time and carries two things between tokens, the section a header
 * chose and the kind a word chose; a value token combines them and changes the table. Order in the
 * text matters: values build on what earlier ones left, also across separate texts, and a value
 * for "*" overwrites the named entries made so far. The test checks the thread's suspension count,
 * then the global rule, then one further rule.
 */
#include "vantr/LogRules.h"

#include <algorithm>
#include <cctype>
#include <istream>

namespace vantr {

// Reads a rules text token by token and applies it to a table.
class LogRulesReader
{
public:
    // Both arguments are kept by reference and must outlive the reader. The class stays out of the
    // unnamed namespace below, because the friend declaration in LogRules would not match it there
    // and spread_default would be out of reach.
    LogRulesReader(LogRules& rules, std::istream& text) : m_rules(rules), m_text(text) {}

    std::vector<std::string> run()
    {
        while (token()) {
        }
        return std::move(m_problems);
    }

private:
    static constexpr int kEnd = std::char_traits<char>::eof();
    static constexpr int kPlusAll = 2147483647;        // "+*"
    static constexpr int kMinusAll = -2147483647;      // "-*"
    static constexpr int kAllKinds = -1;

    int peek() { return m_text.peek(); }
    int get()
    {
        const int c = m_text.get();
        if (c == '\n')
            ++m_line;
        return c;
    }
    static bool is_space(int c) { return c != kEnd && std::isspace(static_cast<unsigned char>(c)); }
    void skip_space()
    {
        while (is_space(peek()))
            get();
    }
    void skip_line()
    {
        while (peek() != kEnd && peek() != '\n')
            get();
    }

    // One token; false at the end of the text.
    bool token()
    {
        skip_space();
        const int c = get();
        switch (c) {
        case kEnd:
            return false;
        case '#':
            while (peek() != kEnd && std::isalpha(peek()))
                get();
            skip_space();
            skip_line();
            // Unlike the two comment forms below, this drops a waiting kind: with "e # x" on one
            // line, a -3 on the next applies to all three kinds.
            m_previous = kAllKinds;
            return true;
        case ';':
            skip_line();  // not a token: a kind word keeps its effect across it
            return true;
        case '/':
            if (get() == '/')
                skip_line();
            else
                m_previous = kAllKinds;
            return true;
        case '[':
            header();
            m_previous = kAllKinds;
            return true;
        case '*':
            apply(kPlusAll);
            return true;
        case '=':
            value_after_equals();
            return true;
        case '+':
        case '-':
            signed_value(c);
            return true;
        default:
            // The first letter decides; the rest of the word is consumed so that its letters are
            // not read as tokens, and "warn-3" goes on at the minus sign.
            if (c == 'e' || c == 'w' || c == 'i') {
                while (peek() != kEnd && std::isalpha(peek()))
                    get();
                m_previous = c == 'e' ? kLogError : c == 'w' ? kLogWarning : kLogInfo;
            } else {
                m_previous = kAllKinds;  // dropped
            }
            return true;
        }
    }

    int escaped(int c)
    {
        switch (c) {
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        default: return c;
        }
    }

    void header()
    {
        skip_space();
        std::string name;
        const int quote = peek() == '"' || peek() == '\'' ? get() : 0;
        int c = get();
        // An escaped character is added without the end test, so a backslash puts a bracket or
        // quote into the name. Blanks before the name are skipped, but those after an unquoted one
        // are kept.
        for (; c != kEnd && c != ']' && !(quote != 0 && c == quote); c = get()) {
            if (c == '\\' && peek() != kEnd)
                c = escaped(get());
            name.push_back(static_cast<char>(c));
        }
        if (quote != 0 && c == quote) {
            skip_space();
            get();  // the closing bracket
        }
        m_section = name;
        if (name != "*" && name != "!")
            m_rules.find_or_create(name);
    }

    void value_after_equals()
    {
        skip_space();
        int sign = 0;
        if (peek() == '+' || peek() == '-')
            sign = get();
        value(sign);
    }

    void signed_value(int sign)
    {
        skip_space();
        if (peek() == '=') {
            m_problems.push_back("line " + std::to_string(m_line) +
                                 ": NOT IMPLEMENTED (\"+=\" or \"-=\"), the rest of the line is ignored");
            skip_line();
            m_previous = kAllKinds;
            return;
        }
        if (peek() == kEnd)
            return;
        value(sign);
    }

    // The value after an optional sign ('+', '-' or 0).
    void value(int sign)
    {
        skip_space();
        if (peek() == '*') {
            get();
            apply(sign == '-' ? kMinusAll : kPlusAll);
        } else if (peek() != kEnd && std::isdigit(peek())) {
            // Clamping at every digit keeps the multiplication far inside long long and lets the
            // negated result fit an int.
            long long number = 0;
            while (peek() != kEnd && std::isdigit(peek()))
                number = std::min<long long>(number * 10 + (get() - '0'), kPlusAll);
            apply(static_cast<int>(sign == '-' ? -number : number));
        } else {
            apply(sign == '-' ? kMinusAll : sign == '+' ? kPlusAll : 0);
        }
    }

    // A positive value can only raise a threshold, a negative one can only lower it, and 0 sets it
    // to 0. With "[net] -* w+3" on a fresh table, -* takes the three thresholds from INT_MAX to
    // -1, then w+3 lifts warnings to max(-1, 3) = 3 while errors and info stay shut off.
    void apply(int value)
    {
        LogRule& rule = m_rules.find_or_create(m_section);
        for (int kind = kLogError; kind <= kLogInfo; ++kind) {
            if (m_previous != kAllKinds && m_previous != kind)
                continue;
            // A negative value shuts off its own level and those above: -5 gives min(threshold,
            // 4). kMinusAll needs its own branch, since the general formula would turn it into
            // 2147483646 and shut off almost nothing.
            int& threshold = rule.thresholds[kind];
            if (value > 0)
                threshold = std::max(threshold, value);
            else if (value == 0)
                threshold = 0;
            else if (value == kMinusAll)
                threshold = std::min(threshold, -1);
            else
                threshold = std::min(threshold, -value - 1);
        }
        // find_or_create has already released the table lock, which spread_default takes again;
        // the mutex is not recursive.
        if (m_section == "*")
            m_rules.spread_default();
        m_previous = kAllKinds;
    }

    LogRules& m_rules;
    std::istream& m_text;
    std::string m_section;
    int m_previous = kAllKinds;  // the kind a word selected, or all
    int m_line = 1;
    std::vector<std::string> m_problems;
};

namespace {

thread_local int t_suspended = 0;

} // namespace

// Pairs may nest, and each call needs its resume on the same thread, or that thread's lines stay
// blocked.
void LogRules::suspend() noexcept
{
    ++t_suspended;
}

void LogRules::resume() noexcept
{
    --t_suspended;
}

LogRule& LogRules::find_or_create(const std::string& name)
{
    if (name == "!")
        return m_global;
    if (name == "*")
        return m_default;
    std::lock_guard guard(m_table_lock);
    // The default is copied only for a new name. Rehashing an unordered_map does not move its
    // elements, so the reference remains valid after the lock is released.
    return m_named.try_emplace(name, m_default).first->second;
}

LogRule* LogRules::find(const std::string& name)
{
    if (name == "!")
        return &m_global;
    if (name == "*")
        return &m_default;
    std::lock_guard guard(m_table_lock);
    const auto found = m_named.find(name);
    return found != m_named.end() ? &found->second : nullptr;
}

// The kind indexes the thresholds unchecked, so it must be 0 to 2.
bool LogRules::passes(int kind, int level, const LogRule* rule) const noexcept
{
    if (t_suspended > 0 || !m_global.passes(kind, level))
        return false;
    return (rule != nullptr ? *rule : m_default).passes(kind, level);
}

void LogRules::spread_default()
{
    std::lock_guard guard(m_table_lock);
    for (auto& entry : m_named)
        entry.second = m_default;
}

std::vector<std::string> LogRules::read(std::istream& text)
{
    return LogRulesReader(*this, text).run();
}

// Never destroyed: a file that fails to open while the process log flushes
// during exit makes a channel of its own, after function-local statics are gone.
LogRules& LogRules::process()
{
    static LogRules* const rules = new LogRules;
    return *rules;
}

} // namespace vantr
