/*
 * Checks the texts that exceptions and error infos give, the classes that the throw operations
 * raise, and the stack of allocators. An error info writes into the caller's buffer, with its
 * cause before its context, and can be handed to a Failure, whose what() then shows the same text
 * up to a length limit. The allocator test relies on scopes: making an allocator puts it on top,
 * destroying it brings back the one below.
 */
#include "vantr/Allocator.h"
#include "vantr/Exception.h"
#include "vantr/Failure.h"
#include "vantr/SystemErrorInfo.h"
#include "vantr/TextualErrorInfo.h"
#include "vantr/Throw.h"
#include "vantr/ZipError.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

TEST(Exception, WithoutMessageAnswersItsClassName)
{
    EXPECT_STREQ(vantr::Exception().what(), "vantr::Exception");
    // The cast picks the constructor that takes a text. Null and empty texts both fall back to the
    // class name.
    EXPECT_STREQ(vantr::Exception(static_cast<const char*>(nullptr)).what(), "vantr::Exception");
    EXPECT_STREQ(vantr::Exception("").what(), "vantr::Exception");
    EXPECT_STREQ(vantr::io::Failure("").what(), "i/o error");
    EXPECT_STREQ(vantr::io::Failure(nullptr).what(), "i/o error");
}

TEST(Exception, MessagesAreCutAt2047Characters)
{
    // The lengths lie around the limit: 2046 and 2047 come back whole, 2048 loses one character.
    for (std::size_t length : {2046u, 2047u, 2048u, 5000u}) {
        const std::string text(length, 'x');
        const vantr::Exception exception(text.c_str());
        EXPECT_EQ(std::string(exception.what()), text.substr(0, 2047)) << length;
    }
    const std::string chain_text(3000, 'y');
    const vantr::TextualErrorInfo info(chain_text.c_str());
    EXPECT_EQ(std::string(vantr::io::Failure(info).what()), chain_text.substr(0, 2047));
}

TEST(ErrorInfo, ChainsFormatInnerFirstThenContext)
{
    const vantr::TextualErrorInfo cause("i/o error");
    const vantr::ErrorInfo outer("data.bin", &cause);
    char buffer[64];
    // The result counts characters without the terminating zero: 9 for the cause, 3 for the space,
    // bracket and quote, 8 for the name and 2 to close make 22.
    EXPECT_EQ(outer.format(buffer, sizeof buffer), 22);
    EXPECT_STREQ(buffer, "i/o error ('data.bin')");

    // An info's own text and its cause are joined without a separator; the context comes last.
    const vantr::TextualErrorInfo own("cannot read", "save.dat", &cause);
    own.format(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "cannot readi/o error ('save.dat')");

    std::ostringstream out;
    out << outer;
    EXPECT_EQ(out.str(), "i/o error ('data.bin')");
    EXPECT_STREQ(vantr::io::Failure(outer).what(), "i/o error ('data.bin')");
}

TEST(ErrorInfo, EmptyBaseAndTinyBuffers)
{
    char buffer[8] = "junk";
    EXPECT_EQ(vantr::ErrorInfo().format(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(vantr::ErrorInfo("").format(buffer, sizeof buffer), 0);

    const vantr::TextualErrorInfo long_text("0123456789abcdef");
    // Eight bytes hold seven characters and the terminating zero. The result is the number
    // written, not the 16 that the whole text would need.
    EXPECT_EQ(long_text.format(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(long_text.format(buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(long_text.format(nullptr, 10), 0);
    EXPECT_EQ(long_text.format(buffer, 0), 0);

    // The inner text already fills the buffer, so nothing of the context gets in.
    const vantr::ErrorInfo context_cut("data.bin", &long_text);
    EXPECT_EQ(context_cut.format(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "0123456");
}

TEST(ErrorInfo, SystemAndZipTexts)
{
    char buffer[256];
    vantr::SystemErrorInfo not_found(2);
    not_found.format(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "No such file or directory");

    // Set right before set_code(0), since a library call in between could change errno.
    errno = 13;
    not_found.set_code(0);  // the thread's last error
    EXPECT_EQ(not_found.code(), 13);

    const vantr::io::ZipError zip(Z_DATA_ERROR, "level.dat");
    zip.format(buffer, sizeof buffer);
    // Asks zError for the wording, so the test does not depend on zlib's exact text.
    EXPECT_EQ(std::string(buffer), std::string(": ") + zError(Z_DATA_ERROR) + " ('level.dat')");
}

TEST(Throw, OperationsThrowTheirStandardClassWithTheMessage)
{
    EXPECT_THROW(VANTR_THROW_RUNTIME_ERROR("Cannot open x.xml"), std::runtime_error);
    EXPECT_THROW(VANTR_THROW_DOMAIN_ERROR(std::string("bad value")), std::domain_error);
    EXPECT_THROW(VANTR_THROW_LOGIC_ERROR("There is no control installed."), std::logic_error);
    try {
        vantr::throw_exception("NOT IMPLEMENTED");
    } catch (const vantr::Exception& exception) {
        EXPECT_STREQ(exception.what(), "NOT IMPLEMENTED");
    }
    try {
        VANTR_THROW_RUNTIME_ERROR("Cannot open data/properties.xml");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot open data/properties.xml");
    }
}

class RefusingAllocator : public vantr::Allocator
{
protected:
    // A null block is how an allocator refuses; the static allocate() turns it into an Exception.
    void* allocate_block(std::size_t) override { return nullptr; }
};

TEST(Allocator, StacksAndRefusalThrows)
{
    vantr::Allocator& bottom = vantr::Allocator::current();
    {
        vantr::Allocator first;
        EXPECT_EQ(&vantr::Allocator::current(), &first);
        {
            RefusingAllocator second;
            EXPECT_EQ(&vantr::Allocator::current(), &second);
            try {
                vantr::Allocator::allocate(16);
                ADD_FAILURE() << "no throw";
            } catch (const vantr::Exception& exception) {
                EXPECT_STREQ(exception.what(), "Allocator: Memory allocation failed.");
            }
        }
        EXPECT_EQ(&vantr::Allocator::current(), &first);
        void* block = vantr::Allocator::allocate(32);
        ASSERT_NE(block, nullptr);
        // Given back while first is still the current allocator, before its scope ends.
        vantr::Allocator::deallocate(block);
    }
    EXPECT_EQ(&vantr::Allocator::current(), &bottom);
}

} // namespace
