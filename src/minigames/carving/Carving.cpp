/*
 * Turns clicks on a layered picture into recorded cuts and decides when they match the marks. init
 * loads the pictures and reads the marks, one list per instrument; a click stores its point in
 * that instrument's CutIndex and then stamps the upper and shadow layers; draw stacks the layers
 * and the cursor. The stamped pixels are for show: is_complete compares only the stored marks and
 * cuts, scaled between the two picture sizes. The settings pointer doubles as the running flag,
 * set by init and dropped by reset, and the cursor, click, drawing and completion code checks it
 * first.
 */
#include "minigames/carving/Carving.h"

#include "minigames/carving/CarvingSettings.h"
#include "minigames/carving/CutIndex.h"
#include "minigames/carving/MarkMatching.h"
#include "minigames/common/PictureCache.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "screens/Screen.h"

#include <algorithm>
#include <array>

namespace vantr::carving {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

// Pixels of the marks pictures above this alpha are marks.
constexpr uint32_t kMarkAlpha = 100;

// The developer's mark dots, by instrument index modulo 3.
const std::array<Vorn::Color, 3> kMarkColours{Vorn::Color(255, 0, 0), Vorn::Color(0, 255, 0), Vorn::Color(0, 0, 255)};

uint32_t alpha_of(uint32_t pixel)
{
    // Pixels hold alpha in the top byte, then the colour channels at shifts 16, 8 and 0.
    return pixel >> 24;
}

uint32_t channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

bool same_size(const Vorn::MemoryImage& a, const Vorn::MemoryImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// The shadow pixel darkened to the mark's shadow where the mark's is darker
// in any channel; the shadow's alpha stays.
uint32_t darkened(uint32_t shadow, uint32_t mark)
{
    if (channel(mark, 16) >= channel(shadow, 16) && channel(mark, 8) >= channel(shadow, 8) &&
        channel(mark, 0) >= channel(shadow, 0))
        return shadow;
    // Taking the smaller value per channel means repeating a stamp at the same place changes
    // nothing. The mark's own alpha is ignored: shadow 0xFFFFFFFF under mark 0x80C0FFFF gives
    // 0xFFC0FFFF.
    uint32_t result = shadow & 0xFF000000u;
    for (const int shift : {16, 8, 0})
        result |= std::min(channel(shadow, shift), channel(mark, shift)) << shift;
    return result;
}

} // namespace

struct Carving::Impl
{
    // Null before init and after reset, while the layers, marks and cuts stay until the next init
    // replaces them.
    std::shared_ptr<CarvingSettings> settings;
    minigames::PictureCache pictures;
    std::vector<std::shared_ptr<lumora::ImageTextPushButton>> instrument_buttons;
    // The button looks the buttons show (they do not own them).
    std::vector<std::shared_ptr<Vorn::MemoryImage>> button_looks;
    // May hold an index with no instrument behind it, so ask has_instrument before indexing with
    // it.
    int selected_instrument = 0;
    std::shared_ptr<Vorn::MemoryImage> layer_upper;
    std::shared_ptr<Vorn::MemoryImage> layer_lower;
    std::shared_ptr<Vorn::MemoryImage> layer_shadow;
    std::shared_ptr<Vorn::MemoryImage> original;
    // Cuts are in pixels of the upper layer, marks in pixels of the reference picture. Both lists
    // have one entry per instrument, which lets is_complete use one index for both.
    std::vector<CutIndex> cuts;
    std::vector<std::vector<math::Point2<int>>> marks;

    std::string instrument_picture(int instrument, const std::string& name) const
    {
        return settings->graphics_dir + "/Instrument_" + int_to_str(instrument) + "/" + name;
    }

    bool has_instrument() const
    {
        return settings && selected_instrument >= 0 && selected_instrument < int(settings->instruments.size());
    }

    math::Point2<int> cursor() const
    {
        return settings && settings->cursor ? settings->cursor() : math::Point2<int>{};
    }

