/*
 * Builds a table from object name to picture box while the constructor runs, reading the staged
 * catalogue XML and opening each object's PNG for its size. Lookups afterwards just read that
 * table. The XML and the pictures must therefore be staged before an instance is made; one that
 * cannot be read ends the construction with an exception.
 */
#include "DemoObjectBoxes.h"

#include "DemoObjects.h"

#include "framework/resources/ImageLib.h"
#include "lumora/XmlAttributesReader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

DemoObjectBoxes::DemoObjectBoxes(const fs::path& data) : m_pictures(data / "Gui" / "objects")
{
    for (const fs::path& folder : {data / "logic" / "objects", data / "logic" / "levels"})
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const fs::path& file = entry.path();
            // In the levels folder just files such as "hall_objs.xml" count; the stem drops the
            // extension before the test.
            if (file.extension() == ".xml" && (folder.filename() == "objects" || ends_with(file.stem().string(), "_objs")))
                read_catalogue(file);
        }
}

const DemoObjectBoxes::Box& DemoObjectBoxes::of(const std::string& obj_name) const
{
    const auto found = m_boxes.find(obj_name);
    if (found == m_boxes.end())
        throw std::runtime_error("no object \"" + obj_name + "\" in the demo catalogue");
    return found->second;
}

// Each "obj<n>" element names an object; its first presentation (in the
// table's order: the record's own before its states') gives the picture.
void DemoObjectBoxes::read_catalogue(const fs::path& file)
{
    vantr::lumora::XmlAttributesReader xml;
    if (!xml.load(file.string()))
        throw std::runtime_error("cannot read " + file.string());
    const std::map<std::string, float> scalings = DemoScalings();
    const std::string name_tail = "/name/@value", picture_tail = "presentation/@file_name";
    for (const auto& [key, name] : xml.attributes()) {
        if (!ends_with(key, name_tail))
            continue;
        // The slash is kept: "a/obj1/name/@value" gives "a/obj1/", which cannot match the keys of
        // "a/obj10".
        const std::string obj = key.substr(0, key.size() - name_tail.size() + 1);
        // The search also stops at the first key outside the object, so an object without a
        // picture cannot borrow its neighbour's. It is skipped below, and of() throws for it.
        const auto picture = std::find_if(xml.attributes().lower_bound(obj), xml.attributes().end(), [&](const auto& entry) {
            return entry.first.compare(0, obj.size(), obj) != 0 || ends_with(entry.first, picture_tail);
        });
        if (picture == xml.attributes().end() || picture->first.compare(0, obj.size(), obj) != 0)
            continue;
        const std::string element = picture->first.substr(0, picture->first.size() - std::string("/@file_name").size());
        const fs::path path = m_pictures / picture->second;
        const std::unique_ptr<Vorn::ImageLib::Image> image = Vorn::ImageLib::ReadPngFile(path.string());
        if (!image)
            throw std::runtime_error("cannot read " + path.string() + " for " + file.string());
        // At least 1, since the height is divided by it.
        const int rows = std::max(xml.get_int(element + "/@num_rows", 1), 1);
        // Frames lie one per row: 64 x 224 with 4 rows gives 64 x 56. The size is measured on the
        // picture as drawn, so the scale applies to the marked junction alone: "24;62" at 0.5
        // becomes (12, 31).
        Box box{{float(image->mWidth), float(image->mHeight / rows)}, {0.0f, 0.0f}};
        int x = 0, y = 0;
        if (std::sscanf(xml.get(element + "/@junction_point").c_str(), "%d;%d", &x, &y) == 2) {
            const auto scaling = scalings.find(picture->second);
            const float scale = scaling == scalings.end() ? 1.0f : scaling->second;
            box.junction = {float(x) * scale, float(y) * scale};
        }
        m_boxes[name] = box;
    }
}
