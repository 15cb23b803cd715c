/*
 * Checks the configuration document: a set of sections with text attributes, reached by keys such
 * as "screen/inner/@b", read from and written to an XML file. Typed values register with the
 * document under a key and a default; load reads the file, and load_values then fills in missing
 * keys, resets text of the wrong type and gives the values their contents. Most tests save and
 * read the file again, because what is written must come back the same. The remaining cases cover
 * damaged, repeated and unwritable content and the messages logged for it.
 */
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/UserConfigValue.h"
#include "lumora/UserConfigValueReadOnly.h"

#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vantr::lumora;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// The start of every file the document saves, with the line ends it uses.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";

class ConfigDocumentTest : public ::testing::Test
{
protected:
    testsupport::TempDir dir;
    std::string file = dir.file("config/game.cfg.xml");
    // Each test gets a document of its own, so no registered value carries over from another test.
    ConfigDocument document;
};

} // namespace

TEST_F(ConfigDocumentTest, MissingFileGetsEveryDefaultWrittenBySectionThenRegistration)
{
    // The sections are registered out of alphabetical order and one key twice, to show that
    // neither affects the layout of the saved file.
    ConfigValueReadOnly<int> lx(document, "screen/@lx", 1024);
    ConfigValueReadOnly<std::string> name(document, "app/@name", "a&b \"c\"");
    ConfigValueReadOnly<int> ly(document, "screen/@ly", 768);
    ConfigValueReadOnly<bool> cheating(document, "debug/@cheating", false);
    ConfigValueReadOnly<float> dt(document, "app/@dt", 0.032f);
    ConfigValueReadOnly<unsigned int> seed(document, "app/@seed", 7u);
    ConfigValueReadOnly<bool> cheating_again(document, "debug/@cheating", false);

    EXPECT_EQ(lx.value(), 0);  // nothing is read before the load pass
    // A missing file makes the load fail, yet the load pass still works and returns true, since it
    // has put defaults into the document.
    EXPECT_FALSE(document.load(file));
    EXPECT_TRUE(document.load_values());
    EXPECT_EQ(lx.value(), 1024);
    EXPECT_EQ(dt.value(), 0.032f);
    EXPECT_EQ(name.value(), "a&b \"c\"");
    EXPECT_EQ(seed.value(), 7u);
    document.set_bool("debug/@cheating", true);  // present: "1"
    document.set_bool("debug/@sound", true);     // added: "true"
    ASSERT_TRUE(document.save(file));

    // Sections come out in alphabetical order, attributes in the order they were added: name, dt
    // and seed in "app", although "screen" was registered first. The key registered twice is
    // written once.
    EXPECT_EQ(read_file(file), kHeader +
                                   "  <app\r\n"
                                   "    name=\"a&amp;b &quot;c&quot;\"\r\n"
                                   "    dt=\"0.0320000015\"\r\n"
                                   "    seed=\"7\" />\r\n"
                                   "  <debug\r\n"
                                   "    cheating=\"1\"\r\n"
                                   "    sound=\"true\" />\r\n"
                                   "  <screen\r\n"
                                   "    lx=\"1024\"\r\n"
                                   "    ly=\"768\" />\r\n"
                                   "</root>\r\n");

    ConfigDocument reread;
    // The defaults differ from the saved values, so a correct result can only have come from the
    // file.
    ConfigValueReadOnly<float> dt2(reread, "app/@dt", 1.0f);
    ConfigValueReadOnly<std::string> name2(reread, "app/@name", "");
    ConfigValueReadOnly<bool> cheating2(reread, "debug/@cheating", false);
    ASSERT_TRUE(reread.load(file));
    // The file holds each registered key with a text that converts, so the pass has nothing to
    // change and returns false.
    EXPECT_FALSE(reread.load_values());
    EXPECT_EQ(dt2.value(), 0.032f);
    EXPECT_EQ(name2.value(), "a&b \"c\"");
    // Stored as "1", while "sound" below is stored as "true"; both forms read as true.
    EXPECT_TRUE(cheating2.value());
    EXPECT_TRUE(reread.get_bool("debug/@sound", false));
}

