/*
 * Opens its own xcb connection once, in the constructor, and keeps it with the root window for
 * later position queries; where none was opened, queries go through SDL.
 */
#include "platform/window/PointerQuery.h"

#include "platform/window/DisplayConnection.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

PointerQuery::PointerQuery()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || DisplayConnection::lost())
        return;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    // xcb_connect reports failure through an object in an error state, not null, and even that
    // object has to be disconnected to free it.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Walks to the screen the display name selects: with screen 1 it steps once and stops at the
    // second root.
    for (; screen > 0 && roots.rem > 0; --screen)
        xcb_screen_next(&roots);
    if (roots.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = roots.data->root;
}

PointerQuery::~PointerQuery()
{
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

void PointerQuery::position(int& x, int& y) const
{
    if (DisplayConnection::lost())
        return;
    if (connection_ == nullptr) {
        global_cursor_position(x, y);
        return;
    }
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    if (reply == nullptr)
        return;
    x = reply->root_x;
    y = reply->root_y;
    // The reply is malloc memory that xcb hands to the caller.
    std::free(reply);
}

} // namespace platform
