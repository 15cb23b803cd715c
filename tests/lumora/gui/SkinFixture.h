#pragma once

// The two skins made from texts a test gives, over a resource manager that
// holds the images and fonts the test puts in, with the live property
// managers and an application (whose window is 1024 pixels wide).

#include "../LumoraTestApp.h"
#include "../StandardPropertyManagers.h"
#include "../TestFolder.h"
#include "TestFont.h"
#include "TestResources.h"

#include <string>

namespace lumoratest {

class SkinFixture : protected StandardPropertyManagers
{
public:
    SkinFixture();
    ~SkinFixture();

    // Empty texts give empty skins.
    void make_skins(const std::string& skin_body, const std::string& common_body = "",
                    const std::string& texts_body = "");

    TestFolder folder;
    LumoraTestApp app;
    TestResources resources{app};
    // Registered under the id "font".
    TestFont& font;
};

} // namespace lumoratest
