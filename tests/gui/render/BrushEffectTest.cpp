// The brush effect: what its stamps do to the copy's alpha, the replay's
// speed and its guards, and the brush data file byte by byte.

#include "GuiTestApp.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/render/BrushEffect.h"
#include "logic/MotionCurves.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/Failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <tuple>

using vantr::game::gui::BrushEffect;
using vantr::game::gui::BrushParams;
using Point = vantr::math::Point2<float>;

namespace {

std::shared_ptr<Vorn::MemoryImage> flat_image(int width, int height, std::uint32_t pixel)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i)
        bits[i] = pixel;
    image->BitsChanged();
    return image;
}

// Rows lie one after another and alpha is the top byte: 0x80112233 >> 24 gives 128. x and y are
// not checked, so they must lie within the image.
int alpha_at(const std::shared_ptr<Vorn::MemoryImage>& image, int x, int y)
{
    return static_cast<int>(image->GetBits()[y * image->GetWidth() + x] >> 24);
}

// Copies the value as it lies in memory, so T must be trivially copyable and numbers come out in
// the machine's own byte order.
template <class T>
std::string bytes_of(T value)
{
    std::string bytes(sizeof(T), '\0');
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

class BrushEffects : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    BrushEffect effect;
};

TEST_F(BrushEffects, RevealingNeverMakesTheCopyMoreOpaqueThanTheImage)
{
    const auto image = flat_image(60, 40, 0x80112233);
    effect.set_image(image);
    // The braces hold the size, the greatest alpha and the rim's width. Size is the diameter: 12
    // gives a radius of 6, so around the line y = 20 row 26 is still covered and row 27 is not,
    // and x = 3 lies 7 before the start at 10.
    effect.start_recording({10, 20}, {12.0f, 255.0f, 0.0f}, BrushEffect::kReveal);
    EXPECT_EQ(alpha_at(effect.current_image(), 10, 20), 0) << "the copy starts transparent, nothing stamped yet";
    // Six strokes cross x = 30 at full brush alpha. If each one simply added to the copy, it would
    // climb past the image's 128.
    for (int pass = 0; pass < 3; ++pass) {
        effect.record(0.1f, {50, 20});
        effect.record(0.1f, {10, 20});
    }
    const auto& copy = effect.current_image();
    EXPECT_EQ(alpha_at(copy, 30, 20), 128) << "capped by the image's own alpha";
    EXPECT_EQ(alpha_at(copy, 30, 26), 128) << "the radius' edge";
    EXPECT_EQ(alpha_at(copy, 30, 27), 0);
    EXPECT_EQ(alpha_at(copy, 3, 20), 0) << "beyond the round end";
    EXPECT_EQ(copy->GetBits()[20 * 60 + 30] & 0xFFFFFF, 0x112233u) << "the colours stay";
    EXPECT_EQ(image->GetBits()[20 * 60 + 30], 0x80112233u) << "the image itself is untouched";
}

TEST_F(BrushEffects, WipingClearsTheCoreAndThinsTheRim)
{
    // Radius 10, a rim of 4: the core ends at 6.
    effect.set_image(flat_image(40, 40, 0xFFFFFFFF));
    effect.start_recording({20, 20}, {20.0f, 255.0f, 4.0f}, BrushEffect::kWipe);
    EXPECT_EQ(alpha_at(effect.current_image(), 20, 20), 255) << "the copy starts as the image";
    effect.record(0.1f, {20, 20});
    // Distance 8 is halfway through the rim, (8 − 6) / 4 = 0.5. At 6 the brush is still at 255 and
    // clears the pixel; at 10 it has fallen to 0, so the pixel keeps its 255, as it does at 11
    // outside the brush.
    struct Case
    {
        int distance;
        int alpha;
    };
    // At 8 the brush's alpha is 255 · (1 − 0.5²) = 191.25, so 255 − 191 stays.
    for (const Case& c : {Case{0, 0}, Case{6, 0}, Case{8, 64}, Case{10, 255}, Case{11, 255}})
        EXPECT_EQ(alpha_at(effect.current_image(), 20 + c.distance, 20), c.alpha) << "distance " << c.distance;
}

TEST_F(BrushEffects, ABrushStrongerThanOpaqueIsHeldAtOpaque)
{
    effect.set_image(flat_image(20, 20, 0xFF000000));
    testsupport::ProcessLog log;
    effect.start_recording({10, 10}, {6.0f, 300.0f, 0.0f}, BrushEffect::kWipe);
    effect.record(0.1f, {10, 10});
    // 255 − 300 is −45, which would come out as 211 in one byte.
    EXPECT_EQ(alpha_at(effect.current_image(), 10, 10), 0) << "not 255 − 300 wrapped round";
    EXPECT_EQ(log.count("EXPECT: 0 <= brush_alpha_ && brush_alpha_ <= 255"), 1u);
}

