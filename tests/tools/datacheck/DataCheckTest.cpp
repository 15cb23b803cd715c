/*
 * Runs the data checker over a small data folder and one source file, both written to temporary
 * folders, and compares the lines it reports. The fixture's constructor writes a complete set in
 * which the names asked for are all there. A test then rewrites or removes a file and calls
 * findings(), which builds a new checker over what lies on disk at that moment. The parameterised
 * cases make one change each and expect exactly one line. The other tests cover skin paths, a
 * missing texts file, broken XML, bonus groups that cannot start and a missing data folder.
 */
#include "DataCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::TempDir;
using testsupport::write_file;

// The spoken texts of the fixture's one dialogue: a phrase, a question and its answer.
constexpr char kQuestTexts[] = R"(<dialogs><quests><q><sub_quests><intro><dialog><phrase_1 text="Welcome"/>)"
                               R"(<question text="Where to?"><answer_1 text="The hall"/></question>)"
                               R"(</dialog></intro></sub_quests></q></quests></dialogs>)";

// A small built data folder that has everything its own files and the code
// below ask for; each test takes one thing away.
class DataCheckTest : public ::testing::Test
{
protected:
    // Runs anew for each test, so a file changed by one test is whole again in the next. The files
    // refer to each other: a name changed in one has to change in those that use it and in the
    // findings expected below.
    DataCheckTest()
    {
        // FONT_A ties the skin to resources.xml. The position is read by the code below through a
        // reader of that name, without the attribute being spelled out.
        data("skin_en.xml", R"(<menu><panel position="1,2"><font id="FONT_A"/></panel></menu>)");
        data("en.xml", R"(<menu><greeting>Hello</greeting><objs><cup>Cup</cup><vase>Vase</vase></objs>)"
                       R"(<comics><intro text0="Once"/></comics>)" + std::string(kQuestTexts) + "</menu>");
        data("common_skin.xml", R"(<menu><game speed="2"/><comics><intro/></comics><main playlist="data/music/menu.txt"/></menu>)");
        data("music/menu.txt", "data/music/dusk.ogg\r\n\r\ndata/music/tune.mod\r\n");
        data("music/dusk.ogg", "");
        data("music/tune.mod", "");
        // SetDefaults holds for the entries after it: logo becomes IMAGE_logo at data/images/logo,
        // and the second one clears the prefix, so the font keeps the id FONT_A. The image paths
        // carry no extension; a .png file answers one and a .jpg file the other.
        data("resources.xml", R"(<ResourceManifest><Resources id="Init">)"
                              R"(<SetDefaults path="data/images" idprefix="IMAGE_"/><Image path="logo"/><Image path="sky"/>)"
                              R"(<SetDefaults path="data/fonts" idprefix=""/><Font id="FONT_A" path="sans.txt"/>)"
                              R"(</Resources></ResourceManifest>)");
        data("images/logo.png", "");
        data("images/sky.jpg", "");
        data("fonts/sans.txt", "");
        data("sound/game/tip.ogg", "");
        data("Gui/Comics/intro/image0.png", "");
        data("Gui/objects/cup.png", "");
        data("Gui/objects/jug.png", "");
        data("Gui/objects/vase.png", "");
        // A second vase.png in another folder, so that taking away the one in Gui/objects shows
        // that this copy does not stand in for it.
        data("Gui/icons/vase.png", "");
        // Each action asks for something elsewhere: hall for hall.xml, pipe_1 for an element of
        // mini_games.xml, intro for a dialogue in dialogs.xml, keeper for dialogs/keeper.xml, and
        // the comic for a folder of pictures, spelled with backslashes, and a path in the skins or
        // the texts.
        data("logic/levels/campaign.xml",
             R"(<root><campaign><chapter0><level0>)"
             R"(<action0 type="game" fname="hall"/><action1 type="mini_game" mini_game_type="pipe" id="pipe_1"/>)"
             R"(<action2 type="dialog" id="intro" background_level="keeper"/>)"
             R"(<action3 type="comics" images_folder="data\Gui\Comics\intro" fragments_skin_path="menu/comics/intro"/>)"
             R"(</level0></chapter0></campaign></root>)");
        data("logic/levels/hall.xml", R"(<root><level><obj title_key="cup"/><obj title_key="vase"/>)"
                                      R"(<presentation file_name="cup.png"/><presentation file_name="jug.png"/>)"
                                      R"(<presentation file_name="vase.png"/></level></root>)");
        data("logic/levels/dialogs/keeper.xml", "<root/>");
        data("logic/levels/mini_games.xml", R"(<mini_games><pipe/><pipe_1/></mini_games>)");
        // The texts for these lie in kQuestTexts under phrase_1 and answer_1, numbered although
        // the elements here are not: the answer's is looked up as question/answer_1/@text.
        data("logic/levels/dialogs.xml", R"(<quests><q><sub_quests><intro><dialog><phrase talker="butler"/>)"
                                         R"(<question talker="butler"><answer/></question></dialog></intro>)"
                                         R"(</sub_quests></q></quests>)");
        code("gui/Greeting.cpp", R"(
constexpr char kGame[] = "menu/game";
void greet(Skin& skin, const Obj& obj)
{
    show(skin.text("menu/greeting"), skin.position("menu/panel"), lumora::common_skin()->float_value(kGame, "speed"));
    show(skin.text("menu/objs/" + obj.title_key), skin.image("IMAGE_logo"));
    play_sound("data//sound//game//tip");
    // A default at the call: the data may leave it out.
    show(skin.float_value_or(kGame, "slow", 1.0f));
}
)");
    }

