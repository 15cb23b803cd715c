/*
 * Keeps pictures after their first lookup and answers later requests from three separate maps:
 * files by path, objects by name through m_reader, and shadows by name under the configured
 * objects folder. Failed lookups are remembered as well, so a null result stays until the maps are
 * cleared or, for files, until the entry is forgotten or replaced by add.
 */
#include "gui/app/ImageCache.h"

#include "core/ObjsDataReader.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/Paths.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const vantr::lumora::ConfigValueReadOnly<std::string> g_objects_folder("data/@objects_images_folder",
                                                                        "data\\Gui\\Objects");

ImageCache::Image skin_image(const std::string& file_name)
{
    auto* skin = vantr::lumora::skin();
    return skin ? skin->image_by_path(file_name, true) : nullptr;
}

// Where a first load looked and what it found, for a missing picture.
void report_load(const std::string& file_name, const ImageCache::Image& image)
{
    PathBuffer folder;
    get_current_folder(folder);
    LogChannel::start_line(LogChannel::unnamed_info(), "current_directory = \"") << folder.c_str() << "\")"
                                                                                 << std::endl;
    // The lookup itself passes the name without an extension; this probe tests for a .png alone.
    LogChannel::start_line(LogChannel::unnamed_info(), "File::exists(")
        << file_name << ".png" << ") = " << (File::exists(file_name + ".png") ? 1 : 0) << std::endl;
    if (!image) {
        expect_failed(("Could not load image: " + file_name).c_str());
        skin_image(file_name);
    }
}

} // namespace

ImageCache::Image ImageCache::load_image(const std::string& file_name, bool report)
{
    const auto found = m_files.find(file_name);
    if (found != m_files.end())
        return found->second;
    Image image = skin_image(file_name);
    // Stored even when null: later calls return the entry at once and report nothing, even if this
    // one was made without report.
    m_files.emplace(file_name, image);
    if (report)
        report_load(file_name, image);
    return image;
}

ImageCache::Image ImageCache::obj_image(const std::string& object_name)
{
    const auto found = m_objects.find(object_name);
    if (found != m_objects.end())
        return found->second;
    // Returns before anything is stored, so the same name is tried afresh on the next call.
    if (!VANTR_EXPECT(m_reader))
        return nullptr;
    Image image = m_reader->obj_image(object_name, false);
    m_objects.emplace(object_name, image);
    return image;
}

ImageCache::Image ImageCache::shadow_image(const std::string& name)
{
    const auto found = m_shadows.find(name);
    if (found != m_shadows.end())
        return found->second;
    Image image = skin_image(g_objects_folder.value() + "/shadows/" + name);
    m_shadows.emplace(name, image);
    return image;
}

bool ImageCache::contains(const std::string& file_name) const { return m_files.count(file_name) != 0; }

void ImageCache::forget(const std::string& file_name)
{
    const auto n = m_files.erase(file_name);
    VANTR_EXPECT(n == 1);
}

void ImageCache::add(const Image& image)
{
    if (!VANTR_EXPECT(image))
        return;
    // Replaces an existing entry, unlike the emplace calls above. load_image finds it only under
    // the exact string in mFilePath.
    m_files[image->mFilePath] = image;
}

void ImageCache::clear()
{
    m_files.clear();
    m_objects.clear();
    m_shadows.clear();
}

} // namespace vantr::game::gui
