/*
 * Tests the re-reading of constants marked in source text, from the smallest step to the whole.
 * The first two tests split a marker's text and parse one value. The MarkedSources tests then run
 * a reloader over a marker area built in memory, with a temporary source file and a stand-alone
 * program file whose ages decide what counts as changed. The last test uses the real markers of
 * the running program. Message boxes are caught by BoxRecorder, so their texts can be compared and
 * no window waits for an answer.
 */
#include "framework/resources/MarkedConstantReloader.h"
#include "framework/resources/MarkedValueReader.h"
#include "framework/resources/MarkerText.h"

#include "platform/system/MarkerSection.h"
#include "platform/window/MessageBox.h"

#include "MarkedConstantUses.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// Message boxes answered here and kept for the test to read.
class BoxRecorder
{
public:
    // The answerer captures `this`, so the recorder must stay at its address while installed.
    // mBoxes is declared before mPrevious and therefore exists before the answerer can be called.
    BoxRecorder()
        : mPrevious(platform::set_message_box_answerer([this](const platform::MessageBoxRequest& request) {
              mBoxes.push_back(request);
              return platform::IDOK;
          }))
    {
    }
    ~BoxRecorder() { platform::set_message_box_answerer(mPrevious); }

    std::vector<platform::MessageBoxRequest> mBoxes;

private:
    platform::MessageBoxAnswerer mPrevious;
};

// Setting times explicitly spares the tests from waiting for the clock to make one file newer than
// another.
void SetAge(const std::string& path, int secondsAgo)
{
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(secondsAgo));
}

// A program's marker area built by hand: one marker static per use of a
// source file, and a program file older than any source written later.
class MarkedSources : public ::testing::Test
{
protected:
    // mDir is declared first, so it can already name the two files here.
    MarkedSources() : mProgram(mDir.file("game")), mSource(mDir.file("tuning.cpp"))
    {
        testsupport::write_file(mProgram, "program");
        // The program is 100 seconds old: a source aged 0 or 50 counts as newer, one aged 200 as
        // older.
        SetAge(mProgram, 100);
    }

    // Appends the marker of use `counter` on `line` of `file`; answers its offset.
    size_t AddMarker(int counter, int line, const std::string& file = "")
    {
        const size_t offset = mArea.size();
        mArea.push_back(1);
        mArea.insert(mArea.end(), sizeof(void*), 0);
        const std::string text = std::string(MarkedConstant::kMarker) + (file.empty() ? mSource : file) +
                                 std::to_string(counter) + "," + std::to_string(line);
        mArea.insert(mArea.end(), text.begin(), text.end());
        mArea.insert(mArea.end(), 3, 0); // the terminator and padding
        mOffsets.push_back(offset);
        return offset;
    }

    // Writes the source, newer than the program unless `secondsAgo` says otherwise.
    void WriteSource(const std::string& text, int secondsAgo = 0)
    {
        testsupport::write_file(mSource, text);
        // The time is set after writing, because writing stamps the file with the present.
        SetAge(mSource, secondsAgo);
    }

    // The reloader over the area, with the first use registered as if it
    // had been evaluated (that puts its file in use).
    MarkedConstantReloader& Reloader()
    {
        // Creation waits for the first call so that a test can fill the area beforehand. Add
        // markers before that call: the reloader is handed pointers into mArea, and a later append
        // could move its storage.
        if (!mReloader)
        {
            mReloader = std::make_unique<MarkedConstantReloader>(mArea, mProgram);
            // The other uses stay unregistered, leaving them for Reload to find. Without markers
            // no file is in use at all.
            if (!mOffsets.empty())
                mReloader->Register(mArea.data() + mOffsets[0]);
        }
        return *mReloader;
    }

    // `use` counts the AddMarker calls from 0; it is not an offset.
    MarkedConstant& Record(size_t use) { return Reloader().RecordOf(mArea.data() + mOffsets[use]); }

    std::string Warning(const std::string& files) const
    {
        return "WARNING: No file changes detected.  Files parsed: \r\n  " + files;
    }

    testsupport::TempDir mDir;
    std::string mProgram;
    std::string mSource;
    std::vector<unsigned char> mArea;
    // Offsets rather than pointers, since mArea may move while it grows.
    std::vector<size_t> mOffsets;
    std::unique_ptr<MarkedConstantReloader> mReloader;
    // Declared last and so destroyed first, which puts the previous answerer back before the
    // reloader goes.
    BoxRecorder mBoxes;
};

} // namespace

