/*
 * Cuts a piece out of a source picture with one opacity byte per pixel, and keeps bytes,
 * rectangle, image and catalogue entry in step. The bytes cover only the rectangle given by
 * m_offset and m_size, which crop shrinks and expand grows to the canvas; both then render the
 * image and move the junction point. A mask is read or filled first, then attached, which finds
 * the source image; painting needs an expand after that. Indexing relies on the rule tested by
 * fits_canvas.
 */
#include "core/MaskData.h"

#include "core/ObjsDataReader.h"
#include "framework/graphics/MemoryImage.h"
#include "logic/ListCount.h"
#include "logic/StaticObjData.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"

#include <algorithm>

namespace vantr::game::core {

namespace {

const Factory<MaskData, 3> g_factory("vantr::game::core::MaskData");

// No source picture is this large; a stored size beyond it is damage.
constexpr int kMaxSide = 1 << 14;
// A second limit beside the side: 16384 x 16384 passes the side test but has 268435456 pixels,
// while 4096 x 4096 just fits with 16777216.
constexpr std::int64_t kMaxArea = std::int64_t(1) << 24;

bool side_ok(std::int64_t side)
{
    return side >= 0 && side <= kMaxSide;
}

} // namespace

MaskData::MaskData(std::string name, math::Point2<float> junction, std::string source_name,
                   math::Point2<float> source_position)
    : m_name(std::move(name)), m_junction(junction), m_source_name(std::move(source_name)),
      m_source_position(source_position)
{
}

// The catalogue entries are made first, because the crop at the end writes the junction point into
// the presentation registered here.
void MaskData::attach(ObjsDataReader& reader)
{
    m_reader = &reader;
    const std::shared_ptr<logic::ObjsDataManager::Data> data = reader.data().data();
    auto record = std::make_shared<logic::StaticObjData>();
    record->set_name_and_presentation(m_name, m_name);
    data->objs[m_name] = record;
    auto presentation = std::make_shared<logic::PresentationData>();
    presentation->file_name = m_name;
    data->presentations[m_name] = presentation;
    m_source_image = reader.obj_image(m_source_name, true);
    // The canvas is the source image. Without one nothing can be painted,
    // and the canvas and bytes stay as stored: the masks file written in
    // developer mode keeps what was painted until the source is back.
    if (m_source_image)
        m_canvas_size = {m_source_image->GetCelWidth(), m_source_image->GetCelHeight()};
    // The source may have another size than when the mask was stored: a rectangle 200 wide at
    // offset 700 ends at 900 and no longer fits a canvas 800 wide.
    if (!fits_canvas()) {
        // What lies outside the canvas cannot be shown.
        m_alpha.clear();
        m_offset = {};
        m_size = {};
    }
    // Runs for an emptied mask too, which then gets an image of no size.
    crop();
}

// The new values are swapped in so that fits_canvas can test the members; the parameters then hold
// the old values, ready to be put back. The image is not rendered here, so it shows the new bytes
// only after a crop, expand or render.
bool MaskData::set_alpha(math::Point2<int> canvas_size, math::Point2<int> offset, math::Point2<std::uint32_t> size,
                         std::vector<std::uint8_t> alpha)
{
    std::swap(m_canvas_size, canvas_size);
    std::swap(m_offset, offset);
    std::swap(m_size, size);
    m_alpha.swap(alpha);
    if (fits_canvas())
        return true;
    m_canvas_size = canvas_size;
    m_offset = offset;
    m_size = size;
    m_alpha.swap(alpha);
    return false;
}

// Finds the bounds of the non-zero bytes, copies that part out and shifts the offset by what was
// cut at the left and top. The right and bottom bounds are one past the last painted pixel: in a 5
// x 4 mask painted in columns 1 to 2 and rows 2 to 3 they are 3 and 4, which leaves 2 x 2 bytes
// and adds (1, 2) to the offset.
void MaskData::crop()
{
    const int width = int(m_size.x);
    const int height = int(m_size.y);
    int left = width, top = height, right = 0, bottom = 0;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (m_alpha[std::size_t(c + r * width)] != 0) {
                left = std::min(left, c);
                top = std::min(top, r);
                right = std::max(right, c + 1);
                bottom = std::max(bottom, r + 1);
            }
    // The left and top bounds still have their starting values, so both new sides come out as 0.
    if (left == width) {  // nothing painted
        right = width;
        bottom = height;
    }
    const int new_width = right - left;
    const int new_height = bottom - top;
    std::vector<std::uint8_t> cropped(std::size_t(new_width) * std::size_t(new_height));
    for (int r = 0; r < new_height; ++r)
        for (int c = 0; c < new_width; ++c)
            cropped[std::size_t(c + r * new_width)] = m_alpha[std::size_t((c + left) + (r + top) * width)];
    // Replaced only after the copy, which reads the old bytes by the old width.
    m_alpha = std::move(cropped);
    m_offset += math::Point2<int>{left, top};
    m_size = {std::uint32_t(new_width), std::uint32_t(new_height)};
    render();
    place_junction_point();
}

// Copies the rectangle into a zeroed buffer of canvas size, so unpainted pixels become
// transparent. On a canvas 10 wide with offset (2, 1), the first byte goes to index 2 + 1 * 10 =
// 12. Expanding twice changes nothing more.
void MaskData::expand()
{
    // Keeps the copy below from writing outside the new buffer.
    if (!fits_canvas())
        return;
    const int canvas_width = m_canvas_size.x;
    std::vector<std::uint8_t> expanded(std::size_t(canvas_width) * std::size_t(m_canvas_size.y));
    for (std::uint32_t r = 0; r < m_size.y; ++r)
        for (std::uint32_t c = 0; c < m_size.x; ++c)
            expanded[std::size_t(int(c) + m_offset.x) + std::size_t(int(r) + m_offset.y) * std::size_t(canvas_width)] =
                m_alpha[c + r * m_size.x];
    m_alpha = std::move(expanded);
    m_offset = {};
    m_size = {std::uint32_t(m_canvas_size.x), std::uint32_t(m_canvas_size.y)};
    render();
    place_junction_point();
}

// Takes the colour from the source and the opacity from the mask: source pixel 0xff102030 with
// byte 0x80 gives 0x80102030. A new image is made each time, so a holder of the former pointer
// keeps the former picture.
void MaskData::render()
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    const int width = int(m_size.x);
    const int height = int(m_size.y);
    image->Create(width, height);
    if (width > 0 && height > 0) {
        std::uint32_t* bits = image->GetBits();
        const std::uint32_t* source = m_source_image ? m_source_image->GetBits() : nullptr;
        const int source_width = m_source_image ? m_source_image->GetWidth() : 0;
        const int source_height = m_source_image ? m_source_image->GetHeight() : 0;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                // Only the upper bounds are tested below, as the offset is kept from being
                // negative by fits_canvas.
                const int x = c + m_offset.x;
                const int y = r + m_offset.y;
                // Where there is no source pixel the mask shows nothing.
                bits[c + r * width] =
                    source && x < source_width && y < source_height
                        ? (source[x + y * source_width] & 0x00ffffffu) |
                              (std::uint32_t(m_alpha[std::size_t(c + r * width)]) << 24)
                        : 0;
            }
        image->SetImageMode(true, true);
        image->BitsChanged();
    }
    m_image = std::move(image);
}

