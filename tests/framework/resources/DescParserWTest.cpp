/*
 * Checks the description parser at three depths: whole files through LoadDescFile, single command
 * texts through SplitTokens, and the Resolve methods that turn tokens into texts, numbers and
 * lists. A recording subclass catches each command and error while a file is being read, because
 * the line number is gone once loading ends. Elements are compared as text made by ElementToText,
 * which shows nesting as parentheses and leaves quotes in place. Resolving draws on names that a
 * test defines beforehand.
 */
#include "framework/resources/DescParserW.h"
#include "framework/resources/SingleDataElementW.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::DescParserW;
using Vorn::ListDataElement;
using Vorn::SingleDataElementW;

// Records every command as text with the line it started on; the command
// word "Fail" fails.
class RecordingParser : public DescParserW
{
public:
    // Called by the parser for each finished command, while mCurrentLineNum still holds the line
    // the command began on.
    bool ExecuteCommand(ListDataElement& command) override
    {
        mCommands.push_back(std::to_wstring(mCurrentLineNum) + L":" + ElementToText(command));
        // The command is recorded before it is refused, so "A; Fail 1; C;" leaves A and Fail in
        // the list and C is never reached. No error text is set on this path.
        return ElementToText(*command.mElements.front()) != L"Fail";
    }

    bool ReportError(const std::wstring& message) override
    {
        // Copied at the moment of the report, as LoadDescFile leaves mCurrentLineNum at 0. The
        // value stays -1 when nothing is reported.
        mErrorLine = mCurrentLineNum;
        return DescParserW::ReportError(message);
    }

    // Takes over the value and replaces an earlier one of the same name. The name is stored as
    // given; the tests pass upper case here and look it up in other spellings.
    void Define(const std::wstring& name, std::unique_ptr<Vorn::DataElement> value)
    {
        mDefineMap[name] = std::move(value);
    }

    std::vector<std::wstring> mCommands;
    int mErrorLine = -1;
};

// Builds a list value directly, without going through the parser that is under test.
std::unique_ptr<ListDataElement> ListOf(std::initializer_list<const wchar_t*> texts)
{
    auto list = std::make_unique<ListDataElement>();
    for (const wchar_t* text : texts)
        list->mElements.push_back(std::make_unique<SingleDataElementW>(text));
    return list;
}

// Tokens of one command text, as the parser hands them on.
ListDataElement Tokens(DescParserW& parser, const std::wstring& text, bool* ok = nullptr)
{
    ListDataElement out;
    size_t position = 0;
    const bool result = parser.SplitTokens(text, out, false, position);
    if (ok != nullptr)
        *ok = result;
    return out;
}

// The first token of a command text, which the tests write as a list.
ListDataElement FirstList(DescParserW& parser, const std::wstring& text)
{
    // The list belongs to the temporary that Tokens returns, which dies with this statement, so it
    // is copied out by value. The cast relies on the first token being a list; at() throws if
    // there is no token.
    return static_cast<const ListDataElement&>(*Tokens(parser, text).mElements.at(0));
}

// One file and what loading it must leave behind. A file without a reported error has an empty
// error text and line -1, even when a command failed.
struct FileCase
{
    const char* name;
    std::string bytes;
    bool loads;
    std::vector<std::wstring> commands;
    std::wstring error;
    int errorLine;
};

TEST(DescParserW, FilesOfEveryTokenKindAndError)
{
    const std::vector<FileCase> cases = {
        {"one command without any ';'", "Cmd a\n  b (c d)\n", true, {L"1:(Cmd, a, b, (c, d))"}, L"", -1},
        {"several commands on one line", "A 1; B 'x y' \"q\";C", true, {L"1:(A, 1)", L"1:(B, 'x y', \"q\")", L"1:(C)"},
         L"", -1},
        {"blank lines and comments before a command give its first line",
         "\n   \n\t# a note ; with a semicolon\nFirst a;\n  # x\n\n  Second\n b;", true,
         {L"4:(First, a)", L"7:(Second, b)"}, L"", -1},
        {"a '#' after ';' starts a comment, elsewhere it is a character", "A x#y; # c (\nB;", true,
         {L"1:(A, x#y)", L"2:(B)"}, L"", -1},
        {"separators, parentheses and ';' inside quotes", "A 'a, (b); c' \"d;e\";", true,
         {L"1:(A, 'a, (b); c', \"d;e\")"}, L"", -1},
        {"escapes outside and inside quotes", "A a\\,b \\'q 'it\\'s';", true, {L"1:(A, a,b, 'q, 'it's')"}, L"", -1},
        {"a list directly before a token", "A (b)c ((d));", true, {L"1:(A, (b), c, ((d)))"}, L"", -1},
        {"carriage returns are ignored", "A 1;\r\nB\r\n 2;\r\n", true, {L"1:(A, 1)", L"2:(B, 2)"}, L"", -1},
        {"only blanks and comments", "  \n# nothing\n\t\n", true, {}, L"", -1},
        {"unterminated single quotes", "A;\nB 'x", false, {L"1:(A)"}, L"Unterminated Single Quotes", 2},
        {"unterminated double quotes", "B \"x;\ny", false, {}, L"Unterminated Double Quotes", 1},
        {"unterminated list", "B (x", false, {}, L"Unterminated List", 1},
        {"unexpected list end", "B x)", false, {}, L"Unexpected List End", 1},
        {"a list glued to a token", "B a(b)", false, {}, L"Unexpected List Start", 1},
        {"a list in place of the command word", "\n(A) b", false, {}, L"Missing Command", 2},
        {"lists nested beyond the limit", "B " + std::string(100, '(') + std::string(100, ')'), false, {},
         L"Lists Nested Too Deeply", 1},
        {"the first failing command stops the file", "A; Fail 1; C;", false, {L"1:(A)", L"1:(Fail, 1)"}, L"", -1},
    };
    testsupport::TempDir dir;
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::write_file(dir.file("desc.txt"), c.bytes);
        // A new parser for every case, so that no commands or error text carry over from the one
        // before.
        RecordingParser parser;
        EXPECT_EQ(parser.LoadDescFile(dir.file("desc.txt")), c.loads);
        EXPECT_EQ(parser.mCommands, c.commands);
        EXPECT_EQ(parser.mError, c.error);
        EXPECT_EQ(parser.mErrorLine, c.errorLine);
        // The position state is cleared at the end whether the file loaded or failed.
        EXPECT_EQ(parser.mCurrentLineNum, 0);
        EXPECT_TRUE(parser.mCurrentCmd.empty());
    }
}