    // The work piece's box on screen: left and top inside, right and bottom outside.
    bool on_work_piece(const math::Point2<int>& point) const
    {
        if (!settings || !layer_upper)
            return false;
        // With the layers at (100, 50) and an upper layer 200 wide, x = 100 is inside and x = 300
        // is outside.
        const math::Point2<int> p = point - settings->layers_pos;
        return p.x >= 0 && p.y >= 0 && p.x < layer_upper->GetWidth() && p.y < layer_upper->GetHeight();
    }

    void show_system_cursor(bool shown) const
    {
        // Compares with the current state first, so the call made on each draw reaches show_cursor
        // only when something has to change.
        if (settings && settings->cursor_shown && settings->show_cursor && settings->cursor_shown() != shown)
            settings->show_cursor(shown);
    }

    void read_marks(int instrument);
    void stamp(const math::Point2<int>& centre, Vorn::MemoryImage& mask, Vorn::MemoryImage& mark_shadow);
    void draw_mark_dots(Vorn::Graphics& graphics) const;
    void draw_cursor(Vorn::Graphics& graphics);
};

void Carving::Impl::read_marks(int instrument)
{
    const std::string name = settings->graphics_dir + "/instrument_" + int_to_str(instrument) + "_marks_orig";
    const std::shared_ptr<Vorn::MemoryImage> image =
        lumora::skin() ? lumora::skin()->image_by_path(name, true) : nullptr;
    // Without its picture an instrument keeps an empty list, which is matched only while it has no
    // cuts.
    if (!image) {
        expect_failed(("Could not load: " + name).c_str());
        return;
    }
    // Marks are later scaled by the reference picture's size, so positions read from a picture of
    // another size would land elsewhere on the work piece.
    if (original && !same_size(*image, *original))
        expect_failed("image_size(*image) == image_size(*m->original)");
    const uint32_t* bits = image->GetBits();
    const int width = image->GetWidth();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < image->GetHeight(); ++y) {
            // Each pixel above the threshold is a mark of its own: a dot of three such pixels asks
            // for three cuts. This appends, so the list must have been emptied beforehand, as init
            // does.
            if (alpha_of(bits[x + y * width]) > kMarkAlpha)
                marks[std::size_t(instrument)].push_back({x, y});
        }
    }
}

// The mask's alpha cuts into the upper layer and the mark's shadow darkens
// the shadow layer, both only inside the work piece.
void Carving::Impl::stamp(const math::Point2<int>& centre, Vorn::MemoryImage& mask, Vorn::MemoryImage& mark_shadow)
{
    // Integer halves place an odd-sized mask evenly: 5 wide at x = 10 covers 8 to 12. The centre
    // is in the game's coordinates, like layers_pos.
    const math::Point2<int> corner = centre - math::Point2<int>{mask.GetWidth() / 2, mask.GetHeight() / 2};
    const math::Point2<int> origin = settings->layers_pos;
    const int width = layer_upper->GetWidth();
    // Clips the mask's box to the work piece, so the loops never index outside the layers. With
    // the layers at x = 100, a mask 9 wide centred on 101 starts at 97; the loop begins at 100,
    // which is mask column 3.
    const int left = std::max(corner.x, origin.x);
    const int top = std::max(corner.y, origin.y);
    const int right = std::min(corner.x + mask.GetWidth(), origin.x + width);
    const int bottom = std::min(corner.y + mask.GetHeight(), origin.y + layer_upper->GetHeight());
    uint32_t* upper = layer_upper->GetBits();
    uint32_t* shadow = layer_shadow->GetBits();
    const uint32_t* mask_bits = mask.GetBits();
    const uint32_t* mark_bits = mark_shadow.GetBits();
    bool upper_changed = false;
    bool shadow_changed = false;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int k_x = x - corner.x;
            const int k_y = y - corner.y;
            uint32_t& u = upper[(x - origin.x) + (y - origin.y) * width];
            const uint32_t a = alpha_of(mask_bits[k_x + k_y * mask.GetWidth()]);
            // Alpha is capped at 255 - a and never raised, so overlapping stamps do not add up. A
            // mask alpha of 200 leaves 55, and a later one of 100, whose cap is 155, keeps that
            // 55.
            if (a > 0 && alpha_of(u) > 255 - a) {
                u = (u & 0x00FFFFFFu) | (255 - a) << 24;
                upper_changed = true;
            }
            // A mark shadow smaller than its mask darkens only where it has pixels.
            if (k_x >= mark_shadow.GetWidth() || k_y >= mark_shadow.GetHeight())
                continue;
            uint32_t& p = shadow[(x - origin.x) + (y - origin.y) * width];
            const uint32_t darker = darkened(p, mark_bits[k_x + k_y * mark_shadow.GetWidth()]);
            // The comparison has to come before p is overwritten.
            shadow_changed = shadow_changed || darker != p;
            p = darker;
        }
    }
    // The pixels were written directly through GetBits, so the image is told once after the loops,
    // and only if something changed.
    if (upper_changed)
        layer_upper->BitsChanged();
    if (shadow_changed)
        layer_shadow->BitsChanged();
}

