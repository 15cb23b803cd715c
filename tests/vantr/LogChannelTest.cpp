/*
 * Writes log lines through channels, a stream and a file buffer, and compares the resulting file
 * byte for byte. A channel hands out an entry, which puts a prefix before the text and indents
 * further lines by the prefix's width; std::endl sends the text on to the file. The file is not
 * created until something is written out. Later tests move an open log to another folder and check
 * what happens when no file can be opened. The channels refer to the stream and the stream to the
 * buffer, so they are built in one order and released in the reverse.
 */
#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogRules.h"
#include "vantr/LogStream.h"

#include "platform/files/FileHandle.h"
#include "platform/system/DebugOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kOutTrunc = 2 | 16;

// A log file of its own in a fresh folder, with unnamed channels of the
// three kinds bound to it; named lines go through named entries.
class LogFile : public ::testing::Test
{
protected:
    // Must not run over an open log: assigning the new buffer would destroy the old one while the
    // old stream and channels still refer to it. Call close first.
    void open(bool mirror = false)
    {
        buffer = std::make_unique<vantr::LogFileBuf>(mirror);
        stream = std::make_unique<vantr::LogStream>(*buffer, path, kOutTrunc);
        error = std::make_unique<vantr::LogChannel>(*stream, vantr::LogChannel::kError);
        warning = std::make_unique<vantr::LogChannel>(*stream, vantr::LogChannel::kWarning);
        info = std::make_unique<vantr::LogChannel>(*stream, vantr::LogChannel::kInfo);
    }
    void SetUp() override { open(); }
    // Lets go of the channels, then the stream and last the buffer, which writes out any text it
    // still holds.
    void close()
    {
        error.reset();
        warning.reset();
        info.reset();
        stream.reset();
        buffer.reset();
    }
    std::string text() const { return testsupport::read_file(path); }

    testsupport::TempDir dir;
    // Built from dir, so it has to be declared after it. The same order makes the pointers below
    // go first at the end of a test, while the folder still exists.
    std::string path = dir.file("game.log");
    std::unique_ptr<vantr::LogFileBuf> buffer;
    std::unique_ptr<vantr::LogStream> stream;
    std::unique_ptr<vantr::LogChannel> error, warning, info;
};

TEST_F(LogFile, PrefixesByNameAndKind)
{
    error->entry() << "e" << std::endl;
    warning->entry() << "w" << std::endl;
    info->entry() << "i" << std::endl;
    // The second argument is the level of the line, which is weighed against the thresholds set
    // for that name.
    error->named_entry("vantr.io", 0) << "named" << std::endl;
    info->named_entry("UndoBug", 0) << 42 << std::endl;
    EXPECT_EQ(text(), "[] error: e\n"
                      "[] warning: w\n"
                      "[] i\n"
                      "[vantr.io] error: named\n"
                      "[UndoBug] 42\n");
}

TEST_F(LogFile, ContinuationLinesAreIndentedByThePrefix)
{
    error->named_entry("vantr.io", 0) << "one\ntwo\nthree" << std::endl;
    // The prefix "[vantr.io] error: " is 10 + 1 + 6 + 1 = 18 characters wide.
    const std::string indent(18, ' ');
    const std::string three_lines = "[vantr.io] error: one\n" + indent + "two\n" + indent + "three\n";
    EXPECT_EQ(text(), three_lines);

    // Text after a flushed line end of the same entry goes on indented.
    {
        // The entry is kept in a variable so that it outlives the first std::endl. The second line
        // belongs to the same entry and gets three spaces, the width of "[] ", in place of a new
        // prefix.
        vantr::LogEntry entry = info->entry();
        entry << "first" << std::endl;
        entry << "second" << std::endl;
    }
    EXPECT_EQ(text(), three_lines + "[] first\n   second\n");
}

TEST_F(LogFile, SameChannelAndKindJoinUnderOnePrefixOthersFlushFirst)
{
    info->entry() << "a";
    info->entry() << "b" << std::endl;
    EXPECT_EQ(text(), "[] ab\n");

    // Text without a line end waits for more of its own kind. An entry of another kind pushes it
    // out as it is, so the new prefix follows on the same line.
    info->entry() << "pending";
    error->entry() << "other kind" << std::endl;
    EXPECT_EQ(text(), "[] ab\n[] pending[] error: other kind\n");
}

