/*
 * Builds the generator object for a play mode number. Each call makes a new shared object that
 * knows nothing beyond its constructor arguments; counts, names and groups are filled in
 * afterwards. A play mode without a case here yields an empty pointer, so callers test the result.
 */
#include "logic/NecessaryObjectsFactory.h"

#include "logic/NecessaryObjectsDifferences.h"
#include "logic/NecessaryObjectsImages.h"
#include "logic/NecessaryObjectsKeys.h"
#include "logic/NecessaryObjectsPairs.h"
#include "logic/NecessaryObjectsTitles.h"
#include "logic/PlayMode.h"

namespace vantr::game::logic {

std::shared_ptr<NecessaryObjects> create_necessary_objects(int play_mode, int task_mode, int image_type)
{
    switch (play_mode) {
    case by_title:
        return std::make_shared<NecessaryObjectsTitles>();
    case search_pairs:
        return std::make_shared<NecessaryObjectsPairs>(task_mode);
    case search_differences:
        return std::make_shared<NecessaryObjectsDifferences>();
    case by_image:
        return std::make_shared<NecessaryObjectsImages>(image_type);
    case by_keys:
        return std::make_shared<NecessaryObjectsKeys>();
    default:
        return {};
    }
}

} // namespace vantr::game::logic
