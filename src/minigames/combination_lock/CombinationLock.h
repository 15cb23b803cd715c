#pragma once

#include "minigames/common/TestableMiniGame.h"

#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::combination_lock {

class CombinationLockRoller;
struct CombinationLockSettings;

// The combination lock: a row of rollers, each turned one character on by
// a press. The host's test button asks for a check; when every roller is
// still and shows the target's character at its place, the lock is solved,
// plays its opening animation once and is complete when it has ended.
class CombinationLock : public lumora::MiniGameBase, public game::gui::TestableMiniGame
{
public:
    CombinationLock();
    ~CombinationLock() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    // Forgets the settings and pictures and clears solved; the rollers stay.
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    // Turns the first roller under the cursor; nothing once solved.
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;
    // Solves the lock when the combination is right; nothing once solved.
    void check() override;

    bool solved() const;
    const CombinationLockSettings& settings() const;
    const std::vector<std::shared_ptr<CombinationLockRoller>>& rollers() const;
    // A picture by path, loaded once; empty when it does not load.
    std::shared_ptr<Vorn::MemoryImage> picture(const std::string& path);
    // The characters of roller `index`, from the language texts.
    std::wstring roller_chars(int index) const;

private:
    bool combination_correct() const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::combination_lock
