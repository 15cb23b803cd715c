/*
 * Answers lookups of layout values, texts, images and fonts by path, from two tables filled from
 * XML at construction. A value getter asks the property manager first; when nothing is held there,
 * it reads the table, converts the text and registers it as the default for later reads. Texts
 * come straight from their own table, images and fonts from the resource manager, and images and
 * animations by file path through the cache. The main and the common skin are globals that must be
 * created before skin() and common_skin() return anything but null.
 */
#include "lumora/gui/Skin.h"

#include "lumora/LumoraPropertyHolder.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/PropertyTexts.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/app/xml/XMLParser.h"
#include "framework/graphics/MemoryImage.h"

#include "platform/system/NumberText.h"

#include "vantr/LogChannel.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"
#include "vantr/TextConversion.h"
#include "vantr/Throw.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vantr::lumora {

namespace {

// These own the skins; skin() and common_skin() hand out plain pointers that die when a skin is
// destroyed or created anew.
std::unique_ptr<Skin> g_skin;
std::unique_ptr<Skin> g_common_skin;

// Reads the file's elements into a table: every attribute under its
// element's full path, root included, "/@" and its name (the root's own
// attributes under "/" + root name), and every text under the path of the
// element holding it. Later entries replace earlier ones.
void flatten(const std::string& file_name, std::map<std::string, std::wstring>& table)
{
    Vorn::XMLParser parser;
    // A file that does not open leaves the table as it was, and lookups then find nothing from it.
    if (!parser.OpenFile(file_name))
        return;
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        if (element.type == Vorn::XmlElement::Start && !element.attributes.empty())
        {
            // At a start tag the parser's path names only the parents, so the element's own name
            // is appended. For text the path already names the holder.
            const std::string path = wide_to_ansi(element.path) + "/" + wide_to_ansi(element.value);
            for (const auto& [name, value] : element.attributes)
                table[path + "/@" + wide_to_ansi(name)] = value;
        }
        else if (element.type == Vorn::XmlElement::Text)
        {
            table[wide_to_ansi(element.path)] = element.value;
        }
    }
}

// "resources.xml" becomes "resources_ru.xml".
std::string language_variant(const std::string& file_name, const std::string& language)
{
    const auto dot = file_name.rfind('.');
    const auto separator = file_name.find_last_of("\\/");
    // A dot inside a folder name is no extension: "data.v2/resources" with "ru" becomes
    // "data.v2/resources_ru".
    const bool has_extension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const auto at = has_extension ? dot : file_name.size();
    return file_name.substr(0, at) + "_" + language + file_name.substr(at);
}

// Integers each followed by one separator character; (0, 0) unless there
// are exactly two.
math::Point2<int> skin_pair(const std::string& text)
{
    // Room for a third number lets a list that is too long be told from a pair: "10,20,30" gives
    // (0, 0), not (10, 20).
    int numbers[3] = {};
    if (read_ints(text, numbers, 3) != 2)
        return {};
    return {numbers[0], numbers[1]};
}

// Three numbers give an opaque color and a fourth sets the alpha: "255,128,0" has alpha 255,
// "255,128,0,40" has alpha 40. Fewer than three give opaque black.
Vorn::Color skin_color(const std::string& text)
{
    int numbers[5] = {};
    const std::size_t count = read_ints(text, numbers, 5);
    if (count < 3)
        return Vorn::Color(0, 0, 0, 255);
    return Vorn::Color(numbers[0], numbers[1], numbers[2], count > 3 ? numbers[3] : 255);
}

std::optional<float> parse_float(const std::string& text)
{
    float value = 0;
    if (!platform::parse_float(text, value))
        return std::nullopt;
    return value;
}

[[noreturn]] void report_cast_error(const std::string& path, const std::string& attribute)
{
    const std::string message =
        "Attempt to read incorrect value of parameter '" + attribute + "' on a path '" + path + "'";
    throw_runtime_error(VANTR_CODE_PLACE, message.c_str());
}

