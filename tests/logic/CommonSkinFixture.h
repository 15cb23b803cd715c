/*
 * Writes a skin file into a temporary directory and makes it the common skin; on destruction it
 * clears the path and creates the common skin again, so the markup given by a test ends with its
 * scope.
 */
#pragma once

#include "support/TempDir.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <string>

namespace logic_test {

// A common skin whose root "menu" holds `menu`, for the life of the object.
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
    CommonSkin(const CommonSkin&) = delete;
    CommonSkin& operator=(const CommonSkin&) = delete;

private:
    // Destroyed after the destructor's body, so the skin file still exists while the common skin
    // is being replaced.
    testsupport::TempDir m_dir;
};

} // namespace logic_test
