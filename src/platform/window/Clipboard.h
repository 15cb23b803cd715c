#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system clipboard's text. This side speaks windows-1251; the operating
// system is given and gives UTF-8. Until the video subsystem is initialised
// (headless tests) a store private to the process stands in for it.
void set_clipboard_text(std::string_view ansi);
std::string clipboard_text();

} // namespace platform
