/*
 * Extends the framework's loader with language-specific files and stepwise group loading.
 * start_group must come before load_next, which is called until it returns false. The Make
 * overrides point an entry at the language's file and then leave the rest to the framework,
 * whereas load_image tries both places itself.
 */
#include "lumora/ResourceManager.h"

#include "lumora/PathManager.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceAppHooks.h"

#include "vantr/FileFinder.h"
#include "vantr/Throw.h"

namespace vantr::lumora {

namespace {

// Whether a file of the path exists on disk; a path without extension
// matches the same name with any extension, as the loaders try several.
bool file_exists_any_extension(const std::string& path)
{
    // A dot counts only behind the last separator: "images.v2/logo" has none there, so the search
    // is for "images.v2/logo.*".
    const auto dot = path.rfind('.');
    const auto separator = path.find_last_of("\\/");
    const bool has_extension =
        dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const FileFinder finder(has_extension ? path : path + ".*", FileFinder::kFiles);
    return finder.begin() != finder.end();
}

} // namespace

ResourceManager::ResourceManager(Vorn::ResourceAppHooks& app) : Vorn::ResourceManager(app)
{
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::start_group(const std::string& group)
{
    BeginGroupLoad(group);
    m_loaded = 0;
    m_total = static_cast<unsigned>(CountResources(group));
}

bool ResourceManager::load_next()
{
    if (LoadGroupStep())
    {
        ++m_loaded;
        return true;
    }
    // A false step means either the end or a failure, so failure is ruled out before the group is
    // marked as loaded. In a group of three, the fourth call gets here.
    if (HasFailed())
        throw_runtime_error(VANTR_CODE_PLACE, "Can't load resources");
    mLoadedGroups.insert(mCurResGroup);
    return false;
}

std::unique_ptr<Vorn::MemoryImage> ResourceManager::load_image(const std::string& path)
{
    if (const auto localized = localized_data_path(path))
    {
        // A language file that fails to load is not an error: the plain path is tried next.
        if (auto image = mApp->LoadAppImage(*localized, true))
            return image;
    }
    return mApp->LoadAppImage(path, true);
}

void ResourceManager::prefer_language_file(BaseRes& entry)
{
    if (const auto localized = localized_data_path(entry.mPath); localized && file_exists_any_extension(*localized))
        entry.mPath = *localized;
}

bool ResourceManager::MakeImage(ImageRes& entry)
{
    prefer_language_file(entry);
    return Vorn::ResourceManager::MakeImage(entry);
}

bool ResourceManager::MakeFont(FontRes& entry)
{
    prefer_language_file(entry);
    return Vorn::ResourceManager::MakeFont(entry);
}

bool ResourceManager::MakeSound(SoundRes& entry)
{
    prefer_language_file(entry);
    return Vorn::ResourceManager::MakeSound(entry);
}

} // namespace vantr::lumora