TEST_F(ConfigDocumentTest, TextThatDoesNotConvertIsResetToTheDefault)
{
    // A leading blank and capital letters are enough to make a conversion fail; the third value is
    // sound and must survive beside them.
    write_file(file, "<root><screen lx=\" 5\" full=\"TRUE\" ly=\"600\"/></root>");
    ConfigValueReadOnly<int> lx(document, "screen/@lx", 1024);
    ConfigValueReadOnly<bool> full(document, "screen/@full", true);
    ConfigValueReadOnly<int> ly(document, "screen/@ly", 768);
    // The log is opened before the load, so that the messages of the load pass are counted.
    const testsupport::ProcessLog log;
    ASSERT_TRUE(document.load(file));
    EXPECT_TRUE(document.load_values());
    EXPECT_EQ(lx.value(), 1024);
    EXPECT_TRUE(full.value());
    EXPECT_EQ(ly.value(), 600);
    EXPECT_EQ(document.find("screen/@lx")->text(), "1024");
    // A switch whose key is already present is reset to "1" or "0"; the words "true" and "false"
    // are for keys added anew.
    EXPECT_EQ(document.find("screen/@full")->text(), "1");
    EXPECT_EQ(log.count("configuration file '" + file + "': key 'screen/@lx' holds ' 5', not a value of type int"), 1u)
        << log.added();
}

// The writable switch is read at the time of use: a text that is no
// boolean would fail every read, so the load pass resets it, the other
// user values alike, and the document written back holds the defaults.
TEST_F(ConfigDocumentTest, AUserValueOfTheWrongTypeIsResetAndWrittenBack)
{
    write_file(file, "<root><screen acceleration_3d=\"maybe\" full_screen=\"2\"/><sound volume=\"loud\"/></root>");
    UserConfigValue<bool> accel(document, "screen/@acceleration_3d", true);
    UserConfigValueReadOnly<bool> full(document, "screen/@full_screen", false);
    UserConfigValueReadOnly<int> volume(document, "sound/@volume", 30);
    const testsupport::ProcessLog log;
    ASSERT_TRUE(document.load(file));
    document.load_values();
    EXPECT_TRUE(document.values_reset()) << "the file is to be kept before it is written back";
    // The fallback is the opposite of the default, so true proves that the document itself now
    // holds the reset value.
    EXPECT_TRUE(document.get_bool(accel.key(), false));
    EXPECT_FALSE(full.value());
    EXPECT_EQ(volume.value(), 30);
    // One message for each key: the count would show both a reset that went unreported and one
    // reported twice.
    for (const char* key : {"screen/@acceleration_3d", "screen/@full_screen", "sound/@volume"})
        EXPECT_EQ(log.count("configuration file '" + file + "': key '" + key + "'"), 1u) << key << log.added();
    ASSERT_TRUE(document.save(file));
    ConfigDocument reread;
    ASSERT_TRUE(reread.load(file));
    // Read through a second document without a load pass, so the text seen is what the file holds
    // and not a default filled in.
    EXPECT_EQ(reread.find("screen/@acceleration_3d")->text(), "1");
    EXPECT_EQ(reread.find("sound/@volume")->text(), "30");
    // Loaded again, the values written back are sound.
    ASSERT_TRUE(document.load(file));
    document.load_values();
    EXPECT_FALSE(document.values_reset());
}

// For plain values the pass returns false when the file holds them all. User values make it return
// true even then, so a caller that saves on this result also saves after such a load.
TEST_F(ConfigDocumentTest, UserValuesAlwaysReportAChange)
{
    UserConfigValueReadOnly<int> last(document, "profiles/@count", 3);
    UserConfigValue<bool> accel(document, "screen/@acceleration_3d", true);
    write_file(file, "<root><profiles count=\"5\"/><screen acceleration_3d=\"0\"/></root>");
    ASSERT_TRUE(document.load(file));
    EXPECT_TRUE(document.load_values());
    EXPECT_EQ(last.value(), 5);
    // The fallback true differs from the stored "0", so false has to come from the file.
    EXPECT_FALSE(document.get_bool(accel.key(), true));

    // The failed load also drops what was read before: the switch was "0" and now gets its
    // default, true.
    ASSERT_TRUE(document.load(dir.file("none.xml")) == false);
    EXPECT_TRUE(document.load_values());
    EXPECT_TRUE(document.get_bool(accel.key(), false));
}