void Carving::Impl::draw_mark_dots(Vorn::Graphics& graphics) const
{
    const int mode = graphics.GetDrawMode();
    const Vorn::Color colour = graphics.GetColor();
    graphics.SetDrawMode(Vorn::DRAWMODE_ADDITIVE);
    // Uses the same ratio as is_complete: a layer 400 wide over a reference 200 wide gives 2, so a
    // mark at x = 30 is drawn 60 pixels into the work piece.
    const float sx = float(layer_upper->GetWidth()) / float(original->GetWidth());
    const float sy = float(layer_upper->GetHeight()) / float(original->GetHeight());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        graphics.SetColor(kMarkColours[i % kMarkColours.size()]);
        for (const math::Point2<int>& mark : marks[i]) {
            const math::Point2<int> on_original = settings->original_pos + mark;
            graphics.FillRect(on_original.x, on_original.y, 1, 1);
            graphics.FillRect(settings->layers_pos.x + int(float(mark.x) * sx),
                              settings->layers_pos.y + int(float(mark.y) * sy), 1, 1);
        }
    }
    // Restores the caller's colour and mode, since the cursor is drawn with the same graphics
    // afterwards.
    graphics.SetColor(colour);
    graphics.SetDrawMode(mode);
}

// Over the work piece of the top screen the instrument's own cursor stands
// in for the system cursor; anywhere else the system cursor is back.
void Carving::Impl::draw_cursor(Vorn::Graphics& graphics)
{
    const math::Point2<int> c = cursor();
    if (!settings->host_screen || !settings->host_screen->is_top() || !on_work_piece(c)) {
        show_system_cursor(true);
        return;
    }
    show_system_cursor(false);
    if (!has_instrument())
        return;
    if (const auto picture = pictures.get(instrument_picture(selected_instrument, "cursor"))) {
        // Subtracting the shift puts the hot spot on the cursor: cursor (300, 200) with shift (12,
        // 40) draws the picture at (288, 160).
        const math::Point2<int> at = c - settings->instruments[std::size_t(selected_instrument)].cursor_shift;
        graphics.DrawImage(*picture, at.x, at.y);
    }
    // Centred with the same halving as stamp, so the preview covers the very pixels a click would
    // affect.
    if (const auto mask = pictures.get(instrument_picture(selected_instrument, "mark_mask")))
        graphics.DrawImage(*mask, c.x - mask->GetWidth() / 2, c.y - mask->GetHeight() / 2);
}

Carving::Carving() : m(std::make_unique<Impl>()) {}

Carving::~Carving()
{
    // The body runs before m is destroyed, so the settings' callbacks are still held; whatever
    // they refer to must still exist here.
    m->show_system_cursor(true);
}