TEST_F(LogFile, TheProgramsTextIsStoredAsUtf8)
{
    // "Уровни" and a no-break space in windows-1251, and the prefix's width
    // counted in those characters, not in the file's bytes.
    error->entry() << "\xD3\xF0\xEE\xE2\xED\xE8\xA0ok\nnext" << std::endl;
    // The indent is ten spaces, for the ten characters of "[] error: ". The Cyrillic letters take
    // one byte each in the program and two in the file.
    EXPECT_EQ(text(), "[] error: \u0423\u0440\u043E\u0432\u043D\u0438\u00A0ok\n          next\n");
}

TEST_F(LogFile, StartLineAndLogTextWriteTheirValue)
{
    // Both helpers return something that takes further output, so the number joins the same line.
    vantr::LogChannel::start_line(*info, "start ") << 1 << std::endl;
    vantr::log_text(*info, std::string("text ")) << 2 << std::endl;
    vantr::log_text(*info, 'c') << std::endl;
    EXPECT_EQ(text(), "[] start 1\n[] text 2\n[] c\n");
}

TEST_F(LogFile, TextStillBufferedIsWrittenWhenTheBufferGoes)
{
    info->entry() << "no line end";
    // Without a line end or flush nothing has been written out, and so there is no file yet.
    EXPECT_FALSE(std::filesystem::exists(path));
    close();
    EXPECT_EQ(text(), "[] no line end");
}

TEST_F(LogFile, LongEntriesSpanSeveralPages)
{
    // Longer than one page of the buffer, so the text must come through unbroken and the indent
    // still be known on the line after it.
    const std::string line(10000, 'x');
    info->entry() << line << "\nend" << std::endl;
    EXPECT_EQ(text(), "[] " + line + "\n   end\n");
}

TEST_F(LogFile, SwitchedOffLinesWriteNothingAndCreateNoFile)
{
    // An info line is on while its level does not exceed the threshold: with 2, level 3 is dropped
    // and level 2 is written. The rules belong to the whole process, so the test uses a name of
    // its own.
    vantr::LogRules::process().find_or_create("test.quiet").thresholds[vantr::kLogInfo] = 2;
    const vantr::LogEntry entry = info->named_entry("test.quiet", 3);
    EXPECT_FALSE(entry.is_on());
    // Output to an entry that is off must not even cause the file to be created.
    entry << "dropped" << std::endl;
    EXPECT_FALSE(std::filesystem::exists(path));
    info->named_entry("test.quiet", 2) << "kept" << std::endl;
    EXPECT_EQ(text(), "[test.quiet] kept\n");
}

TEST_F(LogFile, ErrorsAndWarningsAreMirroredOnlyWhenADebuggerWasThere)
{
    std::vector<std::string> mirrored;
    // The sink refers to the local vector, so the previous one has to be put back before this test
    // ends.
    const platform::DebugSink previous =
        platform::set_debug_output_sink([&](std::string_view text) { mirrored.emplace_back(text); });
    // The first round mirrors nothing. The second passes on the error and the warning but not the
    // info line, which leaves exactly two texts.
    for (bool mirror : {false, true}) {
        // SetUp or the round before left a log open, and it has to be released before a new one is
        // opened on the same path.
        close();
        open(mirror);
        error->entry() << "e" << std::endl;
        warning->entry() << "w" << std::endl;
        info->entry() << "i" << std::endl;
    }
    platform::set_debug_output_sink(previous);
    EXPECT_EQ(mirrored, (std::vector<std::string>{"[] error: e\n", "[] warning: w\n"}));
}

TEST_F(LogFile, EntriesOfThreadsAreNotInterleaved)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            // Each message is put together from several outputs and spans two lines, which gives
            // other threads many chances to break in if an entry did not hold its text together.
            for (int i = 0; i < 200; ++i)
                info->entry() << "thread " << t << " line " << i << '\n' << "tail" << std::endl;
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::string log = text();
    std::size_t lines = 0;
    for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        // An even count stands for the first line of a message and an odd one for its tail. An
        // interleaved entry would upset this alternation or the total of 4 * 200 * 2 = 1600 lines.
        if (lines % 2 == 0)
            EXPECT_EQ(line.rfind("[] thread ", 0), 0u) << line;
        else
            EXPECT_EQ(line, "   tail");
        ++lines;
    }
    EXPECT_EQ(lines, 4u * 200u * 2u);
}

