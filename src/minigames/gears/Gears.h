#pragma once

#include "minigames/common/GearsDeveloperKeys.h"

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::gears {

class Gear;
struct GearsSettings;

// The gears game: spare gears are dragged onto fixed axes; a gear dropped
// near a free axis slides onto it unless it would overlap its neighbours or
// close a loop of gears. The start gear turns, and meshing gears pass the
// turn on along their chain. Complete once a chain of gears on axes joins
// the start axis to the finish axis. A developer mode moves the axes with
// the gears and writes them out.
class Gears : public lumora::MiniGameBase, public game::gui::GearsDeveloperKeys
{
public:
    static constexpr int kPlay = 0;
    static constexpr int kEdit = 1;

    Gears();
    ~Gears() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* g) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override {}
    void on_context_release() override {}
    bool is_complete() override;
    void on_update(float seconds) override;
    void create();

    void set_mode(int mode) override;
    void toggle_outlines() override;
    // The axes and the two ends as a fragment of the catalogue's entry.
    void save_points(const std::string& file_name) override;

    // What the gears ask of their game.
    math::Point2<int> cursor() const;
    const GearsSettings& settings() const;
    bool show_outlines() const;
    std::shared_ptr<Gear> gear_under_cursor() const;
    // The first free axis the gear may slide onto where it is; -1 for none.
    int find_attach_axis(const Gear& gear) const;
    bool can_attach(const Gear& gear) const;
    void attach(Gear& gear);
    void detach(Gear& gear);
    // -1 unless the gear is on an axis or sliding onto one.
    int axis_of(const Gear& gear) const;
    int nearest_free_axis(const Gear& gear) const;
    math::Point2<float> axis_position(int axis) const;
    std::shared_ptr<Gear> handle_of(const Gear& gear) const;
    // The gears on the axes meshing with the gear's axis.
    std::vector<std::weak_ptr<Gear>> neighbours(const Gear& gear, bool attached_only) const;
    // The gear is on a chain that the turning start gear reaches.
    bool is_driven(const Gear& gear) const;
    int start_axis() const;
    int finish_axis() const;

    // The game's state, for its host and tests.
    const std::vector<std::shared_ptr<Gear>>& gears() const;
    int axis_count() const;
    std::shared_ptr<Gear> gear_on_axis(int axis) const;
    bool connected(int a, int b, bool attached_only) const;
    int mode() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantr::gears
