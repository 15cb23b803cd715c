/*
 * Renders a tracker song through libopenmpt on demand, owning the module handle from a successful
 * open until destruction. Reads pull stereo frames until one comes back empty; that sets a flag
 * which holds back further rendering, so the caller sees a short count as the end of the pass.
 * Starting the next pass or restarting clears the flag.
 */
#include "platform/music/ModuleMusicSource.h"

#include <libopenmpt/libopenmpt.h>

#include <limits>

namespace platform {

ModuleMusicSource::ModuleMusicSource(openmpt_module* module) : module_(module) {}

ModuleMusicSource::~ModuleMusicSource()
{
    openmpt_module_destroy(module_);
}

std::unique_ptr<ModuleMusicSource> ModuleMusicSource::open(std::span<const uint8_t> data, std::string& error)
{
    openmpt_module* module =
        data.empty() ? nullptr
                     : openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent, nullptr,
                                                          openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (!module) {
        error = "not a module the player knows, or a damaged one";
        return nullptr;
    }
    // At the song's end a read gives nothing; the next read goes on from
    // where the song loops, which is how passes end and follow each other.
    // No dither: the same song renders to the same samples every time.
    if (!openmpt_module_ctl_set_text(module, "play.at_end", "continue") ||
        !openmpt_module_ctl_set_integer(module, "dither", 0)) {
        openmpt_module_destroy(module);
        error = "the module does not play";
        return nullptr;
    }
    return std::unique_ptr<ModuleMusicSource>(new ModuleMusicSource(module));
}

size_t ModuleMusicSource::read(int16_t* samples, size_t frames)
{
    size_t done = 0;
    while (done < frames && !pass_ended_) {
        // The player may give fewer frames than asked, so the loop requests the rest. A frame is
        // two values, so after 100 frames writing goes on at samples + 200.
        const size_t got =
            openmpt_module_read_interleaved_stereo(module_, int32_t(kFrequency), frames - done, samples + 2 * done);
        if (got == 0)
            pass_ended_ = true;
        done += got;
    }
    return done;
}

void ModuleMusicSource::next_pass()
{
    pass_ended_ = false;
}

void ModuleMusicSource::restart()
{
    openmpt_module_set_position_seconds(module_, 0.0);
    pass_ended_ = false;
}

bool ModuleMusicSource::seek(uint64_t frame)
{
    // The limit is the frame whose time in milliseconds still fits an int32_t: 2147483647 * 44100
    // / 1000 = 94704028832, nearly 25 days of music.
    if (frame > uint64_t(std::numeric_limits<int32_t>::max()) * kFrequency / 1000)
        return false;
    openmpt_module_set_position_seconds(module_, double(frame) / kFrequency);
    return true;
}

bool ModuleMusicSource::seek_order(int order, int row)
{
    if (order < 0 || order >= openmpt_module_get_num_orders(module_) || row < 0)
        return false;
    // The pattern index is checked before the row, because the row limit is the length of that
    // very pattern.
    const int pattern = openmpt_module_get_order_pattern(module_, order);
    if (pattern < 0 || pattern >= openmpt_module_get_num_patterns(module_) ||
        row >= openmpt_module_get_pattern_num_rows(module_, pattern))
        return false;
    openmpt_module_set_position_order_row(module_, order, row);
    return true;
}

} // namespace platform
