#pragma once

#include "vantr/Object.h"
#include "vantr/Point2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
class ObjsDataManager;
}

namespace vantr::game::core {

class ObjsDataReader;

// An object made from part of another object's picture: a byte of opacity
// per pixel of a rectangle of the source image's canvas. Once attached it
// is a catalogue object (a static record and a presentation of its name)
// whose image shows exactly the painted part of the source, standing where
// the source stands.
class MaskData : public io::Object
{
public:
    MaskData() = default;  // for reading
    MaskData(std::string name, math::Point2<float> junction, std::string source_name,
             math::Point2<float> source_position);

    // Registers the mask in the reader's catalogue, loads the source image
    // and crops. Without a source image nothing is painted, and the stored
    // canvas and bytes are kept for the masks file.
    void attach(ObjsDataReader& reader);
    // Sets the stored rectangle as a tool made it: `alpha` holds `size` x by
    // y bytes at `offset` of a canvas of `canvas_size`. False, with nothing
    // changed, when they do not fit.
    bool set_alpha(math::Point2<int> canvas_size, math::Point2<int> offset, math::Point2<std::uint32_t> size,
                   std::vector<std::uint8_t> alpha);
    // The smallest rectangle holding every non-zero byte.
    void crop();
    // The whole canvas, for painting.
    void expand();
    void render();
    // Mode 0 raises the opacity at the scene point to `value`, mode 1 lowers
    // it; the mask must be expanded. Points outside, or a mask without its
    // source image, do nothing.
    void paint(const logic::ObjsDataManager& catalogue, math::Point2<int> point, std::uint8_t value, int mode);

    // A mask is stored cropped.
    void write(io::OStream& stream) const override;
    // A stored mask whose bytes do not match its rectangle, or whose
    // rectangle leaves its canvas, fails the stream.
    void read(io::IStream& stream) override;

    const std::string& name() const { return m_name; }
    const std::string& source_name() const { return m_source_name; }
    const math::Point2<float>& source_position() const { return m_source_position; }
    const std::vector<std::uint8_t>& alpha() const { return m_alpha; }
    math::Point2<int> offset() const { return m_offset; }
    math::Point2<std::uint32_t> size() const { return m_size; }
    math::Point2<int> canvas_size() const { return m_canvas_size; }
    const std::shared_ptr<Vorn::MemoryImage>& image() const { return m_image; }

private:
    // Whether the bytes fill the stored rectangle and it lies in the canvas.
    bool fits_canvas() const;
    // Keeps the mask's image over the part of the source it came from.
    void place_junction_point() const;

    ObjsDataReader* m_reader = nullptr;
    std::string m_name;
    math::Point2<float> m_junction;
    std::string m_source_name;
    math::Point2<float> m_source_position;
    math::Point2<int> m_canvas_size;
    std::vector<std::uint8_t> m_alpha;
    math::Point2<int> m_offset;
    math::Point2<std::uint32_t> m_size;
    std::shared_ptr<Vorn::MemoryImage> m_source_image;
    std::shared_ptr<Vorn::MemoryImage> m_image;
};

} // namespace vantr::game::core