void Carving::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    // Goes first so that the old settings' callbacks can bring the system cursor back before new
    // ones replace them.
    reset();
    // The cast is unchecked: the caller must pass a non-null CarvingSettings.
    m->settings = std::static_pointer_cast<CarvingSettings>(std::move(settings));
    const std::string& dir = m->settings->graphics_dir;
    // Loaded before the marks, because read_marks checks their size against it.
    m->original = m->pictures.get(dir + "/original");
    VANTR_EXPECT(m->original);
    m->layer_upper = m->pictures.get(dir + "/" + m->settings->layer_upper_relative_path);
    m->layer_lower = m->pictures.get(dir + "/" + m->settings->layer_lower_relative_path);
    VANTR_EXPECT(m->layer_upper && m->layer_lower);
    m->layer_shadow.reset();
    if (m->layer_upper) {
        m->layer_shadow = std::make_shared<Vorn::MemoryImage>();
        m->layer_shadow->Create(m->layer_upper->GetWidth(), m->layer_upper->GetHeight());
        uint32_t* bits = m->layer_shadow->GetBits();
        // White is neutral under the multiply mode used in draw, so an uncut work piece shows no
        // shadow.
        std::fill(bits, bits + m->layer_upper->GetWidth() * m->layer_upper->GetHeight(), 0xFFFFFFFFu);
        m->layer_shadow->BitsChanged();
    }
    const std::size_t count = m->settings->instruments.size();
    // Fresh lists drop the previous game's cuts and give read_marks empty ones to append to.
    m->cuts.assign(count, CutIndex());
    m->marks.assign(count, {});
    for (std::size_t i = 0; i < count; ++i)
        m->read_marks(int(i));
    m->selected_instrument = 0;
}

void Carving::reset()
{
    m->show_system_cursor(true);
    // From here until the next init, clicks and draw do nothing and is_complete is false.
    m->settings.reset();
}

void Carving::add_instrument_controls(lumora::Control& root, const std::string& skin_path)
{
    // Needs init to have run, as the instrument count comes from the settings. A second call
    // appends another set of buttons.
    if (!m->settings)
        return;
    lumora::Skin* skin = lumora::skin();
    for (int i = 0; i < int(m->settings->instruments.size()); ++i) {
        auto button = std::make_shared<lumora::ImageTextPushButton>(root, skin_path + "/instrument_" + int_to_str(i));
        // The callback keeps a bare this, so the game must outlive any click on the button.
        button->set_callback([this, i] { select_instrument(i); });
        const std::pair<int, const char*> looks[] = {{lumora::BasicButton::kNormal, "button-normal"},
                                                     {lumora::BasicButton::kActive, "button-active"},
                                                     {lumora::BasicButton::kSelected, "button-selected"}};
        for (const auto& [look, name] : looks) {
            auto image = skin ? skin->image_by_path(m->instrument_picture(i, name)) : nullptr;
            // The button receives a raw pointer; storing the image in button_looks on the next
            // step keeps it alive. The pointer is taken before the move empties image.
            button->set_image(image.get(), look);
            m->button_looks.push_back(std::move(image));
        }
        m->instrument_buttons.push_back(std::move(button));
    }
}

const std::vector<std::shared_ptr<lumora::ImageTextPushButton>>& Carving::instrument_buttons() const
{
    return m->instrument_buttons;
}

const CarvingSettings& Carving::settings() const
{
    // Not checked: call it only between init and reset.
    return *m->settings;
}

int Carving::selected_instrument() const
{
    return m->selected_instrument;
}

void Carving::select_instrument(int index)
{
    // Takes any index; with one outside the instruments, clicks cut nothing.
    m->selected_instrument = index;
}

const std::vector<std::vector<math::Point2<int>>>& Carving::marks() const
{
    return m->marks;
}

const CutIndex& Carving::cuts(int instrument) const
{
    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value and
    // throws too.
    return m->cuts.at(std::size_t(instrument));
}

