/*
 * Counts deletions to show when RefsPtr frees an object and its counting block. Each handle adds
 * to the block's two counts, and when the last one goes the block disposes of the object and is
 * then destroyed itself. The counters are locals of each test, declared before the handles so that
 * they outlive them.
 */
#include "vantr/RefsPtr.h"

#include <gtest/gtest.h>

namespace {

struct Counted
{
    explicit Counted(int& deletions) : deletions(deletions) {}
    ~Counted() { ++deletions; }
    int& deletions;
};

// A block that counts its own deletion.
class CountingBlock : public vantr::PtrRefs
{
public:
    CountingBlock(Counted* object, int use, int total, int& destroyed)
        : PtrRefs(use, total), m_object(object), m_destroyed(destroyed)
    {
    }
    ~CountingBlock() override { ++m_destroyed; }

    // The only place where the block deletes the object; its destructor does not. Clearing the
    // pointer keeps owned() from returning a deleted object.
    void dispose() noexcept override
    {
        delete m_object;
        m_object = nullptr;
    }
    const void* owned() const noexcept override { return m_object; }

private:
    Counted* m_object;
    int& m_destroyed;
};

} // namespace

TEST(RefsPtr, EmptyHandleCopiesStayEmpty)
{
    const vantr::RefsPtr<Counted> empty;
    const vantr::RefsPtr<Counted> copy(empty);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.refs(), nullptr);
    // reset() returns the number of handles left, which is 0 for an empty one.
    EXPECT_EQ(vantr::RefsPtr<Counted>().reset(), 0);
}

TEST(RefsPtr, LastOfThreeCopiesDisposesOnceAndDestroysBlockOnce)
{
    int deletions = 0;
    int destroyed = 0;
    auto* object = new Counted(deletions);
    // The block starts at 0 and 0. The first handle and its two copies bring both counts to 3.
    auto* block = new CountingBlock(object, 0, 0, destroyed);
    vantr::RefsPtr<Counted> first(object, block);
    vantr::RefsPtr<Counted> second(first);
    vantr::RefsPtr<Counted> third = second;
    EXPECT_EQ(block->use_count, 3);
    EXPECT_EQ(block->total_count, 3);

    EXPECT_EQ(first.reset(), 2);
    EXPECT_EQ(second.reset(), 1);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(third.reset(), 0);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefsPtr, AssigningTheSameObjectAgainKeepsCounts)
{
    int deletions = 0;
    vantr::RefsPtr<Counted> handle(new Counted(deletions));
    vantr::PtrRefs* block = handle.refs();
    // The handle already holds this pair. Releasing it before taking it again would drop the count
    // from 1 to 0 and delete the object.
    handle.assign(handle.get(), block);
    handle.reset(handle.get());
    EXPECT_EQ(handle.refs(), block);
    EXPECT_EQ(block->use_count, 1);
    EXPECT_EQ(block->total_count, 1);
    EXPECT_EQ(deletions, 0);
}

TEST(RefsPtr, BlockStartingAtZeroDisposesWhenItsOnlyHandleGoes)
{
    int deletions = 0;
    int destroyed = 0;
    auto* object = new Counted(deletions);
    vantr::RefsPtr<Counted> handle(object, new CountingBlock(object, 0, 0, destroyed));
    // Taking the block raised its count from 0 to 1, so one reset is enough to free everything.
    EXPECT_EQ(handle.use_count(), 1);
    handle.reset();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefsPtr, ResetToAnotherObjectReleasesTheFirst)
{
    int first_deleted = 0;
    int second_deleted = 0;
    vantr::RefsPtr<Counted> handle(new Counted(first_deleted));
    // The new object gets a block of its own, so the count is 1 again and owes nothing to the
    // first.
    handle.reset(new Counted(second_deleted));
    EXPECT_EQ(first_deleted, 1);
    EXPECT_EQ(handle.use_count(), 1);
    handle.reset(nullptr);
    EXPECT_EQ(second_deleted, 1);
    EXPECT_FALSE(handle);
}
