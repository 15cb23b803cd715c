#pragma once

#include "minigames/common/WalkHostGame.h"

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::walk {

class WalkCollisions;
class WalkEditor;
class WalkHero;
class WalkPerson;
struct WalkSettings;

// The stealth walk: while the left button is held the hero walks toward the
// cursor, stopped and slid along by the walls, past enemies that patrol
// their paths and turn to face a hero who comes near. The game is complete
// once the hero stands within the finish radius. Behind the developer
// switch the walls and paths can be edited and saved.
class Walk : public lumora::MiniGameBase, public game::gui::WalkHostGame
{
public:
    static constexpr int play = 0;
    static constexpr int edit = 1;

    Walk();
    ~Walk() override;

    // A damaged wall or path file is reported and the game starts without it.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    // A game without hero is complete.
    bool is_complete() override;
    void on_update(float seconds) override;

    int mode() const override;
    // Back in play the persons are built anew from the edited paths.
    void set_mode(int mode) override;
    void toggle_editor_mode() override;
    // Each file goes to a temporary file renamed over the old one; a failure
    // is reported and the old file kept.
    void save_obstacles() override;
    void save_enemies_and_hero() override;
    int editor_mode() const override;
    bool opaque() const override;
    void set_opaque(bool opaque) override;
    PointId path_point_id() const override;
    std::vector<Turn> point_rotations() const override;
    bool path_circular() const override;
    void set_point_rotations(const std::vector<Turn>& turns) override;
    void set_path_circular(bool circular) override;

    // The first person when it is the hero, else none.
    WalkHero* hero() const;
    const std::vector<std::shared_ptr<WalkPerson>>& persons() const;
    const WalkSettings& settings() const;
    WalkCollisions& collisions() const;
    WalkEditor& editor() const;
    // A picture of the game's folder by name, loaded once; empty when it
    // does not load.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& name) const;
    // graphics_dir + "/" + name.
    std::string file_path(const std::string& name) const;
    math::Point2<int> cursor_position() const;
    // Whether the host's key table has the virtual key down.
    bool key_down(int virtual_key) const;
    // Whether some enemy sees the hero.
    bool hero_seen() const;

private:
    void rebuild_persons();
    void draw_developer_texts(Vorn::Graphics& graphics);

    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::walk