TEST(DescParserW, ReadsBytesAndBothUtf16Orders)
{
    testsupport::TempDir dir;
    // "A Ж;" with the letter U+0416.
    const std::string little = std::string("\xFF\xFE", 2) + std::string("A\0 \0\x16\x04;\0", 8);
    // The lengths 2 and 8 are spelled out because the text contains zero bytes, at which a
    // conversion from a plain literal would stop. The letter is 04 16 in this order and 16 04 in
    // the other.
    const std::string big = std::string("\xFE\xFF", 2) + std::string("\0A\0 \x04\x16\0;", 8);
    for (const std::string& bytes : {little, big})
    {
        testsupport::write_file(dir.file("wide.txt"), bytes);
        RecordingParser parser;
        EXPECT_TRUE(parser.LoadDescFile(dir.file("wide.txt")));
        EXPECT_EQ(parser.mCommands, std::vector<std::wstring>{L"1:(A, \x0416)"});
    }
    // Any other file is bytes from its first byte, each one character.
    testsupport::write_file(dir.file("bytes.txt"), "\xFF" "A \xE9");
    RecordingParser parser;
    EXPECT_TRUE(parser.LoadDescFile(dir.file("bytes.txt")));
    // The leading 0xFF is half a byte order mark and so remains an ordinary character. The
    // literals are split after it because the A would otherwise be read as another hex digit.
    EXPECT_EQ(parser.mCommands, std::vector<std::wstring>{L"1:(\xFF" L"A, \xE9)"});

    RecordingParser missing;
    EXPECT_FALSE(missing.LoadDescFile(dir.file("absent.txt")));
    // A file that cannot be opened gives a plain false with no error text.
    EXPECT_TRUE(missing.mError.empty());
}

TEST(DescParserW, TokensKeepTheirQuotesAndListsNest)
{
    RecordingParser parser;
    const ListDataElement tokens = Tokens(parser, L"'a b' ( a, (b c) )");
    // Blanks inside quotes do not separate, so the text gives two tokens: the quoted words and the
    // list.
    ASSERT_EQ(tokens.mElements.size(), 2u);
    EXPECT_EQ(static_cast<const SingleDataElementW&>(*tokens.mElements[0]).mText, L"'a b'");
    EXPECT_EQ(DescParserW::ElementToText(*tokens.mElements[1]), L"(a, (b, c))");
    std::wstring text;
    // The quotes last until a token is resolved; here they come off.
    EXPECT_TRUE(parser.ResolveText(*tokens.mElements[0], text));
    EXPECT_EQ(text, L"a b");
}

TEST(DescParserW, LiteralsAndQuoteStripping)
{
    // The start of a token decides: 9x counts as a literal though it is no number, while .5 below
    // does not.
    for (const wchar_t* literal : {L"0", L"9x", L"-1", L"+2", L"'a'", L"\"b\""})
        EXPECT_TRUE(DescParserW::IsLiteralToken(literal)) << literal;
    for (const wchar_t* name : {L"", L"a1", L"_x", L".5"})
        EXPECT_FALSE(DescParserW::IsLiteralToken(name)) << name;

    // Inside the outer quotes a run of the same quote loses one: two become one and four become
    // three, not two. The other kind of quote is left alone, and an opening quote comes off even
    // if it is never closed.
    const std::vector<std::pair<std::wstring, std::wstring>> quotes = {
        {L"plain", L"plain"},        {L"'a b'", L"a b"},     {L"'it''s'", L"it's"},
        {L"'a''''b'", L"a'''b"},     {L"\"say 'x'\"", L"say 'x'"}, {L"'open", L"open"},
    };
    for (const auto& [written, stripped] : quotes)
        EXPECT_EQ(DescParserW::StripQuotes(written), stripped) << written;
}