// An int value read as a float, toward zero; a number no int holds is an
// incorrect value.
int truncated_int(const std::string& path, const std::string& attribute, float value)
{
    const float whole = std::trunc(value);
    // Truncation turns 3.9 into 3 and -3.9 into -3. The upper bound is excluded because the
    // largest int has no exact float and would round up to 2147483648. Writing the test as a
    // negated range also rejects NaN, which fails both comparisons.
    if (!(whole >= -2147483648.0f && whole < 2147483648.0f))
        report_cast_error(path, attribute);
    return static_cast<int>(whole);
}

bool is_true(std::string text)
{
    // Taking unsigned char keeps negative char values away from tolower, where they would be
    // undefined. Only "true" in any letter case counts, so "1" and "yes" are false.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

} // namespace

Skin::Skin(ResourceManager* resource_manager, const std::string& skin_file, const std::string& language,
           const std::string& text_file, bool common)
    : m_common(common), m_language(language), m_resource_manager(resource_manager), m_cache(resource_manager)
{
    // The common skin reads no resource lists. For the main one the general list comes first and
    // its language variant second.
    if (!common && resource_manager)
    {
        const std::string& list = SkinSettings::instance().resource_list_file;
        // A list that cannot be read stays in the manager's error record.
        resource_manager->ReadManifest(list);
        resource_manager->ReadManifest(language_variant(list, language));
    }
    if (!skin_file.empty())
        flatten(skin_file, m_values);
    if (!text_file.empty())
        flatten(text_file, m_texts);
}

// Finds the property in the manager chosen by m_common, after move_property has run for the same
// path. A missing manager, set or property gives nullopt, while a property holding an empty string
// still counts as held.
std::optional<std::string> Skin::held_text(const std::string& path, const std::string& attribute)
{
    move_property(path, attribute, m_common);
    properties::PropertyManager* manager = property_manager(m_common);
    properties::Properties* set = manager ? manager->find(path) : nullptr;
    properties::Property* property = set ? set->find(attribute) : nullptr;
    if (!property)
        return std::nullopt;
    return property->value();
}

void Skin::register_default(const std::string& path, const std::string& attribute, const std::string& text)
{
    LumoraPropertyHolder(path, m_common).value(attribute, text);
}

// Held text and skin text are parsed by different functions, so a value from the file is rewritten
// with point_text before it is registered. A missing attribute reads as (0, 0) and is registered
// as well, so a caller that must tell missing from zero asks value_exist before reading, as the
// scroll bar does for its thumb.
math::Point2<int> Skin::pair_value(const std::string& path, const std::string& attribute)
{
    if (const auto held = held_text(path, attribute))
        return point_from_text(*held);
    const math::Point2<int> value = skin_pair(raw_string(path, attribute));
    register_default(path, attribute, point_text(value));
    return value;
}

math::Point2<int> Skin::position(const std::string& path)
{
    return pair_value(path, "position");
}

// A size is kept in the same text form as a point.
math::Dimensions2<int> Skin::dimensions(const std::string& path)
{
    const math::Point2<int> pair = pair_value(path, "dimensions");
    return {pair.x, pair.y};
}

math::Point2<int> Skin::offset(const std::string& path)
{
    return pair_value(path, "offset");
}

Vorn::Color Skin::color(const std::string& path)
{
    if (const auto held = held_text(path, "color"))
        return color_from_text(*held);
    // A missing or short color becomes opaque black and is registered as such.
    const Vorn::Color value = skin_color(raw_string(path, "color"));
    register_default(path, "color", color_text(value));
    return value;
}

// Held text that is no number throws, even for callers that supply a default. Unreadable skin text
// only gives nullopt and is not registered. A good value is registered as its original text, so no
// digits are lost in conversion.
std::optional<float> Skin::read_float(const std::string& path, const std::string& attribute)
{
    if (const auto held = held_text(path, attribute))
    {
        const auto value = parse_float(*held);
        if (!value)
            report_cast_error(path, attribute);
        return value;
    }
    const std::string text = raw_string(path, attribute);
    const auto value = parse_float(text);
    if (value)
        register_default(path, attribute, text);
    return value;
}

