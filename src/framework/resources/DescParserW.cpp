/*
 * Reads a descriptor file, cuts it into commands and hands each one to ExecuteCommand as a list of
 * tokens. LoadDescFile gathers a command's text, dropping comments and indentation, and
 * RunCommandText has SplitTokens turn it into nested elements. Names stay unresolved at that
 * stage; the Resolve methods replace them from mDefineMap when a value is needed. Limits on
 * nesting and on the elements made per file bound the recursion and memory, and the first failing
 * command ends the load.
 */
#include "framework/resources/DescParserW.h"

#include "framework/app/util/StringUtils.h"
#include "framework/resources/PakFileLayer.h"
#include "framework/resources/SingleDataElementW.h"

#include <algorithm>
#include <array>

namespace Vorn {

namespace {

constexpr int kEndOfInput = -1;

// The characters of a descriptor file: bytes, or 16-bit units after a
// byte-order mark. Reads the file in blocks through the file layer.
class DescFileReader
{
public:
    explicit DescFileReader(PakFile* file) : mFile(file)
    {
        const int first = NextByte();
        const int second = NextByte();
        // FF FE marks units with the low byte first, FE FF units with the high byte first.
        if (first == 0xFF && second == 0xFE)
            mWide = true;
        else if (first == 0xFE && second == 0xFF)
            mWide = mBigEndian = true;
        else
            mPosition = 0; // the two bytes are characters; the first block is still buffered
    }

    // The next character, or kEndOfInput.
    int Next()
    {
        if (!mWide)
            return NextByte();
        const int first = NextByte();
        const int second = NextByte();
        // A lone byte at the end of a 16-bit file cannot form a unit and is dropped.
        if (first < 0 || second < 0)
            return kEndOfInput;
        // With the low byte first, the bytes 41 00 give 0x0041.
        const int unit = mBigEndian ? (first << 8 | second) : (second << 8 | first);
        return unit == 0xFFFF ? kEndOfInput : unit;
    }

private:
    int NextByte()
    {
        // When the size is an exact multiple of the block, the last block is full and the end
        // shows only as a following read of zero bytes. Two full blocks therefore take three
        // reads.
        if (mPosition == mCount)
        {
            if (mCount > 0 && mCount < mBuffer.size())
                return kEndOfInput; // the last block was short: the file has ended
            mCount = PakRead(mBuffer.data(), 1, mBuffer.size(), mFile);
            mPosition = 0;
            if (mCount == 0)
                return kEndOfInput;
        }
        return mBuffer[mPosition++];
    }

    PakFile* mFile;
    std::array<unsigned char, 4096> mBuffer{};
    size_t mCount = 0;
    size_t mPosition = 0;
    bool mWide = false;
    bool mBigEndian = false;
};

bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L',';
}

bool IsQuote(wchar_t c)
{
    return c == L'\'' || c == L'"';
}

// Adds the number of elements of a value to `count` and gives its nesting
// depth (0 for a single value).
void MeasureElement(const DataElement& element, size_t& count, int& depth)
{
    // A list counts itself as well as its contents: (a (b c)) gives a count of 5 and a depth of 2.
    ++count;
    depth = 0;
    if (!element.IsList())
        return;
    for (const auto& child : static_cast<const ListDataElement&>(element).mElements)
    {
        int childDepth = 0;
        MeasureElement(*child, count, childDepth);
        depth = std::max(depth, childDepth);
    }
    ++depth;
}

} // namespace

DescParserW::DescParserW() = default;

DescParserW::~DescParserW() = default;

bool DescParserW::ReportError(const std::wstring& message)
{
    mError = message;
    return false;
}

const DataElement* DescParserW::LookupDefine(const std::wstring& name)
{
    // Keys are matched in upper case, so definitions have to be stored under upper-case names to
    // be found. The map keeps ownership of the result.
    const auto it = mDefineMap.find(ToUpperW(name));
    return it == mDefineMap.end() ? nullptr : it->second.get();
}

