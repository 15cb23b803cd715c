/*
 * Plays effects and music through the running application's managers, and quietly does nothing
 * when there is no application. A started effect is filed in a table under a new handle, and the
 * stop, volume and playing calls find it there again. Those look-ups pass through sound_manager()
 * first, which empties the table once the manager has changed. Finished effects keep their entry
 * until the next play_sound() that finds a manager sweeps them out. Music has no such table: its
 * ids go straight to the music interface.
 */
#include "lumora/Sounds.h"

#include "framework/resources/MusicInterface.h"
#include "framework/runtime/VornApp.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/SoundInstance.h"

#include "platform/system/Rand.h"

#include "vantr/File.h"
#include "vantr/FileFolders.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace vantr::lumora {

namespace {

// A silent RIFF/WAVE file: 22050 Hz, 16-bit mono, two zero samples.
constexpr unsigned char kPlaceholder[50] = {
    'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0, 0, 1, 0, 1, 0, 0x22,
    0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 0, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0,
};

// The playing instances by handle; the table lets go of each it drops.
std::map<int, Vorn::SoundInstance*> g_handles;
// The sound manager the instances of the table belong to.
Vorn::SoundManager* g_handles_owner = nullptr;
int g_next_handle = 1;
// Counts up from 0 with each load and is never turned back, so an unloaded track's id is not
// handed out again.
int g_next_music_id = 0;

// Null when there is no application or it is of another type, so callers must test the result.
Vorn::VornApp* app()
{
    return dynamic_cast<Vorn::VornApp*>(Vorn::gVornAppBase);
}

// The application's sound manager. The instances of another (gone) manager
// went with it: their handles are forgotten.
Vorn::SoundManager* sound_manager()
{
    Vorn::VornApp* current = app();
    Vorn::SoundManager* manager = current ? current->mSoundManager.get() : nullptr;
    // Also true when the manager has just gone away. The entries are dropped without Release(),
    // because their instances no longer exist.
    if (manager != g_handles_owner)
    {
        g_handles.clear();
        g_handles_owner = manager;
    }
    return manager;
}

// Null without an application or without its music interface; the music functions below then do
// nothing or report failure.
Vorn::MusicInterface* music()
{
    Vorn::VornApp* current = app();
    return current ? current->mMusicInterface.get() : nullptr;
}

// The instance of a handle, or null when the handle is unknown, stopped or already swept.
Vorn::SoundInstance* instance(int handle)
{
    // Called for its side effect: it forgets the handles of a gone manager before the table is
    // searched, so no dangling pointer is returned.
    sound_manager();
    const auto found = g_handles.find(handle);
    return found == g_handles.end() ? nullptr : found->second;
}

// Handles count up from 1 and never give 0, which means "nothing plays".
int take_handle()
{
    const int handle = g_next_handle;
    g_next_handle = handle == std::numeric_limits<int>::max() ? 1 : handle + 1;
    return handle;
}

// Releases the instances that have stopped playing. It touches each entry, so sound_manager() must
// have run before it, as in play_sound().
void sweep_finished()
{
    for (auto it = g_handles.begin(); it != g_handles.end();)
    {
        if (it->second->IsPlaying())
        {
            ++it;
            continue;
        }
        it->second->Release();
        // erase() gives the next entry, so only the branch that keeps an entry advances the
        // iterator.
        it = g_handles.erase(it);
    }
}

// A name cut at its last separator and at the last dot of the file name.
struct SplitName
{
    std::string folder;
    std::string file;
    std::string extension;

    // "snd\hit.v2.wav" gives the folder "snd", the file "hit.v2" and the extension ".wav".
    explicit SplitName(const std::string& name)
    {
        const auto separator = name.find_last_of("\\/");
        const std::string base = separator == std::string::npos ? name : name.substr(separator + 1);
        if (separator != std::string::npos)
            folder = name.substr(0, separator);
        // Searched in the file name alone, so a dot in a folder name is not taken for an
        // extension. Without a dot, substr() keeps the whole name.
        const auto dot = base.rfind('.');
        file = base.substr(0, dot);
        if (dot != std::string::npos)
            extension = base.substr(dot);
    }

