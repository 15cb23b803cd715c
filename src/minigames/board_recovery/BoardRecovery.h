#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::board_recovery {

class BoardRecoveryLine;
struct BoardRecoverySettings;

// The board-recovery game: a background with broken lines, each restored by
// tracing it from one end to the other with the button held. One second
// after the last line is restored the game is complete.
class BoardRecovery : public lumora::MiniGameBase
{
public:
    BoardRecovery();
    ~BoardRecovery() override;

    // One line per description whose picture loads; a line without its
    // picture could never be traced and is left out.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    const BoardRecoverySettings& settings() const;
    const std::vector<std::shared_ptr<BoardRecoveryLine>>& lines() const;
    math::Point2<int> cursor() const;
    // Seconds of updates since every line was restored.
    float completion_time() const;
    // A picture by name, loaded once; empty when it does not load.
    std::shared_ptr<Vorn::MemoryImage> picture(const std::string& name);

private:
    bool all_lines_complete() const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::board_recovery