bool DescParserW::LoadDescFile(const std::string& path)
{
    mCurrentLineNum = 0;
    mError.clear();
    // The element budget is per file, so each load starts with a full one.
    mElementsMade = 0;
    PakFile* file = PakOpen(path, "rb");
    // This failure leaves mError empty, unlike one reported through ReportError.
    if (file == nullptr)
        return false;

    DescFileReader reader(file);
    int lineCounter = 0;
    bool failed = false;
    int c = reader.Next();
    // Each pass gathers and runs one command. The character c is carried from pass to pass, so it
    // must already hold the next unread one when a pass ends.
    while (c != kEndOfInput && !failed)
    {
        bool atLineStart = true;
        bool inComment = false;
        bool inSingle = false;
        bool inDouble = false;
        bool escapePending = false;
        for (; c != kEndOfInput; c = reader.Next())
        {
            if (c == '\r')
                continue;
            // Lines are counted before anything below can skip the newline, so those in comments
            // and blank lines count too.
            if (c == '\n')
                ++lineCounter;
            if (atLineStart)
            {
                // Indentation and blank lines are dropped, also inside a command that runs over
                // several lines.
                if (c == ' ' || c == '\t' || c == '\n')
                    continue;
                atLineStart = false;
                // A '#' starts a comment only as the first character of a line or of a command;
                // elsewhere it is ordinary text.
                if (c == '#')
                {
                    inComment = true;
                    continue;
                }
            }
            if (c == '\n')
            {
                // Outside a comment the newline goes on into the command text, where it later
                // separates tokens.
                atLineStart = true;
                if (inComment)
                {
                    inComment = false;
                    continue;
                }
            }
            if (inComment)
                continue;
            // The backslash is held back so that an escaped quote does not end the quoted part. It
            // is put back below, because SplitTokensAt interprets the escape itself.
            if (c == '\\' && (inSingle || inDouble) && !escapePending)
            {
                escapePending = true;
                continue;
            }
            if (c == '\'' && !inDouble && !escapePending)
                inSingle = !inSingle;
            else if (c == '"' && !inSingle && !escapePending)
                inDouble = !inDouble;
            else if (c == ';' && !inSingle && !inDouble && (mOptions & OPT_SEMICOLON_ENDS_COMMAND) != 0)
            {
                // Reading past the semicolon here keeps it out of the next command. Without
                // OPT_SEMICOLON_ENDS_COMMAND this branch is never taken, and the whole file
                // becomes one command.
                c = reader.Next();
                break;
            }
            if (escapePending)
            {
                mCurrentCmd += L'\\';
                escapePending = false;
            }
            if (mCurrentCmd.empty())
                mCurrentLineNum = lineCounter + 1;
            mCurrentCmd += static_cast<wchar_t>(c);
        }
        // mCurrentLineNum still holds the command's first line while the command runs and is reset
        // only after the loop.
        if (!mCurrentCmd.empty() && !RunCommandText(mCurrentCmd))
            failed = true;
        mCurrentCmd.clear();
    }

    mCurrentCmd.clear();
    mCurrentLineNum = 0;
    PakClose(file);
    return !failed;
}

bool DescParserW::RunCommandText(const std::wstring& text)
{
    ListDataElement command;
    size_t position = 0;
    if (!SplitTokens(text, command, false, position))
        return false;
    // Text made only of separators yields no tokens and counts as success.
    if (command.mElements.empty())
        return true;
    if (command.mElements.front()->IsList())
        return Refuse(L"Missing Command");
    return ExecuteCommand(command);
}

bool DescParserW::SplitTokens(const std::wstring& text, ListDataElement& out, bool inList, size_t& position)
{
    // The depth counts the lists already open, so a caller that starts inside a list begins at 1.
    return SplitTokensAt(text, out, inList, position, inList ? 1 : 0);
}

