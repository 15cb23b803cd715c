#pragma once

// The staged demo data as "data/" of a temporary folder of the benchmark's
// own, which is the current folder while it lives, with a game application
// whose main skin loads pictures from it. The build defines
// VANTREL_DEMO_DATA for the programs that use it.

#include "main/GameApp.h"
#include "main/ProductProperties.h"
#include "platform/files/Folders.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <filesystem>
#include <string>

inline ProductProperties bench_product()
{
    ProductProperties product;
    product.mProductName = "Vantrel.Bench";
    product.mProductVersion = "1";
    return product;
}

struct StagedDemoData
{
    explicit StagedDemoData(const std::string& name) : folder(std::filesystem::path(platform::temp_folder()) / name)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(VANTREL_DEMO_DATA, folder / "data");
        std::filesystem::current_path(folder);
        vantr::lumora::set_skin_file("");
        vantr::lumora::create_skin(app.resource_manager());
    }
    ~StagedDemoData()
    {
        vantr::lumora::destroy_skin();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }
    StagedDemoData(const StagedDemoData&) = delete;
    StagedDemoData& operator=(const StagedDemoData&) = delete;

    std::filesystem::path folder;
    vantr::game::GameApp app{bench_product()};
};
