/*
 * Tests the text format on its own, without folders or handles. parse() fills a tree of
 * RegistryNode and returns an empty string on success or a message naming the line and the fault,
 * while format() turns a tree back into text. The cases cover faults, a round trip and the
 * separators in section names.
 */
#include "platform/system/RegistryText.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RegistryText, DamagedTextNamesTheLineAndTheFault)
{
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"X=dword:00000001\n", "line 1: value outside any key"},
        {"[]\n; note\n\nX=dword:0001\n", "line 4: dword value is not 8 hex digits"},
        {"[]\nX=dword:0000000g\n", "line 2: dword value is not 8 hex digits"},
        {"[]\nX=binary:abc\n", "line 2: binary value is not hex pairs"},
        {"[]\nX=sz:bad \\q escape\n", "line 2: bad escape in text value"},
        {"[]\nX=sz:cut \\x4\n", "line 2: bad escape in text value"},
        {"[]\nX=multi:a\n", "line 2: unknown value type 'multi'"},
        {"[]\nX\n", "line 2: expected name=type:data"},
        {"[]\nX=sz:a\nx=sz:b\n", "line 3: value listed twice"},
        {"[a]\n[A]\n", "line 2: key listed twice"},
        {"[a//b]\n", "line 1: bad key name in section header"},
        {"[a\n", "line 1: section header without ']'"},
        {"[]\r\nX=sz:ok\r\nY=sz\r\n", "line 3: expected name=type:data"},
    };
    for (const auto& c : cases) {
        // A new root for each row, so values from one text cannot count as duplicates in the next.
        RegistryNode root;
        EXPECT_EQ(RegistryText::parse(c.text, root), c.error) << c.text;
    }
}

TEST(RegistryText, FormatThenParseGivesTheSameTree)
{
    RegistryNode root;
    // Five bytes: 00, 7F, FF, a backslash and 'x'. The last two look like the start of a hex
    // escape, so the backslash itself must be escaped.
    root.set_value("Name with ]=[", REG_SZ, std::string("\0\x7F\xFF\\x", 5));
    // The least significant byte comes first: 78 56 34 12 is the number 0x12345678.
    root.set_value("D", REG_DWORD, std::string("\x78\x56\x34\x12", 4));
    root.add_child("Sub/Key")->add_child("Leaf")->set_value("B", REG_BINARY, "");
    const std::string text = RegistryText::format(root);
    EXPECT_NE(text.find("D=dword:12345678\n"), std::string::npos) << text;

    RegistryNode back;
    ASSERT_EQ(RegistryText::parse(text, back), "");
    EXPECT_EQ(RegistryText::format(back), text);
    const RegistryValue* value = back.find_value("name WITH ]=[");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->name, "Name with ]=[");
    EXPECT_EQ(value->data, std::string("\0\x7F\xFF\\x", 5));
}

TEST(RegistryText, ABackslashInASectionNameSeparatesKeysAsOnWindows)
{
    RegistryNode root;
    // The first two headers share the parent Test3D, one using a backslash and the other a slash.
    // The third contains the escape \x5c, which is decoded after the name is split.
    ASSERT_EQ(RegistryText::parse("[Test3D\\Runtime]\nA=sz:1\n[Test3D/Other]\nB=sz:2\n[Name\\x5cWith]\nC=sz:3\n", root),
              "");
    const auto test3d = root.find_child("Test3D");
    ASSERT_NE(test3d, nullptr);
    ASSERT_NE(test3d->find_child("Runtime"), nullptr);
    EXPECT_NE(test3d->find_child("Runtime")->find_value("A"), nullptr);
    EXPECT_NE(test3d->find_child("Other"), nullptr);
    EXPECT_NE(root.find_child("Name\\With"), nullptr) << "an escaped backslash stays part of the name";

    RegistryNode twice;
    EXPECT_EQ(RegistryText::parse("[a\\b]\n[a/b]\n", twice), "line 2: key listed twice");
    RegistryNode empty;
    // The text holds two backslashes in a row, which leaves an empty name between them.
    EXPECT_EQ(RegistryText::parse("[a\\\\b]\n", empty), "line 1: bad key name in section header");
}
