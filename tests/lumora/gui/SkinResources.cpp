/*
 * Fills a resource manager with blank images and fixed-width fonts by id, and builds the global
 * skin over it from a skin body a test gives. Widgets go on a 640 by 480 widget manager that is
 * stepped by hand. On destruction that manager is emptied first and the skin destroyed after it.
 */
#include "SkinResources.h"

#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

namespace lumoratest {

// The width is a plain sum without kerning, so "a.b" measures 8 + 1 + 8 = 17.
int FixedFont::StringWidth(const std::wstring& text)
{
    int width = 0;
    for (wchar_t c : text)
        width += c == L'.' ? 1 : 8;
    return width;
}

Vorn::MemoryImage* SkinResources::add_image(const std::string& id, int width, int height)
{
    auto entry = std::make_unique<ImageRes>();
    entry->mId = id;
    auto* image = new Vorn::MemoryImage();
    image->Create(width, height);
    // The entry owns the image, so the caller gets a pointer to use and must not delete it.
    entry->mImage.SetOwnImage(image);
    entry->mImage.SetOwns(true);
    mImageMap[id] = std::move(entry);
    return image;
}

Vorn::Font* SkinResources::add_font(const std::string& id)
{
    auto entry = std::make_unique<FontRes>();
    entry->mId = id;
    entry->mFont = std::make_unique<FixedFont>();
    Vorn::Font* font = entry->mFont.get();
    mFontMap[id] = std::move(entry);
    return font;
}

SkinnedWidgets::SkinnedWidgets(const std::string& skin_xml)
{
    testsupport::write_file(dir.file("skin.xml"),
                            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<menu>" + skin_xml + "</menu>\n");
    vantr::lumora::set_skin_file(dir.file("skin.xml"));
    // This file is never written; the resources are those added by id.
    vantr::lumora::set_resource_list_file(dir.file("no_resources.xml"));
    vantr::lumora::set_language("en");
    vantr::lumora::set_text_file("");
    vantr::lumora::create_skin(&resources);
    manager.SetMouseRects(Vorn::IntRect(0, 0, 640, 480), Vorn::IntRect(0, 0, 640, 480));
}

SkinnedWidgets::~SkinnedWidgets()
{
    manager.RemoveAllChildren(false, false);
    vantr::lumora::destroy_skin();
}

void SkinnedWidgets::steps(int count)
{
    for (int i = 0; i < count; ++i)
        manager.StepWidgets();
}

} // namespace lumoratest
