/*
 * Times five ways of choosing a level's objects, all working on the same catalogue and places.
 * Each benchmark fills in the settings of one generator and passes it to a common loop, which
 * reseeds the random numbers and generates into an empty result on every pass. The shared data is
 * built once, before timing starts, and is only read afterwards.
 */
#include "../tests/logic/TestCatalogue.h"

#include "logic/NecessaryObjectsDifferences.h"
#include "logic/NecessaryObjectsImages.h"
#include "logic/NecessaryObjectsKeys.h"
#include "logic/NecessaryObjectsPairs.h"
#include "logic/NecessaryObjectsTitles.h"
#include "platform/system/Rand.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace vantr::game::logic;

namespace {

constexpr int kRecords = 300;
constexpr int kPlaces = 150;
constexpr int kKeys = 6;

// Wraps any index from zero up onto the six keys: 8 gives key2.
std::string key_name(int k)
{
    return "key" + std::to_string(k % kKeys);
}

// A catalogue of 300 records in 100 titles of three (so titles and pairs
// find partners), each record holding two of six keys, and a marking of
// 150 places asking for one key or none, every tenth fixed to an object and
// every other one not always present.
struct Level
{
    logic_test::TestCatalogue catalogue;
    std::vector<Place> places;

    Level()
    {
        for (int i = 0; i < kRecords; ++i) {
            const std::string name = "obj_" + std::to_string(i);
            catalogue.add({name, "title_" + std::to_string(i / 3)});
            auto& keys = catalogue.manager.presentation_data(name)->keys;
            // Record 20 gets key2 from its number and key4 from 20 / 6 + 1.
            keys.add(key_name(i));
            keys.add(key_name(i / kKeys + 1));
        }
        for (int p = 0; p < kPlaces; ++p) {
            // The fixed object's number is twice the place's. The last such place, 140, names
            // obj_280, so kRecords must stay above that.
            Place place = logic_test::test_place(p, {}, p % 10 == 0 ? "obj_" + std::to_string(p * 2) : "", p % 2 == 0);
            // Skipping multiples of three means that key0 and key3 are never added to a place.
            if (p % 3 != 0)
                place.keys.add(key_name(p));
            places.push_back(place);
        }
    }
};

const Level& level()
{
    static const Level built;
    return built;
}

// Twenty titles run from title_0 to title_57. A count above 34 would pass title_99, the last in
// the catalogue.
std::vector<std::string> every_third_title(int count)
{
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.push_back("title_" + std::to_string(i * 3));
    return titles;
}

template <class Generator>
void run(benchmark::State& state, const Generator& generator)
{
    const Level& built = level();
    for (auto _ : state) {
        // The same seed on every pass repeats the same random sequence, so passes do equal work.
        platform::srand(1);
        // A new result each time keeps objects from piling up; making and destroying it is part of
        // the time.
        GeneratedObjs result;
        generator.generate_objs(result, built.catalogue.manager, built.places, 60.0f, 50.0f);
        benchmark::DoNotOptimize(result.objs.data());
    }
}

void BM_GenerateByTitle(benchmark::State& state)
{
    NecessaryObjectsTitles titles;
    titles.m_num = 15;
    titles.m_title_keys = every_third_title(20);
    run(state, titles);
}
BENCHMARK(BM_GenerateByTitle);

// Pairs compare every two records of the pool for each pair placed.
void BM_GenerateSearchPairs(benchmark::State& state)
{
    NecessaryObjectsPairs pairs(int(state.range(0)));
    pairs.m_num = 10;
    // These ten titles cover 30 records, three to a title.
    pairs.m_title_keys = every_third_title(10);
    run(state, pairs);
}
BENCHMARK(BM_GenerateSearchPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GenerateSearchDifferences(benchmark::State& state)
{
    NecessaryObjectsDifferences differences;
    differences.m_num = 7;
    run(state, differences);
}
BENCHMARK(BM_GenerateSearchDifferences);

void BM_GenerateByImage(benchmark::State& state)
{
    NecessaryObjectsImages images(0);
    images.m_num = 15;
    // Names obj_0 to obj_133 in steps of seven, no two sharing a title.
    for (int i = 0; i < 20; ++i)
        images.m_presentation_names.push_back("obj_" + std::to_string(i * 7));
    run(state, images);
}
BENCHMARK(BM_GenerateByImage);

void BM_GenerateByKeys(benchmark::State& state)
{
    NecessaryObjectsKeys keys;
    for (int k = 0; k < 3; ++k)
        keys.m_groups.push_back({"group_" + std::to_string(k), KeysHolder(key_name(k)), 4});
    run(state, keys);
}
BENCHMARK(BM_GenerateByKeys);

} // namespace
