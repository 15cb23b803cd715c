/*
 * Checks how campaigns are read from XML and how their levels are found. Most tests build a graph
 * or random-level campaign from a short XML text and compare its chapters, levels, activation
 * numbers, score groups and ids. Others look up ids that name no level, where an empty level and a
 * logged line are expected instead of a failure. The last test reads the campaign file itself
 * through the configured folder, in a process of its own because the document is kept once read.
 */
#include "CampaignKit.h"
#include "core/CampaignGraph.h"
#include "core/CampaignGraphProgress.h"
#include "core/CampaignRandomLevel.h"
#include "core/CampaignRandomLevelProgress.h"
#include "core/NameTables.h"
#include "logic/XmlFixture.h"
#include "support/FreshProcess.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game::core;
using vantr::InternedString;
using Point = vantr::math::Point2<int>;

namespace {

InternedString id(const char* text)
{
    return InternedString(std::string(text));
}

// A graph campaign of chapters with `levels` levels each, no actions.
std::string chapters_xml(std::initializer_list<int> levels)
{
    // For {2, 3} this gives chapter0 with level0 and level1, then chapter1 with level0 to level2.
    // Button ids start again at "b0" in each chapter, so a button id alone does not tell the
    // chapter.
    std::string body = R"(<campaign type="graph" num_fouls_for_level="2">)";
    int c = 0;
    for (const int count : levels) {
        body += "<chapter" + std::to_string(c) + " background=\"bg" + std::to_string(c) + "\">";
        for (int l = 0; l < count; ++l)
            body += "<level" + std::to_string(l) + " level_button_id=\"b" + std::to_string(l) + "\"/>";
        // The counter moves on only after the closing tag has used it, so both tags of a chapter
        // carry the same number.
        body += "</chapter" + std::to_string(c++) + ">";
    }
    return body + "</campaign>";
}

} // namespace

