/*
 * Reports the error before leaving through std::exit, which never returns and thereby keeps the
 * [[noreturn]] promise.
 */
#include "framework/resources/MusicLibraryFailure.h"

#include "platform/window/MessageBox.h"

#include <cstdlib>

namespace Vorn {

void MusicLibraryFailure(std::string_view text)
{
    platform::message_box(nullptr, text, "Error", platform::MB_OK | platform::MB_ICONERROR);
    std::exit(EXIT_FAILURE);
}

} // namespace Vorn
