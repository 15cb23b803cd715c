/*
 * Keeps a player's lasting state and ties it to the campaign of the running session. The campaign
 * and the packet sender are borrowed pointers that are not stored, while the progress is shared,
 * so copies of a player work on the same progress object. set_packets_sender comes first, then
 * new_campaign for a fresh start or init_campaign after read; release_campaign drops the pointers
 * again. write and read walk the same fields in the same order, without field tags.
 */
#include "core/CampaignPlayer.h"

#include "core/CampaignBase.h"
#include "core/CampaignProgressBase.h"
#include "logic/ListCount.h"
#include "platform/system/Guid.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/LogChannel.h"
#include "vantr/StreamHandles.h"
#include "lumora/ConfigValueReadOnly.h"

#include <ostream>

namespace vantr::game::core {

namespace {

const Factory<CampaignPlayer> g_factory("vantr::game::core::CampaignPlayer");

// A developer switch: a new campaign also forgets the tutor lessons.
const lumora::ConfigValueReadOnly<bool> g_clear_lessons_info("debug/@clear_lessons_info", false);

constexpr char kIdDigits[] = "1234567890ABCDEF";

// The least each element takes in the stream, so that a damaged count
// cannot make the reader allocate beyond the file.
constexpr std::size_t kRecordBytes = 4 + LevelProgressRecord::kLeastStreamBytes;  // a key length and a record
// One flag byte plus a 4-byte count; below, a text's length alone and a pair of 4-byte numbers.
constexpr std::size_t kLessonBytes = 5;
constexpr std::size_t kTextBytes = 4;
constexpr std::size_t kTrophyBytes = 8;

// The id's text: the identifier as four little-endian words, each word's
// digits from the least significant one up.
std::string id_text(const platform::Guid& guid)
{
    std::string text;
    for (std::size_t word = 0; word < 4; ++word) {
        std::uint32_t value = 0;
        for (std::size_t byte = 0; byte < 4; ++byte)
            value |= std::uint32_t(guid[word * 4 + byte]) << (8 * byte);
        // For the bytes 1A 00 00 00 the word is 0x1A: its low digit 10 gives 'A', the next digit 1
        // gives '2' and the six zeros give '1', so the text is "A2111111". Four words make the 32
        // characters valid_id asks for.
        for (int digit = 0; digit < 8; ++digit, value >>= 4)
            text += kIdDigits[value & 0xF];
    }
    return text;
}

// Each round gets a fresh element, and a failed stream ends the loop. The failure may strike
// inside read_one, so the callers test the stream before they keep the element.
template <class Element, class ReadOne>
void read_counted(io::IStream& stream, std::size_t element_size, ReadOne read_one)
{
    std::uint32_t count = 0;
    if (!logic::read_list_count(stream, count, element_size))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        Element element{};
        read_one(element);
    }
}

} // namespace

CampaignPlayer::~CampaignPlayer() = default;

void CampaignPlayer::expect_sender() const
{
    if (!m_packets_sender)
        expect_failed("m_packets_sender");
}

void CampaignPlayer::new_campaign(const CampaignBase* campaign)
{
    m_campaign = campaign;
    expect_sender();
    if (!VANTR_EXPECT(campaign))
        return;
    m_progress = campaign->create_progress();
    // start_campaign sets the campaign but not the sender, so bind has to supply it before
    // anything is announced.
    m_progress->bind(campaign, m_packets_sender);
    m_progress->start_campaign(*campaign);
    m_chosen_answers.clear();
    // Has to follow start_campaign, which empties the item list.
    add_start_items();
    m_bought_trophies.clear();
    if (g_clear_lessons_info.value())
        m_lessons.clear();
}

bool CampaignPlayer::init_campaign(const CampaignBase* campaign)
{
    m_campaign = campaign;
    expect_sender();
    // Nothing stored means nothing that could clash, so this succeeds and the progress stays null
    // until new_campaign.
    if (!m_progress)
        return true;
    const bool fits = campaign && m_progress->bind(campaign, m_packets_sender);
    if (!fits)
        new_campaign(campaign);
    return fits;
}

void CampaignPlayer::release_campaign()
{
    m_campaign = nullptr;
    m_packets_sender = nullptr;
    if (m_progress)
        m_progress->unbind();
}

std::string CampaignPlayer::id()
{
    // An empty id fails valid_id too, so the first call makes one and later calls reuse it. The
    // "S" is added to the returned text only, so both modes share the same 32 characters.
    if (!valid_id(m_id))
        m_id = id_text(platform::create_guid());
    return m_game_mode == kCampaignMode ? m_id : m_id + "S";
}

bool CampaignPlayer::valid_id(const std::string& text)
{
    return text.size() == kIdLength && text.find_first_not_of(kIdDigits) == std::string::npos;
}

void CampaignPlayer::set_carry_over(bool carry)
{
    // Ignored in single-level play, so the campaign's setting is still there when campaign play
    // resumes.
    if (m_game_mode == kCampaignMode)
        m_carry_over = carry;
}

void CampaignPlayer::store_carried(std::int32_t lives, std::int32_t points)
{
    if (m_game_mode == kCampaignMode)
        m_carried = {lives, points};
}

void CampaignPlayer::set_game_mode(int mode)
{
    if (VANTR_EXPECT(mode == kCampaignMode || mode == kSingleLevelMode))
        m_game_mode = mode;
}

bool CampaignPlayer::lesson_learned(std::size_t lesson) const
{
    // A lesson beyond the list is one not yet touched; asking does not grow the list, unlike
    // set_lesson_learned and count_lesson_shown.
    return lesson < m_lessons.size() && m_lessons[lesson].learned;
}

