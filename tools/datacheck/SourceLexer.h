#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

// The tokens of a C++ source that the data check looks at: identifiers,
// string literals (escapes decoded, adjacent literals joined, wide and raw
// forms included) and punctuation. Comments, preprocessor lines, character
// literals and numbers are dropped: a key in a comment or an #include is
// no read of the data. It reads the project's own sources only, never
// outside input, and knows just enough C++ for the data check.
class SourceLexer
{
public:
    struct Token
    {
        enum class Type
        {
            Identifier,
            Literal,
            Punctuation,
        };
        Type type;
        std::string text;
        int line;
    };

    static std::vector<Token> tokens(std::string_view source);
};

} // namespace datacheck