// The sums are made in 64 bits so that a huge stored size cannot wrap round: offset 1 and size
// 4294967295 give 4294967296, which no canvas holds.
bool MaskData::fits_canvas() const
{
    return m_offset.x >= 0 && m_offset.y >= 0 && m_offset.x + std::int64_t(m_size.x) <= m_canvas_size.x &&
           m_offset.y + std::int64_t(m_size.y) <= m_canvas_size.y &&
           m_alpha.size() == std::size_t(m_size.x) * m_size.y;
}

// Expresses the junction relative to the top left of the rectangle, so it has to run after each
// change of the offset. With the junction at x 300, the source at 200 and an offset of 40, the
// result is 60. Before attach there is no reader and nothing to place.
void MaskData::place_junction_point() const
{
    if (!m_reader)
        return;
    const logic::ObjsDataManager catalogue = m_reader->data();
    if (!catalogue.presentation_exists(m_name))
        return;
    catalogue.presentation_data(m_name)->junction_point = {m_junction.x - (m_source_position.x + float(m_offset.x)),
                                                           m_junction.y - (m_source_position.y + float(m_offset.y))};
}

// Goes from scene to canvas to rectangle coordinates: point (250, 120) with the source at (200,
// 100) is canvas pixel (50, 20). The byte, the image pixel and the dirty box are then updated
// together.
void MaskData::paint(const logic::ObjsDataManager& catalogue, math::Point2<int> point, std::uint8_t value, int mode)
{
    if (!m_source_image)
        return;
    const int cx = static_cast<int>(m_source_position.x);
    const int cy = static_cast<int>(m_source_position.y);
    const int x = point.x - cx;
    const int y = point.y - cy;
    if (x < 0 || x >= m_canvas_size.x || y < 0 || y >= m_canvas_size.y)
        return;
    const int c = x - m_offset.x;
    const int r = y - m_offset.y;
    if (c < 0 || r < 0 || c >= int(m_size.x) || r >= int(m_size.y))
        return;
    std::uint8_t& byte = m_alpha[std::size_t(c) + std::size_t(r) * m_size.x];
    // Leaves early when the byte would not change, so repeated strokes do not grow the dirty box.
    // At byte 100, value 180 acts in mode 0 and is ignored in mode 1; other modes do nothing.
    if (!((mode == 0 && byte < value) || (mode == 1 && value < byte)))
        return;
    byte = value;
    // The image pixel is addressed in canvas coordinates, which match the
    // stored rectangle only while the mask is expanded.
    if (m_image && x < m_image->GetWidth() && y < m_image->GetHeight()) {
        std::uint32_t& pixel = m_image->GetBits()[x + y * m_image->GetWidth()];
        pixel = (pixel & 0x00ffffffu) | (std::uint32_t(value) << 24);
        m_image->BitsChanged();
    }
    if (!catalogue.presentation_exists(m_name))
        return;
    logic::PresentationData::Box& box = catalogue.presentation_data(m_name)->dirty_box;
    // An empty box is replaced, not merged, or its old corner would stretch the area. A box {5, 5,
    // 6, 6} merged with point (8, 3) becomes {5, 3, 9, 6}.
    if (box.right - box.left < 1 || box.bottom - box.top < 1) {
        box = {x, y, x + 1, y + 1};
    } else {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
}

void MaskData::write(io::OStream& stream) const
{
    // A stored mask is cropped; the written copy is, the mask in use keeps
    // its form (the editor may be painting it).
    MaskData cropped(*this);
    // Without a reader the crop of the copy cannot move the junction point of the mask in use.
    cropped.m_reader = nullptr;
    cropped.crop();
    stream.write_pod1(std::uint8_t(0));
    io::write_string(stream, cropped.m_name);
    stream.write_pod4(cropped.m_junction.x);
    stream.write_pod4(cropped.m_junction.y);
    io::write_string(stream, cropped.m_source_name);
    stream.write_pod4(cropped.m_source_position.x);
    stream.write_pod4(cropped.m_source_position.y);
    stream.write_pod4(std::int32_t(cropped.m_canvas_size.x));
    stream.write_pod4(std::int32_t(cropped.m_canvas_size.y));
    logic::write_list_count(stream, cropped.m_alpha.size());
    if (!cropped.m_alpha.empty())
        stream.write_bytes(cropped.m_alpha.data(), cropped.m_alpha.size());
    stream.write_pod4(std::int32_t(cropped.m_offset.x));
    stream.write_pod4(std::int32_t(cropped.m_offset.y));
    stream.write_pod4(cropped.m_size.x);
    stream.write_pod4(cropped.m_size.y);
}

// Takes the fields in the order of write and checks them together at the end, since the rectangle
// follows the bytes it describes. No image is made here; attach does that through crop.
void MaskData::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, m_name);
    stream.read_pod4(m_junction.x);
    stream.read_pod4(m_junction.y);
    io::read_string(stream, m_source_name);
    stream.read_pod4(m_source_position.x);
    stream.read_pod4(m_source_position.y);
    stream.read_pod4(m_canvas_size.x);
    stream.read_pod4(m_canvas_size.y);
    std::uint32_t count = 0;
    if (logic::read_list_count(stream, count, 1)) {
        m_alpha.resize(count);
        if (count > 0)
            stream.read_bytes(m_alpha.data(), count);
    }
    stream.read_pod4(m_offset.x);
    stream.read_pod4(m_offset.y);
    stream.read_pod4(m_size.x);
    stream.read_pod4(m_size.y);
    // The sides are tested before the area and the rectangle, so both later tests work on a
    // bounded canvas.
    const bool fits = side_ok(m_canvas_size.x) && side_ok(m_canvas_size.y) &&
                      std::int64_t(m_canvas_size.x) * m_canvas_size.y <= kMaxArea && fits_canvas();
    if (stream && fits)
        return;
    // A mask cut short may hold the bytes of one rectangle and the size of
    // another: it is left empty, so that nothing indexes outside its bytes.
    m_alpha.clear();
    m_size = {};
    m_offset = {};
    if (stream)
        stream.setstate(io::Stream::failbit, TextualErrorInfo("A mask does not fit its canvas."));
}

} // namespace vantr::game::core
