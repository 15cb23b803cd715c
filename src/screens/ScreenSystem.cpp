#include "screens/ScreenSystem.h"

#include "vantr/LogChannel.h"
#include "vantr/Throw.h"
#include "screens/Screen.h"

#include <algorithm>
#include <vector>

namespace vantr::screens {

namespace {

// Registers the stack's channel name with the log rules; nothing writes to it yet.
const LogChannel g_log("ScreenSystem", LogChannel::kInfo, 0);

bool is_pop(int kind)
{
    return kind == ScreenSystem::kPop || kind == ScreenSystem::kPopTo || kind == ScreenSystem::kPopAll;
}

} // namespace

struct ScreenSystem::Request
{
    int kind;
    Screen* screen;
};

struct ScreenSystem::State
{
    std::vector<Screen*> stack; // bottom first; null for a screen destroyed while on it
    std::vector<Request> requests;
    // The requests being carried out, taken from `requests` as a whole, and
    // the next one to carry out: a reaction that destroys a screen must
    // drop its requests from here too.
    std::vector<Request> batch;
    std::size_t next_in_batch = 0;
    bool pending = false;
};

ScreenSystem::ScreenSystem() : m_state(std::make_unique<State>())
{
}

ScreenSystem::~ScreenSystem()
{
    // Screens that outlive the system must not call back into it.
    for (Screen* screen : m_state->stack) {
        if (screen)
            screen->forget_system();
    }
}

void ScreenSystem::push_screen(Screen* screen)
{
    on_push_requested(screen);
    queue(kPush, screen);
}

void ScreenSystem::push_modal_screen(Screen* screen)
{
    on_modal_push_requested(screen);
    queue(kModalPush, screen);
}

void ScreenSystem::pop_screen()
{
    on_pop_requested();
    queue(kPop, nullptr);
}

void ScreenSystem::pop_to_screen(Screen* screen)
{
    on_pop_requested();
    queue(kPopTo, screen);
}

void ScreenSystem::pop_all_screens()
{
    on_pop_requested();
    queue(kPopAll, nullptr);
}

void ScreenSystem::queue(int kind, Screen* screen)
{
    m_state->requests.push_back({kind, screen});
    m_state->pending = true;
    Screen* top = top_screen();
    if (top && !top->is_modal())
        top->on_change_requested();
    top = top_screen();
    if (top)
        top->on_change_queued();
}

Screen* ScreenSystem::top_screen() const
{
    return m_state->stack.empty() ? nullptr : m_state->stack.back();
}

bool ScreenSystem::empty() const
{
    return m_state->stack.empty();
}

bool ScreenSystem::no_pending_changes() const
{
    return m_state->requests.empty();
}

bool ScreenSystem::is_pending() const
{
    return m_state->pending;
}

void ScreenSystem::calculate()
{
    while (!m_state->requests.empty()) {
        m_state->batch = std::move(m_state->requests);
        m_state->requests.clear();
        try {
            for (m_state->next_in_batch = 0; m_state->next_in_batch < m_state->batch.size();) {
                const Request request = m_state->batch[m_state->next_in_batch++];
                carry_out(request);
            }
        } catch (...) {
            m_state->batch.clear();  // what followed the failure is lost with it
            throw;
        }
        m_state->batch.clear();
    }
    m_state->pending = !m_state->requests.empty();
    on_calculating();
    // Screens may change the stack while they run: re-read it at each step.
    for (size_t i = 0; i < m_state->stack.size(); ++i) {
        Screen* screen = m_state->stack[i];
        if (screen && screen->is_enabled())
            screen->on_calculate();
    }
}

void ScreenSystem::carry_out(const Request& request)
{
    auto& stack = m_state->stack;
    switch (request.kind) {
    case kPush:
        push(request.screen, false);
        break;
    case kModalPush:
        push(request.screen, true);
        break;
    case kPop:
        pop();
        break;
    case kPopTo:
        if (std::find(stack.begin(), stack.end(), request.screen) == stack.end())
            break;
        while (!stack.empty() && stack.back() != request.screen)
            pop();
        break;
    case kPopAll:
        while (!stack.empty())
            pop();
        break;
    default:
        throw_exception("NOT IMPLEMENTED");
    }
}

void ScreenSystem::push(Screen* screen, bool modal)
{
    auto& stack = m_state->stack;
    if (Screen* top = top_screen()) {
        if (!modal)
            top->set_enabled(false);
        top->on_deactivated();
    }
    stack.erase(std::remove(stack.begin(), stack.end(), screen), stack.end());
    if (modal)
        screen->mark_modal();
    stack.push_back(screen);
    if (modal)
        on_modal_screen_pushed(screen);
    else
        on_screen_pushed(screen);
    screen->on_activated();
    screen->set_enabled(true);
}

void ScreenSystem::pop()
{
    auto& stack = m_state->stack;
    while (!stack.empty()) {
        if (Screen* top = stack.back()) {
            top->set_enabled(false);
            top->on_deactivated();
        }
        on_screen_popped();
        stack.pop_back();
        if (stack.empty())
            return;
        // Entries of destroyed screens are popped through in the same request.
        if (Screen* below = stack.back()) {
            below->on_activated();
            if (!below->is_enabled())
                below->set_enabled(true);
            return;
        }
    }
}

void ScreenSystem::screen_destroyed(Screen* screen)
{
    auto& stack = m_state->stack;
    auto& requests = m_state->requests;
    if (top_screen() == screen && screen->is_enabled() &&
        std::none_of(requests.begin(), requests.end(), [](const Request& request) { return is_pop(request.kind); }))
        pop_screen();
    std::replace(stack.begin(), stack.end(), screen, static_cast<Screen*>(nullptr));
    // A queued push of the screen would reach a dead object, also one of
    // the batch being carried out (a reaction in it destroyed the screen).
    const auto of_screen = [screen](const Request& request) { return request.screen == screen; };
    requests.erase(std::remove_if(requests.begin(), requests.end(), of_screen), requests.end());
    auto& batch = m_state->batch;
    const auto still_to_come = batch.begin() + std::ptrdiff_t(std::min(m_state->next_in_batch, batch.size()));
    batch.erase(std::remove_if(still_to_come, batch.end(), of_screen), batch.end());
}

} // namespace vantr::screens
