/*
 * Runs the image task generator on small catalogues and place lists and compares the objects, the
 * task items and the number of random draws. Requested names come first, a top-up of other
 * presentations completes the count, filling uses places that are left, and thinning may remove
 * objects outside the task. The random sequence is shared state, so a test of an exact result
 * seeds it right before generating. Other tests cover the checks before generating, XML loading
 * and the stream form.
 */
#include "CreatedObjs.h"
#include "LogicStreamKit.h"
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/ImageTaskItem.h"
#include "logic/NecessaryObjectsImages.h"
#include "logic/TasksListImages.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

namespace {

using namespace logic_test;
using vantr::game::logic::GeneratedObjs;
using vantr::game::logic::ImageTaskItem;
using vantr::game::logic::NecessaryObjectsImages;
using vantr::game::logic::Place;
using vantr::game::logic::TasksListImages;

// num may exceed the number of names, which leaves the rest to the top-up, or fall below it, which
// check_marking refuses.
NecessaryObjectsImages generator(int num, std::vector<std::string> names)
{
    NecessaryObjectsImages images(1);
    images.m_num = num;
    images.m_output_group = 2;
    images.m_presentation_names = std::move(names);
    return images;
}

TEST(NecessaryObjectsImages, ListedNamesOnFixedOrDrawnPlacesThenTopUpAndFilling)
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
    // 26962: the order p2, p1 of the names; p2 on the second of the empty
    // places (P2 its only record); p1 on its fixed place, turned and
    // mirrored as placed; the top-up draws P3 of N, P3 and the first of
    // the two places left; the filling puts N on the last. Only N is
    // neither always present nor asked for: 0 per cent removes it.
    const TestCatalogue catalogue{{"P1", "t1"}, {"P2", "t2"}, {"P3", "t3"}, {"N", "n"}};
    std::vector<Place> places{test_place(0, {}, "P1"), test_place(1), test_place(2), test_place(3)};
    // The task item for P1 has to repeat this angle and these flags, as 0.5, true and false;
    // objects on free places get zero and false.
    auto& quad = places[0].m_obj_creation_data.positions[0].image_quad();
    quad.angle = 0.5f;
    quad.display_flags = {1, 0};
    const std::vector<ImageTaskItem> items{{"P2", 0.0f, false, false}, {"P1", 0.5f, true, false},
                                           {"P3", 0.0f, false, false}};
    struct Case
    {
        float not_everpresent;
        std::vector<std::string> objs;
        int draws;
    };
    // P3 takes the first of the two places left and still ends on 3, not 1: taking places out
    // reorders the list, here to 3, 1.
    for (const Case& c : {Case{100.0f, {"P2@2/0", "P1@0/0", "P3@3/0", "N@1/0"}, 8},
                          Case{0.0f, {"P2@2/0", "P1@0/0", "P3@3/0"}, 9}}) {
        SCOPED_TRACE(c.not_everpresent);
        platform::srand(1);
        GeneratedObjs result;
        generator(3, {"P1", "P2"}).generate_objs(result, catalogue.manager, places, 100.0f, c.not_everpresent);
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        const auto& images = dynamic_cast<const TasksListImages&>(*result.tasks_list);
        EXPECT_EQ(images.items(), items);
        EXPECT_EQ(images.output_group_0_required_size(), 2);
    }
}

TEST(NecessaryObjectsImages, NameWithoutPlaceGivesNoElementAndNothingIsFilledAtZero)
{
    // No place fits P1: its name gives no element, and the top-up draws
    // another presentation instead.
    const TestCatalogue catalogue{{"P1", "t1", {"k"}}, {"P2", "t2", {"j"}}};
    GeneratedObjs result;
    // With filling at 0 the second place stays empty although P2 would fit it.
    generator(1, {"P1"}).generate_objs(result, catalogue.manager, {test_place(0, {"j"}), test_place(1, {"j"})}, 0.0f,
                                       100.0f);
    const auto& images = dynamic_cast<const TasksListImages&>(*result.tasks_list);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.items()[0].presentation_name, "P2");
    EXPECT_EQ(result.objs.size(), 1u);
}

