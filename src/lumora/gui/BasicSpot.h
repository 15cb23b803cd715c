#pragma once

#include "vantr/Box2.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

// A light drawable item without a widget: it takes no input and is in no
// tree. Its owner sets its rectangle, updates it once per frame and draws it
// from its own drawing code.
class BasicSpot
{
public:
    BasicSpot();
    virtual ~BasicSpot();
    BasicSpot(const BasicSpot&) = delete;
    BasicSpot& operator=(const BasicSpot&) = delete;

    // Draws through on_draw while visible.
    void draw(Vorn::Graphics* graphics);
    // True when something visible changed.
    bool update(float seconds);

    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_visible() const;

    // Moves the rectangle keeping its size; on_moved follows in every case.
    void set_position(const math::Point2<int>& position);
    math::Point2<int> position() const;
    // Resizes from the left-top corner; on_resized follows only a change.
    void set_dimensions(const math::Dimensions2<int>& dimensions);
    math::Dimensions2<int> dimensions() const;

protected:
    virtual void on_draw(Vorn::Graphics* graphics);
    virtual bool on_update(float seconds);
    virtual void on_moved();
    virtual void on_resized();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantr::lumora