TEST(Campaign, DemoCampaignReadsWhole)
{
    const CampaignGraph campaign(core_test::demo_campaign_xml());
    EXPECT_EQ(campaign.type(), campaign_graph);
    EXPECT_EQ(campaign.num_fouls_for_level(), 3u);
    EXPECT_EQ(campaign.score_groups(), (std::vector<Point>{{5, 10}, {10, 25}, {25, 50}}));
    ASSERT_EQ(campaign.chapters().size(), 2u);
    EXPECT_EQ(campaign.chapters()[0].background, "manor");
    EXPECT_EQ(campaign.chapters()[0].levels.size(), 3u);
    EXPECT_EQ(campaign.chapters()[1].levels.size(), 4u);
    // Activation numbers are indexes within the level's own chapter: level 2 waits for levels 0
    // and 1.
    EXPECT_EQ(campaign.level(id("0;2")).levels_for_activation, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(campaign.level(id("1;1")).level_button_id, "level_cellar");
    EXPECT_EQ(campaign.level(id("1;1")).actions.size(), 7u);

    const CampaignRandomLevel random(core_test::random_campaign_xml());
    EXPECT_EQ(random.type(), campaign_random_level);
    // The demo and the random campaign have the same chapters and level counts, so their ids agree
    // in order as well.
    EXPECT_EQ(random.level_ids(), campaign.level_ids());
}

TEST(Campaign, CreatesTheProgressOfItsKind)
{
    const CampaignGraph graph(core_test::demo_campaign_xml());
    const CampaignRandomLevel random(core_test::random_campaign_xml());
    // The campaign chooses the class of progress that fits it, so a caller needs only the base
    // types.
    EXPECT_NE(dynamic_cast<CampaignGraphProgress*>(graph.create_progress().get()), nullptr);
    EXPECT_NE(dynamic_cast<CampaignRandomLevelProgress*>(random.create_progress().get()), nullptr);
}

TEST(Campaign, NumberingGapsEndTheLists)
{
    // Chapters 0 and 2 without 1; a chapter without background ends the list.
    const CampaignGraph gap(xml_of(R"(<campaign type="graph" num_fouls_for_level="1">
        <chapter0 background="a"/><chapter2 background="c"/></campaign>)"));
    // Numbered entries are read upwards from 0 until one is missing, so chapter2 is never reached.
    EXPECT_EQ(gap.chapters().size(), 1u);
    const CampaignGraph no_background(xml_of(R"(<campaign type="graph" num_fouls_for_level="1">
        <chapter0 background="a"/><chapter1/><chapter2 background="c"/></campaign>)"));
    EXPECT_EQ(no_background.chapters().size(), 1u);
    // Levels 0 and 2 without 1; activation numbers 0 and 2 without 1.
    const CampaignGraph levels(xml_of(R"(<campaign type="graph" num_fouls_for_level="1"><chapter0 background="a">
        <level0 level_button_id="x" level_for_activation_0="4" level_for_activation_2="5"/>
        <level2 level_button_id="z"/></chapter0></campaign>)"));
    ASSERT_EQ(levels.chapters()[0].levels.size(), 1u);
    // The list of activation numbers ends at its first gap too, which drops the 5. The 4 is kept
    // as read, though the chapter has no such level: reading does not check it.
    EXPECT_EQ(levels.chapters()[0].levels[0].levels_for_activation, (std::vector<std::int32_t>{4}));
}

TEST(Campaign, ScoreGroupsAreOrderedBounds)
{
    const CampaignGraph campaign(xml_of(R"(<campaign type="graph" num_fouls_for_level="1"
        score_group_0="10;1" score_group_1="3;3" score_group_2="7" score_group_4="1;2"/>)"));
    // Bounds come out smallest first, so "10;1" becomes 1 to 10. A single number is taken with 0,
    // so "7" becomes 0 to 7. Group 3 is missing, which ends the list before group 4.
    EXPECT_EQ(campaign.score_groups(), (std::vector<Point>{{1, 10}, {3, 3}, {0, 7}}));
    // A prize is drawn from a group's span: one no int holds is refused.
    try {
        const CampaignGraph wide(xml_of(R"(<campaign type="graph" num_fouls_for_level="1"
            score_group_0="1;2" score_group_1="-2147483648;2147483647"/>)"));
        // Reached only if the constructor does not throw. The span asked for is 4294967295, more
        // than an int can hold, and the message must name the second group, not the valid first
        // one.
        ADD_FAILURE() << "the campaign was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Wrong score group in the campaign file: campaign/@score_group_1 = -2147483648;2147483647");
    }
}

TEST(Campaign, MissingFoulsCountIsLoggedAsZero)
{
    const testsupport::ProcessLog log;
    const CampaignGraph campaign(xml_of(R"(<campaign type="graph"/>)"));
    // A campaign without the count is still usable: it gets 0 and the gap is logged. It also has
    // no chapters, which is no error.
    EXPECT_EQ(campaign.num_fouls_for_level(), 0u);
    EXPECT_EQ(log.count("EXPECT: xml_reader.exists(num_fouls_key)\n"), 1u);
}

TEST(Campaign, LevelIdsAndLevelsById)
{
    const CampaignGraph campaign(xml_of(chapters_xml({2, 3})));
    std::vector<InternedString> expected;
    for (const char* text : {"0;0", "0;1", "1;0", "1;1", "1;2"})
        expected.push_back(id(text));
    // Ids are listed chapter by chapter and by level within each, so index 3 is "1;1" after the
    // two levels of chapter 0 and the first of chapter 1.
    EXPECT_EQ(campaign.level_ids(), expected);
    EXPECT_EQ(campaign.level(id("1;2")).level_button_id, "b2");
    EXPECT_EQ(campaign.level_ids()[3].c_str(), id("1;1").c_str());
}

TEST(Campaign, IdsNamingNoLevelGiveTheEmptyLevel)
{
    const CampaignGraph graph(xml_of(chapters_xml({1})));
    const CampaignRandomLevel random(xml_of(R"(<campaign type="random_level" num_fouls_for_level="1">
        <chapter0 background="a"><level0 level_button_id="x"/></chapter0></campaign>)"));
    // The logged line repeats the failed condition as it stands in the code. The two kinds word
    // theirs differently, and rewording either condition means changing the text here.
    const std::string graph_range = "EXPECT: chapter < chapters().size() && level < chapters()[chapter].levels_num()\n";
    const std::string random_range =
        "EXPECT: chapter < m->chapters.size() && level < m->chapters[chapter].levels.size()\n";
    const struct
    {
        const char* id;
        int negative_lines;
    } cases[] = {{"1;0", 0}, {"0;1", 0}, {"-1;0", 1}, {"0;-3", 1}};
    for (const auto& test : cases) {
        const testsupport::ProcessLog log;
        const LevelDescriptor& from_graph = graph.level(id(test.id));
        const LevelDescriptor& from_random = random.level(id(test.id));
        EXPECT_TRUE(from_graph.level_button_id.empty()) << test.id;
        EXPECT_TRUE(from_random.actions.empty()) << test.id;
        // The addresses are compared, not the contents: both kinds hand out the same empty level,
        // so a reference from a failed lookup does not depend on the campaign asked.
        EXPECT_EQ(&from_graph, &from_random) << "one shared empty level";
        // A negative part is logged once by each of the two campaigns, which makes 2. It then
        // fails the range check as well, so the range lines below appear for every case.
        EXPECT_EQ(log.count("EXPECT: v.x() >= 0 && v.y() >= 0\n"), std::size_t(2 * test.negative_lines)) << test.id;
        EXPECT_EQ(log.count(graph_range), 1u) << test.id;
        EXPECT_EQ(log.count(random_range), 1u) << test.id;
    }
}

TEST(Campaign, ChapterLevelBeyondItsLevelsIsLogged)
{
    const CampaignGraph campaign(xml_of(chapters_xml({1})));
    const testsupport::ProcessLog log;
    // This lookup takes an index within a chapter instead of an id, so it has its own check and
    // its own line in the log.
    EXPECT_TRUE(campaign.chapter(0).level(5).level_button_id.empty());
    EXPECT_EQ(log.count("EXPECT: index < levels.size()\n"), 1u);
}

TEST(Campaign, NameTablesMatchExactTextsOnly)
{
    // Unknown texts give 0, the same value as "empty". Case matters, so "Graph" is unknown.
    const std::pair<const char*, int> campaign_types[] = {
        {"empty", 0}, {"graph", 1}, {"random_level", 2}, {"Graph", 0}, {"", 0}};
    for (const auto& [text, value] : campaign_types)
        EXPECT_EQ(campaign_type_from_text(text), value) << text;
    const std::pair<const char*, int> foul_types[] = {{"empty", 0}, {"ghosts", 1}, {"score", 2},
                                                      {"cursor_hide", 3}, {"blot", 4}, {"Blot", 0}};
    for (const auto& [text, value] : foul_types)
        EXPECT_EQ(foul_type_from_text(text), value) << text;

    // Opened only now, because the loops above already looked up "Graph" and "Blot" and each wrong
    // text is to be counted once.
    const testsupport::ProcessLog log;
    campaign_type_from_text("Graph");
    foul_type_from_text("Blot");
    EXPECT_EQ(log.count("Wrong campaign type: Graph\n"), 1u);
    EXPECT_EQ(log.count("Wrong fouls_type: Blot\n"), 1u);
}

TEST(Campaign, CampaignFileIsReadFromTheLevelsFolder)
{
    // Once read, the campaign stays for the process's life: the missing file
    // is met by a copy of the program that has read none yet.
    testsupport::in_fresh_process([] {
        const testsupport::TempDir dir;
        vantr::lumora::ConfigDocument& config = vantr::lumora::app_config();
        // Points the setting at a folder entry that was never created, so that the file cannot be
        // opened. The change is made in the separate process and does not reach the other tests.
        config.set_string("levels/@dir", dir.file("none"));
        config.load_values();
        EXPECT_THROW(campaign_xml(), std::runtime_error);
        // The next call tries again.
        config.set_string("levels/@dir", std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels");
        config.load_values();
        EXPECT_EQ(campaign_xml().get("campaign/@type"), "graph");
        // Equal addresses show that later calls return the document already read and do not build
        // a new one.
        EXPECT_EQ(&campaign_xml(), &campaign_xml());
    });
}
