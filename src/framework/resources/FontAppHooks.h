#pragma once

#include <string>

namespace Vorn {

class AppImages;

// What the image fonts ask of the application object: its image tables,
// from which layer images are taken and in which rescaled glyph images
// register, and its error box. The application object implements it.
class FontAppHooks
{
public:
    virtual AppImages& FontImageSet() = 0;
    // The framework's error box for narrow (windows-1251) text.
    virtual void ErrorMessageBox(const std::string& text) = 0;

protected:
    ~FontAppHooks() = default;
};

} // namespace Vorn
