#include "core/Utils.h"

#include "support/TempDir.h"
#include "vantr/lumora/gui/Skin.h"
#include "vantr/lumora/gui/SkinSettings.h"

#include <gtest/gtest.h>

using namespace vantr::game::core;

namespace {

// A common skin of the given menu content for the life of the object.
class CommonSkin
{
public:
    explicit CommonSkin(const std::string& menu)
    {
        testsupport::write_file(m_dir.file("common_skin.xml"),
                                "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<menu>" + menu + "</menu>\n");
        vantr::lumora::set_common_skin_file(m_dir.file("common_skin.xml"));
        vantr::lumora::create_common_skin(nullptr);
    }
    ~CommonSkin()
    {
        vantr::lumora::set_common_skin_file("");
        vantr::lumora::create_common_skin(nullptr);
    }

private:
    testsupport::TempDir m_dir;
};

} // namespace

TEST(Utils, PathFileNameTakesThePartAfterTheLastSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"saves\\results.bin", "results.bin"}, {"a/b\\c/d.e", "d.e"}, {"a\\b/c", "c"},
        {"plain.txt", "plain.txt"},            {"folder/", ""},       {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(path_file_name(path), name) << path;
}

TEST(Utils, CommonSkinVectors)
{
    const CommonSkin skin("<panel at=\"3;4\" size=\"1.5;-2.25\" none=\"\"/>");
    EXPECT_EQ(read_common_skin_vector2i("menu/panel", "at"), (vantr::math::Point2<int>{3, 4}));
    EXPECT_EQ(read_common_skin_vector2f("menu/panel", "size"), (vantr::math::Point2<float>{1.5f, -2.25f}));
    EXPECT_EQ(read_common_skin_vector2i("menu/panel", "none"), (vantr::math::Point2<int>{0, 0}));
    EXPECT_EQ(read_common_skin_vector2f("menu/panel", "none"), (vantr::math::Point2<float>{0.0f, 0.0f}));
}