    void data(const std::string& file, const std::string& text) { write_file(m_data.path() / file, text); }
    void code(const std::string& file, const std::string& text) { write_file(m_code.path() / "src" / file, text); }
    // A misspelt name is no error here: std::filesystem::remove then returns false and the data
    // stays complete.
    void remove(const std::string& file) { std::filesystem::remove(m_data.path() / file); }

    // Checks the files as they are at the call, so a test may change them and ask again. The
    // findings spell code places from the folder passed last, as in src/gui/Greeting.cpp.
    std::vector<std::string> findings() const
    {
        return datacheck::DataCheck(m_data.path(), m_code.path() / "src", m_code.path()).findings();
    }

private:
    TempDir m_data;
    TempDir m_code;
};

// The baseline for the other tests: they compare whole lists, so a finding in the untouched data
// would turn up in their results too.
TEST_F(DataCheckTest, DataThatHasWhatItNamesAndTheCodeReadsPasses)
{
    EXPECT_EQ(findings(), std::vector<std::string>{});
}

struct Gap
{
    // Shown when the case fails; it takes no part in the check.
    const char* what;
    const char* file;     // rewritten without the part, or removed when `text` is null
    const char* text;
    const char* finding;  // the one line expected
};

class DataGaps : public DataCheckTest, public ::testing::WithParamInterface<Gap>
{
};

// data() replaces the whole file, so a case's text repeats all that should stay. The lists are
// compared as a whole: a second finding fails the case as much as a missing one.
TEST_P(DataGaps, EachIsNamedWithThePlaceThatAsksForIt)
{
    const Gap& gap = GetParam();
    if (gap.text)
        data(gap.file, gap.text);
    else
        remove(gap.file);
    EXPECT_EQ(findings(), std::vector<std::string>{gap.finding}) << gap.what;
}

