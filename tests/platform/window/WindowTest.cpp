/*
 * Checks that the current window follows construction and destruction like a stack, and that a
 * posted close reaches the window it was posted to once events are pumped.
 */
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(Window, OpensPumpsAndReportsACloseRequest)
{
    ASSERT_EQ(Window::current(), nullptr);
    {
        Window window("Game \xC6", 1024, 768);
        EXPECT_EQ(window.width(), 1024);
        EXPECT_EQ(window.height(), 768);
        EXPECT_EQ(Window::current(), &window);

        window.pump_events();
        EXPECT_FALSE(window.close_requested());

        {
            // While it lives this window is the current one, and its destruction at the end of the
            // block has to hand that place back.
            Window other("Other", 32, 32);
            EXPECT_EQ(Window::current(), &other);
            other.post_close();
            window.pump_events();
            EXPECT_FALSE(window.close_requested()) << "another window's close is not this one's";
        }
        EXPECT_EQ(Window::current(), &window);

        window.post_close();
        window.pump_events();
        EXPECT_TRUE(window.close_requested());
    }
    EXPECT_EQ(Window::current(), nullptr);
}

TEST(Window, RefusesAnEmptySize)
{
    EXPECT_THROW(Window("Empty", 0, 768), std::runtime_error);
    EXPECT_THROW(Window("Negative", 1024, -1), std::runtime_error);
    // A constructor that throws must not leave its window registered as current.
    EXPECT_EQ(Window::current(), nullptr);
}
