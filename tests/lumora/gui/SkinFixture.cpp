/*
 * Writes a skin, a common skin and a text file from strings a test gives, and builds both global
 * skins from them over the fixture's own resources. The setters for file names and language run
 * before the create calls, which are handed only the resource manager. The destructor takes the
 * skin down and puts an empty common skin in place.
 */
#include "SkinFixture.h"

#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "support/TempDir.h"

#include <memory>

namespace lumoratest {

namespace {

std::string xml_file(const std::string& root, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<" + root + ">" + body + "</" + root + ">\n";
}

} // namespace

// `resources` is declared before `font`, so it is already built when the reference is bound.
SkinFixture::SkinFixture()
    : font(static_cast<TestFont&>(*resources.add_font("font", std::make_unique<TestFont>())))
{
    app.mWidth = 1024;
    app.mHeight = 768;
}

SkinFixture::~SkinFixture()
{
    using namespace vantr::lumora;
    // Both skins let go of `resources` here, before the members are destroyed.
    destroy_skin();
    set_common_skin_file("");
    create_common_skin(nullptr);
}

void SkinFixture::make_skins(const std::string& skin_body, const std::string& common_body,
                             const std::string& texts_body)
{
    using namespace vantr::lumora;
    testsupport::TempDir& dir = folder.dir;
    testsupport::write_file(dir.path() / "skin.xml", xml_file("menu", skin_body));
    testsupport::write_file(dir.path() / "common.xml", xml_file("common", common_body));
    testsupport::write_file(dir.path() / "texts.xml", xml_file("menu", texts_body));
    set_skin_file(dir.file("skin.xml"));
    set_common_skin_file(dir.file("common.xml"));
    set_language("en");
    set_text_file(dir.file("texts.xml"));
    create_skin(&resources);
    create_common_skin(&resources);
}

} // namespace lumoratest