// Where a finding gives a place, it is the one that asks, not the file that was changed: without
// the font in resources.xml, the line names skin_en.xml. Keys in code are put together first:
// kGame and "speed" give menu/game/@speed, and "menu/objs/" with the title key vase gives
// menu/objs/vase. The rewritten en.xml texts repeat the rest of the quest dialogue, since its loss
// would add findings. The value "slow" is in neither skin, yet adds no finding, as it is read with
// a default.
INSTANTIATE_TEST_SUITE_P(
    Missing, DataGaps,
    ::testing::Values(
        Gap{"a manifest's image", "images/logo.png", nullptr,
            R"(resource image "IMAGE_logo": file "data/images/logo" is missing)"},
        Gap{"a text the code reads", "en.xml",
            R"(<menu><objs><cup>Cup</cup><vase>Vase</vase></objs><comics><intro text0="Once"/></comics>)"
            R"(<dialogs><quests><q><sub_quests><intro><dialog><phrase_1 text="Welcome"/><question text="Where to?">)"
            R"(<answer_1 text="The hall"/></question></dialog></intro></sub_quests></q></quests></dialogs></menu>)",
            R"(src/gui/Greeting.cpp:5: text "menu/greeting" is missing)"},
        Gap{"one of the texts completed from the data", "en.xml",
            R"(<menu><greeting>Hello</greeting><objs><cup>Cup</cup></objs><comics><intro text0="Once"/></comics>)"
            R"(<dialogs><quests><q><sub_quests><intro><dialog><phrase_1 text="Welcome"/><question text="Where to?">)"
            R"(<answer_1 text="The hall"/></question></dialog></intro></sub_quests></q></quests></dialogs></menu>)",
            R"(src/gui/Greeting.cpp:6: text "menu/objs/vase" is missing)"},
        Gap{"an answer's spoken text", "en.xml",
            R"(<menu><greeting>Hello</greeting><objs><cup>Cup</cup><vase>Vase</vase></objs><comics><intro text0="Once"/></comics>)"
            R"(<dialogs><quests><q><sub_quests><intro><dialog><phrase_1 text="Welcome"/><question text="Where to?"/>)"
            R"(</dialog></intro></sub_quests></q></quests></dialogs></menu>)",
            R"(logic/levels/dialogs.xml: text "menu/dialogs/quests/q/sub_quests/intro/dialog/question/answer_1/@text" is missing)"},
        Gap{"a skin value of the common skin", "common_skin.xml",
            R"(<menu><comics><intro/></comics><main playlist="data/music/menu.txt"/></menu>)",
            R"(src/gui/Greeting.cpp:5: skin value "menu/game/@speed" is missing in the common skin)"},
        Gap{"a value the code reads by the reader's name", "skin_en.xml", R"(<menu><panel><font id="FONT_A"/></panel></menu>)",
            R"(src/gui/Greeting.cpp:5: skin value "menu/panel/@position" is missing)"},
        Gap{"a skin's font", "resources.xml",
            R"(<ResourceManifest><Resources id="Init"><SetDefaults path="data/images" idprefix="IMAGE_"/>)"
            R"(<Image path="logo"/><Image path="sky"/></Resources></ResourceManifest>)",
            R"(skin_en.xml:1 @id: resource "FONT_A" is missing)"},
        Gap{"a sound the code plays", "sound/game/tip.ogg", nullptr,
            R"(src/gui/Greeting.cpp:7: file "data//sound//game//tip" is missing)"},
        Gap{"an object's picture", "Gui/objects/cup.png", nullptr,
            R"(logic/levels/hall.xml:1 @file_name: file "cup.png" is missing)"},
        Gap{"an object's picture in another folder only", "Gui/objects/vase.png", nullptr,
            R"(logic/levels/hall.xml:1 @file_name: file "vase.png" is missing)"},
        Gap{"a campaign's level", "logic/levels/hall.xml", nullptr,
            R"(logic/levels/campaign.xml:1 @fname: level "hall" is missing)"},
        Gap{"a dialogue's scene", "logic/levels/dialogs/keeper.xml", nullptr,
            R"(logic/levels/campaign.xml:1 @background_level: level "dialogs/keeper" is missing)"},
        Gap{"a campaign's mini-game", "logic/levels/mini_games.xml", R"(<mini_games><pipe/></mini_games>)",
            R"(logic/levels/campaign.xml:1 @id: mini-game "pipe_1" is missing)"},
        Gap{"a campaign's dialogue", "logic/levels/dialogs.xml", R"(<quests><q><sub_quests/></q></quests>)",
            R"(logic/levels/campaign.xml:1 @id: quest dialogue "intro" is missing)"},
        Gap{"a playlist's track", "music/tune.mod", nullptr, R"(music/menu.txt:3: file "data/music/tune.mod" is missing)"},
        Gap{"a comic's pictures", "Gui/Comics/intro/image0.png", nullptr,
            R"(logic/levels/campaign.xml:1 @images_folder: file "data\Gui\Comics\intro" is missing)"}));

TEST_F(DataCheckTest, ASkinPathNamedByTheDataMayLieInEitherSkinOrInTheTexts)
{
    // The common skin loses the comic's entry and stays that way for the second half, where the
    // texts lose theirs too. Only then is the path found nowhere.
    data("common_skin.xml", R"(<menu><game speed="2"/><main playlist="data/music/menu.txt"/></menu>)");
    EXPECT_EQ(findings(), std::vector<std::string>{}) << "the texts have the comic's captions";
    data("en.xml", R"(<menu><greeting>Hello</greeting><objs><cup>Cup</cup><vase>Vase</vase></objs>)" +
                       std::string(kQuestTexts) + "</menu>");
    EXPECT_EQ(findings(), std::vector<std::string>{
                              R"(logic/levels/campaign.xml:1 @fragments_skin_path: text or skin path "menu/comics/intro" is missing)"});
}

TEST_F(DataCheckTest, AMissingTextsFileIsNamedAndEveryTextReadIsStillChecked)
{
    remove("en.xml");
    const std::vector<std::string> found = findings();
    ASSERT_FALSE(found.empty());
    // The missing file itself has to come first; the texts it would have held follow as findings
    // of their own, of which one is looked for.
    EXPECT_EQ(found.front(), "en.xml: the game reads it, and it is missing");
    EXPECT_NE(std::find(found.begin(), found.end(), R"(src/gui/Greeting.cpp:5: text "menu/greeting" is missing)"),
              found.end());
}

TEST_F(DataCheckTest, AFileThatDoesNotParseIsAFindingOfItsOwn)
{
    // The level element is closed by the wrong tag. Just the file and line at the start of the
    // finding are compared, and other findings may stand beside it.
    data("logic/levels/hall.xml", "<root><level></root>");
    const std::vector<std::string> found = findings();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [](const std::string& line) { return line.starts_with("logic/levels/hall.xml:1: "); }))
        << ::testing::PrintToString(found);
}

