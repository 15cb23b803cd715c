/*
 * Splits C++ text into tokens in one pass: the main loop looks at the next character, picks the
 * kind of token, and lets a cursor consume it. The cursor owns the position and the line count,
 * and the token list is the only other state. What gets dropped still has to be consumed whole, or
 * quotes and names inside it would be taken for code.
 */
#include "SourceLexer.h"

#include <cctype>

namespace datacheck {

namespace {

using Token = SourceLexer::Token;

bool is_identifier_char(char c)
{
    // The cast matters: std::isalnum is undefined for a negative char, which bytes above 127 can
    // be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads forward over a view of the source, so the text must outlive it. All movement goes through
// take(), which keeps the line count right.
class Cursor
{
public:
    explicit Cursor(std::string_view source) : m_source(source) {}

    bool done() const { return m_at >= m_source.size(); }
    char peek(std::size_t ahead = 0) const
    {
        // Past the end this gives '\0', so looking ahead needs no check of its own.
        return m_at + ahead < m_source.size() ? m_source[m_at + ahead] : '\0';
    }
    char take()
    {
        // Does no range check: there must be a character left.
        const char c = m_source[m_at++];
        if (c == '\n')
            ++m_line;
        return c;
    }
    bool starts(std::string_view text) const { return m_source.substr(m_at).starts_with(text); }
    void skip(std::size_t count)
    {
        for (std::size_t i = 0; i < count && !done(); ++i)
            take();
    }
    int line() const { return m_line; }

    // To the end of the line; a backslash before the line break continues it.
    void skip_line()
    {
        // The line break itself is left for the main loop, which needs it to know that a new line
        // starts.
        while (!done() && peek() != '\n')
        {
            if (take() == '\\' && peek() == '\n')
                take();
        }
    }
    void skip_block_comment()
    {
        skip(2);
        while (!done() && !starts("*/"))
            take();
        skip(2);
    }
    // A quoted literal from its opening quote; escapes decoded.
    std::string quoted(char quote)
    {
        std::string text;
        take();
        // Stops at a line break as well, so a quote without its partner cannot swallow the rest of
        // the source.
        while (!done() && peek() != quote && peek() != '\n')
        {
            char c = take();
            if (c == '\\' && !done())
            {
                c = take();
                // An escaped backslash or quote stands for itself, so the source text "data\\Gui"
                // is kept as data\Gui, the form the data's paths have.
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            text += c;
        }
        if (!done() && peek() == quote)
            take();
        return text;
    }
    // R"delimiter( ... )delimiter" from the quote.
    std::string raw()
    {
        take();
        std::string delimiter;
        while (!done() && peek() != '(')
            delimiter += take();
        take();
        // The delimiter is part of the closing mark: in R"x(a)b)x" the mark is )x" and the text is
        // a)b, with the inner parenthesis kept.
        const std::string end = ")" + delimiter + "\"";
        std::string text;
        while (!done() && !starts(end))
            text += take();
        skip(end.size());
        return text;
    }

private:
    std::string_view m_source;
    std::size_t m_at = 0;
    int m_line = 1;
};

void add_literal(std::vector<Token>& tokens, std::string text, int line)
{
    // Comments and line breaks leave no token, so literals parted by them join as well. The joined
    // token keeps the line of its first piece.
    if (!tokens.empty() && tokens.back().type == Token::Type::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({Token::Type::Literal, std::move(text), line});
}

} // namespace

std::vector<Token> SourceLexer::tokens(std::string_view source)
{
    std::vector<Token> tokens;
    Cursor in(source);
    bool line_start = true;
    while (!in.done())
    {
        const char c = in.peek();
        // Taken before the token is consumed, so one that spans lines reports the line it starts
        // on.
        const int line = in.line();
        if (c == '\n')
        {
            in.take();
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            in.take();
            continue;
        }
        // A '#' opens a preprocessor line only when nothing but white space stands before it on
        // its line.
        if (c == '#' && line_start)
        {
            in.skip_line();
            continue;
        }
        line_start = false;
        if (in.starts("//"))
            in.skip_line();
        else if (in.starts("/*"))
            in.skip_block_comment();
        else if (c == '"')
            add_literal(tokens, in.quoted('"'), line);
        else if (c == '\'')
            in.quoted('\'');
        else if (std::isdigit(static_cast<unsigned char>(c)))
        {
            // Takes suffixes and digit separators too: in 1'000 the quote would otherwise open a
            // character literal and hide the code after it.
            while (!in.done() && (is_identifier_char(in.peek()) || in.peek() == '.' || in.peek() == '\''))
                in.take();
        }
        else if (is_identifier_char(c))
        {
            std::string word;
            // The whole word is read before it is compared with the prefixes, so a name that
            // merely ends in L or R is not split.
            while (!in.done() && is_identifier_char(in.peek()))
                word += in.take();
            // Encoding prefixes of a literal: L"", u8"", u"", U"", R"" and their raw forms.
            const bool prefix = word == "L" || word == "u8" || word == "u" || word == "U";
            if (in.peek() == '"' && prefix)
                add_literal(tokens, in.quoted('"'), line);
            else if (in.peek() == '"' && (word == "R" || word == "LR" || word == "u8R" || word == "uR" || word == "UR"))
                add_literal(tokens, in.raw(), line);
            else if (in.peek() == '\'' && prefix)
                in.quoted('\'');
            else
                tokens.push_back({Token::Type::Identifier, std::move(word), line});
        }
        else if (in.starts("->") || in.starts("::"))
        {
            // These two pairs stay whole because the source scanner compares them whole. Other
            // operators come out one character at a time, so "==" is two "=" tokens and "+=" is
            // "+" and "=".
            std::string pair(1, in.take());
            pair += in.take();
            tokens.push_back({Token::Type::Punctuation, std::move(pair), line});
        }
        else
        {
            tokens.push_back({Token::Type::Punctuation, std::string(1, in.take()), line});
        }
    }
    return tokens;
}

} // namespace datacheck
