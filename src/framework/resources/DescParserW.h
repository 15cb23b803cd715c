#pragma once

#include "framework/resources/DataElement.h"
#include "framework/resources/ListDataElement.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// Reads descriptor files: commands of a word and parameters (numbers, quoted
// strings, names and parenthesised lists), separated by ';'. The parser
// knows no command; each parsed command goes to ExecuteCommand of the
// derived class, which also fills the table of defined names.
class DescParserW
{
public:
    // Option bit: a ';' outside quotes ends a command.
    static constexpr int OPT_SEMICOLON_ENDS_COMMAND = 1;
    // Lists nested deeper than this are refused, so that a damaged file
    // cannot exhaust the stack.
    static constexpr int kMaxListDepth = 64;
    // A file whose commands make or copy more elements than this in all is
    // refused, so that definitions made of definitions, or copied again and
    // again, cannot exhaust memory or time.
    static constexpr size_t kMaxFileElements = 1 << 20;

    DescParserW();
    virtual ~DescParserW();
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Stores the message as the error text; false.
    virtual bool ReportError(const std::wstring& message);
    // The value defined under the upper-cased name; null when there is none.
    virtual const DataElement* LookupDefine(const std::wstring& name);
    // Runs one command: element 0 is the command word. False stops the file.
    virtual bool ExecuteCommand(ListDataElement& command) = 0;

    // Reads and runs the whole file (bytes, or UTF-16 after a byte-order
    // mark). False when it cannot be opened or a command failed; reading
    // stops at the first failing command.
    bool LoadDescFile(const std::string& path);
    // Tokenizes one command text and hands it to ExecuteCommand.
    bool RunCommandText(const std::wstring& text);
    // Appends the tokens from `position` on to `out`; inside a list, up to
    // its ')'. `position` is shared with the nested calls.
    bool SplitTokens(const std::wstring& text, ListDataElement& out, bool inList, size_t& position);

    // A number or a quoted string: starts with a digit, '-', '+' or a quote.
    static bool IsLiteralToken(std::wstring_view text);
    // Without the enclosing quotes; a doubled quote inside stands for one.
    static std::wstring StripQuotes(std::wstring_view text);
    // A single value's text; a list as "(a, b, (c, d))".
    static std::wstring ElementToText(const DataElement& element);

    // Copies `source` into `out` with quotes removed and names replaced by
    // their definitions; an undefined name fails.
    bool ResolveList(const ListDataElement& source, ListDataElement& out);
    // One string: a defined single value, or the element's own text (an
    // undefined name stands for itself); false for a list.
    bool ResolveText(const DataElement& element, std::wstring& out);
    // A written list, or the name of a defined list, of single values.
    bool ResolveTextList(const DataElement& element, std::vector<std::wstring>& out);
    bool ResolveListValue(const DataElement& element, ListDataElement& out);
    bool ResolveIntList(const DataElement& element, std::vector<int>& out);
    bool ResolveDoubleList(const DataElement& element, std::vector<double>& out);
    // Counts a copy of `element` against the file's elements; false (and
    // reported) beyond the limit.
    bool CountCopy(const DataElement& element);

    int mOptions = OPT_SEMICOLON_ENDS_COMMAND;
    std::wstring mError;
    // The 1-based line of the command being read or run; 0 outside a load.
    int mCurrentLineNum = 0;
    std::wstring mCurrentCmd;
    // Defined names, keys upper-cased.
    std::map<std::wstring, std::unique_ptr<DataElement>> mDefineMap;

private:
    // ReportError, then false.
    bool Refuse(const std::wstring& message);
    // Resolves into a list at nesting `depth`, counting the elements made.
    bool ResolveListAt(const ListDataElement& source, ListDataElement& out, int depth);
    // Adds `count` elements made or copied; false (and reported) beyond the limit.
    bool CountElements(size_t count);
    bool SplitTokensAt(const std::wstring& text, ListDataElement& out, bool inList, size_t& position,
                       int depth);

    // Elements made or copied since the file began.
    size_t mElementsMade = 0;
};

} // namespace Vorn
