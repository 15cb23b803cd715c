/*
 * Counts the numbered files of a sound and plays one of them, searching for the files anew at each
 * call.
 */
#include "gui/level/SoundVariants.h"

#include "framework/resources/PakFindData.h"
#include "framework/resources/PakHook.h"
#include "framework/resources/PakInterfaceBase.h"
#include "platform/system/Rand.h"
#include "vantr/FileFinder.h"
#include "lumora/Sounds.h"

namespace vantr::game::gui {

bool file_exists_with_any_extension(const std::string& path)
{
    const std::size_t last_name = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    // A dot counts only in the last name: "a.b/c" has its dot in the folder, so the pattern
    // becomes "a.b/c.*".
    const bool has_extension = dot != std::string::npos && (last_name == std::string::npos || dot > last_name);
    const std::string pattern = has_extension ? path : path + ".*";
    if (Vorn::PakInterfaceBase* pak = Vorn::FindPakHook()) {
        // The archives first, then the disk.
        Vorn::PakFindData found;
        Vorn::PakFindHandle* handle = pak->FindFirst(pattern, found);
        // With a pak hook its answer is final; FileFinder runs only without one.
        if (!handle)
            return false;
        pak->FindEnd(handle);
        return true;
    }
    const FileFinder finder(pattern, FileFinder::kFiles);
    return finder.begin() != finder.end();
}

void play_sound_variant(const std::string& name)
{
    int count = 0;
    // The numbers must run without a gap: with _0, _1 and _3 the count is 2 and _3 is never
    // picked.
    while (file_exists_with_any_extension(name + "_" + std::to_string(count)))
        ++count;
    if (count > 0) {
        lumora::play_sound(name + "_" + std::to_string(platform::rand() % count));
        return;
    }
    lumora::play_sound(name + "_0");
    if (file_exists_with_any_extension(name))
        lumora::play_sound(name);
}

} // namespace vantr::game::gui
