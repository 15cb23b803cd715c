/*
 * Builds a module file in memory from samples and a grid of note cells, then writes it in one go.
 * Notes name a sample by the number AddSample returned, and the order of adding also fixes the
 * header slots and the order of the sample data at the end. A cell that is set again keeps the
 * later note, and one never set is written as four zero bytes.
 */
#include "TrackerModule.h"

#include <fstream>
#include <stdexcept>

namespace {

// The format's note periods, C to B over three octaves.
constexpr std::array<int, 36> kPeriods{856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                       428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                       214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
constexpr int kMaxSamples = 31;
// This is 0xFFFF words of two bytes, the most a 16-bit length can state.
constexpr size_t kMaxSampleBytes = 0x1FFFE;
constexpr int kSetVolume = 0xC;

// Cuts or zero-pads the text to exactly `size` bytes; text that fills the field has no closing
// zero.
void PutText(std::string& bytes, const std::string& text, size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    bytes += field;
}

// High byte first, as the format stores its words.
void PutWord(std::string& bytes, size_t value)
{
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
}

} // namespace

int TrackerModule::AddSample(const std::string& name, std::vector<int8_t> data, int volume, int loopStart)
{
    if (m_samples.size() == kMaxSamples)
        throw std::invalid_argument("a module holds at most 31 samples");
    // Lengths are stored in 16-bit words.
    if (data.size() % 2 != 0)
        data.push_back(0);
    if (data.size() > kMaxSampleBytes || loopStart >= static_cast<int>(data.size()))
        throw std::invalid_argument("the sample " + name + " is too long or loops outside itself");
    // A loop start is stored in words too, so an odd one is rounded down: 101 becomes 100.
    m_samples.push_back({name, std::move(data), volume, loopStart < 0 ? -1 : loopStart & ~1});
    return static_cast<int>(m_samples.size());
}

void TrackerModule::SetNote(int row, int channel, int sample, int semitone, int volume)
{
    // A row or channel outside the pattern throws out_of_range, and so does a semitone outside the
    // table below.
    Cell& cell = m_pattern.at(static_cast<size_t>(row)).at(static_cast<size_t>(channel));
    cell.sample = sample;
    cell.period = kPeriods.at(static_cast<size_t>(semitone));
    cell.effect = kSetVolume;
    cell.parameter = volume;
}

void TrackerModule::Write(const std::filesystem::path& path, const std::string& title) const
{
    std::string bytes;
    PutText(bytes, title, 20);
    for (int i = 0; i < kMaxSamples; ++i) {
        if (i < static_cast<int>(m_samples.size())) {
            const Sample& s = m_samples[static_cast<size_t>(i)];
            PutText(bytes, s.name, 22);
            PutWord(bytes, s.data.size() / 2);
            bytes += '\0'; // finetune
            bytes += static_cast<char>(s.volume);
            const size_t loopStart = s.loopStart < 0 ? 0 : static_cast<size_t>(s.loopStart);
            PutWord(bytes, loopStart / 2);
            // A loop length of one word is the format's way to say that the sample does not
            // repeat.
            PutWord(bytes, s.loopStart < 0 ? 1 : (s.data.size() - loopStart) / 2);
        } else {
            // Unused slots are written as well, since the header has a fixed size and readers look
            // for the mark "M.K." at byte 1080.
            PutText(bytes, "", 22);
            PutWord(bytes, 0);
            bytes += '\0';
            bytes += '\0';
            PutWord(bytes, 0);
            PutWord(bytes, 1);
        }
    }
    bytes += static_cast<char>(1);   // one position in the order list
    bytes += static_cast<char>(127); // the customary restart byte
    PutText(bytes, "", 128);         // which plays pattern 0
    bytes += "M.K.";
    for (const auto& row : m_pattern) {
        for (const Cell& cell : row) {
            // The sample number is split over two bytes: sample 17, period 428, effect 0xC and
            // volume 64 give 11 AC 1C 40 in hexadecimal.
            bytes += static_cast<char>((cell.sample & 0xF0) | ((cell.period >> 8) & 0x0F));
            bytes += static_cast<char>(cell.period & 0xFF);
            bytes += static_cast<char>(((cell.sample & 0x0F) << 4) | cell.effect);
            bytes += static_cast<char>(cell.parameter);
        }
    }
    // Nothing separates the samples; a reader finds each one by adding up the lengths in the
    // header.
    for (const Sample& s : m_samples)
        bytes.append(reinterpret_cast<const char*>(s.data.data()), s.data.size());

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}
