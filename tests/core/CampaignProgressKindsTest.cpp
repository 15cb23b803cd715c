/*
 * Checks how a player's progress through a campaign decides which levels are on offer, for the
 * graph kind and the random-level kind. A test binds a progress to a campaign and a packet sender,
 * starts it, plays levels through enter, action done and leave, then asks for the available levels
 * and the unfinished chapter. The graph kind opens levels by their activation lists; the random
 * kind offers one drawn level and holds on to it. Other tests write a progress to bytes and read
 * it back, both directly and through shared handles.
 */
#include "CampaignKit.h"
#include "CoreTestKit.h"
#include "core/CampaignGraph.h"
#include "core/CampaignGraphProgress.h"
#include "core/CampaignRandomLevel.h"
#include "core/CampaignRandomLevelProgress.h"
#include "logic/CommonSkinFixture.h"
#include "logic/GamePacketSender.h"
#include "logic/XmlFixture.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "vantr/StreamHandles.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantr::game::core;
using vantr::InternedString;

namespace {

InternedString id(const std::string& text)
{
    return InternedString(text);
}

// Copies the ids into plain strings, so that a failed comparison of lists prints readable texts.
std::vector<std::string> texts(const std::vector<InternedString>& ids)
{
    std::vector<std::string> result;
    for (const InternedString& level : ids)
        result.emplace_back(level.c_str());
    return result;
}

// Plays every action of a level, so that it is completed.
void complete(CampaignProgressBase& progress, const std::string& level)
{
    // The number of actions comes from the bound campaign, so the progress must be bound before
    // this helper is used. The actions are then played in ascending order from 0, the order in
    // which a level record counts them.
    const std::size_t actions = progress.campaign()->level(id(level)).actions.size();
    progress.enter_level(id(level));
    for (std::size_t a = 0; a < actions; ++a)
        progress.action_done(id(level), std::int32_t(a));
    progress.leave_level(id(level));
}

class CampaignProgressKinds : public ::testing::Test
{
protected:
    // Binding comes before starting, as in play. It also reports whether the campaign is of the
    // kind this progress can follow, so a mismatch shows up here and not in a later expectation.
    template <class Progress>
    void start(Progress& progress, const CampaignBase& campaign)
    {
        EXPECT_TRUE(progress.bind(&campaign, &sender));
        progress.start_campaign(campaign);
    }

    // Gives a started progress 100 points. Members are built in the order declared and destroyed
    // in reverse, so the skin exists before the sender and the campaigns and outlives them.
    const logic_test::CommonSkin skin{R"(<game score_initial="100"/>)"};
    vantr::game::logic::GamePacketSender sender;
    const CampaignGraph graph{core_test::demo_campaign_xml()};
    const CampaignRandomLevel random{core_test::random_campaign_xml()};
};

} // namespace

TEST_F(CampaignProgressKinds, GraphOpensLevelsWhoseActivationLevelsAreCompleted)
{
    CampaignGraphProgress progress;
    start(progress, graph);
    // The demo campaign: "0;1" needs "0;0", "0;2" needs both, "1;1" needs "1;0",
    // "1;2" needs "1;1", "1;3" needs "1;2".
    const struct
    {
        // The steps build on one another, as a single progress runs through them all. The first
        // completes nothing and looks at the fresh state; the last leaves no open level and no
        // unfinished chapter. Completing "0;2" ends the first chapter, so "1;0" opens and the
        // background changes from "manor" to "grounds".
        const char* completed;
        std::vector<std::string> open;
        const char* chapter;
    } steps[] = {
        {nullptr, {"0;0"}, "manor"},  {"0;0", {"0;1"}, "manor"},  {"0;1", {"0;2"}, "manor"},
        {"0;2", {"1;0"}, "grounds"}, {"1;0", {"1;1"}, "grounds"}, {"1;1", {"1;2"}, "grounds"},
        {"1;2", {"1;3"}, "grounds"}, {"1;3", {}, nullptr},
    };
    for (const auto& step : steps) {
        if (step.completed)
            complete(progress, step.completed);
        EXPECT_EQ(texts(progress.available_levels()), step.open) << (step.completed ? step.completed : "start");
        const ChapterDescriptor* chapter = progress.unfinished_chapter();
        // A missing chapter is compared as the text "none", so no null pointer is read on either
        // side.
        EXPECT_EQ(chapter ? chapter->background : "none", step.chapter ? step.chapter : "none")
            << (step.completed ? step.completed : "start");
    }
}

