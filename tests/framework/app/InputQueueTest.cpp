/*
 * Appends each list of messages to a fresh queue, drains it with Take until that returns false,
 * and compares what came out. Order is kept, while some messages are left out depending on what is
 * already waiting.
 */
#include "framework/app/InputQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(InputQueue, KeepsOrderAndDropsWhatTheRulesSay)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> appended;
        std::vector<uint32_t> queued;
    };
    // Ticks merge when they are neighbours, so a key between two keeps both. Settings changes
    // merge across other input, and a display change counts as the same kind as a colour change.
    const Case cases[] = {
        {"input in order", {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}},
        {"two ticks in a row once", {WM_TIMER, WM_TIMER}, {WM_TIMER}},
        {"a tick after a key again", {WM_TIMER, WM_KEYDOWN, WM_TIMER}, {WM_TIMER, WM_KEYDOWN, WM_TIMER}},
        {"nothing after a close", {WM_MOUSEMOVE, WM_CLOSE, WM_KEYDOWN, WM_CLOSE, WM_TIMER}, {WM_MOUSEMOVE, WM_CLOSE}},
        {"one settings change waits",
         {WM_SYSCOLORCHANGE, WM_KEYDOWN, WM_DISPLAYCHANGE, WM_SYSCOLORCHANGE},
         {WM_SYSCOLORCHANGE, WM_KEYDOWN}},
        {"a close still follows a settings change", {WM_DISPLAYCHANGE, WM_CLOSE}, {WM_DISPLAYCHANGE, WM_CLOSE}},
    };
    for (const Case& c : cases) {
        Vorn::InputQueue queue;
        for (uint32_t message : c.appended)
            queue.Append({nullptr, message, 0, 0});
        std::vector<uint32_t> taken;
        WindowMessage message;
        while (queue.Take(message))
            taken.push_back(message.message);
        EXPECT_EQ(taken, c.queued) << c.what;
        EXPECT_TRUE(queue.IsEmpty());
    }
}
