#include "vantr/CodePlace.h"

#include <string_view>

namespace vantr {

namespace {

// Index of the bracket that opens the one closing at `close`, counting
// nested pairs of `open_char`/`close_char`; npos when unbalanced.
std::size_t opening_of(std::string_view text, std::size_t close, char open_char, char close_char)
{
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == close_char)
            ++depth;
        else if (text[i] == open_char && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

std::string CodePlace::qualified_function() const
{
    std::string_view name = function != nullptr ? function : "";
    if (const std::size_t with = name.rfind(" [with "); with != std::string_view::npos && name.back() == ']')
        name = name.substr(0, with);
    const std::size_t close = name.rfind(')');
    // No parameter list at the end (a plain name, a lambda's "<lambda()>").
    if (close == std::string_view::npos || name.find('>', close) != std::string_view::npos)
        return std::string(name);
    const std::size_t open = opening_of(name, close, '(', ')');
    if (open == std::string_view::npos || open == 0)
        return std::string(name);
    name = name.substr(0, open);
    // The return type ends at the last blank outside template arguments.
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (c == ' ' && depth == 0)
            return std::string(name.substr(i + 1));
    }
    return std::string(name);
}

} // namespace vantr
