#pragma once

// The staged demo data as "data/" of a folder of its own under the temp
// folder, made the current folder, with the game's application and main
// skin, so that mini-games load their pictures as in the game. One per
// benchmark program; `name` names the folder.

#include "main/GameApp.h"
#include "main/ProductProperties.h"

#include "platform/files/Folders.h"
#include "vantr/lumora/gui/Skin.h"
#include "vantr/lumora/gui/SkinSettings.h"

#include <filesystem>
#include <string>

namespace bench_support {

inline ProductProperties bench_product()
{
    ProductProperties product;
    product.mProductName = "Vantrel.Bench";
    product.mProductVersion = "1";
    return product;
}

struct MiniGameDemoData
{
    explicit MiniGameDemoData(const std::string& name)
        : folder(std::filesystem::path(platform::temp_folder()) / name)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(VANTREL_DEMO_DATA, folder / "data");
        std::filesystem::current_path(folder);
        vantr::lumora::set_skin_file("");
        vantr::lumora::create_skin(app.resource_manager());
    }
    ~MiniGameDemoData()
    {
        vantr::lumora::destroy_skin();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    vantr::game::GameApp app{bench_product()};
};

} // namespace bench_support