TEST_F(ConfigDocumentTest, NestedSectionsReadBackAsThemselves)
{
    // The empty "app" element has no attributes and therefore does not appear in the saved text
    // below.
    write_file(file, "<root><screen lx=\"1\"><inner a=\"2\" b=\"3\"/></screen><app/></root>");
    ASSERT_TRUE(document.load(file));
    EXPECT_EQ(document.get_int("screen/@lx", 0), 1);
    EXPECT_EQ(document.get_int("screen/inner/@b", 0), 3);
    EXPECT_EQ(document.find("screen/@ly"), nullptr);
    // Asking with a fallback does not add the key: "ly" is missing from the file saved afterwards.
    EXPECT_EQ(document.get_int("screen/@ly", 7), 7);

    // The parents "deep" and "a" have no attributes of their own and are still written, since "b"
    // has to stand inside them.
    document.set_int("deep/a/b/@x", -1);
    ASSERT_TRUE(document.save(file));
    EXPECT_EQ(read_file(file), kHeader +
                                   "  <deep>\r\n"
                                   "    <a>\r\n"
                                   "      <b\r\n"
                                   "        x=\"-1\" />\r\n"
                                   "    </a>\r\n"
                                   "  </deep>\r\n"
                                   "  <screen\r\n"
                                   "    lx=\"1\">\r\n"
                                   "    <inner\r\n"
                                   "      a=\"2\"\r\n"
                                   "      b=\"3\" />\r\n"
                                   "  </screen>\r\n"
                                   "</root>\r\n");
    ConfigDocument reread;
    ASSERT_TRUE(reread.load(file));
    // Comparing the whole section table also catches an attribute that moved to another element.
    EXPECT_EQ(reread.sections(), document.sections());
}

TEST_F(ConfigDocumentTest, FailedSaveKeepsTheOldFile)
{
    write_file(file, "old");
    std::filesystem::create_directories(file + ".tmp");  // the temporary file cannot be made
    document.set_int("a/@b", 1);
    // The new text goes to the temporary file first, so a failure there comes before the old file
    // is touched.
    EXPECT_FALSE(document.save(file));
    EXPECT_EQ(read_file(file), "old");
}

// A file edited or damaged by hand can hold names the file format cannot
// write again as themselves: they are left out, named in the log, and the
// rest is written back as it was read.
TEST_F(ConfigDocumentTest, NamesTheFileCannotHoldAreLeftOutAndLogged)
{
    write_file(file, "<root><screen lx=\"1\"/></root>");
    ASSERT_TRUE(document.load(file));
    // From here on, names with a blank, an "&", an empty path element, a leading slash and a "<"
    // stand beside one ordinary key, "sound/@ok".
    document.set_string("screen/@full screen", "1");
    document.set_string("screen/@x&amp;", "2");
    document.set_string("sound/@ok", "3");
    document.set_string("a//b/@x", "4");
    document.set_string("/top/@y", "5");
    document.set_string("bad<name/@z", "6");
    const testsupport::ProcessLog log;
    // Leaving names out does not count as a failed save.
    ASSERT_TRUE(document.save(file));
    ConfigDocument reread;
    ASSERT_TRUE(reread.load(file));
    // The two keys with ordinary names are all that remains, and "screen" keeps "lx" though two of
    // its other attributes were dropped.
    const std::map<std::string, ConfigDocument::Section> kept = {
        {"screen", {{"lx", ConfigAttribute("1")}}}, {"sound", {{"ok", ConfigAttribute("3")}}}};
    EXPECT_EQ(reread.sections(), kept);
    // Each message names the exact part that cannot be written, and each is logged once in the
    // save.
    for (const char* named : {"attribute 'full screen' of 'screen'", "attribute 'x&amp;' of 'screen'",
                              "section 'a//b' has an element without a name", "section '/top'",
                              "element 'bad<name'"})
        EXPECT_EQ(log.count(named), 1u) << named << "\n" << log.added();
}

