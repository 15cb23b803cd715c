/*
 * Runs a radio game in which the player tunes a wave to a moving target, watches an effect that
 * marks the match, and then keys a message in dots and dashes. The stage decides what an update
 * advances, what is drawn on top and whether the transmitter responds. The step methods change the
 * player's wave, while a press and its release are timed to give one symbol. Most of the work
 * needs the settings, so init comes first.
 */
#include "minigames/radio/Radio.h"

#include "minigames/common/PictureCache.h"
#include "minigames/radio/RadioSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/ProfileScope.h"
#include "vantr/TextConversion.h"
#include "vantr/Throw.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include <cmath>

namespace vantr::radio {

namespace {

// Settings that leave no room for a target more than a step away from the
// player's wave would otherwise keep the draw going for ever.
constexpr int kTargetTries = 1000;

// The shake of the player's wave belongs to the program, not to one game:
// a game whose waves run at equal speeds goes on from where the last left it.
float g_vibration_offset = 0;
// The shake's speed, in units of amplitude per second. Like the offset it outlives a game, and it
// is set afresh only when match_effect finds the two waves at different speeds.
float g_vibration_speed = 0;

// `value` moved toward `target` by at most `step`.
float drift(float value, float target, float step)
{
    // Landing on the target when it is within reach prevents overshooting: from 10 toward 12 with
    // a step of 1.5 the values are 11.5 and then 12.
    const float d = target - value;
    return std::abs(d) <= step ? target : value + static_cast<float>(math::sign(d)) * step;
}

int blend(int from, int to, float progress)
{
    // Only the offset is truncated, before `from` is added: 200 to 255 at 0.5 gives 27 + 200 =
    // 227. Progress 1 gives `to` exactly.
    return static_cast<int>(static_cast<float>(to - from) * progress) + from;
}

// A fraction of a whole that takes `time` seconds; no time ends it at once.
float share(float seconds, float time)
{
    return time > 0 ? seconds / time : 1.0f;
}

} // namespace

float stepped_within(float value, float step, const ChangingParams& range)
{
    // A step past the limit is refused whole, not shortened: with a maximum of 10 and a step of 3,
    // 8 stays 8. Only the limit in the step's direction is tested, so a value beyond the other one
    // can still come back.
    const float next = value + step;
    const bool fits = step >= 0 ? next <= range.value_max : next >= range.value_min;
    return fits ? next : value;
}

bool matches_target(float target, float value, float step)
{
    // The player's positions lie a step apart, so a target between two of them is at most half a
    // step from the nearer one; 0.51 covers that with a little room for rounding. With a step of
    // 2, differences below 1.02 match.
    return std::abs(target - value) < 0.51f * step;
}

struct Radio::Impl
{
    // The game that owns this object, kept for its clock, its pictures and submit_wave_user.
    Radio& owner;
    int stage = kTuning;
    minigames::PictureCache images;
    std::shared_ptr<RadioSettings> settings;
    Wave wave_dst;
    Wave wave_user;
    // Where wave_dst is heading. From init until the first draw_target these equal the wave's own
    // values, so the wave stands still in length and amplitude.
    float target_length = 0;
    float target_amplitude = 0;
    // A point in play time, not a duration.
    float next_change_time = 0;
    float matched_progress = 0;
    // Runs from 0 to 255. It is a float so that small gains per update add up instead of being
    // truncated away.
    float background_1_alpha = 0;
    float press_time = 0;
    // The character being keyed, which is also the number of characters sent.
    unsigned int message_char_index = 0;
    // How many symbols of that character's code have been keyed correctly; it matches the length
    // of dots_and_dashes_curr.
    unsigned int code_char_index = 0;
    std::shared_ptr<lumora::TextSpot> message_spot;
    std::wstring message_sent;
    std::string dots_and_dashes_curr;

    explicit Impl(Radio& game) : owner(game) {}

    void schedule_change()
    {
        const math::Point2<float>& interval = settings->wave_dst_change_time_interval;
        next_change_time = owner.play_time() + math::random_range(interval.x, interval.y);
    }

    void draw_target()
    {
        const ChangingParams& length = settings->changing_length;
        const ChangingParams& amplitude = settings->changing_amplitude;
        for (int tries = 0;; ++tries) {
            target_length = math::random_range(length.value_min, length.value_max);
            target_amplitude = math::random_range(amplitude.value_min, amplitude.value_max);
            // Both quantities must lie more than a step away, which is beyond the tolerance of
            // matches_target, so the player has to change both to match a new target.
            if (std::abs(target_length - wave_user.length) > length.step_abs &&
                std::abs(target_amplitude - wave_user.amplitude) > amplitude.step_abs)
                break;
            // Counting starts at 0, so at most 1001 pairs are drawn; the last one is kept although
            // it is too near.
            if (tries == kTargetTries) {
                expect_failed("a radio target more than a step away from the player's wave");
                break;
            }
        }
        schedule_change();
    }

