// Skin reads as controls make them: every typed read goes through a
// property holder of the live properties, and images by path come from the
// skin's cache after their first load.
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "framework/runtime/VornApp.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"

#include "vantr/PropertyManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Order of work matters here: the layout and image files are written, the property managers
// registered and the registry made current, and only then is the skin built from the layout file.
// `app` is declared above `resources` because the latter is constructed from it.
struct SkinFixture
{
    std::string skin_file = platform::temp_folder() + "bench_lumora_skin.xml";
    std::string image_file = platform::temp_folder() + "bench_lumora_skin.png";
    vantr::lumora::PropertyManagerRegistry registry;
    Vorn::VornApp app;
    vantr::lumora::ResourceManager resources{app};
    std::unique_ptr<vantr::lumora::Skin> skin;

    SkinFixture()
    {
        // 200 elements, b0 to b199, each with one attribute for each of the typed reads; b7 gets
        // position "7,20" and is read back as "menu/b7".
        std::string layout = "<menu>";
        for (int i = 0; i < 200; ++i)
            layout += "<b" + std::to_string(i) + " position=\"" + std::to_string(i) + ",20\" color=\"1,2,3,4\" "
                      "scale=\"1.5\" enabled=\"true\"/>";
        platform::write_file_atomic(skin_file, layout + "</menu>");
        Vorn::ImageLib::Image image;
        image.Allocate(64, 64);
        Vorn::ImageLib::SavePNG(image_file, image);

        registry.add(vantr::lumora::kCommonPropertyManagerId, std::make_shared<vantr::properties::PropertyManager>());
        registry.add(vantr::lumora::kLangPropertyManagerId, std::make_shared<vantr::properties::PropertyManager>());
        vantr::lumora::PropertyManagerRegistry::set_current(&registry);
        skin = std::make_unique<vantr::lumora::Skin>(&resources, skin_file, "en", "", true);
    }
    ~SkinFixture()
    {
        // The skin goes first, while its files, the registry and the resource manager still exist.
        skin.reset();
        platform::delete_file(skin_file);
        platform::delete_file(image_file);
    }
};

SkinFixture& fixture()
{
    // Built on the first call, which both benchmarks make ahead of their loops, so neither times
    // the setup; the temporary files stay until the program exits.
    static SkinFixture instance;
    return instance;
}

void BM_TypedSkinReads(benchmark::State& state)
{
    vantr::lumora::Skin& skin = *fixture().skin;
    int i = 0;
    for (auto _ : state)
    {
        // Walks through all 200 elements and starts again at b0, so successive rounds never ask
        // for the same path. Building the string is part of the measured time.
        const std::string path = "menu/b" + std::to_string(i++ % 200);
        benchmark::DoNotOptimize(skin.position(path));
        benchmark::DoNotOptimize(skin.color(path));
        benchmark::DoNotOptimize(skin.float_value(path, "scale"));
        benchmark::DoNotOptimize(skin.bool_value(path, "enabled"));
    }
    // An item is one read, not one element.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TypedSkinReads);

void BM_CachedImageByPath(benchmark::State& state)
{
    SkinFixture& files = fixture();
    // Loads the image before timing starts, leaving only repeated lookups in the loop.
    files.skin->image_by_path(files.image_file);
    for (auto _ : state)
        benchmark::DoNotOptimize(files.skin->image_by_path(files.image_file));
}
BENCHMARK(BM_CachedImageByPath);

} // namespace