TEST_F(BrushEffects, AReplayRunsThePathInThePlayTime)
{
    effect.set_image(flat_image(100, 20, 0xFF000000));
    effect.start_recording({10, 10}, {4.0f, 255.0f, 0.0f}, BrushEffect::kReveal);
    // The keys lie at x = 10, 30, 50, 70 and 90, one second apart, which makes the duration 4.
    for (int x = 30; x <= 90; x += 20)
        effect.record(1.0f, {static_cast<float>(x), 10});
    ASSERT_EQ(effect.duration(), 4.0f);

    // Four seconds of path in two seconds of play means double speed: after 0.5 the brush is at
    // path time 1 and x = 30, after 1.0 at path time 2 and x = 50. What the recording stamped has
    // to be gone first, or the checks for 0 below would see it.
    effect.start(BrushEffect::kReveal, 2.0f);
    EXPECT_EQ(effect.state(), BrushEffect::kPlaying);
    EXPECT_EQ(alpha_at(effect.current_image(), 50, 10), 0) << "the replay starts from a transparent copy";
    EXPECT_EQ(effect.brush_position(), Point(10, 10));
    effect.update_play(0.5f);
    EXPECT_FLOAT_EQ(effect.played_time(), 0.5f);
    EXPECT_EQ(effect.brush_position(), Point(30, 10)) << "one second of path in half a second";
    effect.update_play(0.5f);
    EXPECT_EQ(effect.brush_position(), Point(50, 10));
    EXPECT_EQ(alpha_at(effect.current_image(), 40, 10), 255);
    EXPECT_EQ(alpha_at(effect.current_image(), 60, 10), 0) << "not reached yet";
    EXPECT_FALSE(effect.finished());
    effect.update_play(1.0f);
    // This step goes past the end; played_time() is held at 2 and does not become 2.1.
    effect.update_play(0.1f);
    EXPECT_TRUE(effect.finished());
    EXPECT_EQ(effect.played_time(), 2.0f);
    EXPECT_EQ(alpha_at(effect.current_image(), 90, 10), 255);
    EXPECT_EQ(effect.state(), BrushEffect::kPlaying) << "the owner decides when to stop";
    effect.stop();
    EXPECT_EQ(effect.state(), BrushEffect::kIdle);
    EXPECT_EQ(alpha_at(effect.current_image(), 90, 10), 255) << "stopping keeps the alpha";
}

TEST_F(BrushEffects, AReplayWithoutTimeOrPathFinishesAtOnce)
{
    struct Case
    {
        const char* name;
        // Keys on the path, counting the one start_recording() lays down; with 0 no recording is
        // started at all.
        int keys;
        float play_time;
        int revealed_alpha;
    };
    for (const Case& c : {Case{"no path", 0, 2.0f, 0}, Case{"one key", 1, 2.0f, 255},
                          Case{"no play time", 3, 0.0f, 255}}) {
        BrushEffect brush;
        brush.set_image(flat_image(100, 20, 0xFF000000));
        if (c.keys > 0)
            brush.start_recording({10, 10}, {4.0f, 255.0f, 0.0f}, BrushEffect::kReveal);
        for (int i = 1; i < c.keys; ++i)
            brush.record(1.0f, {10.0f + 40.0f * static_cast<float>(i), 10});
        brush.start(BrushEffect::kReveal, c.play_time);
        // A single short step has to finish each case and set played_time() to the full play time,
        // so 2.0 after 0.033 for no path or one key. With three keys and no play time it must also
        // stamp the whole path at once, where a speed of 2 / 0 would make no sense.
        brush.update_play(0.033f);
        EXPECT_TRUE(brush.finished()) << c.name;
        EXPECT_EQ(brush.played_time(), c.play_time) << c.name;
        // x = 70 lies between the keys at 50 and 90, so it is covered only if the last stroke was
        // drawn. With no path or one key the start at 10 is read.
        EXPECT_EQ(alpha_at(brush.current_image(), c.keys > 1 ? 70 : 10, 10), c.revealed_alpha) << c.name;
    }
}