    // The folder, a backslash when there is one, then the text.
    std::string in_folder(const std::string& text) const { return folder.empty() ? text : folder + "\\" + text; }
};

// Only a relative path that stays below the game's folder gets a
// placeholder: a sound name must never write anywhere else.
bool stays_below(const std::string& path)
{
    if (path.empty() || path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        // Looks at whole path parts: "a\..\b" is refused even though it ends up below the folder,
        // while "a..b" passes.
        const auto end = std::min(path.find_first_of("\\/", start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// Takes the key without extension. A file that exists but failed to load is left as it is, and a
// file that cannot be opened for writing is skipped silently.
void write_placeholder(const std::string& key)
{
    const std::string path = key + ".wav";
    if (!stays_below(path) || File::exists(path))
        return;
    create_file_folders(path);
    File file;
    if (file.open(path.c_str(), File::kOut | File::kBinary))
        file.write(kPlaceholder, sizeof kPlaceholder);
}

// With an extension the candidate is the full file name; without one, a file with one of the
// listed extensions is enough.
bool variant_exists(const std::string& candidate, bool with_extension)
{
    if (with_extension)
        return File::exists(candidate);
    static const char* const kExtensions[] = {".wav", ".ogg", ".mp3", ".au"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* extension) { return File::exists(candidate + extension); });
}

} // namespace

// Releases the instances without calling Stop() on them. Clearing the owner as well makes the next
// call adopt its manager afresh.
void release_sound_handles()
{
    sound_manager(); // those of a gone manager went with it
    for (const auto& [handle, playing] : g_handles)
        playing->Release();
    g_handles.clear();
    g_handles_owner = nullptr;
}

int play_sound(const std::string& name, bool loop)
{
    Vorn::SoundManager* manager = sound_manager();
    if (!manager)
        return 0;
    std::string path = name;
    // Both separator styles thus lead to the same key for LoadSound().
    std::replace(path.begin(), path.end(), '/', '\\');
    sweep_finished();

    const SplitName split(path);
    // The extension is dropped here: "snd/hit.wav" and "snd/hit" both load as "snd\hit".
    const std::string key = split.in_folder(split.file);
    const int id = manager->LoadSound(key);
    if (id == -1)
    {
        write_placeholder(key);
        return 0;
    }
    Vorn::SoundInstance* started = manager->CreateInstance(id);
    if (!started)
        return 0;
    // Taken only once an instance exists, so failed plays use up no handle.
    const int handle = take_handle();
    started->Play(loop, false);
    g_handles[handle] = started;
    return handle;
}

// Also accepts a sound that has ended but was not swept yet. The entry goes last, so a second call
// with the same handle finds nothing.
void stop_sound(int handle)
{
    Vorn::SoundInstance* playing = instance(handle);
    if (!playing)
        return;
    playing->Stop();
    playing->Release();
    g_handles.erase(handle);
}

int play_sound_variant(const std::string& name, bool loop)
{
    const SplitName split(name);
    const bool with_extension = !split.extension.empty();
    std::vector<std::string> variants;
    // Stops at the first gap in the numbers: with name_0, name_1 and name_3 present, only the
    // first two can be chosen.
    for (int n = 0;; ++n)
    {
        const std::string candidate = split.in_folder(split.file + "_" + std::to_string(n));
        if (!variant_exists(candidate + split.extension, with_extension))
            break;
        variants.push_back(candidate + split.extension);
    }
    if (variants.empty())
        return play_sound(name, loop);
    const int r = platform::rand();
    // Scales r to 0..size-1 and rounds to the nearest index. With three variants, r = 0 gives 0.5,
    // cut to 0, and r = kRandMax gives 2.5, cut to 2, so the index stays within the list. The
    // middle variant covers half of the range, the outer ones a quarter each.
    const auto index = static_cast<size_t>((variants.size() - 1) * r / static_cast<double>(platform::kRandMax) + 0.5);
    return play_sound(variants[index], loop);
}

void set_sound_handle_volume(int handle, int percent)
{
    // The 100.0 matters: it selects the double overload, whereas an int quotient would call this
    // function again. 75 becomes 0.75; values outside 0 to 100 are not clamped here.
    set_sound_handle_volume(handle, percent / 100.0);
}

void set_sound_handle_volume(int handle, double volume)
{
    if (Vorn::SoundInstance* playing = instance(handle))
        playing->SetVolume(volume);
}

int sound_handle_volume(int handle)
{
    Vorn::SoundInstance* playing = instance(handle);
    // Truncation can lose a step: a stored 0.29 times 100 is slightly below 29 and reads as 28.
    return playing ? static_cast<int>(playing->GetVolume() * 100) : 0;
}

// False both for an unknown handle and for an ended sound that is still in the table.
bool is_sound_playing(int handle)
{
    Vorn::SoundInstance* playing = instance(handle);
    return playing && playing->IsPlaying();
}

void set_sound_volume(int percent)
{
    if (Vorn::VornApp* current = app())
        current->SetSfxVolume(percent / 100.0);
}

void set_music_volume(int percent)
{
    if (Vorn::VornApp* current = app())
        current->SetMusicVolume(percent / 100.0);
}

// 0 also stands for "no application", so it does not prove that the effects are muted.
int sound_volume()
{
    Vorn::VornApp* current = app();
    return current ? static_cast<int>(current->GetSfxVolume() * 100) : 0;
}

int music_volume()
{
    Vorn::VornApp* current = app();
    return current ? static_cast<int>(current->GetMusicVolume() * 100) : 0;
}

int load_music(const std::string& file_name)
{
    Vorn::MusicInterface* player = music();
    if (!player)
        return -1;
    // The id is used up before loading, and the outcome of LoadMusic() is not looked at. 0 is a
    // valid id, so callers must test for -1.
    const int id = g_next_music_id++;
    player->LoadMusic(id, file_name);
    return id;
}

void unload_music(int id)
{
    if (Vorn::MusicInterface* player = music())
        player->UnloadMusic(id);
}

void play_music(int id, int offset, bool no_loop)
{
    if (Vorn::MusicInterface* player = music())
        player->PlayMusic(id, offset, no_loop);
}

void stop_music(int id)
{
    if (Vorn::MusicInterface* player = music())
        player->StopMusic(id);
}

void pause_all_music()
{
    if (Vorn::MusicInterface* player = music())
        player->PauseAllMusic();
}

void resume_all_music()
{
    if (Vorn::MusicInterface* player = music())
        player->ResumeAllMusic();
}

bool is_music_playing(int id)
{
    Vorn::MusicInterface* player = music();
    return player && player->IsMusicPlaying(id);
}

void fade_in_music(int id, int offset, double speed, bool no_loop)
{
    if (Vorn::MusicInterface* player = music())
        player->FadeInMusic(id, offset, speed, no_loop);
}

void fade_out_music(int id, bool stop, double speed)
{
    if (Vorn::MusicInterface* player = music())
        player->FadeOutMusic(id, stop, speed);
}

// Percent becomes a factor, 50 giving 0.5, with no clamping here.
void set_music_track_volume(int id, int percent)
{
    if (Vorn::MusicInterface* player = music())
        player->SetSongVolume(id, percent / 100.0);
}

void set_music_track_max_volume(int id, int percent)
{
    if (Vorn::MusicInterface* player = music())
        player->SetSongVolumeCap(id, percent / 100.0);
}

} // namespace vantr::lumora
