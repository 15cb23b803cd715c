/*
 * Checks how rules text turns into thresholds and how these decide whether a message passes. The
 * table test reads each row's text into its own LogRules, then looks up a channel and asks for the
 * verdict at one kind and level. The other two tests inspect the rule objects themselves: what
 * remains in force around a rejected line, and what new entries and null rules go by. The text
 * comes from string streams, so no rules file is needed.
 */
#include "vantr/LogRules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using vantr::kLogError;
using vantr::kLogInfo;
using vantr::kLogWarning;

struct Check
{
    const char* name;  // the channel's rule; "" for a channel without an entry
    int kind;
    int level;
    bool passes;
};

struct RulesCase
{
    const char* what;
    const char* text;
    std::vector<Check> checks;
};

// A name without an entry makes find() return null, and LogRules then judges by the default rule,
// so a check may name a channel that the text does not mention.
bool passes(vantr::LogRules& rules, const Check& check)
{
    return rules.passes(check.kind, check.level, rules.find(check.name));
}

TEST(LogRules, RulesFileCases)
{
    // A value n of zero or more keeps levels up to n, while -n turns off the levels from n on: i=7
    // passes 7 but not 8, i=-5 passes 4 but not 5, and -* stops even level 0. In the row "i=-1
    // =-3" the second value, which has no word, limits errors to level 2 but leaves info at its
    // narrower limit.
    const RulesCase cases[] = {
        {"no rules: everything passes", "",
         {{"vantr.io", kLogInfo, 1000, true}, {"", kLogError, 0, true}}},
        {"a channel's info from level 5 off", "[vantr.io]\ni=-5\n",
         {{"vantr.io", kLogInfo, 4, true},
          {"vantr.io", kLogInfo, 5, false},
          {"vantr.io", kLogError, 100, true},
          {"other", kLogInfo, 5, true}}},
        {"global rule off", "[!]\n-*\n",
         {{"", kLogError, 0, false}, {"vantr.io", kLogInfo, 0, false}}},
        {"default rule replaces earlier sections", "[x]\ne=3\ni=-1\n[*]\nw -*\n",
         {{"x", kLogWarning, 0, false},
          {"x", kLogError, 100, true},
          {"x", kLogInfo, 5, true},
          {"unknown", kLogWarning, 0, false}}},
        {"zero keeps level 0 only", "[exception]\ne = 0\n",
         {{"exception", kLogError, 0, true},
          {"exception", kLogError, 1, false},
          {"exception", kLogWarning, 5, true}}},
        {"a colon after the word is a token", "[a]\ne: -*\n",
         {{"a", kLogError, 0, false}, {"a", kLogWarning, 0, false}, {"a", kLogInfo, 0, false}}},
        {"a bare digit is dropped", "[a]\ne 5\n", {{"a", kLogError, 100, true}}},
        {"quoted section name", "[\"vantr.io\"]\ni=-5\n", {{"vantr.io", kLogInfo, 5, false}}},
        {"single quotes and blanks", "[ 'a b' ]\ni=-1\n", {{"a b", kLogInfo, 1, false}, {"a b", kLogInfo, 0, true}}},
        {"escaped bracket in a name", "[a\\]b]\ne=-1\n", {{"a]b", kLogError, 1, false}}},
        {"capital letter is no word", "[a]\nE=-1\n",
         {{"a", kLogError, 1, false}, {"a", kLogInfo, 1, false}}},
        {"a word lasts across a ; comment", "[a]\ni ; info only\n=-1\n",
         {{"a", kLogInfo, 1, false}, {"a", kLogError, 1, true}}},
        {"a word lasts across a // comment", "[a]\nw // warn only\n=-1\n",
         {{"a", kLogWarning, 1, false}, {"a", kLogError, 1, true}}},
        {"a lone # swallows the next line", "#\n[a]\ni=-1\n",
         {{"a", kLogInfo, 1, true}, {"", kLogInfo, 1, false}}},
        {"# text ignores its own line only", "# [b]\n[a]\ni=-1\n",
         {{"a", kLogInfo, 1, false}, {"b", kLogInfo, 1, true}}},
        {"a word selects one value only", "[a]\ni=-1 =-3\n",
         {{"a", kLogInfo, 1, false}, {"a", kLogError, 2, true}, {"a", kLogError, 3, false}}},
        {"positive values widen again", "[a]\ni=-1\ni=7\n",
         {{"a", kLogInfo, 7, true}, {"a", kLogInfo, 8, false}}},
        {"star alone opens everything", "[a]\n-*\n*\n", {{"a", kLogError, 2000000000, true}}},
        {"= without number is zero", "[a]\ni=x\n", {{"a", kLogInfo, 0, true}, {"a", kLogInfo, 1, false}}},
        {"a sign without number is a star", "[a]\ni = - x\n", {{"a", kLogInfo, 0, false}}},
        {"a sign at the end is dropped", "[a]\ni -", {{"a", kLogInfo, 0, true}}},
        {"unfinished section name", "[abc", {{"abc", kLogInfo, 0, true}}},
    };
    for (const RulesCase& test : cases) {
        // A fresh object for each row keeps the sections of one row out of the next.
        vantr::LogRules rules;
        std::istringstream text(test.text);
        // read() returns the problems it found. Odd input such as an unclosed [abc or a bare digit
        // is dropped without a report, so every row expects an empty list.
        EXPECT_TRUE(rules.read(text).empty()) << test.what;
        for (const Check& check : test.checks)
            EXPECT_EQ(passes(rules, check), check.passes)
                << test.what << ": " << check.name << " kind " << check.kind << " level " << check.level;
    }
}

