#pragma once

// A resource manager whose images and fonts a test puts in by id, and a
// skin written to a temporary folder that reads its resources from it.

#include "../LumoraTestApp.h"
#include "../StandardPropertyManagers.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "support/TempDir.h"
#include "lumora/ResourceManager.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace lumoratest {

// Glyphs 8 pixels wide, except '.' which is 1; lines 10 high.
class FixedFont : public Vorn::Font
{
public:
    FixedFont() { mAscent = mHeight = 10; }
    int StringWidth(const std::wstring& text) override;
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<FixedFont>(*this); }
};

class SkinResources : public vantr::lumora::ResourceManager
{
public:
    explicit SkinResources(Vorn::ResourceAppHooks& app) : vantr::lumora::ResourceManager(app) {}

    // A blank image of that size under the id.
    Vorn::MemoryImage* add_image(const std::string& id, int width, int height);
    Vorn::Font* add_font(const std::string& id);
};

// The skin of `skin_xml` (its body under the root "menu") over the
// resources, with the two standard property managers, and a 640 by 480
// widget manager for the widgets.
class SkinnedWidgets : protected StandardPropertyManagers
{
public:
    explicit SkinnedWidgets(const std::string& skin_xml);
    ~SkinnedWidgets();

    void steps(int count);

    testsupport::TempDir dir;
    LumoraTestApp app;
    SkinResources resources{app};
    Vorn::WidgetManager manager{nullptr};
};

} // namespace lumoratest
