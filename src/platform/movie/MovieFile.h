#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a movie player reads of a vector-movie file: the header ("FWS", or
// "CWS" with a zlib-compressed body; version; length; the frame's RECT in
// twips; the frame rate, 8.8 fixed point; the frame count) and the tags up
// to End: SetBackgroundColor, ShowFrame, and the GetURL actions of DoAction
// whose address begins "FSCommand:", taken as (command, arguments). The
// shapes and every other tag are skipped. Outside input: every length is
// checked against what is there, and what the player would never show is
// refused rather than kept: more frames than the header counts, more
// commands in one frame than kMaxFrameCommands, or more in the whole file
// than kMaxCommands.
class MovieFile
{
public:
    struct Command
    {
        std::string command;    // the address after "FSCommand:"
        std::string arguments;  // the target
    };

    // A body (the length in the header) larger than this is refused.
    static constexpr uint32_t kMaxLength = 64u * 1024 * 1024;
    // The player runs a frame's commands all at once, as the frame shows.
    static constexpr std::size_t kMaxFrameCommands = 64;
    // A command at each of the 65,535 frames a header can count passes; a
    // compressed file of some hundred kilobytes could otherwise fill every
    // frame to the frame's bound, millions of commands.
    static constexpr std::size_t kMaxCommands = 65536;

    // The movie of the file's bytes; none, and `error` saying what is wrong
    // with them, when they are no movie file or are damaged.
    static std::optional<MovieFile> Parse(std::string_view bytes, std::string& error);

    int version = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    double frame_rate = 0.0;  // frames per second, as the header gives it
    int frame_count = 0;
    std::optional<uint32_t> background;  // 0xRRGGBB
    // The commands of each frame, in the order of the file's ShowFrame tags;
    // those of a frame run when it is shown.
    std::vector<std::vector<Command>> frames;
};

} // namespace platform
