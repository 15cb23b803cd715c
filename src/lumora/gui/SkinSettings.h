#pragma once

#include "vantr/Dimensions2.h"

#include <string>

namespace vantr::lumora {

// The process-wide settings the skins are built from. Set once at start-up,
// before the skins are created; read afterwards, also by the level-loading
// worker (the language, through localized_data_path).
struct SkinSettings
{
    std::string skin_file;
    std::string common_skin_file;
    std::string language;
    std::string text_file;
    std::string resource_list_file = "properties/resources.xml";
    std::string data_prefix = "data/";
    // The logical size of the screen, used by modal layers and effects.
    math::Dimensions2<int> screen_size;

    // Created on first use, so that statics may reach it while statics are
    // still being built.
    static SkinSettings& instance();
};

void set_skin_file(const std::string& file);
void set_common_skin_file(const std::string& file);
void set_language(const std::string& language);
void set_text_file(const std::string& file);
void set_resource_list_file(const std::string& file);
void set_data_prefix(const std::string& prefix);
void set_screen_size(const math::Dimensions2<int>& size);

const std::string& skin_file();
const std::string& language();
const std::string& text_file();
const math::Dimensions2<int>& screen_size();

} // namespace vantr::lumora
