#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class Control;
class ImageTextPushButton;
}

namespace vantr::carving {

class CutIndex;
struct CarvingSettings;

// The carving game: a reference picture with carving marks and a work
// piece of two wooden layers under a shadow layer. Every click with the
// selected instrument cuts its mark out of the upper layer and darkens the
// shadow; the work is done when each instrument's cuts match its marks one
// to one, each within the tolerance. Cuts are never undone. Over the work
// piece the system cursor gives way to the instrument's own.
class Carving : public lumora::MiniGameBase
{
public:
    Carving();
    // Shows the system cursor again when the game hid it.
    ~Carving() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    // Gives the system cursor back before the settings (and with them the
    // way to show it) go.
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    // Cuts with the selected instrument at the cursor.
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    // Evaluated afresh on every call.
    bool is_complete() override;
    void on_update(float seconds) override;

    // One button per instrument under `root`, laid out by the skin at
    // `skin_path` + "/instrument_" + i; its click selects the instrument.
    void add_instrument_controls(lumora::Control& root, const std::string& skin_path);

    const std::vector<std::shared_ptr<lumora::ImageTextPushButton>>& instrument_buttons() const;
    const CarvingSettings& settings() const;
    int selected_instrument() const;
    void select_instrument(int index);
    // Per instrument: the marks in pixels of the reference picture, and the cuts.
    const std::vector<std::vector<math::Point2<int>>>& marks() const;
    const CutIndex& cuts(int instrument) const;
    // The layers as they are now; null when a picture is missing.
    std::shared_ptr<Vorn::MemoryImage> layer_upper() const;
    std::shared_ptr<Vorn::MemoryImage> layer_shadow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::carving