TEST(NecessaryObjectsImages, CheckMarking)
{
    const TestCatalogue catalogue{{"P1", "t1", {"k"}}, {"P2", "t2"}, {"P3", "t3", {"j"}}};
    struct Case
    {
        int num;
        std::vector<std::string> names;
        std::vector<Place> places;
        bool fillable;
    };
    const std::vector<Place> three{test_place(0, {"k"}), test_place(1), test_place(2)};
    // True is expected where no order of draws can fail. In the first case P1 fits all three
    // places and P2 the two without a key, of which P1 can take one at most. With three objects,
    // P1 and P2 may use up both keyless places, and P3 with its key j does not fit the k place
    // that remains.
    for (const Case& c : {Case{2, {"P1", "P2"}, three, true},
                          Case{2, {"P1", "P2"}, {test_place(0, {"j"}), test_place(1, {"j"})}, false},
                          // The third object may be P3, which the listed ones can crowd out.
                          Case{3, {"P1", "P2"}, three, false},
                          Case{2, {"P1", "P2"}, {test_place(0, {}, "P1"), test_place(1)}, true},
                          // More names than objects fail the check.
                          Case{1, {"P1", "P2"}, three, false}}) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(generator(c.num, c.names).check_marking(catalogue.manager, c.places), c.fillable);
    }
}

TEST(NecessaryObjectsImages, CheckObjsAndScoreGroups)
{
    const TestCatalogue catalogue{{"P1", "t1", {}, false}, {"I", "i", {}, true, true}};
    EXPECT_TRUE(generator(1, {"P1"}).check_objs(catalogue.manager));
    {
        const testsupport::ProcessLog log;
        EXPECT_FALSE(generator(1, {"I", "P1"}).check_objs(catalogue.manager));
        EXPECT_EQ(log.count(platform::utf8_to_ansi("EXPECT: Не найден объект c item = false и presentation_name = I")), 1u);
    }

    vantr::lumora::xml::Document document;
    const std::string path = "root/level/play_params/necessary_objects";
    document.set_attribute(path, "num", L"1");
    document.set_attribute(path, "output_group", L"1");
    document.set_attribute(path, "obj0", L"P1");
    // obj1 is absent, so reading the numbered attributes ends after obj0 and P3 is not loaded. The
    // obj children follow, and P1 stays in the list twice.
    document.set_attribute(path, "obj2", L"P3");
    for (const wchar_t* name : {L"P1", L"I", L"X"}) {
        auto child = std::make_shared<vantr::lumora::xml::Node>();
        child->name = "obj";
        child->attributes.insert({"presentation_name", name});
        child->attributes.insert({"score_group", L"4"});
        document.find_node(path)->children.push_back(child);
    }
    NecessaryObjectsImages images;
    images.load_xml(document, path);
    EXPECT_EQ(images.m_presentation_names, (std::vector<std::string>{"P1", "P1", "I", "X"}));
    EXPECT_EQ(images.m_image_type, 3);

    // Place 0 holds no object, so each of the three score group lookups reports it once on its way
    // to the later places.
    std::vector<Place> places{test_place(0), test_place(1, {}, "I"), test_place(2, {}, "P1")};
    const testsupport::ProcessLog log;
    images.load_score_groups(catalogue.manager, document, path, places);
    EXPECT_EQ(places[1].m_obj_creation_data.number, 4);
    EXPECT_EQ(places[2].m_obj_creation_data.number, 4);
    EXPECT_EQ(log.count("EXPECT: objs_data_manager.exist()"), 3u);
    EXPECT_EQ(log.count("EXPECT: Could not find place with presentation_name = X"), 1u);
    // This generator loads from XML but does not save to it: both save calls throw.
    EXPECT_THROW(images.save_xml(document, path), std::exception);
    EXPECT_THROW(images.save_score_groups(catalogue.manager, document, path, places), std::exception);
}

TEST(NecessaryObjectsImages, StreamForm)
{
    NecessaryObjectsImages images = generator(3, {"p1", "p2"});
    EXPECT_EQ(written(images), fixture("necessary_objects_images.hex"));
    NecessaryObjectsImages back;
    ASSERT_TRUE(read_all(fixture("necessary_objects_images.hex"), back));
    EXPECT_EQ(written(back), written(images));
    const std::string bytes = fixture("necessary_objects_images.hex");
    EXPECT_FALSE(read_all(bytes.substr(0, bytes.size() - 1), back));
    // In little-endian order these four bytes read as 2147483647, which has to be refused.
    EXPECT_FALSE(read_all(std::string(bytes).replace(14, 4, "\xff\xff\xff\x7f", 4), back));
}

} // namespace