float Skin::float_value(const std::string& path, const std::string& attribute)
{
    const auto value = read_float(path, attribute);
    if (!value)
        report_cast_error(path, attribute);
    return *value;
}

float Skin::float_value_or(const std::string& path, const std::string& attribute, float default_value)
{
    // The default is returned but not registered, so each caller's own default applies while the
    // value is absent.
    return read_float(path, attribute).value_or(default_value);
}

int Skin::int_value(const std::string& path, const std::string& attribute)
{
    return truncated_int(path, attribute, float_value(path, attribute));
}

int Skin::int_value_or(const std::string& path, const std::string& attribute, int default_value)
{
    // The default passes through float too, which holds every int exactly only up to 16777216 in
    // magnitude.
    return truncated_int(path, attribute, float_value_or(path, attribute, static_cast<float>(default_value)));
}

bool Skin::bool_value(const std::string& path, const std::string& attribute)
{
    if (const auto held = held_text(path, attribute))
        return is_true(*held);
    const auto found = m_values.find(path + "/@" + attribute);
    // A missing attribute is registered as "false".
    const std::string text = found == m_values.end() ? "false" : wide_to_ansi(found->second);
    register_default(path, attribute, text);
    return is_true(text);
}

std::string Skin::string(const std::string& path, const std::string& attribute)
{
    if (auto held = held_text(path, attribute))
        return *held;
    const std::string text = raw_string(path, attribute);
    register_default(path, attribute, text);
    return text;
}

// Leaves out untouched when the attribute does not exist, so the caller can preset it.
bool Skin::string_if_exists(const std::string& path, const std::string& attribute, std::string& out)
{
    if (!value_exist(path, attribute))
        return false;
    out = string(path, attribute);
    return true;
}

bool Skin::value_exist(const std::string& key)
{
    const auto at = key.rfind('@');
    if (at == std::string::npos)
        throw_runtime_error(VANTR_CODE_PLACE, "Invalid path at attempt to check up existence of attribute");
    // Drops the slash before the last '@': "menu/title/@offset" splits into "menu/title" and
    // "offset". An '@' at the very start gives an empty path.
    const std::string path = key.substr(0, at == 0 ? 0 : at - 1);
    const std::string attribute = key.substr(at + 1);
    if (held_text(path, attribute))
        return true;
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return false;
    // The check has a side effect: it registers the file's raw text, so the next read of this
    // attribute takes the held value.
    register_default(path, attribute, wide_to_ansi(found->second));
    return true;
}

bool Skin::value_exist(const std::string& path, const std::string& attribute)
{
    return value_exist(path + "/@" + attribute);
}

// A missing attribute and an empty one both give an empty string.
std::string Skin::raw_string(const std::string& path, const std::string& attribute) const
{
    const auto found = m_values.find(path + "/@" + attribute);
    return found == m_values.end() ? std::string() : wide_to_ansi(found->second);
}

std::wstring Skin::text(const std::string& key) const
{
    const auto found = m_texts.find(key);
    // An unknown key comes back as its own text, so a missing translation shows on screen as the
    // key.
    return found == m_texts.end() ? ansi_to_wide(key) : found->second;
}

std::wstring Skin::text_with(const std::string& key, const Substitutions& substitutions) const
{
    std::wstring result = text(key);
    // A key standing in for its missing text is returned without substitutions.
    if (!text_exist(key))
        return result;
    for (const auto& [placeholder, replacement] : substitutions)
    {
        // An empty placeholder would match everywhere without advancing.
        if (placeholder.empty())
            continue;
        // The search resumes behind the inserted text, so replacing "a" with "aa" ends after one
        // pass over "a". Later substitutions do see text inserted by earlier ones.
        for (auto at = result.find(placeholder); at != std::wstring::npos;
             at = result.find(placeholder, at + replacement.size()))
            result.replace(at, placeholder.size(), replacement);
    }
    return result;
}