// A level's bonus group that can never start: its portion of the task's
// elements must hold the group and the elements on show.
TEST_F(DataCheckTest, ABonusGroupThatCanNeverStartIsAFinding)
{
    // No campaign names study.xml, and it is checked all the same. Each call overwrites it, so the
    // cases do not add up.
    const auto level = [this](const std::string& play_params) {
        data("logic/levels/study.xml", "<root><level>" + play_params + "</level></root>");
        return findings();
    };
    // `task` holds the attributes of necessary_objects and also the ">" that ends its opening tag,
    // so that a case can put child elements after it.
    const auto set = [](const std::string& element, const std::string& mode, const std::string& task,
                        const std::string& bonus) {
        return "<" + element + " play_mode=\"" + mode + "\"><necessary_objects " + task + "</necessary_objects>" +
               "<BonusGroupParams " + bonus + " score_prize=\"300\"/></" + element + ">";
    };
    const std::string six = R"(num="6" output_group="3">)";
    // 6 elements in 1 group give a portion of 6, enough for the group of 1 and the 3 on show.
    EXPECT_EQ(level(set("play_params", "by_title", six, R"(group_size="1" groups_num="1")")),
              std::vector<std::string>{}) << "found after two of six";
    EXPECT_EQ(level("<play_params play_mode=\"by_title\"><necessary_objects " + six + "</necessary_objects></play_params>"),
              std::vector<std::string>{}) << "no bonus group asked for";
    // The portion is the elements divided by the groups: 6 in 2 groups give 3, short of 3 + 4.
    // With 0 groups it counts as 0. For search_differences one element counts, whatever num says.
    // For by_keys the two group entries count as 2; their num values would sum to 3 and just reach
    // the 2 + 1 needed.
    const struct
    {
        const char* what;
        std::string play_params;
        // The end of the line only; the loop puts the file, the element's path and the common
        // wording before it.
        const char* finding;
    } cases[] = {
        {"six titles in two groups of three beside four on show",
         set("play_params", "by_title", R"(num="6" output_group="4">)", R"(group_size="3" groups_num="2")"),
         "6 elements in 2 groups give portions of 3, fewer than the group size 3 and the output group 4 together"},
        {"no group", set("play_params", "by_title", six, R"(group_size="1" groups_num="0")"),
         "6 elements in 0 groups give portions of 0, fewer than the group size 1 and the output group 3 together"},
        {"the one element of the differences",
         set("play_params", "search_differences", six, R"(group_size="1" groups_num="1")"),
         "1 elements in 1 groups give portions of 1, fewer than the group size 1 and the output group 3 together"},
        {"two groups of keys, the numbered set",
         set("play_params0", "by_keys",
             R"(num="0" output_group="1"><group title_key="a" num="1" key0="a"/><group title_key="b" num="2" key0="b"/>)",
             R"(group_size="2" groups_num="1")"),
         "2 elements in 1 groups give portions of 2, fewer than the group size 2 and the output group 1 together"},
    };
    for (const auto& c : cases)
    {
        // The longer name is the one to search for, as "play_params" is also found inside
        // "play_params0".
        const std::string path = c.play_params.find("play_params0") != std::string::npos ? "level/play_params0"
                                                                                           : "level/play_params";
        EXPECT_EQ(level(c.play_params),
                  std::vector<std::string>{"logic/levels/study.xml: " + path +
                                           ": the bonus group can never start: " + c.finding})
            << c.what;
    }
}

// Without a data folder the constructor itself throws, whereas a single missing file is reported
// as a finding.
TEST(DataCheck, AMissingDataFolderIsAnError)
{
    EXPECT_THROW(datacheck::DataCheck("/nonexistent/datacheck", "", ""), std::runtime_error);
}

} // namespace
