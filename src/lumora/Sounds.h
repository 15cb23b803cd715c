#pragma once

#include <string>

namespace vantr::lumora {

// Sound effects by file name, without a manifest entry: the first play loads
// the file into a free id of the application's sound manager. A playing
// sound is reached through its handle (never 0). A name that cannot be
// loaded leaves a silent placeholder file behind, so that the missing sound
// shows in the game's folder. Main thread only.

// The name is relative to the game's folder, with or without extension; 0
// when nothing plays.
int play_sound(const std::string& name, bool loop = false);
// Lets go of every playing sound's handle, while the application's sound
// manager still lives: a later manager may take the same address.
void release_sound_handles();
// Unknown handles do nothing.
void stop_sound(int handle);
// One of the numbered variants name_0, name_1, ... chosen at random, or the
// name itself when it has none.
int play_sound_variant(const std::string& name, bool loop = false);

void set_sound_handle_volume(int handle, int percent);
void set_sound_handle_volume(int handle, double volume);
// Percent, truncated; 0 for an unknown handle.
int sound_handle_volume(int handle);
bool is_sound_playing(int handle);

// The application's effect and music volumes in percent.
void set_sound_volume(int percent);
void set_music_volume(int percent);
int sound_volume();
int music_volume();

// Music tracks by id, through the application's music interface.

// The track's new id, whether or not the file loaded; -1 without a music
// interface.
int load_music(const std::string& file_name);
void unload_music(int id);
void play_music(int id, int offset, bool no_loop);
void stop_music(int id);
void pause_all_music();
void resume_all_music();
bool is_music_playing(int id);
void fade_in_music(int id, int offset, double speed, bool no_loop);
void fade_out_music(int id, bool stop, double speed);
void set_music_track_volume(int id, int percent);
void set_music_track_max_volume(int id, int percent);

} // namespace vantr::lumora
