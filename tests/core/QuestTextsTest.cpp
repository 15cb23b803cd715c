/*
 * Checks how the texts of a language document are laid over loaded quests and saved back under a
 * chosen root path. The tests share the quests of kQuests, whose own texts end in "file", so one
 * joined string shows which texts were replaced and which were kept. The quests must be loaded
 * first, because the document supplies texts for existing items and creates none.
 */
#include "QuestsKit.h"

#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestTexts.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantr::lumora::quests;

namespace {

// A dialogue of phrase, question (with a nested dialogue in its second
// answer) and phrase, with the file's own texts.
const char* const kQuests = R"(<quests><q header="Q file"><sub_quests><s header="S file"><dialog>
  <phrase talker="a" text="one file"/>
  <question talker="a" text="ask file">
    <answer text="yes file"/>
    <answer text="more file"><dialog><phrase talker="b" text="inner file"/></dialog></answer>
  </question>
  <phrase talker="a" text="three file"/>
</dialog></s></sub_quests></q></quests>)";

// Every text of the quests of kQuests, in visiting order.
std::wstring texts(const QuestMap& map)
{
    // Relies on the exact shape of kQuests and dereferences without checks. The eight texts are
    // joined by seven bars, so an empty text still keeps its place.
    const Quest& q = *map.quest("q");
    const SubQuest& s = *q.sub_quest("s");
    const QuestDialog& dialog = *s.dialog();
    const QuestDialogQuestion& question = *dialog.question(1);
    return q.header() + L"|" + s.header() + L"|" + dialog.phrase(0)->text + L"|" + question.phrase().text + L"|" +
           question.answer(0)->text() + L"|" + question.answer(1)->text() + L"|" +
           question.answer(1)->dialog()->phrase(0)->text + L"|" + dialog.phrase(2)->text;
}

struct TextsFixture
{
    TextsFixture() { core_test::load_quests(map, kQuests); }
    QuestMap map;
    testsupport::TempDir folder;
    // Must be declared after folder, since members are initialised in that order. No file exists
    // at this path until a test writes or saves one.
    std::string path = folder.file("en.xml");
};

} // namespace

TEST(QuestTexts, LoadedFromTheirPaths)
{
    TextsFixture f;
    // The number in a phrase's name is its position among the dialogue's items, counted from one.
    // The second item is the question, so phrase_2 matches nothing and the second phrase is
    // phrase_3. Answers are numbered within their question. There is no answer_1, so "yes file"
    // stays.
    testsupport::write_file(f.path, R"(<menu><title text="other"/><dialogs><quests><q header="Q">
  <sub_quests><s header="S"><dialog>
    <phrase_1 text="one"/>
    <phrase_2 text="never read"/>
    <question text="ask">
      <answer_2 text="more"><phrase_1 text="inner"/></answer_2>
    </question>
    <phrase_3 text="three"/>
  </dialog></s></sub_quests>
</q></quests></dialogs></menu>)");
    EXPECT_TRUE(load_quest_texts(f.path, "menu/dialogs", f.map));
    EXPECT_EQ(texts(f.map), L"Q|S|one|ask|yes file|more|inner|three");
    EXPECT_EQ(f.map.quest("q")->sub_quest("s")->dialog()->question(1)->phrase().talker, "a");
}

TEST(QuestTexts, WithoutARootThePathsBeginAtQuests)
{
    TextsFixture f;
    testsupport::write_file(f.path, R"(<quests><q header="Q"/></quests>)");
    EXPECT_TRUE(load_quest_texts(f.path, "", f.map));
    EXPECT_EQ(f.map.quest("q")->header(), L"Q");
}

TEST(QuestTexts, MissingTextsKeepTheFilesTexts)
{
    TextsFixture f;
    const std::wstring before = texts(f.map);
    testsupport::write_file(f.path, "<menu><window_name>Game</window_name></menu>");
    // A readable document without the root path counts as success and changes nothing. Only the
    // file that cannot be read returns false.
    EXPECT_TRUE(load_quest_texts(f.path, "menu/dialogs", f.map));
    EXPECT_EQ(texts(f.map), before);
    EXPECT_FALSE(load_quest_texts(f.folder.file("missing.xml"), "menu/dialogs", f.map));
    EXPECT_EQ(texts(f.map), before);
}

TEST(QuestTexts, SavedUnderTheRootAloneAndReadBack)
{
    TextsFixture f;
    testsupport::write_file(f.path, R"(<menu><title text="other"/><dialogs stale="1"><old/></dialogs></menu>)");
    // Saving replaces the whole element at the root path, including its old attributes and
    // children, and leaves siblings such as title alone.
    EXPECT_TRUE(save_quest_texts(f.path, "menu/dialogs", f.map));

    const vantr::lumora::xml::Document document(f.path);
    std::wstring value;
    EXPECT_TRUE(document.get_attribute("menu/title", "text", value));
    EXPECT_EQ(value, L"other");
    EXPECT_FALSE(document.get_attribute("menu/dialogs", "stale", value));
    EXPECT_FALSE(document.find_node("menu/dialogs/old"));
    EXPECT_TRUE(document.get_attribute("menu/dialogs/quests/q/sub_quests/s/dialog/phrase_3", "text", value));
    EXPECT_EQ(value, L"three file");
    EXPECT_TRUE(document.get_attribute("menu/dialogs/quests/q/sub_quests/s/dialog/question/answer_2/phrase_1",
                                       "text", value));
    EXPECT_EQ(value, L"inner file");

    // The same quests without their texts take them all from the document.
    std::ostringstream bare;
    f.map.write(bare, false);
    QuestMap fresh;
    core_test::load_quests(fresh, bare.str());
    // Seven bars with nothing between them show that writing without texts dropped all eight, so
    // the match below can only come from the document.
    EXPECT_EQ(texts(fresh), L"|||||||");
    EXPECT_TRUE(load_quest_texts(f.path, "menu/dialogs", fresh));
    EXPECT_EQ(texts(fresh), texts(f.map));
}

TEST(QuestTexts, SavedIntoANewDocument)
{
    TextsFixture f;
    // The file does not exist yet, so saving has to create both the document and its root element.
    EXPECT_TRUE(save_quest_texts(f.path, "texts", f.map));
    const vantr::lumora::xml::Document document(f.path);
    std::wstring value;
    EXPECT_TRUE(document.get_attribute("texts/quests/q", "header", value));
    EXPECT_EQ(value, L"Q file");
}
