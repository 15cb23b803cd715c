/*
 * Takes one line from idle through a stroke to restored, and draws it. A press on an end starts
 * the brush, updates extend the stroke to the cursor, and reaching the opposite end completes the
 * line. The End objects tell where the ends are and whether the cursor is on them, while the brush
 * effect holds the picture being revealed. The complete state is final: presses, releases and
 * updates leave it alone.
 */
#include "minigames/board_recovery/BoardRecoveryLine.h"

#include "minigames/board_recovery/BoardRecovery.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "lumora/SettingValues.h"

namespace vantr::board_recovery {

namespace {

math::Point2<float> as_float(const math::Point2<int>& p)
{
    return {float(p.x), float(p.y)};
}

} // namespace

BoardRecoveryLine::End::End(BoardRecoveryLine& line, int index) : m_line(line), m_index(index) {}

const math::Point2<int>& BoardRecoveryLine::End::position() const
{
    // The reference returned points into the owner's settings and is valid only as long as they
    // are.
    const BoardRecoverySettings::Line& line = m_line.owner().settings().lines[std::size_t(m_line.index())];
    return m_index == 0 ? line.end0 : line.end1;
}

bool BoardRecoveryLine::End::contains(const math::Point2<int>& point) const
{
    // The "-normal" picture sets the hit area whatever look is being drawn, so a look of another
    // size does not change it.
    const auto image_ = m_line.owner().picture(m_line.owner().settings().end_graphics_source + "-normal");
    if (!VANTR_EXPECT(image_))
        return false;
    const math::Point2<int>& p = position();
    // For a picture 20 pixels wide at x = 100, columns 100 to 119 hit and 120 misses.
    return point.x >= p.x && point.y >= p.y && point.x < p.x + image_->GetWidth() &&
           point.y < p.y + image_->GetHeight();
}

void BoardRecoveryLine::End::draw(Vorn::Graphics& graphics, const std::string& look) const
{
    const auto image_ = m_line.owner().picture(m_line.owner().settings().end_graphics_source + look);
    if (VANTR_EXPECT(image_))
        graphics.DrawImage(*image_, position().x, position().y);
}

BoardRecoveryLine::BoardRecoveryLine(BoardRecovery& owner, int index)
    : m_owner(owner), m_index(index), m_brush_size(owner.settings().brush_size)
{
    // Each End keeps a reference to this line, so the line must stay at its address for as long as
    // they are used.
    m_ends[0] = std::make_shared<End>(*this, 0);
    m_ends[1] = std::make_shared<End>(*this, 1);
    m_brush_effect.set_picture(owner.picture(owner.settings().graphics_dir + "/line" + int_to_str(index)));
}

BoardRecoveryLine::~BoardRecoveryLine() = default;

void BoardRecoveryLine::on_lbutton_press()
{
    if (m_state == state_process) {
        expect_failed("BoardRecoveryLine::on_lbutton_press(), state_process");
        return;
    }
    if (m_state != state_idle)
        return;
    const math::Point2<int> cursor = m_owner.cursor();
    // End 0 wins where the two ends overlap.
    if (m_ends[0]->contains(cursor))
        m_active_end = 0;
    else if (m_ends[1]->contains(cursor))
        m_active_end = 1;
    else
        return;
    m_state = state_process;
    // Starting the brush also hides whatever an earlier, abandoned stroke had revealed.
    m_brush_effect.start(as_float(cursor), m_brush_size, m_brush_strength, m_brush_soft_edge);
}

void BoardRecoveryLine::on_lbutton_release()
{
    // The release that follows a finished stroke arrives in the complete state and is ignored, so
    // the line stays restored.
    if (m_state != state_process)
        return;
    m_state = state_idle;
    m_brush_effect.stop();
}

void BoardRecoveryLine::update(float seconds)
{
    if (m_state != state_process)
        return;
    const math::Point2<int> cursor = m_owner.cursor();
    // The stroke is extended before the end is tested, so the last stretch is painted too. A stray
    // sets the line idle here, and the test below may still raise it to complete.
    if (m_brush_effect.stroke_to(seconds, as_float(cursor))) {
        m_state = state_idle;
        m_brush_effect.stop();
    }
    // Reaching the other end completes the line even in the step that strayed.
    if (m_ends[std::size_t(1 - m_active_end)]->contains(cursor))
        m_state = state_complete;
}

std::string BoardRecoveryLine::end_look(int end) const
{
    switch (m_state) {
    case state_idle:
        // While idle, the end under the cursor is highlighted as a place to start.
        return m_ends[std::size_t(end)]->contains(m_owner.cursor()) ? "-selected" : "-normal";
    case state_process:
        return end == m_active_end ? "-active" : "-normal";
    case state_complete:
        break;
    }
    return "-complete";
}

void BoardRecoveryLine::draw(Vorn::Graphics& graphics)
{
    // An idle line leaves the brush picture out, since it may still hold an abandoned stroke. It
    // is drawn at the origin, so cursor positions serve directly as pixel positions in it.
    if (m_state != state_idle) {
        if (VANTR_EXPECT(m_brush_effect.image()))
            graphics.DrawImage(*m_brush_effect.image(), 0, 0);
    }
    m_ends[0]->draw(graphics, end_look(0));
    m_ends[1]->draw(graphics, end_look(1));
    const BoardRecoverySettings& settings = m_owner.settings();
    const std::string suffix = m_state == state_complete ? "_on" : "_off";
    const auto image = m_owner.picture(settings.graphics_dir + "/indicator_" + int_to_str(m_index) + suffix);
    const math::Point2<int>& at = settings.lines[std::size_t(m_index)].indicator;
    if (VANTR_EXPECT(image))
        graphics.DrawImage(*image, at.x, at.y);
}

} // namespace vantr::board_recovery
