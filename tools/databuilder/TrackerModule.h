#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A four-channel tracker module of the classic 31-sample layout ("M.K."):
// samples of signed 8-bit data and one pattern of 64 rows, played once.
class TrackerModule
{
public:
    static constexpr int kChannels = 4;
    static constexpr int kRows = 64;

    // Adds a sample (at most 31, each under 128 KB); `loopStart` below 0 plays
    // it once, otherwise it repeats from there to its end. Sample numbers
    // count from 1 in the order of adding.
    int AddSample(const std::string& name, std::vector<int8_t> data, int volume, int loopStart);
    // Starts a note: `semitone` counts from the lowest C of the format's
    // three octaves (0 to 35); `volume` 0 to 64 sets the channel's volume.
    void SetNote(int row, int channel, int sample, int semitone, int volume);

    void Write(const std::filesystem::path& path, const std::string& title) const;

private:
    struct Sample
    {
        std::string name;
        std::vector<int8_t> data;
        int volume;
        int loopStart;
    };
    struct Cell
    {
        int sample = 0;
        int period = 0;
        int effect = 0;
        int parameter = 0;
    };

    std::vector<Sample> m_samples;
    std::array<std::array<Cell, kChannels>, kRows> m_pattern{};
};
