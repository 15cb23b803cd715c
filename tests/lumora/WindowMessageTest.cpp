// The shell's queued window message: its text form for logs and its form
// in object streams.

#include "lumora/WindowMessage.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using vantr::lumora::WindowMessage;

TEST(WindowMessage, TextAndStreamForms)
{
    // A key released: the transition bit makes the 32-bit lparam negative.
    const WindowMessage message{0x0101, 0x41, static_cast<std::int32_t>(0xC0000001u)};
    std::ostringstream text;
    text << message;
    EXPECT_EQ(text.str(), "{ message = 257, wparam = 65, lparam = -1073741823 }");

    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    write(out, message);
    ASSERT_TRUE(out);
    EXPECT_EQ(buffer.str(), std::string("\x01\x01\x00\x00\x41\x00\x00\x00\x01\x00\x00\xC0", 12));

    std::stringbuf bytes(buffer.str());
    vantr::io::IStream in(&bytes);
    WindowMessage back;
    read(in, back);
    EXPECT_TRUE(in);
    EXPECT_EQ(back, message);
}
