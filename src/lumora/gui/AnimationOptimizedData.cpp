#include "lumora/gui/AnimationOptimizedData.h"

#include "vantr/AbstractFile.h"
#include "vantr/IArcStream.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace vantr::lumora {

namespace {

const LogChannel g_log("Lumora.AnimationData", LogChannel::kError, 0);

constexpr int kCountFollows = -2; // the lists' convention: the real count is next
constexpr std::uint64_t kFrameBytes = 25; // version byte, rectangle, offset
constexpr std::uint64_t kFrameSizeBytes = 8;
constexpr std::uint32_t kThrowOnFailure = io::Stream::badbit | io::Stream::failbit | io::Stream::softbit;
// No strip image reaches this far: a frame's corners, offset and size lie
// within it, so that the spots' sums and scalings of them stay in range.
constexpr std::int32_t kMaxCoordinate = 1 << 24;

bool in_range(std::int32_t value)
{
    return value >= -kMaxCoordinate && value <= kMaxCoordinate;
}

void check_frame(const AnimationFrame& frame, std::int32_t index)
{
    if (!in_range(frame.rect.left) || !in_range(frame.rect.top) || !in_range(frame.rect.right) ||
        !in_range(frame.rect.bottom) || !in_range(frame.offset.x) || !in_range(frame.offset.y))
        throw std::runtime_error("frame " + std::to_string(index) + " lies beyond any image (a number past " +
                                 std::to_string(kMaxCoordinate) + ")");
}

// Reads one body; throws the stream failure on a short or damaged file.
void read_body(io::IStream& stream, std::vector<AnimationFrame>& frames, math::Dimensions2<int>& frame_size)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::int32_t count = 0;
    stream.read_pod4(count);
    if (count == kCountFollows)
        stream.read_pod4(count);
    // The count comes from the file: it must fit the bytes that follow.
    if (count < 0 || !stream.holds(static_cast<std::uint64_t>(count) * kFrameBytes + kFrameSizeBytes))
        stream.setstate(io::Stream::failbit);
    frames.reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        AnimationFrame frame;
        stream.read_pod1(version);
        stream.read_pod4(frame.rect.left);
        stream.read_pod4(frame.rect.top);
        stream.read_pod4(frame.rect.right);
        stream.read_pod4(frame.rect.bottom);
        stream.read_pod4(frame.offset.x);
        stream.read_pod4(frame.offset.y);
        check_frame(frame, i);
        frames.push_back(frame);
    }
    stream.read_pod4(frame_size.width);
    stream.read_pod4(frame_size.height);
    if (!in_range(frame_size.width) || !in_range(frame_size.height))
        throw std::runtime_error("the frame size lies beyond any image");
}

} // namespace

bool AnimationOptimizedData::load(const std::string& path)
{
    // Through the archive layer, as the game's other data files: a strip's
    // frame file sits beside its picture, in the data archive when the
    // picture is there.
    io::IArcStream stream;
    stream.exceptions(0);
    stream.open(path, AbstractFile::kIn | AbstractFile::kBinary, 0);
    if (!stream.buffer())
        return false;
    m_frames.clear();
    m_frame_size = {0, 0};
    try {
        if (!stream)
            throw std::runtime_error("the stream header is damaged");
        stream.exceptions(kThrowOnFailure);
        read_body(stream, m_frames, m_frame_size);
        return true;
    } catch (const std::exception& failure) {
        m_frames.clear();
        m_frame_size = {0, 0};
        LogChannel::start_line(g_log, "Damaged animation frame file ") << path << ": " << failure.what() << std::endl;
        return false;
    }
}

} // namespace vantr::lumora
