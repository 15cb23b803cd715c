/*
 * Exercises the generator whose task is a list of groups, each asking for a number of objects that
 * carry certain keys. Objects already fixed on places count first, then records are drawn for free
 * places, and filling and thinning come last, so the group order and the random sequence decide
 * the result. The task list ends up with the number reached per group. Other tests cover the
 * checks of marking and catalogue, groups read from XML and damaged streams.
 */
#include "CreatedObjs.h"
#include "LogicStreamKit.h"
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/NecessaryObjectsKeys.h"
#include "logic/TasksListGroups.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

namespace {

using namespace logic_test;
using vantr::game::logic::GeneratedObjs;
using vantr::game::logic::KeysHolder;
using vantr::game::logic::NecessaryObjectsKeys;
using vantr::game::logic::Place;
using vantr::game::logic::TaskGroup;
using vantr::game::logic::TasksListGroups;

KeysHolder keys_of(std::initializer_list<const char*> keys)
{
    KeysHolder holder;
    for (const char* key : keys)
        holder.add(key);
    return holder;
}

NecessaryObjectsKeys generator(std::vector<TaskGroup> groups)
{
    NecessaryObjectsKeys generator;
    generator.m_output_group = 2;
    generator.m_groups = std::move(groups);
    return generator;
}

// Each group of the list built as "title:count".
std::vector<std::string> groups_of(const GeneratedObjs& result)
{
    std::vector<std::string> groups;
    // The cast to a reference throws when the task list is of another class, which fails the test
    // at once.
    for (const auto& [title, group] : dynamic_cast<const TasksListGroups&>(*result.tasks_list).groups())
        groups.push_back(title + ":" + std::to_string(group.num));
    return groups;
}

TEST(NecessaryObjectsKeys, FixedObjectsCountFirstThenTheGroupIsDrawnThenTheFilling)
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478: K1 fixed on
    // p0 counts first; of the rest K2, K3 the candidate 1 (K3) goes to the
    // second of p1, p2, then K2 to p1; the filling puts X on the plate place;
    // X alone is not always present and outside the task, so 100 per cent
    // shows it with one more draw and 50 per cent does not. No record
    // carries "gold": that group adds nothing.
    const TestCatalogue catalogue{{"K1", "k1", {"book"}},
                                  {"K2", "k2", {"book"}},
                                  {"K3", "k3", {"book", "red"}},
                                  {"X", "x", {"plate"}},
                                  {"I", "i", {"book"}, true, true}};
    // Places 1 and 2 have no keys and accept any record, while place 3 wants plate, so no book can
    // go there.
    const std::vector<Place> places{test_place(0, {}, "K1"), test_place(1), test_place(2),
                                    test_place(3, {"plate"}, "", false)};
    const NecessaryObjectsKeys keys =
        generator({{"books", keys_of({"book"}), 3}, {"gold", keys_of({"gold"}), 2}});
    struct Case
    {
        float not_everpresent;
        std::vector<std::string> objs;
        int draws;
    };
    // The share is cut down to whole objects: 50 per cent of the single X is 0.5, so none is shown
    // and the seventh draw is not made.
    for (const Case& c : {Case{100.0f, {"K1@0/0", "K3@2/0", "K2@1/0", "X@3/0"}, 7},
                          Case{50.0f, {"K1@0/0", "K3@2/0", "K2@1/0"}, 6}}) {
        SCOPED_TRACE(c.not_everpresent);
        platform::srand(1);
        GeneratedObjs result;
        keys.generate_objs(result, catalogue.manager, places, 100.0f, c.not_everpresent);
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        // A group that placed nothing leaves no entry, rather than one with a count of zero.
        EXPECT_EQ(groups_of(result), std::vector<std::string>{"books:3"});
        EXPECT_EQ(result.tasks_list->output_group_0_required_size(), 2);
    }
}

TEST(NecessaryObjectsKeys, EveryRecordOfAGroupIsPlacedOnceBeforeAnyRepeats)
{
    const TestCatalogue catalogue{{"K1", "k1", {"book"}}, {"K2", "k2", {"book"}}};
    // Four objects are asked of two records, so repeats are unavoidable, but the first two created
    // must differ whatever the seed.
    const NecessaryObjectsKeys keys = generator({{"books", keys_of({"book"}), 4}});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        platform::srand(seed);
        GeneratedObjs result;
        // Both shares are 0, yet four objects stay, because thinning spares those of the task.
        keys.generate_objs(result, catalogue.manager, {test_place(0), test_place(1), test_place(2), test_place(3)}, 0.0f,
                           0.0f);
        ASSERT_EQ(result.objs.size(), 4u);
        EXPECT_NE(result.objs[0].obj_name, result.objs[1].obj_name) << seed;
    }
}

TEST(NecessaryObjectsKeys, NamedObjectServesTheFirstGroupThatStillNeedsIt)
{
    // K3 carries both keys; "red" comes first and takes it, so "books"
    // draws an object of its own for the free place.
    const TestCatalogue catalogue{{"K2", "k2", {"book"}}, {"K3", "k3", {"book", "red"}}};
    GeneratedObjs result;
    generator({{"red", keys_of({"red"}), 1}, {"books", keys_of({"book"}), 1}})
        .generate_objs(result, catalogue.manager, {test_place(0, {}, "K3"), test_place(1)}, 0.0f, 0.0f);
    ASSERT_EQ(result.objs.size(), 2u);
    // No seed is set here, so only the fixed object is checked by name.
    EXPECT_EQ(created(result)[0], "K3@0/0");
    // books stands before red although red was served first: the task list does not keep the
    // generator's order.
    EXPECT_EQ(groups_of(result), (std::vector<std::string>{"books:1", "red:1"}));
}

