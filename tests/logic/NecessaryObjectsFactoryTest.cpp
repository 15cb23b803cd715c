/*
 * Asks create_necessary_objects for a generator by play mode and checks which class comes back,
 * using pointer casts that give null for a wrong class. The two further arguments differ, 1 and 2,
 * so mixing them up would show in the stored fields.
 */
#include "logic/NecessaryObjectsDifferences.h"
#include "logic/NecessaryObjectsFactory.h"
#include "logic/NecessaryObjectsImages.h"
#include "logic/NecessaryObjectsKeys.h"
#include "logic/NecessaryObjectsPairs.h"
#include "logic/NecessaryObjectsTitles.h"
#include "logic/PlayMode.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;

TEST(NecessaryObjectsFactory, TheGeneratorOfEachPlayMode)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<NecessaryObjectsTitles>(create_necessary_objects(by_title, 1, 2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<NecessaryObjectsDifferences>(
        create_necessary_objects(search_differences, 1, 2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<NecessaryObjectsKeys>(create_necessary_objects(by_keys, 1, 2)));
    const auto pairs = std::dynamic_pointer_cast<NecessaryObjectsPairs>(create_necessary_objects(search_pairs, 1, 2));
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs->m_task_mode, 1);
    const auto images = std::dynamic_pointer_cast<NecessaryObjectsImages>(create_necessary_objects(by_image, 1, 2));
    ASSERT_TRUE(images);
    EXPECT_EQ(images->m_image_type, 2);
    // No generator stands behind 5 or -1, so a caller has to expect null.
    EXPECT_EQ(create_necessary_objects(5, 0, 0), nullptr);
    EXPECT_EQ(create_necessary_objects(-1, 0, 0), nullptr);
}
