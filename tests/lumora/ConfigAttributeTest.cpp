/*
 * Checks how a configuration attribute turns its text into typed values and typed values into
 * text. A table pairs each text with one conversion and the outcome expected, a value or an error
 * message; the second test assigns values and looks at the stored text. Conversion is strict: the
 * whole text must fit the type, with no blanks around it.
 */
#include "lumora/ConfigAttribute.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using vantr::lumora::ConfigAttribute;

namespace {

struct Conversion
{
    std::string text;
    std::function<std::string(const ConfigAttribute&)> convert;
    std::string expected;  // the converted value as text, or the failure message
};

std::string as_int(const ConfigAttribute& a) { return std::to_string(static_cast<int>(a)); }
std::string as_uint(const ConfigAttribute& a) { return std::to_string(static_cast<unsigned int>(a)); }
// to_string prints six decimals, hence "0.500000" and "1000.000000" in the table.
std::string as_float(const ConfigAttribute& a) { return std::to_string(static_cast<float>(a)); }
std::string as_bool(const ConfigAttribute& a) { return static_cast<bool>(a) ? "true" : "false"; }

} // namespace

TEST(ConfigAttributeTest, ConversionsFromTextAndTheirFailures)
{
    // The integer rows sit on the limits: 2147483647 is the largest int, and one more must fail,
    // not wrap round.
    const Conversion cases[] = {
        {"-42", as_int, "-42"},
        {"2147483647", as_int, "2147483647"},
        {"2147483648", as_int, "Cannot convert value to Int"},
        {" 5", as_int, "Cannot convert value to Int"},
        {"5 ", as_int, "Cannot convert value to Int"},
        {"", as_int, "Cannot convert value to Int"},
        {"1.5", as_int, "Cannot convert value to Int"},
        {"4294967295", as_uint, "4294967295"},
        {"-1", as_uint, "Cannot convert value to UInt"},
        {"0.5", as_float, "0.500000"},
        {"1e3", as_float, "1000.000000"},
        {"0,5", as_float, "Cannot convert value to float"},
        {"true", as_bool, "true"},
        {"1", as_bool, "true"},
        {"false", as_bool, "false"},
        {"0", as_bool, "false"},
        {"TRUE", as_bool, "Cannot convert value to bool"},
        {"yes", as_bool, "Cannot convert value to bool"},
        {"", as_bool, "Cannot convert value to bool"},
    };
    for (const Conversion& c : cases)
    {
        std::string result;
        try
        {
            result = c.convert(ConfigAttribute(c.text));
        }
        catch (const std::domain_error& error)
        {
            // The message takes the value's place, so one comparison serves both outcomes; a
            // failure expected but not thrown shows as a mismatch.
            result = error.what();
        }
        EXPECT_EQ(result, c.expected) << "text '" << c.text << "'";
    }
}

TEST(ConfigAttributeTest, NumbersAndSwitchesBecomeTextThatReadsBack)
{
    ConfigAttribute a;
    // Nine significant digits are enough to give back the same float exactly, which the next line
    // relies on.
    EXPECT_EQ((a = 0.032f).text(), "0.0320000015");
    EXPECT_EQ(static_cast<float>(a), 0.032f);
    EXPECT_EQ((a = 0.01f).text(), "0.00999999978");
    EXPECT_EQ((a = 10.0f).text(), "10");
    EXPECT_EQ((a = 0.5f).text(), "0.5");
    EXPECT_EQ((a = -7).text(), "-7");
    EXPECT_EQ((a = 4000000000u).text(), "4000000000");
    EXPECT_EQ((a = true).text(), "true");
    EXPECT_EQ((a = false).text(), "false");
    // A string literal must be taken as text; as a pointer it could also turn into the switch
    // "true".
    EXPECT_EQ((a = "folder").text(), "folder");
}