TEST(DescParserW, ResolvingListsReplacesNamesAndStripsQuotes)
{
    RecordingParser parser;
    parser.Define(L"A", std::make_unique<SingleDataElementW>(L"10"));
    parser.Define(L"PAIR", ListOf({L"1", L"2"}));

    ListDataElement out;
    // Names are found whatever their case: a gives 10, and pair is replaced by its whole list,
    // which stays nested. Literals such as -3 are not looked up.
    ASSERT_TRUE(parser.ResolveList(FirstList(parser, L"(a, 'x''y', -3, pair)"), out));
    EXPECT_EQ(DescParserW::ElementToText(out), L"(10, x'y, -3, (1, 2))");

    const ListDataElement undefined = Tokens(parser, L"1 Nowhere");
    // Within a list an unknown name is an error, whereas ResolveText lets it stand for itself.
    EXPECT_FALSE(parser.ResolveList(undefined, out));
    EXPECT_EQ(parser.mError, L"Unable to Dereference \"Nowhere\"");
}

TEST(DescParserW, ResolvingTextsAndNumberLists)
{
    RecordingParser parser;
    parser.Define(L"WORD", std::make_unique<SingleDataElementW>(L"'two words'"));
    parser.Define(L"NUMS", ListOf({L"1", L"-2", L"0x10"}));

    std::wstring text;
    EXPECT_TRUE(parser.ResolveText(SingleDataElementW(L"word"), text));
    // The defined value has its own quotes, and they are stripped after the lookup.
    EXPECT_EQ(text, L"two words");
    // An undefined name stands for itself.
    EXPECT_TRUE(parser.ResolveText(SingleDataElementW(L"Nowhere"), text));
    EXPECT_EQ(text, L"Nowhere");
    // A list has no single text, whether it is reached through a name or passed directly.
    EXPECT_FALSE(parser.ResolveText(SingleDataElementW(L"NUMS"), text));
    EXPECT_FALSE(parser.ResolveText(ListDataElement(), text));

    std::vector<int> ints;
    EXPECT_TRUE(parser.ResolveIntList(SingleDataElementW(L"nums"), ints));
    // The 0x prefix is read as hexadecimal, so 0x10 gives 16.
    EXPECT_EQ(ints, (std::vector<int>{1, -2, 16}));
    EXPECT_FALSE(parser.ResolveIntList(FirstList(parser, L"(4, 5, x5, 6)"), ints));
    // x5 does not start like a literal, so it counts as a name, and the error names it. 7x below
    // does start like one and fails as a number instead.
    EXPECT_TRUE(parser.mError.find(L"x5") != std::wstring::npos);
    EXPECT_FALSE(parser.ResolveIntList(FirstList(parser, L"(4, 5, 7x, 6)"), ints));
    EXPECT_EQ(ints, (std::vector<int>{4, 5})); // those before the bad one stay
    std::vector<double> doubles;
    EXPECT_TRUE(parser.ResolveDoubleList(FirstList(parser, L"(1, 0.5, '-2.25')"), doubles));
    // A quoted number is accepted too: the quotes come off before it is converted.
    EXPECT_EQ(doubles, (std::vector<double>{1, 0.5, -2.25}));

    // An entry left in beforehand shows that the output is emptied even when the call fails.
    std::vector<std::wstring> texts = {L"stale"};
    // The number lists above left an error behind, which would spoil the check that the next
    // failure is silent.
    parser.mError.clear();
    EXPECT_FALSE(parser.ResolveTextList(SingleDataElementW(L"word"), texts));
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(parser.mError.empty()); // a defined single value fails silently
    EXPECT_FALSE(parser.ResolveTextList(SingleDataElementW(L"Missing"), texts));
    EXPECT_EQ(parser.mError, L"Unable to Dereference \"Missing\"");
    EXPECT_FALSE(parser.ResolveTextList(FirstList(parser, L"(1, (2))"), texts));
    // The 1 read before the nested list is dropped as well, unlike the number lists, which keep
    // what came before the bad entry.
    EXPECT_TRUE(texts.empty());

    ListDataElement copy;
    EXPECT_TRUE(parser.ResolveListValue(SingleDataElementW(L"Nums"), copy));
    // The items are copied as written: 0x10 stays text and is not turned into 16.
    EXPECT_EQ(DescParserW::ElementToText(copy), L"(1, -2, 0x10)");
    // A name defined as a single value does not pass for a list of one.
    EXPECT_FALSE(parser.ResolveListValue(SingleDataElementW(L"word"), copy));
}

} // namespace