std::int32_t CampaignPlayer::lesson_shown_count(std::size_t lesson) const
{
    return lesson < m_lessons.size() ? m_lessons[lesson].shown : 0;
}

void CampaignPlayer::set_lesson_learned(std::size_t lesson)
{
    // Setting lesson 3 on an empty list makes four entries, the first three at their defaults.
    if (m_lessons.size() <= lesson)
        m_lessons.resize(lesson + 1);
    m_lessons[lesson].learned = true;
}

void CampaignPlayer::count_lesson_shown(std::size_t lesson)
{
    if (m_lessons.size() <= lesson)
        m_lessons.resize(lesson + 1);
    ++m_lessons[lesson].shown;
}

void CampaignPlayer::add_start_items()
{
    if (VANTR_EXPECT(m_progress))
        m_progress->add_item(1, "torch");
}

void CampaignPlayer::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(m_reserved_flag);
    io::write_string(stream, m_id);
    for (const LevelProgressRecord& record : m_level_records)
        record.write(stream);
    stream.write_pod1(m_carry_over);
    // read consumes this zero byte as well; without it the carried lives and points would be read
    // one byte off.
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(m_carried.lives);
    stream.write_pod4(m_carried.points);
    m_extra_record.write(stream);
    logic::write_list_count(stream, m_records.size());
    for (const auto& [key, record] : m_records) {
        io::write_string(stream, key);
        record.write(stream);
    }
    stream.write_pod4(m_game_mode);
    stream.write_pod1(m_single_mode_open);
    // Fixed-size tables go without a count: 24 rows of 3 values are 72 numbers, so changing an
    // array's size changes the stream layout.
    for (const auto& row : m_triples)
        for (std::int32_t value : row)
            stream.write_pod4(value);
    for (const ModeState& state : m_mode_states)
        state.write(stream);
    for (std::int32_t value : m_counts)
        stream.write_pod4(value);
    stream.write_pod4(m_extra_value);
    for (std::int32_t value : m_extra_ints)
        stream.write_pod4(value);
    logic::write_list_count(stream, m_lessons.size());
    for (const LessonState& lesson : m_lessons) {
        stream.write_pod1(lesson.learned);
        stream.write_pod4(lesson.shown);
    }
    logic::write_list_count(stream, m_chosen_answers.size());
    for (const std::string& answer : m_chosen_answers)
        io::write_string(stream, answer);
    io::write_handle(stream, m_progress);
    logic::write_list_count(stream, m_bought_trophies.size());
    for (const Trophy& trophy : m_bought_trophies) {
        stream.write_pod4(trophy.first);
        stream.write_pod4(trophy.second);
    }
}

void CampaignPlayer::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(m_reserved_flag);
    io::read_string(stream, m_id);
    // An empty id is accepted silently: it belongs to a player whose id was not asked for before
    // writing.
    if (stream && !m_id.empty() && !valid_id(m_id)) {
        LogChannel::unnamed_error().entry() << "a stored player id is not well formed; the player gets a new one"
                                            << std::endl;
        m_id.clear();
    }
    for (LevelProgressRecord& record : m_level_records)
        record.read(stream);
    stream.read_pod1(m_carry_over);
    stream.read_pod1(version);
    stream.read_pod4(m_carried.lives);
    stream.read_pod4(m_carried.points);
    m_extra_record.read(stream);

    m_records.clear();
    read_counted<LevelProgressRecord>(stream, kRecordBytes, [&](LevelProgressRecord& record) {
        std::string key;
        io::read_string(stream, key);
        record.read(stream);
        // A repeated key keeps the record read last.
        if (stream)
            m_records[key] = record;
    });
    // Read into a local, so an unknown mode leaves the current one in place.
    std::int32_t mode = m_game_mode;
    stream.read_pod4(mode);
    if (stream && (mode == kCampaignMode || mode == kSingleLevelMode))
        m_game_mode = mode;
    stream.read_pod1(m_single_mode_open);
    for (auto& row : m_triples)
        for (std::int32_t& value : row)
            stream.read_pod4(value);
    for (ModeState& state : m_mode_states)
        state.read(stream);
    for (std::int32_t& value : m_counts)
        stream.read_pod4(value);
    stream.read_pod4(m_extra_value);
    for (std::int32_t& value : m_extra_ints)
        stream.read_pod4(value);

    m_lessons.clear();
    read_counted<LessonState>(stream, kLessonBytes, [&](LessonState& lesson) {
        stream.read_pod1(lesson.learned);
        stream.read_pod4(lesson.shown);
        if (stream)
            m_lessons.push_back(lesson);
    });
    m_chosen_answers.clear();
    read_counted<std::string>(stream, kTextBytes, [&](std::string& answer) {
        io::read_string(stream, answer);
        if (stream)
            m_chosen_answers.insert(answer);
    });
    // Read into a local, so a failed read keeps the progress the player had.
    std::shared_ptr<CampaignProgressBase> progress;
    io::read_handle(stream, progress);
    if (stream)
        m_progress = progress;
    m_bought_trophies.clear();
    read_counted<Trophy>(stream, kTrophyBytes, [&](Trophy& trophy) {
        stream.read_pod4(trophy.first);
        stream.read_pod4(trophy.second);
        if (stream)
            m_bought_trophies.insert(trophy);
    });
    // Campaign and sender are not part of the stream, so progress just read has neither until
    // bind. The result is not used here; init_campaign is the call that starts anew on a misfit.
    if (m_progress && m_campaign && m_packets_sender)
        m_progress->bind(m_campaign, m_packets_sender);
}

} // namespace vantr::game::core