// The log begun in the folder its fallback chose, moved to the folder the
// program names later: it goes on there, the log of the run before kept.
TEST(LogStream, AnOpenLogMovedIntoAnotherFolderGoesOnThere)
{
    testsupport::TempDir dir;
    const std::string fallback = dir.file("data/game");
    const std::string player = dir.file("data/Vantrel58/Product/publisher");
    testsupport::write_file(player + "/game.log", "the run before\n");
    std::filesystem::create_directories(fallback);
    {
        vantr::LogFileBuf buffer(false);
        vantr::LogStream stream(buffer, fallback + "/game.log", kOutTrunc);
        vantr::LogChannel channel(stream, vantr::LogChannel::kInfo);
        channel.entry() << "before" << std::endl;
        // The folder is given once with a closing slash and once without; the second call must
        // recognise it as the folder the log is already in.
        buffer.move_into(player + "/");
        channel.entry() << "after" << std::endl;
        EXPECT_EQ(buffer.opened_path(), player + "/game.log");
        buffer.move_into(player);
        EXPECT_EQ(buffer.opened_path(), player + "/game.log") << "already there";
    }
    // The line written before the move has come along, and the older log in that folder has been
    // renamed instead of overwritten.
    EXPECT_EQ(testsupport::read_file(player + "/game.log"), "[] before\n[] after\n");
    EXPECT_EQ(testsupport::read_file(player + "/game.prev.log"), "the run before\n");
    EXPECT_FALSE(std::filesystem::exists(fallback)) << "the folder it left, empty, is gone";
}

// Where another copy of the program writes the log of that folder, the log
// moved there leaves that one and its previous version alone, and takes
// the first free numbered name.
TEST(LogStream, AnOpenLogMovedBesideALogBeingWrittenTakesANumberedName)
{
    testsupport::TempDir dir;
    const std::string fallback = dir.file("data/game");
    const std::string player = dir.file("data/Vantrel58/Product/publisher");
    // The plain name is in use and game_1.log is taken, so the first free numbered name is
    // game_2.log. All three files must keep their text.
    const std::vector<std::pair<std::string, std::string>> theirs = {
        {"game.log", "the running copy\n"}, {"game.prev.log", "the run before\n"}, {"game_1.log", "unrelated\n"}};
    for (const auto& [name, text] : theirs)
        testsupport::write_file(player + "/" + name, text);
    platform::FileHandle running;
    // Holding the file open for writing plays the part of the other running copy. Opening it to
    // append leaves its text as it is.
    ASSERT_TRUE(running.open(player + "/game.log", platform::open_mode::kOut | platform::open_mode::kApp));
    std::filesystem::create_directories(fallback);
    {
        vantr::LogFileBuf buffer(false);
        vantr::LogStream stream(buffer, fallback + "/game.log", kOutTrunc);
        vantr::LogChannel channel(stream, vantr::LogChannel::kInfo);
        channel.entry() << "before" << std::endl;
        buffer.move_into(player);
        channel.entry() << "after" << std::endl;
        EXPECT_EQ(buffer.opened_path(), player + "/game_2.log");
    }
    EXPECT_EQ(testsupport::read_file(player + "/game_2.log"), "[] before\n[] after\n");
    for (const auto& [name, text] : theirs)
        EXPECT_EQ(testsupport::read_file(player + "/" + name), text) << name;
    EXPECT_FALSE(std::filesystem::exists(fallback));
}

TEST(LogStream, AFileThatCannotBeOpenedIsNotTriedAgain)
{
    testsupport::TempDir dir;
    // The fallback opener makes a folder in the application-data folder.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Copied before setenv is called, since that call may invalidate the pointer returned by
    // getenv.
    const std::string previous_data_home = data_home != nullptr ? data_home : "";
    // Points the fallback into the temporary folder, so that a file it made there would show up in
    // the count below.
    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    // Counts regular files only, because the fallback may leave an empty folder behind.
    auto files_made = [&] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    };
    {
        vantr::LogFileBuf buffer(false);
        // out + app + trunc is a mode no file opens with, in any folder.
        vantr::LogStream stream(buffer, dir.file("refused.log"), 8 | 16);
        vantr::LogChannel channel(stream, vantr::LogChannel::kInfo);
        channel.entry() << "lost" << std::endl;
        EXPECT_STREQ(channel.file_name(), "");
        // The second line meets a buffer whose open has already failed; it too must be dropped
        // without leaving a file.
        channel.entry() << "lost too" << std::endl;
    }
    // The environment is put back before the final check. A variable that was not set is removed
    // again, since an empty value is not the same as none.
    if (data_home != nullptr)
        setenv("XDG_DATA_HOME", previous_data_home.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(files_made(), 0u);
}

TEST(LogStream, AStreamWithoutFileDropsEverything)
{
    vantr::LogFileBuf buffer(false);
    // Given no path, the stream still accepts entries and has no file name to report.
    vantr::LogStream stream(buffer);
    vantr::LogChannel channel(stream, vantr::LogChannel::kInfo);
    channel.entry() << "nowhere" << std::endl;
    EXPECT_STREQ(channel.file_name(), "");
}

} // namespace