    void tune(float dt)
    {
        // A target that is due is drawn first, so the drift and the match test below already work
        // with the new one.
        if (owner.play_time() >= next_change_time)
            draw_target();
        wave_dst.length =
            drift(wave_dst.length, target_length, settings->changing_length.wave_dst_changing_speed * dt);
        wave_dst.amplitude =
            drift(wave_dst.amplitude, target_amplitude, settings->changing_amplitude.wave_dst_changing_speed * dt);
        // The player's wave is compared with where the target is going, not
        // with the target wave on its way there.
        if (matches_target(target_length, wave_user.length, settings->changing_length.step_abs) &&
            matches_target(target_amplitude, wave_user.amplitude, settings->changing_amplitude.step_abs)) {
            stage = kMatched;
            matched_progress = 0;
        }
    }

    void match_effect(float dt)
    {
        const RadioSettings& s = *settings;
        // This doubles as the test for the effect's first update: while the speeds stay equal the
        // block is not entered again, so the shake is not restarted each time.
        if (wave_user.speed != wave_dst.speed) {
            wave_user.speed = wave_dst.speed;
            g_vibration_offset = 0;
            g_vibration_speed = s.wave_vibration_speed_initial;
        }
        // With an effect of 2 s, an update of 0.1 s adds 0.05. The cap lets progress settle at
        // exactly 1.
        matched_progress = std::min(1.0f, matched_progress + share(dt, s.wave_matched_effect_time));
        if (matched_progress < 1) {
            const float p = matched_progress;
            // The blend starts from the colour in the settings, because the wave's own colour
            // already holds the result of earlier updates and would run ahead of the progress.
            const Vorn::Color& from = s.wave_user_params.color;
            wave_user.color.mRed = blend(from.mRed, s.wave_matched_color.mRed, p);
            wave_user.color.mGreen = blend(from.mGreen, s.wave_matched_color.mGreen, p);
            wave_user.color.mBlue = blend(from.mBlue, s.wave_matched_color.mBlue, p);
            // The target wave fades while the player's takes on the matched colour: a quarter of
            // the way through, alpha is 191.
            wave_dst.color.mAlpha = static_cast<int>((1 - p) * 255);
            // A damped spring: the pull grows with the offset and acts against it. The speed is
            // updated before the offset that uses it, which keeps the swing from growing by itself
            // at small time steps. With a k of 100 and an offset of 0.5, an update of 0.01 s
            // changes the speed by -0.5 before friction.
            const float acceleration = -s.wave_vibration_k * g_vibration_offset;
            g_vibration_speed += acceleration * dt;
            g_vibration_speed *= 1 - s.wave_vibration_friction_k * dt;
            g_vibration_offset += g_vibration_speed * dt;
            // The shake swings about the target wave's amplitude, so whatever difference the
            // tolerance had allowed is gone from here on.
            wave_user.amplitude = wave_dst.amplitude + g_vibration_offset;
        } else {
            // The final values are set outright, since the last blend and shake stop short of
            // them. Only now does the second background start to appear.
            wave_user.color = s.wave_matched_color;
            wave_user.amplitude = wave_dst.amplitude;
            wave_dst.color.mAlpha = 0;
            background_1_alpha =
                std::min(255.0f, background_1_alpha + share(dt, s.background_1_appearing_time) * 255);
        }
        // Asked on every update of this stage; it changes nothing until the second background has
        // fully appeared.
        owner.submit_wave_user();
    }

    std::string letter_code(wchar_t c) const
    {
        const auto entry = settings->alphabet.find(lower_letter(c));
        // A character without an entry gets an empty code, which advance_message sends without any
        // key press.
        return entry == settings->alphabet.end() ? std::string() : entry->second.codes;
    }

    // Sends every character whose code is complete or empty, up to the one
    // being keyed; the last one sent completes the game.
    void advance_message()
    {
        for (;;) {
            // Must come before the message is indexed. An empty message completes the game here at
            // once.
            if (message_char_index >= settings->message.size()) {
                stage = kComplete;
                return;
            }
            const wchar_t c = settings->message[message_char_index];
            // If the alphabet has no blank, finishing the E of "E T" sends the E and the blank,
            // and the loop stops here at the T.
            if (code_char_index < letter_code(c).size())
                return;
            // The text sent, the symbols keyed and both indexes change together, which keeps the
            // equalities that draw_transmission checks.
            message_sent += c;
            dots_and_dashes_curr.clear();
            ++message_char_index;
            code_char_index = 0;
        }
    }