bool Skin::text_exist(const std::string& key) const
{
    return m_texts.count(key) != 0;
}

bool Skin::has_text(const std::string& key) const
{
    return text_exist(key);
}

Vorn::MemoryImage* Skin::image(const std::string& id) const
{
    Vorn::MemoryImage* found = find_image(id);
    if (!found)
        throw_runtime_error(VANTR_CODE_PLACE, "Image resource not found: " + id);
    return found;
}

// Null without a resource manager; image() turns a null result into an exception.
Vorn::MemoryImage* Skin::find_image(const std::string& id) const
{
    return m_resource_manager ? m_resource_manager->ImageIfLoaded(id).GetMemoryImage() : nullptr;
}

Vorn::Font* Skin::font(const std::string& id) const
{
    Vorn::Font* found = find_font(id);
    if (!found)
        throw_runtime_error(VANTR_CODE_PLACE, "Font resource not found: " + id);
    return found;
}

Vorn::Font* Skin::find_font(const std::string& id) const
{
    return m_resource_manager ? m_resource_manager->FontIfLoaded(id) : nullptr;
}

Vorn::Font* Skin::path_font(const std::string& path)
{
    const std::string id = string(path, "id");
    // An empty or missing id means no font and gives null, but an id that names no available font
    // throws.
    return id.empty() ? nullptr : font(id);
}

// Returns true or throws, never false. A group that is already loaded is not loaded again, and a
// failed load is logged before the exception leaves.
bool Skin::load_resources(const std::string& group)
{
    if (!m_resource_manager)
        throw_runtime_error(VANTR_CODE_PLACE, "No resource manager to load " + group);
    if (m_resource_manager->GroupLoaded(group) || m_resource_manager->LoadGroup(group))
        return true;
    const std::string error = m_resource_manager->ErrorText();
    log_text(LogChannel::unnamed_error(), error) << std::endl;
    throw_runtime_error(VANTR_CODE_PLACE, error.c_str());
}

std::string Skin::image_path(const std::string& path)
{
    // The two parts are joined with nothing between them, so any separator must be in one of them.
    return SkinSettings::instance().data_prefix + string(path, "path");
}

std::shared_ptr<Vorn::MemoryImage> Skin::path_image(const std::string& path, bool no_cache)
{
    return image_by_path(image_path(path), no_cache);
}

std::shared_ptr<Vorn::MemoryImage> Skin::image_by_path(const std::string& file_path, bool no_cache)
{
    return m_cache.image_by_path(file_path, no_cache);
}

std::shared_ptr<AnimationData> Skin::animation_data(Vorn::Image& image, bool no_cache)
{
    return m_cache.animation_data(image, no_cache);
}

std::shared_ptr<AnimationData> Skin::animation_data_by_path(const std::string& file_path, bool no_cache)
{
    return m_cache.animation_data_by_path(file_path, no_cache);
}

void Skin::clear_image_cache()
{
    m_cache.clear_images();
}

void Skin::clear_animation_cache()
{
    m_cache.clear_animations();
}

void create_skin(ResourceManager* resource_manager)
{
    const SkinSettings& settings = SkinSettings::instance();
    // The old skin goes before the new one is built, so the two never exist together. During
    // construction skin() returns null, and it stays null if the constructor throws.
    g_skin.reset();
    g_skin = std::make_unique<Skin>(resource_manager, settings.skin_file, settings.language, settings.text_file,
                                    false);
}

void create_common_skin(ResourceManager* resource_manager)
{
    const SkinSettings& settings = SkinSettings::instance();
    g_common_skin.reset();
    // The empty text file name leaves this skin without texts, so text() returns its keys. The
    // flag makes its values use the common property manager.
    g_common_skin = std::make_unique<Skin>(resource_manager, settings.common_skin_file, settings.language, "", true);
}

// Leaves the common skin in place.
void destroy_skin()
{
    g_skin.reset();
}

Skin* skin()
{
    return g_skin.get();
}

Skin* common_skin()
{
    return g_common_skin.get();
}

} // namespace vantr::lumora