TEST(MarkerText, SplitsTheFileNameFromTheCounterAndLine)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* file;
        int counter, line;
    };
    const Case cases[] = {
        {"/src/tuning.cpp12,34", true, "/src/tuning.cpp", 12, 34},
        {"a/b-c.h0,7", true, "a/b-c.h", 0, 7},
        {"tuning.cpp1234", false, "", 0, 0},  // one number only
        {"tuning.cpp,34", false, "", 0, 0},   // no counter
        {"tuning.cpp12,", false, "", 0, 0},   // no line
        {"tuning.cpp", false, "", 0, 0},      // no digit
        {"12,34", false, "", 0, 0},           // no file name before the numbers
        {"x12,34", false, "", 0, 0},          // the walk reached the first character
        {"", false, "", 0, 0},
        {"tuning.cpp99999999999,1", false, "", 0, 0}, // beyond int
    };
    for (const Case& c : cases)
    {
        MarkerText out;
        ASSERT_EQ(SplitMarkerText(c.text, out), c.ok) << c.text;
        // After a failure the contents of `out` are left open, so they are compared on success
        // alone.
        if (c.ok)
        {
            EXPECT_EQ(out.mFile, c.file) << c.text;
            EXPECT_EQ(out.mCounter, c.counter) << c.text;
            EXPECT_EQ(out.mLine, c.line) << c.text;
        }
    }
}

TEST(MarkedValueReader, ReadsTextThenIntegerThenDouble)
{
    struct Case
    {
        const char* rest; // the line after the opening parenthesis
        bool ok;
        int asInt;
        double asDouble;
        const char* asText;
    };
    // An integer fills both numbers, as 0x1F gives 31 and 31.0, but a decimal leaves the integer
    // at 0 instead of truncating: 2.5f gives 0 and 2.5. Reading a number stops at the closing
    // parenthesis, so "42) + M(1);" yields 42.
    const Case cases[] = {
        {"0x1F);", true, 31, 31, ""},
        {"0X1f)", true, 31, 31, ""},
        {"-7);", true, -7, -7, ""},
        {"42) + M(1);", true, 42, 42, ""},
        {"2.5f);", true, 0, 2.5, ""},
        {"-0.25)", true, 0, -0.25, ""},
        {"3.)", true, 0, 3, ""},
        {"\"a\\tb\");", true, 0, 0, "a\tb"},
        {"\"q\\\"\\\\\\n\")", true, 0, 0, "q\"\\\n"},
        {"\"a\"  junk", true, 0, 0, "a"},   // nothing after the closing quote is checked
        {"LIMIT);", true, 12, 12, ""},      // a known name
        {"\"a\\qb\")", false, 0, 0, ""},     // an unknown escape
        {"\"open", false, 0, 0, ""},        // no closing quote on the line
        {" 5)", false, 0, 0, ""},           // no blank allowed
        {"5 )", false, 0, 0, ""},
        {"0x)", false, 0, 0, ""},
        {"1e5)", false, 0, 0, ""},          // no exponent
        {"2.5", false, 0, 0, ""},           // no closing parenthesis
        {"unknown)", false, 0, 0, ""},
        {")", false, 0, 0, ""},
    };
    const std::map<std::string, int> names{{"LIMIT", 12}};
    for (const Case& c : cases)
    {
        MarkedConstant value;
        // The old text shows that a successful read of a number clears what the record held
        // before.
        value.mText = "stale";
        ASSERT_EQ(ReadMarkedValue(c.rest, names, value), c.ok) << c.rest;
        if (c.ok)
        {
            EXPECT_EQ(value.mInt, c.asInt) << c.rest;
            EXPECT_DOUBLE_EQ(value.mDouble, c.asDouble) << c.rest;
            EXPECT_EQ(value.mText, c.asText) << c.rest;
        }
    }
}

