#pragma once

#include "platform/movie/MovieInterface.h"
#include "platform/movie/MovieResults.h"

namespace platform {

// The class of the movie control, as its text.
constexpr const char* kMovieControlClass = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";

// The entry point "DllGetClassObject" of the built-in library "flash.ocx"
// has this type (cast back from the loader's ProcAddress): the class
// factory (MovieClassFactory) of the class, as interface `id`.
using GetClassObjectEntry = MovieResult (*)(const char* class_id, MovieInterface id, void** object);

// Makes the movie library loadable by name through the library loader, its
// factory making MoviePlayer controls. Registers once; later calls leave
// the library as it is (tests put their own in its place).
void register_movie_module();

} // namespace platform
