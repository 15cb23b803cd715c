#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class ModuleMusicSource;
class MusicChannel;
class SoundOutput;

// What the built-in "bass.dll" does behind its entry points (BassEntryPoints.h):
// streams and modules by handle, played into the program's audio output.
// Every call sets the error code BASS_ErrorGetCode answers.
class BassLibrary
{
public:
    // The process's one library.
    static BassLibrary& instance();

    bool init(int device);
    bool free_all();
    bool start_output();
    bool stop_output();
    bool set_config(uint32_t option, uint32_t value);
    uint32_t get_config(uint32_t option);
    bool set_global_volumes(int music, int stream);
    bool set_volume(uint32_t volume);
    uint32_t get_volume();

    // From memory the stream reads `file` itself; a module copies it.
    uint32_t create_stream(bool memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
    uint32_t load_module(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags);
    bool free_stream(uint32_t handle);
    bool free_module(uint32_t handle);

    bool play(uint32_t handle, bool restart);
    bool stop(uint32_t handle);
    bool pause(uint32_t handle);
    uint32_t is_active(uint32_t handle);
    bool set_flags(uint32_t handle, uint32_t flags);
    bool set_position(uint32_t handle, uint64_t position);
    bool set_attributes(uint32_t handle, int frequency, int volume, int pan);
    bool set_module_attribute(uint32_t handle, uint32_t attribute, uint32_t value);

    int error_code() const { return error_; }

private:
    struct Channel
    {
        std::unique_ptr<MusicChannel> channel;
        ModuleMusicSource* module = nullptr;  // within channel; null for a stream
        int volume = 100;
        int amplify = 100;
    };

    BassLibrary() = default;
    ~BassLibrary();
    // Starting and stopping the output suspend or resume every channel.
    bool set_output_started(bool started);
    // The channel of `handle` of the kind asked (modules, streams or both);
    // null with the error set when there is none.
    Channel* find(uint32_t handle, bool modules = true, bool streams = true);
    uint32_t add(Channel channel, uint32_t flags);
    void apply_volume(Channel& channel);
    void apply_all_volumes();
    bool fail(int code);
    bool succeed();

    std::shared_ptr<SoundOutput> output_;
    std::map<uint32_t, Channel> channels_;
    uint32_t next_handle_ = 1;
    bool started_ = false;
    uint32_t buffer_ms_ = 500;
    int music_volume_ = 100;
    int stream_volume_ = 100;
    uint32_t output_volume_ = 100;
    int error_ = 0;
};

} // namespace platform