TEST(NecessaryObjectsKeys, CheckMarking)
{
    const TestCatalogue catalogue{{"K1", "k1", {"book"}}, {"K2", "k2", {"book"}}, {"X", "x", {"plate"}}};
    struct Case
    {
        std::vector<Place> places;
        int num;
        bool fillable;
    };
    // A place without keys takes a book too, which makes the second case true where the plate
    // place of the first fails. Fixed objects count when they carry the key: K1 and K2 reach the
    // number 2 with no free place, while X occupies the only place and adds nothing.
    for (const Case& c : {Case{{test_place(0, {"book"}), test_place(1, {"plate"})}, 2, false},
                          Case{{test_place(0, {"book"}), test_place(1)}, 2, true},
                          Case{{test_place(0, {}, "K1"), test_place(1, {"book"})}, 2, true},
                          Case{{test_place(0, {}, "K1"), test_place(1, {}, "K2")}, 2, true},
                          Case{{test_place(0, {}, "X")}, 1, false}}) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(generator({{"books", keys_of({"book"}), c.num}}).check_marking(catalogue.manager, c.places), c.fillable);
    }
}

TEST(NecessaryObjectsKeys, CheckObjsNamesTheGroupWithoutRecords)
{
    // The one gold record is an item, so the gold group counts as having no record.
    const TestCatalogue catalogue{{"K1", "k1", {"book"}, false}, {"I", "i", {"gold"}, true, true}};
    EXPECT_TRUE(generator({{"books", keys_of({"book"}), 1}}).check_objs(catalogue.manager));
    const testsupport::ProcessLog log;
    EXPECT_FALSE(generator({{"gold", keys_of({"gold"}), 1}}).check_objs(catalogue.manager));
    EXPECT_EQ(log.count(platform::utf8_to_ansi("Не найден объект c item = false и keys = \n")), 1u);
    EXPECT_EQ(log.count("Dumping keys...\n"), 1u);
}

TEST(NecessaryObjectsKeys, XmlGroups)
{
    vantr::lumora::xml::Document document;
    const std::string path = "root/level/play_params0/necessary_objects";
    document.set_attribute(path, "num", L"0");
    document.set_attribute(path, "output_group", L"4");
    const auto node = document.find_node(path);
    auto add_child = [&node](const char* name, std::vector<std::pair<const char*, const wchar_t*>> attributes) {
        auto child = std::make_shared<vantr::lumora::xml::Node>();
        child->name = name;
        for (const auto& [attribute, value] : attributes)
            child->attributes.insert({attribute, value});
        node->children.push_back(child);
    };
    // key1 is absent, so reading the keys ends after key0 and red is not taken.
    add_child("group", {{"title_key", L"books"}, {"num", L"3"}, {"key0", L"book"}, {"key2", L"red"}});
    // Without num the group is dropped.
    add_child("group", {{"title_key", L"no count"}, {"key0", L"x"}});
    // Element names are matched with case, so Group is passed over.
    add_child("Group", {{"title_key", L"case"}, {"num", L"1"}});
    // Missing keys are no reason to drop a group: plates stays with an empty holder.
    add_child("group", {{"title_key", L"plates"}, {"num", L"2"}});
    NecessaryObjectsKeys keys;
    // Loading replaces the groups, so old must be gone afterwards.
    keys.m_groups = {{"old", {}, 1}};
    keys.load_xml(document, path);
    EXPECT_EQ(keys.m_output_group, 4);
    EXPECT_EQ(keys.m_groups,
              (std::vector<TaskGroup>{{"books", keys_of({"book"}), 3}, {"plates", KeysHolder(), 2}}));
    EXPECT_THROW(keys.save_xml(document, path), std::exception);
}

TEST(NecessaryObjectsKeys, StreamFormKeepsCountBeforeKeys)
{
    const NecessaryObjectsKeys keys = generator({{"books", keys_of({"book", "red"}), 3}});
    EXPECT_EQ(written(keys), fixture("necessary_objects_keys.hex"));
    NecessaryObjectsKeys back;
    back.m_groups = {{"old", {}, 1}};
    ASSERT_TRUE(read_all(fixture("necessary_objects_keys.hex"), back));
    EXPECT_EQ(back.m_groups, keys.m_groups);

    // A damaged copy keeps the groups read whole; a huge count reads none.
    const std::string bytes = fixture("necessary_objects_keys.hex");
    // Cut by two bytes, the only group is incomplete, so nothing of it is kept, and the groups of
    // the earlier read are gone too.
    EXPECT_FALSE(read_all(bytes.substr(0, bytes.size() - 2), back));
    EXPECT_TRUE(back.m_groups.empty());
    // In little-endian order the bytes give 0x10000000, or 268435456. The explicit length 4 is
    // needed because the first byte is zero and would otherwise end the literal at once.
    EXPECT_FALSE(read_all(std::string(bytes).replace(10, 4, "\x00\x00\x00\x10", 4), back));
    EXPECT_TRUE(back.m_groups.empty());
}

} // namespace
