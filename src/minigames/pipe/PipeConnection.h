#pragma once

#include "minigames/common/PictureCache.h"

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace vantr::pipe {

class PipeElement;
struct PipeSettings;

// The pipe-connection game: pieces on a grid are turned a quarter turn at a
// time (left button clockwise, right button back) until water runs, for
// every required pair of cells, from an open end of the first cell's piece
// through joined pipes into an open end of the second's. Pieces in motion
// block the water.
class PipeConnection : public lumora::MiniGameBase
{
public:
    PipeConnection();
    ~PipeConnection() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    const PipeSettings& settings() const { return *m_settings; }
    // Null outside the board.
    PipeElement* element(const math::Point2<int>& cell) const;
    // The cell under the cursor, none off the board or while cells have no
    // size.
    std::optional<math::Point2<int>> cell_under_cursor() const;
    // Whether water of some required connection reaches the cell.
    bool reached_by_water(const math::Point2<int>& cell) const;
    // Whether the cell is the second of a required connection.
    bool is_connection_end(const math::Point2<int>& cell) const;
    // Empty when the picture does not load.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path) { return m_pictures.get(path); }

private:
    enum class Accept
    {
        open_ends,
        any_end
    };
    // Whether water from `start`'s open ends runs into `target`, entering
    // it at a side `accept` admits.
    bool water_reaches(const math::Point2<int>& start, const math::Point2<int>& target, Accept accept) const;
    bool accepts(const PipeElement& element, int side, Accept accept) const;
    void turn_under_cursor(int direction);

    std::shared_ptr<PipeSettings> m_settings;
    std::vector<std::shared_ptr<PipeElement>> m_elements;
    minigames::PictureCache m_pictures;
};

} // namespace vantr::pipe
