/*
 * Tests the table of shared images, the counted handles onto its entries and the registration of
 * images in the table. Acquiring by file name and variant either finds an entry or makes one
 * through the loader hook; handles then raise and lower the entry's use count. A count of zero
 * only marks the table for cleanup, and a later sweep does the deleting, so several tests check
 * the state between release and sweep. A handle can also carry an image of its own, outside the
 * table.
 */
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SharedImageHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Vorn;

namespace {

// A table whose loader records what it was asked for and makes an image
// whose width is the length of the file name.
struct SharedImages : ::testing::Test
{
    AppImages app;
    // File names in the order the loader was called, so its size shows whether an acquire was
    // served without loading.
    std::vector<std::string> loads;

    SharedImages()
    {
        app.mLoadImage = [this](const std::string& name) -> std::unique_ptr<MemoryImage> {
            loads.push_back(name);
            // The name is recorded before this check, so failed loads count as loads too.
            if (name.find("missing") != std::string::npos)
                return nullptr;
            // Built on app rather than the current global table, so that app.ImageCount() includes
            // it.
            auto image = std::make_unique<MemoryImage>(app);
            image->Create(static_cast<int>(name.size()), 1);
            return image;
        };
    }

    // Follows the entry pointer unchecked, so the handle must still hold an entry.
    int UseCount(const SharedImageHandle& handle) { return handle.GetEntry()->mUseCount; }
};

TEST_F(SharedImages, KeysIgnoreLetterCaseAndKeepVariantsApart)
{
    bool created = false;
    SharedImageHandle first = app.AcquireSharedImage("Data/Pic.png", "", &created);
    EXPECT_TRUE(created);
    SharedImageHandle again = app.AcquireSharedImage("DATA/pic.PNG", "", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(first.GetEntry(), again.GetEntry());
    EXPECT_EQ(UseCount(first), 2);
    // The loader gets the name as first written, not a lower-cased key.
    EXPECT_EQ(loads, std::vector<std::string>{"Data/Pic.png"});

    SharedImageHandle red = app.AcquireSharedImage("data/pic.png", "red");
    SharedImageHandle blue = app.AcquireSharedImage("data/pic.png", "Blue");
    EXPECT_NE(red.GetMemoryImage(), blue.GetMemoryImage());
    EXPECT_NE(red.GetMemoryImage(), first.GetMemoryImage());
    // The plain image and the two variants are separate entries, each loaded once from the same
    // file.
    EXPECT_EQ(app.SharedImageCount(), 3u);
    EXPECT_EQ(loads.size(), 3u);
    // "Data/Pic.png" has 12 characters, which the fixture's loader turns into the width.
    EXPECT_EQ(first.GetMemoryImage()->mWidth, 12);
}

TEST_F(SharedImages, BangNamesGiveEmptyImagesWithoutLoading)
{
    SharedImageHandle handle = app.AcquireSharedImage("!canvas", "");
    ASSERT_NE(handle.GetMemoryImage(), nullptr);
    EXPECT_EQ(handle.GetMemoryImage()->mWidth, 0);
    EXPECT_TRUE(loads.empty());
}

TEST_F(SharedImages, FailedLoadLeavesTheEntryWithoutImage)
{
    SharedImageHandle handle = app.AcquireSharedImage("missing.png", "");
    EXPECT_EQ(handle.GetMemoryImage(), nullptr);
    // The entry exists and is counted although it has no image.
    EXPECT_EQ(UseCount(handle), 1);
}

TEST_F(SharedImages, LastReleaseLeavesTheImageForTheSweep)
{
    SharedImageHandle handle = app.AcquireSharedImage("a.png", "");
    SharedImageHandle copy = handle;
    SharedImage* entry = handle.GetEntry();
    EXPECT_EQ(entry->mUseCount, 2);
    handle.Release();
    // One of the two uses remains, so nothing is due for cleanup yet.
    EXPECT_FALSE(app.SharedImagesNeedCleanup());
    copy.Release();
    EXPECT_EQ(entry->mUseCount, 0);
    EXPECT_TRUE(app.SharedImagesNeedCleanup());
    EXPECT_NE(entry->mImage, nullptr); // still there until the sweep

    copy.Release(); // releasing again changes nothing
    EXPECT_EQ(entry->mUseCount, 0);

    // Taken again before the sweep: reused without loading, and kept.
    bool created = true;
    SharedImageHandle revived = app.AcquireSharedImage("A.PNG", "", &created);
    EXPECT_FALSE(created);
    app.SweepSharedImages();
    // The sweep clears the flag even though it found the entry in use again and deleted nothing.
    EXPECT_FALSE(app.SharedImagesNeedCleanup());
    EXPECT_EQ(revived.GetEntry(), entry);
    EXPECT_NE(revived.GetMemoryImage(), nullptr);
    EXPECT_EQ(loads.size(), 1u);

    // Released for good: the sweep deletes the image and the entry.
    const size_t images = app.ImageCount();
    revived.Release();
    // After this sweep entry points at a deleted object, so the checks that follow ask only the
    // table.
    app.SweepSharedImages();
    EXPECT_EQ(app.SharedImageCount(), 0u);
    EXPECT_EQ(app.ImageCount(), images - 1);
    app.AcquireSharedImage("a.png", "", &created);
    // The old entry is gone, so the same name makes a new one.
    EXPECT_TRUE(created);
}

TEST_F(SharedImages, SweepKeepsEntriesInUse)
{
    SharedImageHandle kept = app.AcquireSharedImage("kept.png", "");
    app.AcquireSharedImage("dropped.png", ""); // the temporary handle goes at once
    EXPECT_TRUE(app.SharedImagesNeedCleanup());
    app.SweepSharedImages();
    EXPECT_EQ(app.SharedImageCount(), 1u);
    EXPECT_NE(kept.GetMemoryImage(), nullptr);
}

TEST_F(SharedImages, AssignmentMovesTheCount)
{
    SharedImageHandle a = app.AcquireSharedImage("a.png", "");
    SharedImageHandle b = app.AcquireSharedImage("b.png", "");
    SharedImage* entryA = a.GetEntry();
    // Gives up a's use of its old entry and adds one to b's, so the counts become 0 and 2.
    a = b;
    EXPECT_EQ(entryA->mUseCount, 0);
    EXPECT_EQ(UseCount(b), 2);
    EXPECT_TRUE(app.SharedImagesNeedCleanup());

    SharedImageHandle c;
    // Assigning a bare entry pointer takes a use as well. The entry is still valid at count 0
    // because no sweep has run.
    c = entryA;
    EXPECT_EQ(entryA->mUseCount, 1);
}

TEST_F(SharedImages, SelfAssignmentKeepsTheImage)
{
    SharedImageHandle handle = app.AcquireSharedImage("a.png", "");
    MemoryImage* image = handle.GetMemoryImage();
    SharedImageHandle& same = handle;
    // Must end with the count at 1: a use lost here would let the sweep below delete an image that
    // is still held.
    handle = same;
    EXPECT_EQ(handle.GetMemoryImage(), image);
    EXPECT_EQ(UseCount(handle), 1);
    // The same case through the entry pointer, where the handle is given the entry it already
    // holds.
    handle = handle.GetEntry();
    EXPECT_EQ(UseCount(handle), 1);
    app.SweepSharedImages();
    EXPECT_EQ(handle.GetMemoryImage(), image);
}

TEST_F(SharedImages, OnlyTheOwningHandleDeletesItsImage)
{
    const size_t before = app.ImageCount();
    SharedImageHandle owner;
    owner.SetOwnImage(new MemoryImage(app));
    owner.SetOwns(true);
    {
        // The copy shares the pointer but not the ownership. If it owned the image too, leaving
        // this scope would delete it under the owner.
        SharedImageHandle copy = owner;
        EXPECT_FALSE(copy.Owns());
        EXPECT_EQ(copy.GetMemoryImage(), owner.GetMemoryImage());
    }
    EXPECT_EQ(app.ImageCount(), before + 1);
    owner.Release();
    EXPECT_EQ(app.ImageCount(), before);
    EXPECT_EQ(owner.GetMemoryImage(), nullptr);
    // Release deletes the image and clears the pointer but leaves the ownership flag set.
    EXPECT_TRUE(owner.Owns());

    // Without ownership the image outlives the handle.
    MemoryImage kept(app);
    {
        SharedImageHandle carrier;
        // SetOwns is not called, and must not be: kept lives on the stack and cannot be deleted by
        // a handle.
        carrier.SetOwnImage(&kept);
    }
    // Only kept is left on top of the starting count, as the owner's image is already gone.
    EXPECT_EQ(app.ImageCount(), before + 1);
}

TEST_F(SharedImages, OwnImageComesBeforeTheEntryImage)
{
    SharedImageHandle handle = app.AcquireSharedImage("a.png", "");
    MemoryImage own(app);
    SharedImageHandle carrier = handle;
    EXPECT_EQ(carrier.GetMemoryImage(), handle.GetMemoryImage());
    carrier.SetOwnImage(&own); // releases the entry first
    EXPECT_EQ(carrier.GetMemoryImage(), &own);
    EXPECT_EQ(carrier.GetEntryImage(), nullptr);
    // Back from 2 to 1: taking an image of its own ended the carrier's use of the entry.
    EXPECT_EQ(UseCount(handle), 1);
}

TEST_F(SharedImages, CopiesOnAnotherThreadKeepTheCountExact)
{
    SharedImageHandle handle = app.AcquireSharedImage("a.png", "");
    // Each round adds two uses and drops both at the end of the loop body. With two threads
    // running this, an update lost between them would leave the final count off 1.
    auto churn = [&] {
        for (int i = 0; i < 20000; ++i)
        {
            SharedImageHandle copy = handle;
            SharedImageHandle other;
            other = copy;
        }
    };
    std::thread worker(churn);
    churn();
    // The count is read only after the worker has finished.
    worker.join();
    EXPECT_EQ(UseCount(handle), 1);
    // The outer handle holds one use throughout, so the count never touches zero and no cleanup is
    // asked for.
    EXPECT_FALSE(app.SharedImagesNeedCleanup());
}

TEST(AppImagesTest, ImagesRegisterForTheirLifetime)
{
    AppImages app;
    {
        MemoryImage image(app);
        EXPECT_EQ(app.ImageCount(), 1u);
    }
    EXPECT_EQ(app.ImageCount(), 0u);

    // Without an explicit table an image joins the current one.
    AppImages* previous = gAppImages;
    gAppImages = &app;
    {
        MemoryImage image;
        EXPECT_EQ(image.mApp, &app);
        EXPECT_EQ(app.ImageCount(), 1u);
    }
    // app dies with this test, so the global must not go on pointing at it.
    gAppImages = previous;
}

TEST(AppImagesTest, TexturesAreDroppedThroughTheDisplay)
{
    NativeDisplay display;
    AppImages app;
    std::vector<MemoryImage*> dropped;
    app.mDropTexture = [&](MemoryImage& image) { dropped.push_back(&image); };
    MemoryImage image(app);
    image.DeleteTexture();
    // The hook is set, but without a display it is not called.
    EXPECT_TRUE(dropped.empty()); // no display yet
    app.mDisplay = &display;
    app.PurgeImages();
    // The purge reaches the image through its registration in app, and drops it exactly once.
    EXPECT_EQ(dropped, std::vector<MemoryImage*>{&image});
}

TEST(AppImagesTest, DestructionDeletesSharedImagesWhateverTheirCount)
{
    // On the heap, so that the test can end the table's life itself.
    AppImages* app = new AppImages;
    app->mLoadImage = [app](const std::string&) { return std::make_unique<MemoryImage>(*app); };
    {
        SharedImageHandle handle = app->AcquireSharedImage("a.png", "");
    }
    // The handle is gone, but without a sweep its image is still registered.
    EXPECT_EQ(app->ImageCount(), 1u);
    delete app; // leak checkers see the image go with the table
}

} // namespace
