/*
 * Puts the movie control's class factory behind the library loader. Registration stores one entry
 * point under the module's name; a caller that looks it up asks for the factory, which makes a new
 * MoviePlayer on demand.
 */
#include "platform/movie/MovieModule.h"

#include "platform/movie/MovieClassFactory.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/system/LibraryLoader.h"

#include <cstring>
#include <mutex>

namespace platform {

namespace {

MovieResult get_class_object(const char* class_id, MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    if (class_id == nullptr || std::strcmp(class_id, kMovieControlClass) != 0)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new MovieClassFactory([]() -> MovieControl* { return new MoviePlayer(); });
    // This reference spans the query, so the Release below deletes the factory unless the query
    // handed one out.
    factory->AddRef();
    const MovieResult result = factory->QueryInterface(id, object);
    factory->Release();
    return result;
}

} // namespace

void register_movie_module()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const GetClassObjectEntry entry = &get_class_object;
        register_builtin_module("flash.ocx", {{"DllGetClassObject", reinterpret_cast<ProcAddress>(entry)}});
    });
}

} // namespace platform