TEST_F(CampaignProgressKinds, GraphPassesOverAChapterWhoseLevelsAreAllLocked)
{
    // The two levels of chapter 0 wait for each other, so neither can ever open. The levels on
    // offer then come from chapter 1, where nothing needs activation.
    const CampaignGraph locked(xml_of(R"(<campaign type="graph" num_fouls_for_level="1">
        <chapter0 background="a">
            <level0 level_button_id="x" level_for_activation_0="1"/>
            <level1 level_button_id="y" level_for_activation_0="0"/>
        </chapter0>
        <chapter1 background="b"><level0 level_button_id="z"/><level1 level_button_id="w"/></chapter1>
    </campaign>)"));
    CampaignGraphProgress progress;
    start(progress, locked);
    EXPECT_EQ(texts(progress.available_levels()), (std::vector<std::string>{"1;0", "1;1"}));
    // The locked chapter is passed over only when levels are offered: it is still the first
    // unfinished one.
    EXPECT_EQ(progress.unfinished_chapter()->background, "a");
}

TEST_F(CampaignProgressKinds, GraphLevelNeedingALevelTheChapterDoesNotHaveStaysLocked)
{
    // Level 0 waits for a number far beyond the chapter, level 1 for level 2, which exists but is
    // not completed yet. Only level 2 needs nothing, so it alone is open.
    const CampaignGraph far(xml_of(R"(<campaign type="graph" num_fouls_for_level="1">
        <chapter0 background="a">
            <level0 level_button_id="x" level_for_activation_0="2000000000"/>
            <level1 level_button_id="y" level_for_activation_0="2"/>
            <level2 level_button_id="z"/>
        </chapter0>
    </campaign>)"));
    CampaignGraphProgress progress;
    start(progress, far);
    EXPECT_EQ(texts(progress.available_levels()), (std::vector<std::string>{"0;2"}));
    ASSERT_EQ(progress.level_table().chapters().size(), 1u);
    // Three records for three levels: looking up activation level 2000000000 must not grow the
    // table to that index, though level_record() grows it on demand.
    EXPECT_EQ(progress.level_table().chapters()[0].size(), 3u);
}

TEST_F(CampaignProgressKinds, LevelRecordGrowsTheTableOnDemand)
{
    CampaignGraphProgress progress;
    // Id "3;4" needs indexes 3 and 4, so the table becomes four chapters long and the last of them
    // five records long. Chapters before it stay empty, and the new records before the fifth hold
    // default values.
    CampaignLevelRecord& record = progress.level_record(id("3;4"));
    record.score = 9;
    const auto& chapters = progress.level_table().chapters();
    ASSERT_EQ(chapters.size(), 4u);
    EXPECT_TRUE(chapters[0].empty() && chapters[1].empty() && chapters[2].empty());
    ASSERT_EQ(chapters[3].size(), 5u);
    EXPECT_EQ(chapters[3][4].score, 9);
    EXPECT_EQ(chapters[3][0], CampaignLevelRecord());

    const testsupport::ProcessLog log;
    // A negative id is logged and gets a record outside the table. What is written to it is not
    // kept: the next lookup of the same id finds completed false again.
    progress.level_record(id("-1;2")).completed = true;
    EXPECT_EQ(log.count("EXPECT: v.x() >= 0 && v.y() >= 0\n"), 1u);
    EXPECT_EQ(chapters.size(), 4u);
    EXPECT_FALSE(progress.level_record(id("-1;2")).completed);
}

TEST_F(CampaignProgressKinds, EachKindFitsOnlyItsCampaign)
{
    CampaignGraphProgress graph_progress;
    CampaignRandomLevelProgress random_progress;
    EXPECT_TRUE(graph_progress.bind(&graph, &sender));
    EXPECT_FALSE(graph_progress.bind(&random, &sender));
    EXPECT_TRUE(random_progress.bind(&random, &sender));
    EXPECT_FALSE(random_progress.bind(&graph, &sender));

    const testsupport::ProcessLog log;
    // After a refused bind neither progress finds a campaign of its own kind. The queries answer
    // with an empty list and a null chapter, and each logs the failed cast once.
    EXPECT_TRUE(graph_progress.available_levels().empty());
    EXPECT_EQ(random_progress.unfinished_chapter(), nullptr);
    EXPECT_EQ(log.count("EXPECT: dynamic_cast<const CampaignGraph*>(&campaign())\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: dynamic_cast<const CampaignRandomLevel*>(&campaign())\n"), 1u);
    EXPECT_FALSE(graph_progress.bind(nullptr, &sender));
}

TEST_F(CampaignProgressKinds, RandomLevelKeepsItsDrawUntilTheLevelIsCompleted)
{
    CampaignRandomLevelProgress progress;
    start(progress, random);
    const std::vector<std::string> chapter0 = {"0;0", "0;1", "0;2"};
    // The first number of the seeded sequence is taken here, then the same seed is set again, so
    // that available_levels() draws that very number. Its remainder by 3 is the index of the level
    // among the three of chapter 0.
    platform::srand(7);
    const int first_draw = platform::rand();
    platform::srand(7);
    const std::vector<std::string> offered = texts(progress.available_levels());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], chapter0[std::size_t(first_draw) % 3]);
    EXPECT_EQ(texts(progress.available_levels()), offered) << "no new draw";

    // A level partly played keeps the draw; completing it spends it.
    const std::string chosen = offered[0];
    // Level "0;0" has two actions, so it can be stopped half way: after action 0 the draw must
    // still stand, after action 1 it must be gone. Any other drawn level is simply played to its
    // end.
    if (chosen == "0;0") {
        progress.enter_level(id(chosen));
        progress.action_done(id(chosen), 0);
        EXPECT_EQ(progress.chosen_level().c_str(), id(chosen).c_str());
        progress.action_done(id(chosen), 1);
    } else {
        complete(progress, chosen);
    }
    // An empty id gives a null c_str(), which is how a spent draw shows.
    EXPECT_EQ(progress.chosen_level().c_str(), nullptr);
    std::vector<std::string> left;
    for (const std::string& level : chapter0)
        if (level != chosen)
            left.push_back(level);
    // One number was drawn since the last seeding, so this is the second of the sequence. Seeding
    // again and skipping one number puts available_levels() at the same place, now choosing
    // between the two levels left.
    const int second_draw = platform::rand();
    platform::srand(7);
    platform::rand();
    const std::vector<std::string> next = texts(progress.available_levels());
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], left[std::size_t(second_draw) % 2]);
}