TEST_F(MarkedSources, WithNoMarkedUseTheReloadWarnsWithTheFileListNone)
{
    EXPECT_FALSE(Reloader().Reload());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].text, Warning("none"));
    EXPECT_EQ(mBoxes.mBoxes[0].caption, "MODVAL WARNING!");
    // The mask leaves just the icon bits, so the test does not depend on which buttons the box
    // has.
    EXPECT_EQ(mBoxes.mBoxes[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
}

TEST_F(MarkedSources, ReloadStoresTheValuesOfEveryUseAndRegistersTheRest)
{
    AddMarker(0, 1);
    AddMarker(1, 2);
    AddMarker(2, 2); // a second use on the same line takes the next entry
    AddMarker(3, 3);
    AddMarker(4, 4);
    AddMarker(5, 4);
    WriteSource("int a = M(0x1F);\n"
                "int b = M(-7); double c = M(2.5f);\n"
                "const char* d = M(\"a\\tb\");\n"
                "int e = M3(42); int f = (M(LIMIT));\n");
    // This call creates the reloader and registers use 0, which is why the flag of use 1 is still
    // 1 on the next line. The name must be known before the reload parses M(LIMIT).
    Reloader().AddName("LIMIT", 12);
    EXPECT_EQ(mArea[mOffsets[1]], 1) << "not registered before the reload";

    EXPECT_TRUE(Reloader().Reload());
    EXPECT_TRUE(mBoxes.mBoxes.empty());
    EXPECT_EQ(mArea[mOffsets[1]], 0) << "registered by the reload";
    for (size_t use = 0; use < 6; ++use)
        EXPECT_TRUE(Record(use).mValid) << use;
    EXPECT_EQ(Record(0).mInt, 31);
    EXPECT_EQ(Record(1).mInt, -7);
    EXPECT_DOUBLE_EQ(Record(2).mDouble, 2.5);
    EXPECT_EQ(Record(2).mInt, 0);
    EXPECT_EQ(Record(3).mText, "a\tb");
    EXPECT_EQ(Record(4).mInt, 42);
    EXPECT_EQ(Record(5).mInt, 12);
}

TEST_F(MarkedSources, MarkersInCommentsAndStringLiteralsAreIgnored)
{
    AddMarker(0, 3);
    AddMarker(1, 4);
    AddMarker(2, 6);
    AddMarker(3, 8);
    WriteSource("// M(1) in a line comment \\\n"
                "   M(2) still in it\n"
                "/* M(3) */ x = M(4); /* M(5)\n"
                "   M(6) */ s = \"M(7)\"; y = M(8);\n"
                "t = \"a \\\" M(9) \\\n"
                "   M(10)\"; z = SUM(11) + M(12);\n"
                "M(13) is no use at the start of a line; nor are xM(14) or M0(15)\n"
                "w = M9(16);\n");
    EXPECT_TRUE(Reloader().Reload());
    EXPECT_TRUE(mBoxes.mBoxes.empty());
    EXPECT_EQ(Record(0).mInt, 4);
    EXPECT_EQ(Record(1).mInt, 8);
    EXPECT_EQ(Record(2).mInt, 12);
    EXPECT_EQ(Record(3).mInt, 16);
}

TEST_F(MarkedSources, SourceErrorsAreShownWithFileAndLineAndEndTheReload)
{
    struct Case
    {
        const char* source;
        std::string message;
    };
    const Case cases[] = {
        {"int a = 1;\ns = \"open;\n", ": Error parsing quotes"},
        {"s = \"continued \\\n", ": Error parsing quotes"},
        {"int a;\n// comment \\\n", ": Error parsing c++ comment"},
        {"/* never\nclosed\n", ": Error parsing c comment"},
        {"x = M( 5);\n", ".  Parsing Error."},
        {"\n\nx = M(abc);\n", ".  Parsing Error."},
    };
    const int lines[] = {2, 1, 2, 2, 1, 3};
    AddMarker(0, 1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        WriteSource(cases[i].source);
        // One reloader serves all the cases, so the boxes are cleared to count one per reload. A
        // single box also shows that an error is not followed by the warning about unchanged
        // files.
        mBoxes.mBoxes.clear();
        EXPECT_FALSE(Reloader().Reload()) << i;
        ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << i;
        EXPECT_EQ(mBoxes.mBoxes[0].text, "ERROR in " + mSource + " on line " + std::to_string(lines[i]) +
                                             cases[i].message);
        EXPECT_EQ(mBoxes.mBoxes[0].caption, "MODVAL ERROR");
        EXPECT_EQ(mBoxes.mBoxes[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    }
}

TEST_F(MarkedSources, AFileThatCannotBeOpenedIsAnError)
{
    const std::string missing = mDir.file("gone.cpp");
    // The marker names a file that is not written, and registering it puts that file in use. The
    // caption here ends in an exclamation mark, unlike the one for parse errors.
    AddMarker(0, 1, missing);
    EXPECT_FALSE(Reloader().Reload());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].text, "ERROR: Unable to open " + missing + " for reparsing.");
    EXPECT_EQ(mBoxes.mBoxes[0].caption, "MODVAL ERROR!");
}

TEST_F(MarkedSources, OnlyANewerFileCountsAsAChangeThoughValuesAreReadEveryTime)
{
    AddMarker(0, 1);
    // At 200 seconds the source is older than the program at 100, so the reload answers false and
    // warns, yet the value 1 is stored.
    WriteSource("x = M(1);\n", 200); // older than the program
    EXPECT_FALSE(Reloader().Reload());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].text, Warning(mSource));
    EXPECT_EQ(Record(0).mInt, 1);

    // This time lies before the first reload, which ran moments ago, and still counts as a change.
    // File times are therefore not compared with the moment of the last reload.
    WriteSource("x = M(2);\n", 50); // newer than the program
    EXPECT_TRUE(Reloader().Reload());
    EXPECT_EQ(Record(0).mInt, 2);

    // Not saved again: the values are re-read, yet nothing changed.
    mBoxes.mBoxes.clear();
    EXPECT_FALSE(Reloader().Reload());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].text, Warning(mSource));
}