    void key(char symbol)
    {
        // Both subscripts rely on advance_message having just run and left the stage at
        // kTransmitting: then a character remains, and its code has a symbol at code_char_index.
        const std::string code = letter_code(settings->message[message_char_index]);
        if (code[code_char_index] == symbol) {
            dots_and_dashes_curr += symbol;
            ++code_char_index;
        } else {
            // The letter starts again; what was sent stays sent.
            dots_and_dashes_curr.clear();
            // The wrong symbol does not count as the start of the new try: for the code ".-",
            // keying two dots leaves nothing keyed.
            code_char_index = 0;
        }
    }

    void draw_text(Vorn::Graphics& g, const std::wstring& text, const std::string& font_id, const Vorn::Color& color,
                   const math::Point2<int>& at) const
    {
        g.SetFont(lumora::skin()->font(font_id));
        g.SetColor(color);
        g.DrawString(text, at.x, at.y);
    }

    void draw_transmitting_indicator(Vorn::Graphics& g) const
    {
        const TextParams& indicator = settings->transmitting_indicator;
        draw_text(g, indicator.text, indicator.font_id, indicator.color, indicator.position);
    }

    // Columns of `alphabet_elements_num_in_col` lines, filled top to bottom
    // and left to right; hidden second forms take no line.
    void draw_alphabet(Vorn::Graphics& g) const
    {
        const RadioSettings& s = *settings;
        // A setting of 0 would make the remainder below divide by zero, so a column has at least
        // one line.
        const unsigned int per_column = std::max(1u, s.alphabet_elements_num_in_col);
        math::Point2<int> at = s.alphabet_pos;
        unsigned int n = 1;
        for (const auto& [key, entry] : s.alphabet) {
            if (!entry.shown)
                continue;
            draw_text(g, std::wstring(1, entry.letter) + L" " + ansi_to_wide(entry.codes), s.alphabet_font_id,
                      s.alphabet_color, at);
            at.y += s.alphabet_elements_interval.y;
            // Since n counts shown entries from 1, with 10 to a column the 10th moves the position
            // to the top of the next column, ready for the 11th.
            if (n % per_column == 0) {
                at.x += s.alphabet_elements_interval.x;
                at.y = s.alphabet_pos.y;
            }
            ++n;
        }
    }

    void draw_transmission(Vorn::Graphics& g)
    {
        const RadioSettings& s = *settings;
        draw_transmitting_indicator(g);
        if (const auto background_1 = owner.image(s.background_1_path()))
            g.DrawImage(*background_1, s.background_1_pos.x, s.background_1_pos.y);
        draw_alphabet(g);
        message_spot->draw(&g);
        if (message_sent.size() != message_char_index)
            expect_failed("m->message_sent.size() == m->message_char_index");
        draw_text(g, message_sent, s.message_sent_font_id, s.message_sent_color, s.message_sent_pos);
        if (dots_and_dashes_curr.size() != code_char_index)
            expect_failed("m->dots_and_dashes_curr.size() == m->code_char_index");
        draw_text(g, ansi_to_wide(dots_and_dashes_curr), s.dots_and_dashes_curr_font_id,
                  s.dots_and_dashes_curr_color, s.dots_and_dashes_curr_pos);
    }
};

Radio::Radio() : m(std::make_unique<Impl>(*this)) {}

Radio::~Radio() = default;

void Radio::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    m->settings = std::dynamic_pointer_cast<RadioSettings>(settings);
    if (!m->settings)
        VANTR_THROW_RUNTIME_ERROR("The radio game was given the settings of another game");
    const RadioSettings& s = *m->settings;
    // The waves are copies, so tuning leaves the settings untouched, and match_effect can still
    // read the starting colour there.
    m->wave_dst = s.wave_dst_params;
    m->wave_user = s.wave_user_params;
    m->target_length = m->wave_dst.length;
    m->target_amplitude = m->wave_dst.amplitude;
    m->schedule_change();

    auto spot = std::make_shared<lumora::TextSpot>();
    spot->set_break_words(true);
    spot->set_position({s.message_box.left, s.message_box.top});
    spot->set_dimensions(s.message_box.dimensions());
    spot->set_color(s.message_color);
    spot->set_font(lumora::skin()->font(s.message_font_id));
    spot->set_align_horizontal(lumora::TextSpot::kAlignCenter);
    spot->set_text(s.message);
    // The layout is worked out last, once the box, font and text are all set.
    spot->update_layout();
    m->message_spot = spot;
}

void Radio::reset()
{
    m->message_char_index = 0;
    m->code_char_index = 0;
    m->message_sent.clear();
    m->dots_and_dashes_curr.clear();
    m->settings.reset();
    m->background_1_alpha = 0;
}

const RadioSettings& Radio::settings() const
{
    return *m->settings;
}

std::shared_ptr<Vorn::MemoryImage> Radio::image(const std::string& path)
{
    return m->images.get(path);
}

