// The invisible input controls: the any-key control ends the pause on a left
// press or the space bar only; the input control hands on what no control
// handled before it and never keeps an event from the others.

#include "GuiTestApp.h"
#include "QuietController.h"

#include "gui/app/BasicScreen.h"
#include "gui/menus/DummyAnyKeyScreenControl.h"
#include "gui/menus/InputControl.h"
#include "lumora/gui/ContextPressEvent.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/KeyReleaseEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::game::gui;
using namespace vantr::lumora;

namespace {

// Handles every event it is offered, when told to.
class Grabber : public Control
{
public:
    // When set, every event offered to handle() is used up; when clear, the event passes on to the
    // parent.
    bool grabs = false;
    ActivationResult activate(const events::Event&) override { return ActivationResult(true); }
    HandlingResult handle(const events::Event&) override { return HandlingResult(grabs); }
};

// Puts one screen without content on the system. Each test lays its control over the whole root
// and sends events through the system's own dispatch, so the order in which controls are asked is
// tested as well.
class InputControls : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    // Built on the application's system, so it is declared after app and destroyed before it.
    std::unique_ptr<vantr::game::gui::BasicScreen> screen;

    void SetUp() override
    {
        app.make_skins("");
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
        screen = std::make_unique<vantr::game::gui::BasicScreen>(app.system.get(), "");
        // The skins are empty, so the root gets its size by hand. The tested controls take the
        // same size, which leaves no spot on the screen where a press could miss them.
        screen->control().set_dimensions({1024, 768});
        app.system->push_screen(screen.get());
        // One tick with the controller and the screen handed over, before any event is sent.
        app.system->calculate();
    }

    Input& input() const { return app.system->input(); }

    // Dispatches the event; answers the control that handled it.
    template <class Event, class... Args>
    Control* send(Args... args)
    {
        // The input comes first and the event's own arguments follow: send<KeyPressEvent>(32,
        // false) builds the event from input(), 32 and false. The dispatch leaves the handler in
        // the event, which is why it is read afterwards.
        Event event(input(), args...);
        app.system->dispatch(event);
        return event.handled_by();
    }
};

} // namespace

TEST_F(InputControls, TheAnyKeyControlEndsOnALeftPressOrTheSpaceBarOnly)
{
    // This control takes its parent in the constructor, whereas an InputControl is attached in a
    // separate step.
    DummyAnyKeyScreenControl any_key(screen->control());
    any_key.set_dimensions({1024, 768});
    int ends = 0;
    any_key.set_callback([&] { ++ends; });

    // The sending is kept as a function, so each event is built and dispatched only when the loop
    // reaches its case and not while the table is filled.
    struct Case
    {
        const char* what;
        std::function<Control*()> send;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"left press", [&] { return send<SelectPressEvent>(); }, true},
        {"space", [&] { return send<KeyPressEvent>(32, false); }, true},
        {"Escape", [&] { return send<KeyPressEvent>(27, false); }, false},
        {"Enter", [&] { return send<KeyPressEvent>(13, false); }, false},
        {"a letter", [&] { return send<KeyPressEvent>('P', false); }, false},
        {"space released", [&] { return send<KeyReleaseEvent>(32); }, false},
        {"right press", [&] { return send<ContextPressEvent>(); }, false},
        {"left release", [&] { return send<SelectReleaseEvent>(); }, false},
    };
    for (const Case& c : cases) {
        // Counted afresh for each case, so one case that ends the pause cannot hide the result of
        // the next.
        ends = 0;
        Control* handler = c.send();
        EXPECT_EQ(ends, c.ends ? 1 : 0) << c.what;
        // Another control, such as the root, may handle the remaining events, so the check asks
        // only whether it was this one.
        EXPECT_EQ(handler == &any_key, c.ends) << c.what << ": only an ending event is used up";
    }
}

TEST_F(InputControls, TheAnyKeyControlWithoutCallbackStillUsesItsEvents)
{
    DummyAnyKeyScreenControl any_key(screen->control());
    any_key.set_dimensions({1024, 768});
    // The press has to be used up although there is nobody to tell, or it would go on to the
    // controls behind.
    EXPECT_EQ(send<SelectPressEvent>(), &any_key);
}

TEST_F(InputControls, TheInputControlHandsOnKeysAndLeftButtonsThatNoControlHandled)
{
    InputControl input_control;
    input_control.attach(screen->control());
    input_control.set_dimensions({1024, 768});
    // One list for all three callbacks, so the final comparison checks the order and any surplus
    // call as well as the kinds.
    std::vector<std::string> told;
    input_control.set_on_key([&](int key) { told.push_back("key " + std::to_string(key)); });
    input_control.set_on_select_press([&] { told.push_back("press"); });
    input_control.set_on_select_release([&] { told.push_back("release"); });

    // The screen's root handles what is left; the input control never does.
    EXPECT_NE(send<KeyPressEvent>(66, false), &input_control);
    EXPECT_NE(send<SelectPressEvent>(), &input_control);
    EXPECT_NE(send<SelectReleaseEvent>(), &input_control);
    EXPECT_NE(send<KeyReleaseEvent>(66), &input_control);
    EXPECT_NE(send<ContextPressEvent>(), &input_control) << "nobody listens to the right button";
    // Five events leave three entries: the key release and the right press have no callback to
    // reach.
    EXPECT_EQ(told, (std::vector<std::string>{"key 66", "press", "release"}));
}

TEST_F(InputControls, AnEventHandledEarlierOrWithoutCallbackIsNotHandedOn)
{
    InputControl input_control;
    input_control.attach(screen->control());
    input_control.set_dimensions({1024, 768});
    EXPECT_NE(send<KeyPressEvent>(66, false), &input_control) << "no callback: ignored";

    // Children are asked before their parent: the grabber inside the input
    // control uses the event up first.
    Grabber grabber;
    input_control.add_control(grabber);
    // As large as its parent, so a press inside the input control also falls on the grabber.
    grabber.set_dimensions({1024, 768});
    grabber.grabs = true;
    int keys = 0;
    int presses = 0;
    input_control.set_on_key([&](int) { ++keys; });
    input_control.set_on_select_press([&] { ++presses; });
    EXPECT_EQ(send<KeyPressEvent>(66, false), &grabber);
    EXPECT_EQ(send<SelectPressEvent>(), &grabber);
    // The handler alone would not show whether the callbacks ran as well; the counters do.
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(presses, 0);
    // The same controls with the grabber now letting events pass. One call each shows that the
    // silence before came from the grabber's handling and not from the callbacks being set
    // wrongly.
    grabber.grabs = false;
    send<KeyPressEvent>(66, false);
    send<SelectPressEvent>();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(presses, 1);
}