TEST(MarkedConstants, MarkedUsesOfTheProgramReadTheirSourceLines)
{
    BoxRecorder boxes;
    // Evaluating these uses before the reload registers them and so puts their source file in use.
    EXPECT_EQ(markeduses::Count(), 31);
    EXPECT_FLOAT_EQ(markeduses::Scale(), 2.5f);
    EXPECT_EQ(markeduses::Label(), "a\tb");

    const bool changed = ReloadMarkedConstants();
    // The source is older than the program unless it was saved after the build.
    if (!changed)
    {
        ASSERT_EQ(boxes.mBoxes.size(), 1u);
        EXPECT_EQ(boxes.mBoxes[0].caption, "MODVAL WARNING!");
        EXPECT_NE(boxes.mBoxes[0].text.find("MarkedConstantUses.cpp"), std::string::npos) << boxes.mBoxes[0].text;
    }
    else
        EXPECT_TRUE(boxes.mBoxes.empty());
    EXPECT_EQ(markeduses::Count(), 31);
    EXPECT_FLOAT_EQ(markeduses::Scale(), 2.5f);
    EXPECT_EQ(markeduses::Label(), "a\tb");

    // The reload found every marker static of the file in the program, the
    // one never evaluated too, and registered it.
    const std::span<unsigned char> section = platform::marker_section();
    const std::string_view bytes(reinterpret_cast<const char*>(section.data()), section.size());
    std::vector<MarkedConstant*> records;
    for (size_t at = bytes.find(MarkedConstant::kMarker); at != std::string_view::npos;
         at = bytes.find(MarkedConstant::kMarker, at + 1))
    {
        // The text runs up to its terminating zero. Markers of other source files share the
        // section and are passed over.
        const std::string_view text = bytes.substr(at, bytes.find('\0', at) - at);
        if (text.find("MarkedConstantUses.cpp") == std::string_view::npos)
            continue;
        // The search finds the text, but RecordOf takes the start of the marker, where the flag
        // byte is; kMarkerOffset is the distance between them.
        unsigned char* marker = section.data() + at - MarkedConstant::kMarkerOffset;
        EXPECT_EQ(marker[0], 0) << text;
        records.push_back(&MarkedConstantReloader::Process().RecordOf(marker));
    }
    ASSERT_EQ(records.size(), 4u);

    // The uses read their records at run time, whatever the optimiser did:
    // a changed integer shows at once.
    for (MarkedConstant* record : records)
        record->mInt += 46;
    EXPECT_EQ(markeduses::Count(), 77);
    EXPECT_EQ(markeduses::NeverCalled(), 51);
    // The records belong to the whole process, so the change is undone for whatever runs later.
    for (MarkedConstant* record : records)
        record->mInt -= 46;
}
