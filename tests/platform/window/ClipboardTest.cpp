#include "platform/window/Clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardTest, KeepsWindows1251TextAcrossTheRoundTrip)
{
    // Cyrillic, a euro sign and a line break survive the UTF-8 crossing.
    const std::string text = "\xCF\xF0\xE8\xE2\xE5\xF2 \x88\r\nok";
    platform::set_clipboard_text(text);
    EXPECT_EQ(platform::clipboard_text(), text);
    platform::set_clipboard_text("");
    EXPECT_EQ(platform::clipboard_text(), "");
}

} // namespace