TEST_F(CampaignProgressKinds, RandomLevelMovesToTheNextChapterAndEnds)
{
    CampaignRandomLevelProgress progress;
    start(progress, random);
    // The levels are completed without asking for a draw first, so completion does not depend on a
    // level having been offered.
    for (const char* level : {"0;0", "0;1", "0;2"})
        complete(progress, level);
    EXPECT_EQ(progress.unfinished_chapter()->background, "grounds");
    const std::vector<std::string> offered = texts(progress.available_levels());
    ASSERT_EQ(offered.size(), 1u);
    // The generator is not seeded in this test, so only the chapter part of the drawn id can be
    // foretold.
    EXPECT_EQ(offered[0].substr(0, 2), "1;");
    for (const char* level : {"1;0", "1;1", "1;2", "1;3"})
        complete(progress, level);
    EXPECT_TRUE(progress.available_levels().empty());
    EXPECT_EQ(progress.unfinished_chapter(), nullptr);
}

TEST_F(CampaignProgressKinds, RandomLevelFormIsByteExactAndKeepsTheDraw)
{
    CampaignRandomLevelProgress progress;
    start(progress, random);
    platform::srand(1);
    // Seed 1 draws "0;2", the level stored in the fixture. The draw has to happen before writing,
    // or the bytes would hold no chosen level.
    EXPECT_EQ(texts(progress.available_levels()), (std::vector<std::string>{"0;2"}));
    const std::string bytes = core_test::fixture("random_progress.hex");
    EXPECT_EQ(logic_test::written(progress), bytes);

    CampaignRandomLevelProgress read;
    ASSERT_TRUE(logic_test::read_all(bytes, read));
    EXPECT_TRUE(read.bind(&random, &sender));
    // The drawn level is part of the bytes, so it is offered again under another seed. The
    // campaign is not: it has to be bound anew after reading.
    platform::srand(2);
    EXPECT_EQ(texts(read.available_levels()), (std::vector<std::string>{"0;2"}));
    // Comparing two const char* compares addresses, so this also checks that the id read back is
    // interned to the same text as one made here.
    EXPECT_EQ(read.chosen_level().c_str(), id("0;2").c_str());
}