bool DescParserW::SplitTokensAt(const std::wstring& text, ListDataElement& out, bool inList, size_t& position,
                                int depth)
{
    bool inSingle = false;
    bool inDouble = false;
    bool escaped = false;
    SingleDataElementW* token = nullptr;
    // A token is created by its first character, so repeated separators make no empty ones. The
    // raw pointer stays valid because the element lives on the heap and out owns it.
    auto add = [&](wchar_t c) {
        if (token == nullptr)
        {
            auto fresh = std::make_unique<SingleDataElementW>();
            token = fresh.get();
            out.mElements.push_back(std::move(fresh));
        }
        token->mText += c;
    };

    while (position < text.size())
    {
        const wchar_t c = text[position++];
        // The backslash itself is dropped and the character after it is taken literally, even a
        // parenthesis or a separator.
        if (escaped)
        {
            add(c);
            escaped = false;
            continue;
        }
        if (c == L'\'' && !inDouble)
            inSingle = !inSingle;
        else if (c == L'"' && !inSingle)
            inDouble = !inDouble;

        if (c == L'\\')
            escaped = true;
        else if (inSingle || inDouble)
            add(c);
        else if (c == L')')
            return inList ? true : Refuse(L"Unexpected List End");
        else if (c == L'(')
        {
            // A separator is required before a list: "Foo (1, 2)" is accepted, "Foo(1, 2)" is
            // refused.
            if (token != nullptr)
                return Refuse(L"Unexpected List Start");
            // Each list level is one level of recursion, so this limit also bounds the stack.
            if (depth >= kMaxListDepth)
                return Refuse(L"Lists Nested Too Deeply");
            auto list = std::make_unique<ListDataElement>();
            ListDataElement& nested = *list;
            out.mElements.push_back(std::move(list));
            // The nested call shares position, so this loop goes on right after the list's closing
            // parenthesis.
            if (!SplitTokensAt(text, nested, true, position, depth + 1))
                return false;
        }
        else if (!IsSeparator(c))
            add(c);
        else
            token = nullptr;
    }
    // These checks run only when the text has ended. An open quote inside a list is reported as
    // the quote, not as the list.
    if (inSingle)
        return Refuse(L"Unterminated Single Quotes");
    if (inDouble)
        return Refuse(L"Unterminated Double Quotes");
    if (inList)
        return Refuse(L"Unterminated List");
    return true;
}

bool DescParserW::IsLiteralToken(std::wstring_view text)
{
    if (text.empty())
        return false;
    // The first character alone decides, so "12abc" and "-x" pass as literals too; converting them
    // to numbers is left to the caller.
    const wchar_t c = text.front();
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || IsQuote(c);
}

std::wstring DescParserW::StripQuotes(std::wstring_view text)
{
    if (text.empty() || !IsQuote(text.front()))
        return std::wstring(text);
    const wchar_t quote = text.front();
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A quote directly after another quote is kept, so 'a''b' becomes a'b. The other kind of
        // quote is ordinary text.
        if (text[i] != quote || (i > 0 && text[i - 1] == quote))
            out += text[i];
    }
    return out;
}

std::wstring DescParserW::ElementToText(const DataElement& element)
{
    if (!element.IsList())
        return static_cast<const SingleDataElementW&>(element).mText;
    std::wstring text = L"(";
    const auto& elements = static_cast<const ListDataElement&>(element).mElements;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            text += L", ";
        // Nested lists are written the same way, giving for example (a, (b, c)).
        text += ElementToText(*elements[i]);
    }
    return text + L")";
}

bool DescParserW::ResolveList(const ListDataElement& source, ListDataElement& out)
{
    return ResolveListAt(source, out, 1);
}

bool DescParserW::CountElements(size_t count)
{
    // mElementsMade never exceeds the limit, so the subtraction cannot wrap, whereas adding count
    // first could overflow. Elements counted for a resolve that later fails are not given back.
    if (count > kMaxFileElements - mElementsMade)
        return Refuse(L"List Too Large");
    mElementsMade += count;
    return true;
}

bool DescParserW::CountCopy(const DataElement& element)
{
    // The whole tree is measured, so a short name that stands for a large list is charged at full
    // size.
    size_t count = 0;
    int depth = 0;
    MeasureElement(element, count, depth);
    return CountElements(count);
}

