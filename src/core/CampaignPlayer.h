#pragma once

#include "core/LessonState.h"
#include "core/LevelProgressRecord.h"
#include "core/ModeState.h"
#include "core/ProfileProperty.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantr::game::logic {
class GamePacketSender;
}

namespace vantr::game::core {

class CampaignBase;
class CampaignProgressBase;

// Everything the game remembers of one player besides the name: the id
// that names the player's folder of automatic saves, the campaign progress
// with its score, the game mode, what carries from a won level to the next,
// level statistics per mode, tutor lessons, dialogue answers and trophies.
// A profile property, stored with its profile.
class CampaignPlayer : public ProfileProperty
{
public:
    static constexpr int kCampaignMode = 0;
    static constexpr int kSingleLevelMode = 1;
    static constexpr std::size_t kIdLength = 32;

    struct Carried
    {
        std::int32_t lives = 0;
        std::int32_t points = 0;
        friend bool operator==(const Carried&, const Carried&) = default;
    };
    using Trophy = std::pair<std::int32_t, std::int32_t>;

    CampaignPlayer() = default;
    CampaignPlayer(const CampaignPlayer&) = default;  // the progress is shared
    CampaignPlayer& operator=(const CampaignPlayer&) = default;
    ~CampaignPlayer() override;

    void set_packets_sender(logic::GamePacketSender* sender) { m_packets_sender = sender; }
    // Starts the campaign from its beginning with a new progress. Without a
    // campaign the player keeps no progress (logged).
    void new_campaign(const CampaignBase* campaign);
    // Binds a stored progress to the campaign; false when it does not fit
    // its kind, in which case the campaign has already been started anew.
    bool init_campaign(const CampaignBase* campaign);
    const CampaignBase* campaign() const { return m_campaign; }
    // Forgets the campaign and the dispatcher, in the player and its
    // progress, before they go with the session.
    void release_campaign();

    // The id for the current game mode: 32 characters of
    // "1234567890ABCDEF" made once from a new identifier, with "S"
    // appended in single-level play.
    std::string id();
    // Whether `text` is a stored id: 32 characters of that alphabet.
    static bool valid_id(const std::string& text);

    // Lives and points carried into the next level; campaign play only.
    bool carry_over() const { return m_game_mode == kCampaignMode && m_carry_over; }
    void set_carry_over(bool carry);
    const Carried& carried() const { return m_carried; }
    void store_carried(std::int32_t lives, std::int32_t points);

    int game_mode() const { return m_game_mode; }
    // Only 0 (campaign) and 1 (single level) are stored.
    void set_game_mode(int mode);
    bool single_mode_open() const { return m_single_mode_open; }
    void set_single_mode_open(bool open) { m_single_mode_open = open; }
    std::array<LevelProgressRecord, 2>& level_records() { return m_level_records; }
    std::array<ModeState, 2>& mode_states() { return m_mode_states; }

    bool lesson_learned(std::size_t lesson) const;
    std::int32_t lesson_shown_count(std::size_t lesson) const;
    void set_lesson_learned(std::size_t lesson);
    void count_lesson_shown(std::size_t lesson);
    const std::vector<LessonState>& lessons() const { return m_lessons; }

    // The owning sub quest's name, "-" and the answer's index.
    void add_chosen_answer(const std::string& answer) { m_chosen_answers.insert(answer); }
    const std::set<std::string>& chosen_answers() const { return m_chosen_answers; }
    void add_bought_trophy(const Trophy& trophy) { m_bought_trophies.insert(trophy); }
    const std::set<Trophy>& bought_trophies() const { return m_bought_trophies; }
    // One "torch" more in the progress's carried items.
    void add_start_items();

    const std::shared_ptr<CampaignProgressBase>& progress() const { return m_progress; }

    void write(io::OStream& stream) const override;
    // Reads the stream form; an id that is not a stored id is dropped, so a
    // new one is made when it is next asked for. A progress read is bound
    // when the campaign and the dispatcher are known.
    void read(io::IStream& stream) override;

private:
    void expect_sender() const;

    const CampaignBase* m_campaign = nullptr;
    logic::GamePacketSender* m_packets_sender = nullptr;
    bool m_reserved_flag = true;
    std::string m_id;
    bool m_carry_over = false;
    Carried m_carried;
    std::array<LevelProgressRecord, 2> m_level_records{};
    LevelProgressRecord m_extra_record;
    std::map<std::string, LevelProgressRecord> m_records;
    std::int32_t m_game_mode = kCampaignMode;
    bool m_single_mode_open = false;
    std::array<std::array<std::int32_t, 3>, 24> m_triples{};
    std::array<ModeState, 2> m_mode_states{};
    std::array<std::int32_t, 24> m_counts{};
    float m_extra_value = 0.0f;
    std::array<std::int32_t, 3> m_extra_ints{};
    std::vector<LessonState> m_lessons;
    std::set<std::string> m_chosen_answers;
    std::shared_ptr<CampaignProgressBase> m_progress;
    std::set<Trophy> m_bought_trophies;
};

} // namespace vantr::game::core