TEST_F(BrushEffects, TheDataFileHoldsTheImageSizeTheBrushAndThePath)
{
    effect.set_image(flat_image(100, 50, 0xFF000000));
    effect.start_recording({10, 20}, {8.0f, 200.0f, 2.0f}, BrushEffect::kReveal);
    effect.record(0.5f, {30, 40});
    const std::string file = app.folder.file("brush_data.dat");
    effect.save_brush_data(file);

    // The zero bytes are added as char, since the string literal of a zero would count as empty
    // and add nothing. The heading's 17 characters put the brush size at offset 31, its alpha at
    // 35 and the rim at 39; each key takes 13 bytes, the first from 48 and the second from 61.
    std::string expected = "vantr::io::Stream" + bytes_of<std::int32_t>(2) + '\0' + bytes_of<std::int32_t>(100) +
                           bytes_of<std::int32_t>(50) + '\x02' + bytes_of(8.0f) + bytes_of(200.0f) +
                           bytes_of(2.0f) + '\0' + bytes_of<std::int32_t>(2);
    for (const auto& [t, x, y] : {std::tuple{0.0f, 10.0f, 20.0f}, std::tuple{0.5f, 30.0f, 40.0f}})
        expected += '\0' + bytes_of(t) + bytes_of(x) + bytes_of(y);
    expected += bytes_of<std::int32_t>(0) + bytes_of<std::int32_t>(0);
    EXPECT_EQ(testsupport::read_file(file), expected);

    struct Case
    {
        int width, height;
        Point first, second;
        float size, smooth_len;
    };
    // Loaded for 200x200, the 100x50 path is stretched by 2 across and 4 down, so (10, 20) becomes
    // (20, 80), and the brush takes the larger factor: 8 · 4 = 32. For 50x50 the factors are 0.5
    // and 1, so the brush keeps its size. Time and alpha are not scaled.
    for (const Case& c : {Case{100, 50, {10, 20}, {30, 40}, 8.0f, 2.0f},
                          Case{200, 200, {20, 80}, {60, 160}, 32.0f, 8.0f},
                          Case{50, 50, {5, 20}, {15, 40}, 8.0f, 2.0f}}) {
        BrushEffect loaded;
        // The image goes in first, because loading scales the path to its size.
        loaded.set_image(flat_image(c.width, c.height, 0));
        loaded.load_brush_data(file);
        ASSERT_EQ(loaded.path().positions.size(), 2u);
        EXPECT_EQ(loaded.path().positions[0].second, c.first) << c.width << "x" << c.height;
        EXPECT_EQ(loaded.path().positions[1].second, c.second);
        EXPECT_EQ(loaded.path().positions[1].first, 0.5f);
        EXPECT_EQ(loaded.brush().size, c.size) << "by the larger stretch";
        EXPECT_EQ(loaded.brush().smooth_len, c.smooth_len);
        EXPECT_EQ(loaded.brush().alpha_max, 200.0f);
    }
}

TEST_F(BrushEffects, ABadDataFileRaisesNamingItAndAFailedSaveKeepsTheOldOne)
{
    effect.set_image(flat_image(10, 10, 0));
    const std::string file = app.folder.file("brush_data.dat");
    effect.save_brush_data(file);
    const std::string good = testsupport::read_file(file);
    testsupport::write_file(app.folder.file("short.dat"), good.substr(0, good.size() - 6));

    for (const std::string name : {"absent.dat", "short.dat"}) {
        try {
            effect.load_brush_data(app.folder.file(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const vantr::io::Failure& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }

    // A directory in the place of the temporary file makes the save fail before the old data file
    // is replaced.
    std::filesystem::create_directory(file + ".tmp");
    EXPECT_THROW(effect.save_brush_data(file), vantr::io::Failure);
    EXPECT_EQ(testsupport::read_file(file), good);
}

// Values a stroke cannot have (a brush or a point a billion times the size
// of any picture, or not a number at all) would overflow the replay's pixel
// arithmetic: such a file is refused, naming it and what is wrong.
TEST_F(BrushEffects, ADataFileWithValuesBeyondAnyPictureIsRefusedNamingIt)
{
    effect.set_image(flat_image(100, 50, 0xFF000000));
    effect.start_recording({10, 20}, {8.0f, 200.0f, 2.0f}, BrushEffect::kReveal);
    effect.record(0.5f, {30, 40});
    const std::string file = app.folder.file("brush_data.dat");
    effect.save_brush_data(file);
    const std::string good = testsupport::read_file(file);
    // Offsets in the file of TheDataFileHoldsTheImageSizeTheBrushAndThePath.
    struct Case
    {
        const char* what;
        std::size_t offset;
        float value;
        const char* reason;
    };
    // Each offset is the start of one float: 53 is the first key's x (48 + 1 + 4), 62 the second
    // key's time (61 + 1) and 70 its y. A change to the file's layout has to be followed here, or
    // the damage lands in another field.
    const Case cases[] = {
        {"size", 31, 1e30f, "the brush is"},
        {"alpha", 35, -1e30f, "the brush is"},
        {"rim", 39, std::nanf(""), "the brush is"},
        {"time", 62, std::nanf(""), "the path is"},
        {"x", 53, 1e30f, "the path is"},
        {"y", 70, -std::numeric_limits<float>::infinity(), "the path is"},
    };
    for (const Case& c : cases) {
        std::string damaged = good;
        damaged.replace(c.offset, sizeof(float), bytes_of(c.value));
        // Each case has its own file name, so the name found in the message can only be that of
        // the file just loaded.
        const std::string name = std::string("damaged_") + c.what + ".dat";
        testsupport::write_file(app.folder.file(name), damaged);
        BrushEffect loaded;
        loaded.set_image(flat_image(100, 50, 0xFF000000));
        try {
            loaded.load_brush_data(app.folder.file(name));
            ADD_FAILURE() << c.what << " of " << c.value << " loaded";
        } catch (const vantr::io::Failure& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

} // namespace