// A file cut short keeps what came before the cut and says what stopped it.
TEST_F(ConfigDocumentTest, AFileCutShortKeepsWhatCameBeforeAndTellsTheFault)
{
    const std::string whole = "<root><music volume=\"50\"/><sound volume=\"30\"/></root>";
    write_file(file, whole);
    ASSERT_TRUE(document.load(file));
    // A whole file leaves the fault empty, so text in it later can only come from the shortened
    // one.
    EXPECT_EQ(document.fault(), "");
    // Eight characters from "<sound" leave "<sound v": the cut falls inside an attribute's name.
    write_file(file, whole.substr(0, whole.find("<sound") + 8));
    // The load still succeeds, so the fault text is the caller's sign that the file was
    // incomplete.
    ASSERT_TRUE(document.load(file));
    EXPECT_NE(document.fault(), "");
    EXPECT_EQ(document.get_int("music/@volume", 0), 50);
    // An attribute that was cut off is not stored at all, not even with an empty value.
    EXPECT_FALSE(document.exists("sound/@volume"));
}

// A value ending in "/" before the children of its element would read as a
// tag that closes itself, giving the children to the parent; the last value
// of a tag that closes itself would have its entities decoded twice.
TEST_F(ConfigDocumentTest, AValueEndingInASlashKeepsTheElementsChildrenInside)
{
    document.set_string("music/@folder", "songs/");
    // The text itself contains "&amp;", so its ampersand is escaped on saving. Decoding once gives
    // "a&amp;b" back; decoding twice would give "a&b".
    document.set_string("sound/@name", "a&amp;b");  // decoded once
    // This child makes "music" an element with content, so that "songs/" is the last value before
    // a tag that stays open.
    document.set_string("music/inner/@a", "1");
    ASSERT_TRUE(document.save(file));
    ConfigDocument reread;
    ASSERT_TRUE(reread.load(file));
    EXPECT_EQ(reread.sections(), document.sections());
}

// A section given twice, as a file edited by hand or merged may hold it:
// each key is read once, with its first value, which the game reads and
// writes back once, so the next start reads the same.
TEST_F(ConfigDocumentTest, ASectionGivenTwiceKeepsEachKeysFirstValueAndWritesItOnce)
{
    // "volume" occurs in both "sound" sections, "muted" in the second alone, and the repeated
    // nested element checks the same rule one level down.
    write_file(file, "<root><sound volume=\"10\"/><music volume=\"40\"/>"
                     "<sound volume=\"90\" muted=\"0\"/><music><inner a=\"1\"/><inner a=\"2\"/></music></root>");
    const testsupport::ProcessLog log;
    ASSERT_TRUE(document.load(file));
    EXPECT_EQ(document.get_int("sound/@volume", 0), 10);
    EXPECT_EQ(document.get_int("sound/@muted", 1), 0) << "a key of the second only is read";
    EXPECT_EQ(document.get_int("music/inner/@a", 0), 1);
    // The message names the key that was repeated, so the value left unused can be found in the
    // file.
    EXPECT_EQ(log.count("configuration file '" + file + "': key 'sound/@volume' is given again"), 1u) << log.added();
    ASSERT_TRUE(document.save(file));
    // The two "sound" sections become one, with "muted" after "volume", and the first "inner"
    // value is the one written.
    EXPECT_EQ(read_file(file), kHeader +
                                   "  <music\r\n"
                                   "    volume=\"40\">\r\n"
                                   "    <inner\r\n"
                                   "      a=\"1\" />\r\n"
                                   "  </music>\r\n"
                                   "  <sound\r\n"
                                   "    volume=\"10\"\r\n"
                                   "    muted=\"0\" />\r\n"
                                   "</root>\r\n");
    ConfigDocument reread;
    ASSERT_TRUE(reread.load(file));
    EXPECT_EQ(reread.get_int("sound/@volume", 0), 10) << "the next start reads the same";
    // Two keys, "volume" and "muted": the repeated one has not been stored a second time.
    EXPECT_EQ(reread.sections().at("sound").size(), 2u);
}
