/*
 * Checks how factories are found by class name and how copy_by_factory copies objects that point
 * to each other. A named factory enters the table when it is made and leaves it when destroyed, so
 * the tests use scopes to control what can be found, while the two global factories serve the
 * whole run. The copying tests also check that no CopyContext stays current afterwards, whether
 * the copy worked or threw.
 */
#include "vantr/CopyContext.h"
#include "vantr/Factory.h"
#include "vantr/FactoryExc.h"
#include "vantr/RefsIoFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace factory_test {

struct Part
{
    virtual ~Part() = default;
    int value = 0;
};

// Two members that point to one part, and one that points back to the whole.
struct Assembly
{
    Assembly() = default;
    // Copies what the pointers refer to, not the addresses. When self points to the object being
    // copied, the inner call must answer with the address of the copy still under construction;
    // starting another copy would never end.
    Assembly(const Assembly& other)
        : left(vantr::copy_by_factory(other.left)),
          right(vantr::copy_by_factory(other.right)),
          self(vantr::copy_by_factory(other.self))
    {
    }
    virtual ~Assembly() = default;
    // Plain pointers that the destructor leaves alone: whoever makes an assembly has to delete its
    // parts.
    Part* left = nullptr;
    Part* right = nullptr;
    Assembly* self = nullptr;
};

struct Unlisted : Part
{
};

const vantr::Factory<Part> g_part_factory("factory_test::Part");
const vantr::Factory<Assembly> g_assembly_factory("factory_test::Assembly");

} // namespace factory_test

TEST(Factory, RegistersUnderClassTypeName)
{
    EXPECT_EQ(vantr::find_factory("class factory_test::Part"), &factory_test::g_part_factory);
    EXPECT_EQ(vantr::AbstractFactory::type_name(typeid(factory_test::Part)), "class factory_test::Part");
    // The word "class" and the space are part of the key, so the bare name finds nothing.
    EXPECT_EQ(vantr::find_factory("factory_test::Part"), nullptr);
}

TEST(Factory, LaterRegistrationHidesEarlierUntilItGoes)
{
    const char* name = "class factory_test::Twice";
    {
        // int and long merely serve as two distinct types under one name; type_name() shows which
        // of them still has a factory.
        const vantr::Factory<int> first("factory_test::Twice");
        {
            const vantr::Factory<long> second("factory_test::Twice");
            EXPECT_EQ(vantr::find_factory(name), &second);
        }
        EXPECT_EQ(vantr::find_factory(name), &first);
        EXPECT_EQ(vantr::AbstractFactory::type_name(typeid(int)), name);
        EXPECT_EQ(vantr::AbstractFactory::type_name(typeid(long)), "");
    }
    EXPECT_EQ(vantr::find_factory(name), nullptr);
    EXPECT_EQ(vantr::AbstractFactory::type_name(typeid(int)), "");
}

TEST(Factory, UnnamedFactoryNeverEntersTheTable)
{
    {
        const vantr::RefsIoFactory<factory_test::Part> unnamed(nullptr);
        EXPECT_TRUE(unnamed.name().empty());
        EXPECT_EQ(vantr::find_factory(""), nullptr);
    }
    // The unnamed factory made the same type and is gone by now; its end must not remove the named
    // one.
    EXPECT_EQ(vantr::find_factory("class factory_test::Part"), &factory_test::g_part_factory);
}

TEST(Factory, LongNamespaceFormsAreFoundUnderShortOnes)
{
    const vantr::Factory<int> short_form("vorn::d3d::Texture");
    const vantr::Factory<long> both("win::g::Surface");
    struct Case
    {
        const char* asked;
        const vantr::AbstractFactory* expected;
    };
    // The names asked for use long namespace forms, the registered ones short. The last two show
    // that a matching Texture is not enough when the namespace differs.
    const Case cases[] = {
        {"class vorn::direct3d::Texture", &short_form},
        {"class windows::graphics::Surface", &both},
        {"class vorn::mathematics::Texture", nullptr},
        {"class vorn::other::Texture", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vantr::find_factory(c.asked), c.expected) << c.asked;
}

TEST(Factory, CopyKeepsSharedMembersSharedAndClosesCycles)
{
    factory_test::Assembly source;
    factory_test::Part part;
    part.value = 7;
    source.left = source.right = &part;
    source.self = &source;

    std::unique_ptr<factory_test::Assembly> copy(vantr::copy_by_factory(&source));
    // left and right are one copy, so a single owner deletes it.
    std::unique_ptr<factory_test::Part> copied_part(copy->left);
    ASSERT_NE(copy->left, &part);
    EXPECT_EQ(copy->left, copy->right);
    EXPECT_EQ(copy->left->value, 7);
    EXPECT_EQ(copy->self, copy.get());
    EXPECT_EQ(vantr::CopyContext::current(), nullptr);
}

TEST(Factory, CopyOfUnregisteredClassThrowsNamingIt)
{
    const factory_test::Unlisted unlisted;
    // The lookup goes by the object's real class, not the pointer's: Part has a factory, yet this
    // copy fails.
    const factory_test::Part* part = &unlisted;
    try {
        vantr::copy_by_factory(part);
        FAIL() << "no exception";
    } catch (const vantr::FactoryExc& failure) {
        EXPECT_STREQ(failure.what(), "Factory<class factory_test::Unlisted> not found");
    }
    EXPECT_EQ(vantr::CopyContext::current(), nullptr);
}

TEST(Factory, CountFactoryRefusesToCopy)
{
    const vantr::RefsIoFactory<factory_test::Part> counts(nullptr);
    int storage = 0;
    try {
        counts.uninitialized_copy(&storage, &storage);
        FAIL() << "no exception";
    } catch (const vantr::FactoryExc& failure) {
        EXPECT_STREQ(failure.what(),
                     "Factory<v::Factory::uninitialized_copy(): The factory does not support this method.> not found");
    }
}
