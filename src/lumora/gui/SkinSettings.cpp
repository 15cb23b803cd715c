/*
 * Keeps one shared settings object behind plain setter and getter functions, all of which go
 * through instance(). No lock guards the fields, so the setters must not run while another thread
 * reads.
 */
#include "lumora/gui/SkinSettings.h"

namespace vantr::lumora {

SkinSettings& SkinSettings::instance()
{
    // The language makes the first construction of a local static thread-safe, but not later
    // access to its fields.
    static SkinSettings settings;
    return settings;
}

void set_skin_file(const std::string& file)
{
    SkinSettings::instance().skin_file = file;
}

void set_common_skin_file(const std::string& file)
{
    SkinSettings::instance().common_skin_file = file;
}

void set_language(const std::string& language)
{
    SkinSettings::instance().language = language;
}

void set_text_file(const std::string& file)
{
    SkinSettings::instance().text_file = file;
}

void set_resource_list_file(const std::string& file)
{
    SkinSettings::instance().resource_list_file = file;
}

void set_data_prefix(const std::string& prefix)
{
    SkinSettings::instance().data_prefix = prefix;
}

void set_screen_size(const math::Dimensions2<int>& size)
{
    SkinSettings::instance().screen_size = size;
}

// The getters return references into the shared object, so a reference that is kept shows the
// value of a later setter call.
const std::string& skin_file()
{
    return SkinSettings::instance().skin_file;
}

const std::string& language()
{
    return SkinSettings::instance().language;
}

const std::string& text_file()
{
    return SkinSettings::instance().text_file;
}

const math::Dimensions2<int>& screen_size()
{
    return SkinSettings::instance().screen_size;
}

} // namespace vantr::lumora
