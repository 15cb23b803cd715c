#pragma once

#include "vantr/StreamBufEx.h"

#include <memory>

namespace vantr::io {

// Holds the buffer an archive stream reads; none until it is opened.
class ArcStreamMixin
{
protected:
    std::unique_ptr<StreamBufEx> m_arc_buffer;
};

} // namespace vantr::io