bool DescParserW::ResolveListAt(const ListDataElement& source, ListDataElement& out, int depth)
{
    // The output is emptied before the source is read, so the two must be different lists. After a
    // failure it may hold a partial result.
    out.mElements.clear();
    for (const auto& element : source.mElements)
    {
        if (element->IsList())
        {
            if (depth >= kMaxListDepth)
                return Refuse(L"Lists Nested Too Deeply");
            auto list = std::make_unique<ListDataElement>();
            ListDataElement& nested = *list;
            out.mElements.push_back(std::move(list));
            // This charges the list itself; its contents are charged by the recursive call.
            if (!CountElements(1))
                return false;
            if (!ResolveListAt(static_cast<const ListDataElement&>(*element), nested, depth + 1))
                return false;
            continue;
        }
        const std::wstring& text = static_cast<const SingleDataElementW&>(*element).mText;
        if (text.empty())
            continue;
        if (IsQuote(text.front()))
            out.mElements.push_back(std::make_unique<SingleDataElementW>(StripQuotes(text)));
        else if (IsLiteralToken(text))
            out.mElements.push_back(std::make_unique<SingleDataElementW>(text));
        else
        {
            const auto it = mDefineMap.find(ToUpperW(text));
            if (it == mDefineMap.end())
                return Refuse(L"Unable to Dereference \"" + text + L"\"");
            // Definitions built from definitions could otherwise double in
            // size with every line of a file.
            size_t count = 0;
            int definedDepth = 0;
            MeasureElement(*it->second, count, definedDepth);
            // The definition's own nesting is added to the present level: a definition of depth 2
            // used at depth 3 reaches 5.
            if (depth + definedDepth > kMaxListDepth)
                return Refuse(L"Lists Nested Too Deeply");
            if (!CountElements(count))
                return false;
            // A clone keeps the result independent of mDefineMap. It is inserted as stored,
            // without resolving names inside it again.
            out.mElements.push_back(it->second->Clone());
            continue;
        }
        if (!CountElements(1))
            return false;
    }
    return true;
}

bool DescParserW::Refuse(const std::wstring& message)
{
    // The result is false whatever ReportError returns.
    ReportError(message);
    return false;
}

bool DescParserW::ResolveText(const DataElement& element, std::wstring& out)
{
    out.clear();
    if (element.IsList())
        return false;
    const std::wstring& text = static_cast<const SingleDataElementW&>(element).mText;
    // The text is looked up with its quotes still on, so a quoted word does not match a definition
    // of the bare name.
    const DataElement* defined = LookupDefine(text);
    if (defined == nullptr)
    {
        // An undefined name is taken as the text itself here, while the list resolvers refuse it.
        out = StripQuotes(text);
        return true;
    }
    if (defined->IsList())
        return false;
    out = StripQuotes(static_cast<const SingleDataElementW&>(*defined).mText);
    return true;
}

bool DescParserW::ResolveTextList(const DataElement& element, std::vector<std::wstring>& out)
{
    out.clear();
    ListDataElement resolved;
    const ListDataElement* list = &resolved;
    if (element.IsList())
    {
        if (!ResolveList(static_cast<const ListDataElement&>(element), resolved))
            return false;
    }
    else
    {
        const std::wstring& text = static_cast<const SingleDataElementW&>(element).mText;
        const DataElement* defined = LookupDefine(text);
        if (defined == nullptr)
            return Refuse(L"Unable to Dereference \"" + text + L"\"");
        // A definition that is a single value fails here without a message. A list is charged to
        // the budget although it is only read in place.
        if (!defined->IsList() || !CountCopy(*defined))
            return false;
        list = static_cast<const ListDataElement*>(defined);
    }
    for (const auto& entry : list->mElements)
    {
        // Only flat lists are accepted; clearing the output leaves no partial result behind.
        if (entry->IsList())
        {
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(*entry).mText);
    }
    return true;
}

bool DescParserW::ResolveListValue(const DataElement& element, ListDataElement& out)
{
    if (element.IsList())
        return ResolveList(static_cast<const ListDataElement&>(element), out);
    const DataElement* defined = LookupDefine(static_cast<const SingleDataElementW&>(element).mText);
    // The order matters: the budget is charged only once the name is known to stand for a list.
    if (defined == nullptr || !defined->IsList() || !CountCopy(*defined))
        return false;
    out = static_cast<const ListDataElement&>(*defined);
    return true;
}

bool DescParserW::ResolveIntList(const DataElement& element, std::vector<int>& out)
{
    out.clear();
    std::vector<std::wstring> texts;
    if (!ResolveTextList(element, texts))
        return false;
    for (const std::wstring& text : texts)
    {
        int value = 0;
        // Values converted before a bad entry stay in the output, so callers must go by the return
        // value.
        if (!ParseIntW(text, value))
            return false;
        out.push_back(value);
    }
    return true;
}

bool DescParserW::ResolveDoubleList(const DataElement& element, std::vector<double>& out)
{
    out.clear();
    std::vector<std::wstring> texts;
    if (!ResolveTextList(element, texts))
        return false;
    for (const std::wstring& text : texts)
    {
        double value = 0;
        // As with integers, one entry that does not parse fails the whole list and leaves the
        // earlier values in the output.
        if (!ParseDoubleW(text, value))
            return false;
        out.push_back(value);
    }
    return true;
}

} // namespace Vorn