TEST(LogRules, AssignmentOperatorsAreReportedAndTheirLineIgnored)
{
    vantr::LogRules rules;
    std::istringstream text("[a]\ni=-1\ne -= 3 w=-1\nw=-2\n[b]\n+= 1\n");
    const std::vector<std::string> problems = rules.read(text);
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("NOT IMPLEMENTED"), std::string::npos);
    EXPECT_NE(problems[1].find("line 6"), std::string::npos) << problems[1];

    vantr::LogRule* a = rules.find("a");
    ASSERT_NE(a, nullptr);
    // i=-1 turns off levels from 1 on, so 0 is the last that passes; INT_MAX stands for a kind
    // without a limit.
    EXPECT_EQ(a->thresholds[kLogInfo], 0);     // applied before the bad line
    EXPECT_EQ(a->thresholds[kLogError], INT_MAX);
    EXPECT_EQ(a->thresholds[kLogWarning], 1);  // read after it
    // The heading alone creates the entry, even though the one line under it is rejected.
    EXPECT_NE(rules.find("b"), nullptr);
}

TEST(LogRules, NewEntriesCopyTheDefaultAndSuspendStopsEverything)
{
    vantr::LogRules rules;
    // Must come first, because a new entry takes its thresholds from the default rule when it is
    // created.
    rules.default_rule().thresholds[kLogInfo] = 3;
    EXPECT_EQ(rules.find_or_create("late").thresholds[kLogInfo], 3);
    // Compares addresses: the name ! has to lead to the global rule itself, not to a new entry
    // with equal values.
    EXPECT_EQ(&rules.find_or_create("!"), &rules.global_rule());
    EXPECT_EQ(rules.find("missing"), nullptr);
    EXPECT_TRUE(rules.passes(kLogInfo, 3, nullptr));
    EXPECT_FALSE(rules.passes(kLogInfo, 4, nullptr));

    rules.suspend();
    EXPECT_FALSE(rules.passes(kLogError, 0, nullptr));
    rules.resume();
    EXPECT_TRUE(rules.passes(kLogError, 0, nullptr));
}

} // namespace
