/*
 * Builds the object catalogue from XML files and finds the images that belong to it. Each
 * catalogue file is walked as "obj0", "obj1" and so on; every element fills a record found or
 * created by name, and the presentations it mentions are registered beside it. Scalings must be
 * loaded before any presentation, because they are applied while one is read. The catalogue data
 * is shared with the handles given out, so records are refreshed in place instead of being
 * replaced. Masks live in a separate map, are looked up before image files, and have their own
 * binary file.
 */
#include "core/ObjsDataReader.h"

#include "framework/resources/PakFileLayer.h"
#include "logic/AnimatedObjData.h"
#include "logic/CompoundObjData.h"
#include "logic/DynamicObjData.h"
#include "logic/ListCount.h"
#include "logic/StaticObjData.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/StreamHandles.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SafeWrite.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

#include <sstream>

namespace vantr::game::core {

using logic::ObjData;
using logic::PresentationData;

namespace {

lumora::ConfigValueReadOnly<std::string> g_objects_folder("data/@objects_folder", "data\\Logic\\Objects");
lumora::ConfigValueReadOnly<std::string> g_objects_images_folder("data/@objects_images_folder", "data\\Gui\\Objects");
// Developer mode; when it is off, the destructor leaves the masks file alone.
lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

std::string objs_path(const std::string& file)
{
    return g_objects_folder.value() + "/" + file;
}

std::string images_path(const std::string& file)
{
    return g_objects_images_folder.value() + "/" + file;
}

// The path without a final three-letter extension ("cup.png" -> "cup").
std::string without_extension(const std::string& path)
{
    // The length test keeps the index from running below zero. The dot must stand fourth from the
    // end, so "cup.jpeg" comes back whole, as does a path of three characters or fewer.
    if (path.size() > 3 && path[path.size() - 4] == '.')
        return path.substr(0, path.size() - 4);
    return path;
}

// The whole file through the archive layer; nothing when it is absent.
std::optional<std::string> read_whole(const std::string& path)
{
    Vorn::PakFile* file = Vorn::PakOpen(path, "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char chunk[4096];
    // With an item size of 1 the result is a number of bytes, so the last, shorter chunk is
    // appended at its true length. An empty file gives an empty string, which callers can tell
    // from an absent one.
    for (std::size_t got; (got = Vorn::PakRead(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, got);
    Vorn::PakClose(file);
    return bytes;
}

// "scalings.dat": version byte, count, then name and scale per entry; false
// when the stream is damaged.
bool parse_scalings(const std::string& bytes, std::map<std::string, float>& scalings)
{
    std::stringbuf buffer(bytes);
    io::IStream stream(&buffer);
    // With exceptions off, a failed read shows in the stream's state, which the loop and the final
    // return test.
    stream.exceptions(0);  // the state tells
    stream.read_header();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::uint32_t count = 0;
    // 4 + 4 is the least one entry takes: a name length and a four-byte scale.
    if (!logic::read_list_count(stream, count, 4 + 4))
        return false;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::string name;
        float scale = 0;
        io::read_string(stream, name);
        stream.read_pod4(scale);
        // The state is tested after both reads, so an entry cut off halfway does not enter the
        // map. Entries before it do, which is why the caller clears the map on failure.
        if (stream)
            scalings[name] = scale;
    }
    return static_cast<bool>(stream);
}

} // namespace

ObjsDataReader::ObjsDataReader() : m_data(std::make_shared<logic::ObjsDataManager::Data>())
{
    // The check captures this reader, while the catalogue data is shared and may live longer. The
    // destructor therefore has to take it out again.
    m_data.data()->representation_check = [this](const std::string& name, logic::RepresentationType type) {
        return representation_exists(name, type);
    };
}

ObjsDataReader::~ObjsDataReader()
{
    if (g_cheating.value()) {
        // An exception leaving a destructor would end the program, so a failed write is logged and
        // the destruction goes on.
        try {
            write_masks();
        } catch (const std::exception& failure) {
            LogChannel::start_line(LogChannel::unnamed_error(), "Cannot write ") << kMasksPath << ": " << failure.what() << std::endl;
        }
    }
    m_data.data()->representation_check = nullptr;
}

void ObjsDataReader::read_all()
{
    // The scalings come first: read_presentation multiplies by them as it registers each
    // presentation, and one read earlier would stay unscaled.
    read_scalings();
    read_static_objs();
    read_animated_objs();
    read_compound_objs();
    read_shadows();
    read_masks();
}

void ObjsDataReader::read_scalings()
{
    // The scalings are optional: a damaged copy is reported and ignored, and
    // start-up goes on with unscaled presentations.
    m_scalings.clear();
    const std::string path = objs_path("scalings.dat");
    // An absent file leaves the map empty and logs nothing; only a file that is there but cannot
    // be parsed is reported.
    const std::optional<std::string> bytes = read_whole(path);
    if (!bytes)
        return;
    if (!parse_scalings(*bytes, m_scalings)) {
        m_scalings.clear();
        LogChannel::start_line(LogChannel::unnamed_error(), "Damaged file ") << path << ": the scalings are ignored" << std::endl;
    }
}

ObjsDataReader::Xml ObjsDataReader::load_catalogue_file(const std::string& path, const CodePlace& reader)
{
    Xml xml;
    if (!xml.load(path))
        throw_runtime_error(reader, "Cannot open" + path);
    return xml;
}

// Each reader reports a file it cannot open at the place the logs have
// always named for it.
void ObjsDataReader::read_static_objs()
{
    static constexpr CodePlace kPlace{"Core/ObjsDataReader", 113,
                                      "vantr::game::core::ObjsDataReader::read_static_objs"};
    read_objs(load_catalogue_file(objs_path("Static.xml"), kPlace));
}

void ObjsDataReader::read_objs(const Xml& xml)
{
    // The empty answer of read_static_obj ends the walk, so the numbering must have no gaps: with
    // obj0, obj1 and obj3, the last is not reached.
    for (int n = 0; !read_static_obj(xml, "obj" + std::to_string(n)).empty(); ++n) {
    }
}

template <class Record>
ObjData& ObjsDataReader::record_of(const std::string& name)
{
    // Indexing inserts an empty slot for a new name, which is filled at once. A name already
    // present keeps its record and that record's class, whatever `Record` is, so a caller that
    // needs the exact class has to check it. The reference returned points into the shared record.
    std::shared_ptr<ObjData>& record = m_data.data()->objs[name];
    if (!record)
        record = std::make_shared<Record>();
    return *record;
}

logic::ObjData::ReadPresentation ObjsDataReader::presentation_reader()
{
    // Lets a record's load_xml register presentations through this reader. The function captures
    // the reader and must not be called after it is gone.
    return [this](const Xml& xml, const std::string& path) { return read_presentation(xml, path); };
}

void ObjsDataReader::read_required_presentation(const Xml& xml, const std::string& path)
{
    const std::string pres_name = read_presentation(xml, path);
    VANTR_EXPECT(!pres_name.empty());
}

std::string ObjsDataReader::read_static_obj(const Xml& xml, const std::string& path)
{
    // A missing name is the end mark for read_objs, so it is tested before any record is created.
    if (!xml.exists(path + "/name/@value"))
        return {};
    const std::string name = xml.get(path + "/name/@value");
    record_of<logic::StaticObjData>(name).load_xml(xml, path, presentation_reader());
    // A missing presentation is reported, but the object stays registered and its name is still
    // returned, so the walk in read_objs continues.
    read_required_presentation(xml, path + "/presentation");
    return name;
}

template <class Record, class ReadPresentations>
void ObjsDataReader::read_records(const Xml& xml, ReadPresentations read_presentations)
{
    for (int n = 0;; ++n) {
        const std::string element = "obj" + std::to_string(n);
        if (!xml.exists(element + "/name/@value"))
            return;
        ObjData& record = record_of<Record>(xml.get(element + "/name/@value"));
        // The record is loaded before its presentations are read, because the callbacks take the
        // number of states or parts from the loaded record.
        record.load_xml(xml, element, presentation_reader());
        // The name may already belong to a record of another class, which record_of returns
        // unchanged. The cast finds this, and the presentations of that element are then passed
        // over.
        const auto* typed = dynamic_cast<const Record*>(&record);
        if (VANTR_EXPECT(typed))
            read_presentations(xml, element, *typed);
    }
}

void ObjsDataReader::read_animated_objs()
{
    static constexpr CodePlace kPlace{"Core/ObjsDataReader", 173,
                                      "vantr::game::core::ObjsDataReader::read_animated_objs"};
    read_records<logic::AnimatedObjData>(
        load_catalogue_file(objs_path("Animated.xml"), kPlace), [this](const Xml& xml, const std::string& element, const logic::AnimatedObjData& animated) {
            // State i of the record matches element "state" + i, so the second state of obj3 is
            // read from "obj3/AnimatedObj/state1/presentation".
            for (std::size_t i = 0; i < animated.states_list.states.size(); ++i) {
                const std::string state = element + "/AnimatedObj/state" + std::to_string(i);
                read_required_presentation(xml, state + "/presentation");
                // An animation is optional: its presentation is required only where the element
                // names a file.
                if (xml.exists(state + "/animation/@file_name"))
                    read_required_presentation(xml, state + "/animation");
            }
        });
}

void ObjsDataReader::read_compound_objs()
{
    static constexpr CodePlace kPlace{"Core/ObjsDataReader", 223,
                                      "vantr::game::core::ObjsDataReader::read_compound_objs"};
    read_records<logic::CompoundObjData>(
        load_catalogue_file(objs_path("Compound.xml"), kPlace), [this](const Xml& xml, const std::string& element, const logic::CompoundObjData& compound) {
            // The whole object has a presentation of its own, besides one for each part; the parts
            // are stored under "state" elements, numbered from 0.
            read_required_presentation(xml, element + "/CompoundObj/presentation");
            for (std::size_t k = 0; k < compound.parts.size(); ++k)
                read_required_presentation(xml, element + "/CompoundObj/state" + std::to_string(k) + "/presentation");
        });
}

void ObjsDataReader::read_shadows()
{
    static constexpr CodePlace kPlace{"Core/ObjsDataReader", 321, "vantr::game::core::ObjsDataReader::read_shadows"};
    const Xml xml = load_catalogue_file(images_path("shadows/shadows.xml"), kPlace);
    for (int n = 0;; ++n) {
        const std::string element = "obj" + std::to_string(n);
        if (!xml.exists(element + "/@file_name"))
            return;
        const std::string name = xml.get(element + "/@file_name");
        // Shadows are keyed by their file name. A name met again updates the existing record, so
        // those who hold it see the new values.
        std::shared_ptr<logic::ShadowData>& shadow = m_data.data()->shadows[name];
        if (!shadow)
            shadow = std::make_shared<logic::ShadowData>();
        shadow->file_name = name;
        const math::Point2<int> junction = math::point2i_from_str(xml.get(element + "/@junction_point"));
        shadow->junction_point = {float(junction.x), float(junction.y)};
        // Without this attribute the record keeps the row count it already has.
        if (xml.exists(element + "/@num_rows"))
            shadow->num_rows = static_cast<int>(lumora::ConfigAttribute(xml.get(element + "/@num_rows")));
    }
}

void ObjsDataReader::read_level_objs(const std::string& level_path)
{
    Xml xml;
    // These objects go into the same catalogue as the others: one with a name already known
    // refreshes that record instead of adding a second.
    if (xml.load(level_path + "_objs.xml"))
        read_objs(xml);
}

std::string ObjsDataReader::read_dynamic_obj(const Xml& xml, const std::string& path)
{
    if (!xml.exists(path + "/name/@value"))
        return {};
    const std::string name = xml.get(path + "/name/@value");
    // No presentation is required here, unlike for static objects; those of the states are added
    // one by one through add_state_presentation.
    record_of<logic::DynamicObjData>(name).load_xml(xml, path, presentation_reader());
    return name;
}

std::string ObjsDataReader::add_state_presentation(const std::string& obj_name, const Xml& xml,
                                                   const std::string& path)
{
    const std::string presentation_name = read_presentation(xml, path);
    VANTR_EXPECT(!presentation_name.empty());
    // The object must already be registered as a dynamic one, as read_dynamic_obj does for a new
    // name. Otherwise the check fails and the presentation stays registered without being tied to
    // the object.
    auto* dynamic = dynamic_cast<logic::DynamicObjData*>(m_data.obj_data(obj_name).get());
    if (VANTR_EXPECT(dynamic))
        dynamic->add_state_presentation(presentation_name);
    return presentation_name;
}

std::string ObjsDataReader::read_presentation(const Xml& xml, const std::string& path)
{
    PresentationData read;
    if (!read.load_xml(xml, path))
        return {};
    // The key is the file name, so two elements naming the same file share one presentation, and
    // the one read last sets its values.
    std::shared_ptr<PresentationData>& stored = m_data.data()->presentations[read.file_name];
    // A presentation read again keeps its identity: earlier holders see the
    // new values.
    if (stored)
        *stored = read;
    else
        stored = std::make_shared<PresentationData>(read);
    // The values were just overwritten from the XML, so reading a presentation again does not
    // scale it twice. With a scale of 0.5, a junction point of (10, 20) becomes (5, 10) each time.
    if (const auto scale = m_scalings.find(read.file_name); scale != m_scalings.end()) {
        stored->junction_point.x *= scale->second;
        stored->junction_point.y *= scale->second;
    }
    return stored->file_name;
}

ObjsDataReader::Image ObjsDataReader::obj_image(const std::string& name, bool no_cache) const
{
    // A mask hides an image file of the same name, and `no_cache` plays no part for it.
    if (const auto mask = m_masks.find(name); mask != m_masks.end())
        return mask->second->image();
    const std::string path = without_extension(images_path(name));
    Image image = lumora::skin() ? lumora::skin()->image_by_path(path, no_cache) : nullptr;
    // The failure is reported here, but the caller still receives null and must be ready for it.
    // The same happens when there is no skin yet.
    if (!image)
        expect_failed(("Could not load image: " + path).c_str());
    return image;
}

ObjsDataReader::Image ObjsDataReader::image_representation(const std::string& name, logic::RepresentationType type,
                                                           bool no_cache) const
{
    // Contours have no folder of their own: the request is logged and answered with the object's
    // plain image, loaded with `no_cache` false whatever the caller asked.
    if (type == logic::representation_contour) {
        LogChannel::start_line(LogChannel::unnamed_error(), "ObjsDataReader::image_representation(")
            << name << ", representation_contour" << std::endl;
        return obj_image(name, false);
    }
    const char* folder = type == logic::representation_icon ? "Representations/Icons/" : "Representations/Parts/";
    // For an icon of "cup.png" this gives the images folder followed by
    // "/Representations/Icons/cup". A missing image is not reported here, since
    // representation_exists uses the null result as its answer.
    const std::string path = images_path(without_extension(folder + name));
    return lumora::skin() ? lumora::skin()->image_by_path(path, no_cache) : nullptr;
}

bool ObjsDataReader::representation_exists(const std::string& name, logic::RepresentationType type) const
{
    // A contour counts as present without a look at any file, which also avoids the log line
    // image_representation writes for that type. The other types are tested by loading the image.
    return type == logic::representation_contour || image_representation(name, type, true) != nullptr;
}

ObjsDataReader::Image ObjsDataReader::shadow_image(const std::string& file_name, bool no_cache) const
{
    return lumora::skin() ? lumora::skin()->image_by_path(images_path("shadows/" + file_name), no_cache) : nullptr;
}

std::string ObjsDataReader::unique_mask_name(const std::string& name) const
{
    for (int n = 0;; ++n) {
        std::string candidate = "mask_" + name + "_" + std::to_string(n);
        // Both kinds of names are tested, since a mask name must clash with neither. The name is
        // not reserved: a second call gives the same one until a record or presentation takes it.
        if (!m_data.exist(candidate) && !m_data.presentation_exists(candidate))
            return candidate;
    }
}

void ObjsDataReader::add_mask(const MaskHandle& mask)
{
    // The handle must not be null. A mask already stored under this name is replaced.
    m_masks[mask->name()] = mask;
}

void ObjsDataReader::remove_mask(const std::string& name)
{
    m_masks.erase(name);
}

ObjsDataReader::MaskHandle ObjsDataReader::find_mask(const std::string& name) const
{
    const auto found = m_masks.find(name);
    return found == m_masks.end() ? MaskHandle() : found->second;
}

void ObjsDataReader::crop_masks()
{
    for (auto& [name, mask] : m_masks)
        mask->crop();
}

void ObjsDataReader::expand_masks()
{
    for (auto& [name, mask] : m_masks)
        mask->expand();
}

void ObjsDataReader::read_masks()
{
    m_masks.clear();
    const std::optional<std::string> bytes = read_whole(kMasksPath);
    if (!bytes)
        return;
    // Masks are gathered here first and reach m_masks only when the whole stream was good, so a
    // damaged file gives none instead of a part.
    std::map<std::string, MaskHandle> read;
    std::stringbuf buffer(*bytes);
    io::IStream stream(&buffer);
    stream.exceptions(0);  // the state tells
    stream.read_header();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::uint32_t count = 0;
    if (logic::read_list_count(stream, count, 4 + 4)) {
        for (std::uint32_t i = 0; i < count && stream; ++i) {
            std::string key;
            MaskHandle mask;
            io::read_string(stream, key);
            io::read_handle(stream, mask);
            // An empty handle is passed over without counting as damage.
            if (stream && mask)
                read[key] = mask;
        }
    }
    if (!stream) {
        // Developer mode writes the masks over this file when the reader
        // goes: a copy keeps what the damaged one still holds.
        const std::string kept = std::string(kMasksPath) + ".bad";
        const bool copied = File::copy(kMasksPath, kept, true);
        LogChannel::start_line(LogChannel::unnamed_error(), "Damaged file ")
            << kMasksPath << ": the masks are ignored" << (copied ? "; kept as " + kept : std::string()) << std::endl;
        return;
    }
    for (auto& [key, mask] : read) {
        // Each mask is tied to this reader before it is stored. The map key is the mask's own
        // name, not the key from the file.
        mask->attach(*this);
        m_masks[mask->name()] = mask;
    }
}

void ObjsDataReader::write_masks(const std::string& path)
{
    // The stream is built in memory first, so a failure while writing the masks leaves the file on
    // disk untouched. The layout must match read_masks: header, version byte, count, then name and
    // mask for each entry.
    std::stringbuf buffer;
    io::OStream stream(&buffer);
    stream.write_header();
    stream.write_pod1(std::uint8_t(0));
    logic::write_list_count(stream, m_masks.size());
    for (const auto& [name, mask] : m_masks) {
        io::write_string(stream, name);
        io::write_handle(stream, mask);
    }
    if (!stream || !lumora::write_file_safely(path, buffer.str()))
        VANTR_THROW_RUNTIME_ERROR("Cannot write " + path);
}

} // namespace vantr::game::core