TEST_F(CampaignProgressKinds, RandomLevelDrawnLevelThatNamesNoLevelIsDrawnAnew)
{
    // Dropped when read; read, but no level of the campaign.
    for (const char* wrong : {"../", "9;2"}) {
        std::string bytes = core_test::fixture("random_progress.hex");
        // Both replacements are three characters long like "0;2", so the rest of the stream stays
        // where the reader expects it.
        bytes.replace(bytes.find("0;2"), 3, wrong);
        CampaignRandomLevelProgress read;
        ASSERT_TRUE(logic_test::read_all(bytes, read));
        EXPECT_TRUE(read.bind(&random, &sender));
        // With seed 1 a fresh draw gives "0;2", as in the test of the byte form, so the expected
        // result proves that a draw took place.
        platform::srand(1);
        EXPECT_EQ(texts(read.available_levels()), (std::vector<std::string>{"0;2"})) << wrong;
    }
}

TEST_F(CampaignProgressKinds, SharedProgressComesBackAsItsKind)
{
    auto random_progress = std::make_shared<CampaignRandomLevelProgress>();
    start(*random_progress, random);
    platform::srand(1);
    random_progress->available_levels();
    // Both kinds are written through pointers to their base. The stream carries the class name,
    // from which reading makes an object of the right kind again.
    const std::shared_ptr<CampaignProgressBase> written[] = {random_progress,
                                                             std::make_shared<CampaignGraphProgress>()};
    std::stringbuf buffer;
    {
        vantr::io::OStream out(&buffer);
        for (const auto& progress : written)
            vantr::io::write_handle(out, progress);
        ASSERT_TRUE(out);
    }
    EXPECT_NE(buffer.str().find("class vantr::game::core::CampaignRandomLevelProgress"), std::string::npos);
    vantr::io::IStream in(&buffer);
    std::shared_ptr<CampaignProgressBase> read[2];
    for (auto& progress : read)
        vantr::io::read_handle(in, progress);
    ASSERT_TRUE(in);
    // The casts succeed only if the objects read are of the kinds written, in the same order. The
    // random one must also bring back its draw.
    const auto* random_read = dynamic_cast<CampaignRandomLevelProgress*>(read[0].get());
    ASSERT_NE(random_read, nullptr);
    EXPECT_EQ(random_read->chosen_level().c_str(), id("0;2").c_str());
    EXPECT_NE(dynamic_cast<CampaignGraphProgress*>(read[1].get()), nullptr);
}
