#pragma once

#include "gui/level/TutorPanelLesson.h"

namespace vantr::game {

// A panel lesson shown once the host's clock has reached its time, and
// learned when its tooltip is closed.
class TutorTimedPanelLesson : public TutorPanelLesson
{
public:
    // `needs_part`: the lesson waits while the panel's part has no size.
    TutorTimedPanelLesson(int id, float time_to_show, std::string text_key, std::string region_position_path,
                          std::string region_image, bool needs_part);

    bool is_ready() override;
    void make_tooltips(Tooltips& tooltips) override;
    std::wstring text() override;
    std::shared_ptr<math::Point2<int>> pointer_point() override;

protected:
    // The panel's part the lesson explains.
    virtual math::Box2<int> part_rect(const gui::Interface& panel) const = 0;

private:
    float m_time_to_show;
    std::string m_text_key;
    bool m_needs_part;
};

} // namespace vantr::game
