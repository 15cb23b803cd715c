/*
 * Checks that equal texts share one stored copy, so that two values can be compared by address,
 * and that the texts survive a trip through a stream. Identity goes by length and exact bytes,
 * including case and zero bytes. A value that was never given a text holds a null pointer, which
 * is not the same as an empty text.
 */
#include "vantr/Failure.h"
#include "vantr/IStream.h"
#include "vantr/InternedString.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

using vantr::InternedString;

TEST(InternedString, EqualTextsShareOnePointer)
{
    std::string first = "level_07";
    // There is no closing zero, and the x lies past the length given to assign, so only the first
    // eight characters may be used.
    char second[] = {'l', 'e', 'v', 'e', 'l', '_', '0', '7', 'x'};
    InternedString a(first);
    InternedString b;
    b.assign(second, 8);
    first = "changed";  // the interned copy does not follow its source
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_TRUE(a == b);
    EXPECT_STREQ(a.c_str(), "level_07");

    EXPECT_NE(InternedString(std::string("Level_07")).c_str(), a.c_str());
    EXPECT_FALSE(InternedString(std::string("Level_07")) == a);
}

TEST(InternedString, EmptyTextIsInternedButDiffersFromNoText)
{
    const InternedString none;
    EXPECT_EQ(none.c_str(), nullptr);
    const InternedString empty{std::string()};
    ASSERT_NE(empty.c_str(), nullptr);
    EXPECT_EQ(empty.c_str(), InternedString(std::string("")).c_str());
    EXPECT_FALSE(none == empty);
}

TEST(InternedString, ZeroByteIsPartOfTheKey)
{
    const InternedString with_zero(std::string("ab\0cd", 5));
    const InternedString shorter(std::string("ab"));
    EXPECT_NE(with_zero.c_str(), shorter.c_str());
    EXPECT_STREQ(with_zero.c_str(), "ab");
    // Six bytes are compared: the five of the text and the zero stored after them.
    EXPECT_EQ(std::memcmp(with_zero.c_str(), "ab\0cd", 6), 0);
}

TEST(InternedString, PointersStayValidWhileTheSetGrows)
{
    const InternedString first(std::string("kept"));
    const char* before = first.c_str();
    // Enough new texts to make the set grow; the address handed out earlier has to stay the same.
    for (int i = 0; i < 5000; ++i)
        InternedString(std::to_string(i));
    EXPECT_EQ(InternedString(std::string("kept")).c_str(), before);
    EXPECT_STREQ(before, "kept");
}

TEST(InternedString, StreamRoundTripAndFailedReadKeepsTheValue)
{
    std::stringbuf bytes;
    vantr::io::OStream out(&bytes);
    vantr::io::write_interned(out, InternedString(std::string("quest_3")));
    vantr::io::write_interned(out, InternedString());
    // A four-byte length, lowest byte first, comes before the characters: 4 + 7 + 4 = 15 bytes. No
    // text is written as length 0 and so reads back as an empty text, not as null.
    ASSERT_EQ(bytes.str(), std::string("\7\0\0\0quest_3\0\0\0\0", 15));

    vantr::io::IStream in(&bytes);
    InternedString read(std::string("old"));
    vantr::io::read_interned(in, read);
    EXPECT_EQ(read.c_str(), InternedString(std::string("quest_3")).c_str());
    vantr::io::read_interned(in, read);
    EXPECT_STREQ(read.c_str(), "");

    const InternedString before = read;
    // Without exceptions, the read at the end only marks the stream as failed, and the old value
    // can be checked.
    in.exceptions(0);
    vantr::io::read_interned(in, read);  // nothing left
    EXPECT_FALSE(in);
    EXPECT_EQ(read.c_str(), before.c_str());

    // The length promises nine characters and only three follow. This stream still throws, and the
    // value must not be left half read.
    std::stringbuf truncated(std::string("\x09\0\0\0abc", 7));
    vantr::io::IStream cut(&truncated);
    EXPECT_THROW(vantr::io::read_interned(cut, read), vantr::io::Failure);
    EXPECT_EQ(read.c_str(), before.c_str());
}
