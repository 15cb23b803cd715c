#include "platform/music/ModuleMusicSource.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

namespace platform {

ModuleMusicSource::ModuleMusicSource(char* context) : context_(context) {}

ModuleMusicSource::~ModuleMusicSource()
{
    xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
}

std::unique_ptr<ModuleMusicSource> ModuleMusicSource::open(std::span<const uint8_t> data, std::string& error)
{
    xmp_context context = xmp_create_context();
    if (!context) {
        error = "the module player does not start";
        return nullptr;
    }
    if (data.empty() || xmp_load_module_from_memory(context, data.data(), long(data.size())) != 0) {
        xmp_free_context(context);
        error = "not a module the player knows, or a damaged one";
        return nullptr;
    }
    if (xmp_start_player(context, int(kFrequency), 0) != 0) {
        xmp_release_module(context);
        xmp_free_context(context);
        error = "the module does not play";
        return nullptr;
    }
    return std::unique_ptr<ModuleMusicSource>(new ModuleMusicSource(context));
}

bool ModuleMusicSource::render_tick()
{
    if (xmp_play_frame(context_) != 0)
        return false;
    xmp_frame_info info;
    xmp_get_frame_info(context_, &info);
    const auto* rendered = static_cast<const int16_t*>(info.buffer);
    pending_.assign(rendered, rendered + std::max(info.buffer_size, 0) / 2);
    pending_at_ = 0;
    if (info.loop_count > loops_seen_)
        pass_ended_ = true;  // this tick already belongs to the next pass
    return true;
}

size_t ModuleMusicSource::read(int16_t* samples, size_t frames)
{
    size_t done = 0;
    while (done < frames) {
        if (pass_ended_ || (pending_at_ == pending_.size() && (!render_tick() || pass_ended_)))
            break;
        const size_t count = std::min((pending_.size() - pending_at_) / 2, frames - done);
        std::memcpy(samples + 2 * done, pending_.data() + pending_at_, count * 2 * sizeof(int16_t));
        pending_at_ += count * 2;
        done += count;
    }
    return done;
}

void ModuleMusicSource::next_pass()
{
    xmp_frame_info info;
    xmp_get_frame_info(context_, &info);
    loops_seen_ = info.loop_count;
    pass_ended_ = false;
}

void ModuleMusicSource::restart()
{
    xmp_end_player(context_);
    xmp_start_player(context_, int(kFrequency), 0);
    pending_.clear();
    pending_at_ = 0;
    loops_seen_ = 0;
    pass_ended_ = false;
}

bool ModuleMusicSource::seek(uint64_t frame)
{
    const uint64_t ms = frame * 1000 / kFrequency;
    if (ms > uint64_t(INT32_MAX) || xmp_seek_time(context_, int(ms)) < 0)
        return false;
    pending_.clear();
    pending_at_ = 0;
    return true;
}

bool ModuleMusicSource::seek_order(int order, int row)
{
    if (xmp_set_position(context_, order) < 0 || (row > 0 && xmp_set_row(context_, row) < 0))
        return false;
    pending_.clear();
    pending_at_ = 0;
    return true;
}

} // namespace platform
