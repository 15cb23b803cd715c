/*
 * Checks a loader that finds libraries in a table of registered modules, where a name leads to a
 * handle and the handle to entry points. The table and its hidden marks are shared by the process,
 * so the fixture registers one module before each test and clears up after it.
 */
#include "platform/system/LibraryLoader.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

int answer_seven() { return 7; }
int answer_nine() { return 9; }

// The address only carries the function. call must cast it back to this same signature, since
// calling through another type is undefined.
ProcAddress entry(int (*function)())
{
    return reinterpret_cast<ProcAddress>(function);
}

int call(ProcAddress address)
{
    return reinterpret_cast<int (*)()>(address)();
}

// Registers a module for one test and takes it away again.
class LibraryLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        register_builtin_module("testlib.dll", {{"Seven", entry(answer_seven)}, {"Nine", entry(answer_nine)}});
    }
    // Runs even after a failed ASSERT, so a mark left by a stopped test does not reach the next
    // one.
    void TearDown() override
    {
        set_module_hidden("testlib.dll", false);
        set_entry_point_hidden("testlib.dll", "Seven", false);
        unregister_builtin_module("testlib.dll");
    }
};

} // namespace

TEST_F(LibraryLoaderTest, FindsBuiltInModulesByFileNameOnly)
{
    struct Case { const char* name; bool found; };
    // The folder and letter case are ignored and the extension may be left out, but a different
    // extension does not match. The path of a shared library file finds nothing either.
    const Case cases[] = {
        {"testlib.dll", true}, {"TESTLIB.DLL", true}, {".\\testlib.dll", true},
        {"C:/Program Files/Game/TestLib.dll", true}, {"testlib", true},
        {"testlib.so", false}, {"other.dll", false}, {"", false}, {"/usr/lib/libc.so.6", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load_library(c.name) != nullptr, c.found) << c.name;

    LibraryModule* module = load_library("TestLib.DLL");
    EXPECT_EQ(module, load_library("testlib.dll"));
    EXPECT_EQ(call(get_proc_address(module, "Seven")), 7);
    EXPECT_EQ(get_proc_address(module, "seven"), nullptr) << "entry names keep their case";
    EXPECT_EQ(get_proc_address(module, "Missing"), nullptr);
    EXPECT_EQ(get_proc_address(nullptr, "Seven"), nullptr);
    // Freeing does not unregister the module: the same handle still answers below.
    free_library(module);
    EXPECT_EQ(call(get_proc_address(module, "Nine")), 9);
}

TEST_F(LibraryLoaderTest, HiddenModulesAndEntryPointsAreMissing)
{
    // Hiding ignores letter case as loading does, so one spelling hides the other.
    set_module_hidden("TESTLIB.dll", true);
    EXPECT_EQ(load_library("testlib.dll"), nullptr);
    set_module_hidden("testlib.dll", false);
    LibraryModule* module = load_library("testlib.dll");
    ASSERT_NE(module, nullptr);

    set_entry_point_hidden("testlib.dll", "Seven", true);
    EXPECT_EQ(get_proc_address(module, "Seven"), nullptr);
    EXPECT_NE(get_proc_address(module, "Nine"), nullptr);
    set_entry_point_hidden("testlib.dll", "Seven", false);
    EXPECT_NE(get_proc_address(module, "Seven"), nullptr);

    // TearDown removes this name a second time, so removal must accept a name that is already
    // gone.
    unregister_builtin_module("testlib.dll");
    EXPECT_EQ(load_library("testlib.dll"), nullptr);
    EXPECT_EQ(get_proc_address(module, "Nine"), nullptr) << "an old handle stays safe to ask";
}