std::shared_ptr<Vorn::MemoryImage> Carving::layer_upper() const
{
    return m->layer_upper;
}

std::shared_ptr<Vorn::MemoryImage> Carving::layer_shadow() const
{
    return m->layer_shadow;
}

void Carving::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    const CarvingSettings& s = *m->settings;
    if (const auto background = m->pictures.get(s.graphics_dir + "/background"))
        graphics->DrawImage(*background, 0, 0);
    if (m->original)
        graphics->DrawImage(*m->original, s.original_pos.x, s.original_pos.y);
    // Lies beneath the upper layer, so it shows through wherever a stamp lowered the upper layer's
    // alpha.
    if (m->layer_lower)
        graphics->DrawImage(*m->layer_lower, s.layers_pos.x, s.layers_pos.y);
    if (m->layer_upper)
        graphics->DrawImage(*m->layer_upper, s.layers_pos.x, s.layers_pos.y);
    if (m->layer_shadow) {
        const int mode = graphics->GetDrawMode();
        graphics->SetDrawMode(Vorn::DRAWMODE_MULTIPLY);
        graphics->DrawImage(*m->layer_shadow, s.layers_pos.x, s.layers_pos.y);
        graphics->SetDrawMode(mode);
    }
    if (g_cheating.value() && m->original && m->layer_upper)
        m->draw_mark_dots(*graphics);
    // Comes last to lie on top of everything. It also shows or hides the system cursor, so that
    // state follows drawing.
    m->draw_cursor(*graphics);
}

void Carving::on_select_press()
{
    const math::Point2<int> c = m->cursor();
    if (!m->on_work_piece(c) || !m->has_instrument())
        return;
    const int instrument = m->selected_instrument;
    // Stored relative to the work piece: a click at (130, 75) with the layers at (100, 50) becomes
    // (30, 25). A second click on the same pixel is refused and stamps nothing.
    if (!m->cuts[std::size_t(instrument)].add(c - m->settings->layers_pos))
        return;
    const auto mark_mask = m->pictures.get(m->instrument_picture(instrument, "mark_mask"));
    const auto mark_shadow = m->pictures.get(m->instrument_picture(instrument, "mark_shadow"));
    if (!VANTR_EXPECT(mark_mask && mark_shadow))
        return;
    // The shadow layer is made with the upper layer, to its size, and a cut
    // needs the upper layer: both are there.
    if (!same_size(*mark_mask, *mark_shadow))
        expect_failed("image_size(*mark_mask) == image_size(*mark_shadow)");
    // Passes the cursor unshifted, because stamp subtracts layers_pos itself.
    m->stamp(c, *mark_mask, *mark_shadow);
}

void Carving::on_select_release() {}

void Carving::on_context_press() {}

void Carving::on_context_release() {}

bool Carving::is_complete()
{
    if (!m->settings)
        return false;
    // Marks need scaling to work piece pixels before they are compared with cuts. The size checks
    // prevent a division by zero, and the fallback scale is 1.
    const bool scaled = m->layer_upper && m->original && m->original->GetWidth() > 0 && m->original->GetHeight() > 0;
    const float sx = scaled ? float(m->layer_upper->GetWidth()) / float(m->original->GetWidth()) : 1.0f;
    const float sy = scaled ? float(m->layer_upper->GetHeight()) / float(m->original->GetHeight()) : 1.0f;
    for (std::size_t i = 0; i < m->marks.size(); ++i) {
        // The counts must be equal, so one cut too many keeps this false until the next init. With
        // scale 2 and tolerance 5, a mark at (30, 20) accepts cuts with x from 55 to 64 and y from
        // 35 to 44.
        if (!marks_matched(m->marks[i], m->cuts[i], sx, sy, m->settings->error_dist_max))
            return false;
    }
    return true;
}

void Carving::on_update(float)
{
    ProfileScope scope("Carving::on_update()");
}

} // namespace vantr::carving
