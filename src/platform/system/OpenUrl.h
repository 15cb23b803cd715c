#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether a windows-1251 address may be given to the desktop's browser: it
// begins with "http://" or "https://" (letter case aside), names something
// after that, and holds no blank, control character or character that an
// address never holds unescaped (" < > \ ^ ` { | }). Anything else (file
// addresses, other schemes, option-like texts) is refused.
bool is_web_url(std::string_view url);

// Has the desktop open the address in the user's browser: "xdg-open" with
// the address, as UTF-8, as its only argument. False when the address is
// refused or the opener cannot be started.
bool open_url(std::string_view url);

// Tests take the place of starting the opener: the hook gets the program
// and its arguments and answers whether it started. An empty function
// restores the real one. Returns the previous hook.
using UrlSpawner = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
UrlSpawner set_url_spawner(UrlSpawner spawner);

} // namespace platform
