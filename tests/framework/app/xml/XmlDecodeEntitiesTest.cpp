#include "framework/app/xml/XmlDecodeEntities.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlDecodeEntitiesTest, Table)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* decoded;
    } cases[] = {
        {L"a&lt;b", L"a<b"},
        {L"&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;", L"<&>\"' \n"},
        {L"&#60;x", L"&x"},             // numeric references are not known
        {L"&LT;", L"&"},                // names are case-sensitive
        {L"x&y;&lt;", L"x&<"},
        {L"&amp;lt;", L"&lt;"},         // decoded once
        {L"a & b &lt", L"a & b &lt"},   // no ';' anywhere after the '&'
        {L"&;", L"&"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vorn::XmlDecodeEntities(c.text), c.decoded) << testing::PrintToString(std::wstring(c.text));
}

} // namespace