void Radio::on_update(float seconds)
{
    ProfileScope scope("Radio::on_update()");
    // The stage is read once, so a match found by tune shows its effect from the next update on.
    if (m->stage == kTuning)
        m->tune(seconds);
    else if (m->stage == kMatched)
        m->match_effect(seconds);
    // Both waves move on in every stage, after any change made to them above.
    m->wave_dst.update(seconds);
    m->wave_user.update(seconds);
}

void Radio::draw(Vorn::Graphics* g)
{
    const RadioSettings& s = *m->settings;
    if (const auto background = image(s.background_path()))
        g->DrawImage(*background, 0, 0);
    m->wave_dst.draw(*g);
    m->wave_user.draw(*g);
    // One display picture is laid over both waves at the corner of the player's box, so the two
    // boxes must start at the same point.
    if (!(s.wave_user_params.out_box.left == s.wave_dst_params.out_box.left &&
          s.wave_user_params.out_box.top == s.wave_dst_params.out_box.top))
        expect_failed("settings().wave_user_params.out_box.position() == settings().wave_dst_params.out_box.position()");
    if (const auto display = image(s.display_path()))
        g->DrawImage(*display, s.wave_user_params.out_box.left, s.wave_user_params.out_box.top);
    else
        expect_failed("image");

    if (m->stage == kMatched) {
        m->draw_transmitting_indicator(*g);
        if (const auto background_1 = image(s.background_1_path())) {
            // The picture is drawn through white with a varying alpha, so it fades in with its own
            // colours. Colour and mode are restored so that later drawing is unaffected.
            const Vorn::Color color = g->GetColor();
            const bool colourise = g->GetColorizeImages();
            g->SetColor(Vorn::Color(255, 255, 255, static_cast<int>(m->background_1_alpha)));
            g->SetColorizeImages(true);
            g->DrawImage(*background_1, s.background_1_pos.x, s.background_1_pos.y);
            g->SetColor(color);
            g->SetColorizeImages(colourise);
        }
    } else if (m->stage == kTransmitting) {
        m->draw_transmission(*g);
    }
}

void Radio::on_select_press() {}

void Radio::on_select_release() {}

void Radio::on_context_press() {}

void Radio::on_context_release() {}

bool Radio::is_complete()
{
    return m->stage == kComplete;
}

int Radio::stage() const
{
    return m->stage;
}

float Radio::background_1_alpha() const
{
    return m->background_1_alpha;
}

void Radio::inc_wave_user_length()
{
    m->wave_user.length = stepped_within(m->wave_user.length, settings().changing_length.step_abs,
                                         settings().changing_length);
}

void Radio::dec_wave_user_length()
{
    // The negative step makes stepped_within test the lower limit.
    m->wave_user.length = stepped_within(m->wave_user.length, -settings().changing_length.step_abs,
                                         settings().changing_length);
}

void Radio::inc_wave_user_amplitude()
{
    m->wave_user.amplitude = stepped_within(m->wave_user.amplitude, settings().changing_amplitude.step_abs,
                                            settings().changing_amplitude);
}

void Radio::dec_wave_user_amplitude()
{
    m->wave_user.amplitude = stepped_within(m->wave_user.amplitude, -settings().changing_amplitude.step_abs,
                                            settings().changing_amplitude);
}

void Radio::submit_wave_user()
{
    // The second background starts to fade in only at progress 1 and its alpha is capped at 255,
    // so both limits are reached exactly.
    if (m->stage == kMatched && m->matched_progress >= 1 && m->background_1_alpha >= 255)
        m->stage = kTransmitting;
}

void Radio::transmitter_pressed()
{
    if (m->stage == kTransmitting)
        m->press_time = play_time();
}

void Radio::transmitter_released()
{
    if (m->stage != kTransmitting)
        return;
    // Characters without a code are sent first, so that key has a symbol to compare with. If that
    // ends the message, this release keys nothing.
    m->advance_message();
    if (m->stage != kTransmitting)
        return;
    // A hold of exactly the short time is a dash.
    m->key(play_time() - m->press_time < settings().click_short_time ? '.' : '-');
    // Sends the character at once if this symbol completed it, along with any characters without a
    // code that follow.
    m->advance_message();
}

const Wave& Radio::wave_dst() const
{
    return m->wave_dst;
}

const Wave& Radio::wave_user() const
{
    return m->wave_user;
}

float Radio::target_length() const
{
    return m->target_length;
}

float Radio::target_amplitude() const
{
    return m->target_amplitude;
}

float Radio::matched_progress() const
{
    return m->matched_progress;
}

const std::wstring& Radio::message_sent() const
{
    return m->message_sent;
}

const std::string& Radio::dots_and_dashes_curr() const
{
    return m->dots_and_dashes_curr;
}

} // namespace vantr::radio
