#pragma once

#include "framework/app/widgets/Widget.h"

#include <memory>
#include <string>

namespace Vorn {

class Font;

// A small window drawn inside the screen: a title bar with its caption over
// a plain panel, for the developer windows that open over the game. Its
// content widgets are its children, placed below the title bar.
class WindowFrame : public Widget
{
public:
    static constexpr int kTitleHeight = 20;

    std::wstring mTitle;
    std::unique_ptr<Font> mTitleFont; // the system font on first draw when unset

    explicit WindowFrame(std::wstring title);
    ~WindowFrame() override;

    void Draw(Graphics& g) override;
};

} // namespace Vorn
