/*
 * Lets tests see what a widget manager does to its widgets and asks of the application. Probes
 * that are given the same log write into it in call order, so one comparison checks both which
 * events came and how they were interleaved between widgets. Plain drawing and fraction updates
 * are only counted in fields, which keeps them out of log comparisons. The image helpers build
 * flat pictures to draw on and read single pixels back.
 */
#pragma once

#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace widgettest {

// The application side of the toolkit, recording what it is asked.
class FakeApp : public Vorn::WidgetAppHooks
{
public:
    std::vector<int> mCursors;
    bool m3D = false;

    void SelectCursor(int cursorNumber) override { mCursors.push_back(cursorNumber); }
    bool Is3DAccelerated() override { return m3D; }
};

// A widget that writes every call it receives into a shared log as
// "<name> <event> [args]", fills its rectangle with its fill colour when
// drawn, and runs an optional action on each event (to change the tree while
// the manager is delivering input).
class Probe : public Vorn::Widget
{
public:
    std::string mName;
    // Not owned: the vector passed to the constructor must outlive the probe.
    std::vector<std::string>* mLog;
    uint32_t mFill = 0xFF000000;
    std::function<void(const std::string& event)> mOnEvent;
    int mDraws = 0;
    int mUpdates = 0;
    int mFractionUpdates = 0;
    // Stays -1 until the first DrawTree.
    int mLastDrawFlags = -1; // the FlagsRecord flags the draw pass saw
    bool mLastFastStretch = false;
    bool mLastLinearBlend = false;

    Probe(std::string name, std::vector<std::string>& log, int x = 0, int y = 0, int width = 10,
          int height = 10)
        : mName(std::move(name)), mLog(&log)
    {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
    }

    void Record(const std::string& event)
    {
        // Written before the action runs, so whatever the action causes is logged after the event
        // that set it off. The action gets the event without the name: "enter" where the log says
        // "w enter".
        mLog->push_back(mName + " " + event);
        if (mOnEvent)
            mOnEvent(event);
    }

    void Update() override
    {
        Widget::Update();
        ++mUpdates;
        Record("update");
    }
    void UpdateFraction(float) override { ++mFractionUpdates; }
    void Draw(Vorn::Graphics& g) override
    {
        ++mDraws;
        mLastFastStretch = g.GetFastStretch();
        mLastLinearBlend = g.mLinearBlend;
        g.SetColor(Vorn::Color(static_cast<int>(mFill)));
        // Starts at 0,0 and not at mX,mY, so the fill lands on the widget only if the caller has
        // moved the origin of g to its corner.
        g.FillRect(0, 0, mWidth, mHeight);
    }
    void DrawTree(Vorn::FlagsRecord& record, Vorn::Graphics& g) override
    {
        // Taken before the base class gets the record, which is passed by reference and could
        // change on the way.
        mLastDrawFlags = record.GetFlags();
        Widget::DrawTree(record, g);
    }
    void DrawOnTop(Vorn::Graphics&, int priority) override { Record("ontop " + std::to_string(priority)); }
    void GotFocus() override
    {
        Widget::GotFocus();
        Record("gotfocus");
    }
    void LostFocus() override
    {
        Widget::LostFocus();
        Record("lostfocus");
    }
    void KeyChar(char16_t c) override { Record("char " + std::to_string(static_cast<int>(c))); }
    void KeyDown(int key) override
    {
        // Logged before the base class handles the key, so events which that handling causes
        // follow this line. The focus handlers do it the other way round.
        Record("keydown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Record("keyup " + std::to_string(key)); }
    void MouseEnter() override { Record("enter"); }
    void MouseLeave() override { Record("leave"); }
    void MouseMove(int x, int y) override { Record("move " + Pos(x, y)); }
    void MouseDown(int x, int y, int button, int clicks) override
    {
        Record("down " + Pos(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    using Widget::MouseDown;
    void MouseUp(int x, int y, int button, int clicks) override
    {
        Record("up " + Pos(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    // Logged as "up2" to tell it from the overload with button and click count.
    void MouseUp(int x, int y) override { Record("up2 " + Pos(x, y)); }
    using Widget::MouseUp;
    void MouseDrag(int x, int y) override { Record("drag " + Pos(x, y)); }
    void MouseWheel(int delta) override { Record("wheel " + std::to_string(delta)); }
    void ZOrderChanged() override { Record("zorder"); }

private:
    static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// A 32-bit image of the given size, every pixel `color`.
inline void MakeImage(Vorn::MemoryImage& image, int width, int height, uint32_t color)
{
    // Both sides are widened before multiplying, so the product is not computed in int.
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), color);
    image.SetBits(pixels.data(), width, height, false);
}

inline uint32_t PixelAt(Vorn::MemoryImage& image, int x, int y)
{
    // Rows follow each other without padding: in an image 12 wide, pixel 1,4 is at index 4 * 12 +
    // 1 = 49. Coordinates are not checked and must lie inside the image.
    return image.GetBits()[y * image.GetWidth() + x];
}

} // namespace widgettest
