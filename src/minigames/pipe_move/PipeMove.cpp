/*
 * Runs a puzzle in which a cut-up pipe is put together again and then tested for leaks. init cuts
 * the picture, scatters the pieces and reads their joints; afterwards joints point at their
 * partners, and these links form a graph. connect and disconnect change the graph, is_anchored and
 * free_connections_from walk it, and a test puts a leak at each open joint reached from the start
 * piece. init must succeed before settings are asked for, and reset returns everything to the
 * empty state.
 */
#include "minigames/pipe_move/PipeMove.h"

#include "minigames/common/PictureCache.h"
#include "minigames/pipe_move/ConnectionFinder.h"
#include "minigames/pipe_move/PipeCutter.h"
#include "minigames/pipe_move/PipeLeak.h"
#include "minigames/pipe_move/PipeMoveSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "vantr/TextConversion.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <set>

namespace vantr::pipe_move {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

const Vorn::Color kWhite(255, 255, 255, 255);
const Vorn::Color kBlack(0, 0, 0, 255);

// A piece being welded already counts as pipe: others may join it, must not overlap it, and it
// drops when cut off. A piece still attaching does not count.
bool in_pipe(const PipeMoveElement& e)
{
    return e.state() == PipeMoveElement::attached || e.state() == PipeMoveElement::welding;
}

} // namespace

// The element list owns the pieces. Start, end and caught piece are weak references, so they never
// keep a piece alive after the list is cleared.
struct PipeMove::Impl
{
    minigames::PictureCache images;
    std::shared_ptr<PipeMoveSettings> settings;
    std::vector<ElementPtr> elements;
    std::weak_ptr<PipeMoveElement> start;
    std::weak_ptr<PipeMoveElement> end;
    std::weak_ptr<PipeMoveElement> caught;
    bool complete = false;
    bool testing = false;
    std::vector<std::shared_ptr<PipeLeak>> leaks;

    // For pictures the game can't start without; PipeMove::image hands on a null result instead of
    // throwing.
    std::shared_ptr<Vorn::MemoryImage> required(const std::string& path)
    {
        auto loaded = images.get(path);
        if (!loaded)
            VANTR_THROW_RUNTIME_ERROR("Could not load: " + path);
        return loaded;
    }
};

PipeMove::PipeMove() : m(std::make_unique<Impl>()) {}

PipeMove::~PipeMove() = default;

void PipeMove::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    // The old game goes first, so settings of the wrong type leave an empty game and not a mixture
    // of two.
    reset();
    m->settings = std::dynamic_pointer_cast<PipeMoveSettings>(settings);
    if (!m->settings)
        VANTR_THROW_RUNTIME_ERROR("The pipe-move game was given the settings of another game");
    const PipeMoveSettings& s = *m->settings;
    const auto pipe = m->required(s.pipe_path());
    const auto cutting_mask = m->required(s.cutting_mask_path());
    const auto marking_mask = m->required(s.marking_mask_path());

    const PipeCutter cutter(pipe, cutting_mask, static_cast<unsigned int>(s.element_shadow_alpha));
    const bool have_zones = !s.elements_creation_zones.zones().empty();
    // Loose pieces are numbered from 1, which keeps 0 for the fixed ones beneath them.
    int order = 1;
    for (const PipeCutter::Piece& piece : cutter.pieces) {
        if (!have_zones)
            expect_failed("!settings->elements_creation_zones.zones().empty()");
        // A piece with no zone to go to starts at its home, free.
        math::Point2<int> at = piece.origin;
        const auto zone = have_zones ? std::dynamic_pointer_cast<ZoneBox>(s.elements_creation_zones.random_zone())
                                     : nullptr;
        if (zone) {
            // The zone is narrowed by the piece's size so that the whole piece lands inside: from
            // 100 to 300, a piece 80 wide may start between 100 and 220. A piece wider than the
            // zone starts at its left edge, and the height works the same way.
            math::Box2<float> box = zone->box();
            box.right = std::max(box.left, box.right - float(piece.image->GetWidth()));
            box.bottom = std::max(box.top, box.bottom - float(piece.image->GetHeight()));
            ZoneBox narrowed;
            narrowed.set_box(box);
            const math::Point2<float> p = narrowed.random_point();
            at = {int(p.x), int(p.y)};
        }
        auto element = std::make_shared<PipeMoveElement>(*this, piece.image, piece.shadow, at, order++);
        // The finder does its work while being constructed, so the temporary and the captured
        // reference are enough. It gets the piece's home and not its scattered place, because the
        // marks are drawn over the assembled picture.
        ConnectionFinder(piece.image.get(), piece.origin, marking_mask.get(),
                         [&element](const math::Point2<int>& start, const math::Point2<int>& end,
                                    const Vorn::Color& colour, const math::Point2<int>& outward) {
                             element->add_connection(start, end, colour, outward);
                         });
        // White marks the start and black the end. Both are fixed at home below the loose pieces.
        // If several pieces are white, all are fixed and the last one is the start.
        if (piece.colour == kWhite || piece.colour == kBlack) {
            element->fix();
            element->set_order(0);
            element->set_position(piece.origin);
            element->set_shadow_position(piece.origin + s.down_shadow_shift);
            (piece.colour == kWhite ? m->start : m->end) = element;
        }
        m->elements.push_back(element);
    }
    // Without a start the test would find nothing open and pass at once.
    if (m->start.expired())
        VANTR_THROW_RUNTIME_ERROR("The cutting mask has no white start piece: " + s.cutting_mask_path());
}

void PipeMove::reset()
{
    // Pieces and leaks go together with the settings: a leak reads the settings on each update,
    // and none may be left to do so.
    m->settings.reset();
    m->elements.clear();
    m->leaks.clear();
    m->images.clear();
    m->start.reset();
    m->end.reset();
    m->caught.reset();
    m->complete = false;
    m->testing = false;
}

const PipeMoveSettings& PipeMove::settings() const
{
    // There must be settings here: after a reset the pointer is null.
    return *m->settings;
}

math::Point2<int> PipeMove::cursor_position() const
{
    // Without settings or a cursor source the cursor is at (0, 0).
    return m->settings && m->settings->cursor_position ? m->settings->cursor_position() : math::Point2<int>{};
}

std::shared_ptr<Vorn::MemoryImage> PipeMove::image(const std::string& path)
{
    return m->images.get(path);
}

const std::vector<PipeMove::ElementPtr>& PipeMove::elements() const
{
    return m->elements;
}

PipeMove::ElementPtr PipeMove::start_element() const
{
    return m->start.lock();
}

PipeMove::ElementPtr PipeMove::end_element() const
{
    return m->end.lock();
}

const std::vector<std::shared_ptr<PipeLeak>>& PipeMove::leaks() const
{
    return m->leaks;
}

bool PipeMove::is_testing() const
{
    return m->testing;
}

bool PipeMove::is_complete()
{
    return m->complete;
}

PipeMove::ElementPtr PipeMove::element_under_cursor() const
{
    const math::Point2<int> cursor = cursor_position();
    ElementPtr result;
    for (const ElementPtr& element : m->elements) {
        // The highest order wins, as that piece is drawn on top. Between equal orders the earlier
        // piece in the list is kept.
        if (element->hit_test(cursor) && (!result || element->order() > result->order()))
            result = element;
    }
    return result;
}

int PipeMove::max_element_order() const
{
    // An empty list is reported and gives 0, since front() needs an element.
    if (!VANTR_EXPECT(!m->elements.empty()))
        return 0;
    int highest = m->elements.front()->order();
    for (const ElementPtr& element : m->elements)
        highest = std::max(highest, element->order());
    return highest;
}

void PipeMove::on_select_press()
{
    // Pieces can't be picked up during a test, as the leaks are placed from the positions at its
    // start.
    if (m->testing)
        return;
    if (const ElementPtr element = element_under_cursor()) {
        m->caught = element;
        element->on_catch();
    }
}

void PipeMove::on_select_release()
{
    if (m->testing)
        return;
    // Nothing happens if no piece was caught or the caught one is gone since a reset.
    const ElementPtr caught = m->caught.lock();
    if (!caught)
        return;
    caught->on_release();
    m->caught.reset();
}

void PipeMove::on_context_press() {}

void PipeMove::on_context_release() {}

void PipeMove::on_update(float seconds)
{
    ProfileScope scope("PipeMove::on_update()");
    for (const ElementPtr& element : m->elements)
        element->update(seconds);
    for (const auto& leak : m->leaks)
        leak->update(seconds);
}

void PipeMove::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    // The background is optional: if it can't be had, the pieces are still drawn.
    if (const auto background = image(m->settings->background_path()))
        graphics->DrawImage(*background, 0, 0);
    // A copy is sorted, which leaves the list in creation order. The stable sort keeps pieces of
    // equal order, such as the fixed ones at 0, in the same sequence on every frame.
    std::vector<ElementPtr> ordered = m->elements;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ElementPtr& a, const ElementPtr& b) { return a->order() < b->order(); });
    // All shadows come before all pieces, so no shadow falls on a neighbouring piece; the leaks go
    // over both.
    for (const ElementPtr& element : ordered)
        element->draw_shadow(*graphics);
    for (const ElementPtr& element : ordered)
        element->draw(*graphics);
    for (const auto& leak : m->leaks)
        leak->draw(*graphics);
    if (!g_cheating.value())
        return;
    // A skin without the debug font fails here, naming it.
    graphics->SetFont(lumora::skin()->font("DebugFont"));
    graphics->SetColor(Vorn::Color(255, 255, 255));
    const ElementPtr start = start_element();
    // The count walks the joint graph on each frame, which happens only with the cheat setting on.
    const int open = start ? int(free_connections_from(*start).size()) : 0;
    graphics->DrawString(ansi_to_wide("Num elements: " + int_to_str(int(m->elements.size()))), 50, 50);
    graphics->DrawString(ansi_to_wide("connections_free from start: " + int_to_str(open)), 50, 100);
}

void PipeMove::set_testing(bool on)
{
    // Ending a test removes the leaks but leaves `complete` as it is; only reset clears that.
    m->testing = on;
    // A new test starts with fresh leaks.
    m->leaks.clear();
    if (!on)
        return;
    const ElementPtr start = start_element();
    const std::vector<ConnectionId> open = start ? free_connections_from(*start) : std::vector<ConnectionId>{};
    // The game is won when no joint reachable from the start is open. The end piece isn't asked
    // for separately.
    if (open.empty()) {
        m->complete = true;
        return;
    }
    for (const ConnectionId& id : open) {
        const ElementPtr element = id.element.lock();
        if (!VANTR_EXPECT(!id.element.expired()))
            continue;
        const PipeMoveElement::Side& side = element->sides()[std::size_t(id.side)];
        const PipeMoveElement::Connection& c = side.connections[std::size_t(id.index)];
        // Joints are stored in piece pixels and leaks need picture coordinates: for a piece at
        // (100, 50), a joint start of (0, 12) becomes (100, 62).
        const math::Point2<int> at = element->pixel_position();
        m->leaks.push_back(std::make_shared<PipeLeak>(PipeLeak::Place{at + c.start, at + c.end, side.outward}, *this));
    }
}

// --- the joint graph ---

PipeMove::ElementPtr PipeMove::find_element(const PipeMoveElement* element) const
{
    // Turns a plain pointer from a graph walk back into the owning one, which a joint id needs. A
    // piece not in the list is reported and gives null.
    const auto it = std::find_if(m->elements.begin(), m->elements.end(),
                                 [element](const ElementPtr& e) { return e.get() == element; });
    const auto it_end = m->elements.end();
    if (!VANTR_EXPECT(it != it_end))
        return {};
    return *it;
}

bool PipeMove::any_attaching() const
{
    return std::any_of(m->elements.begin(), m->elements.end(),
                       [](const ElementPtr& e) { return e->state() == PipeMoveElement::attaching; });
}

AttachCandidates PipeMove::find_attach_positions(const PipeMoveElement& e, unsigned int radius) const
{
    // Maps each position where the piece could join the pipe to the joint pairs that would meet
    // there. All joints of pipe pieces are tried against the joints on the facing side of this
    // one.
    AttachCandidates result;
    // While one piece is on its way into the pipe, no other gets a candidate.
    if (any_attaching())
        return result;
    const ElementPtr self = find_element(&e);
    // Squared distances are compared, in 64 bits so that a large radius can't overflow. With
    // radius 10 an offset of (6, 8) just fits, as 36 + 64 = 100; radius 0 accepts only the present
    // position.
    const long long reach = static_cast<long long>(radius) * radius;
    const math::Point2<int> here = e.pixel_position();
    for (const ElementPtr& r : m->elements) {
        if (r.get() == &e || !in_pipe(*r))
            continue;
        for (int i = 0; i < 4; ++i) {
            const int o = PipeMoveElement::opposite(i);
            const PipeMoveElement::Side& side = r->sides()[std::size_t(i)];
            const auto& mine = e.sides()[std::size_t(o)].connections;
            for (std::size_t j = 0; j < side.connections.size(); ++j) {
                const PipeMoveElement::Connection& cj = side.connections[j];
                for (std::size_t k = 0; k < mine.size(); ++k) {
                    const PipeMoveElement::Connection& ck = mine[k];
                    // Two joints fit if they have the same length and direction and the same
                    // colour.
                    if (ck.end - ck.start != cj.end - cj.start || !(ck.colour == cj.colour))
                        continue;
                    // The piece's joint is to lie one pixel outward from the other. With r at
                    // (100, 50), cj.start (20, 5), outward (1, 0) and ck.start (0, 3), v is (121,
                    // 52), so the joint pixels (120, 55) and (121, 55) touch.
                    const math::Point2<int> v = r->pixel_position() + cj.start + side.outward - ck.start;
                    const long long dx = v.x - here.x;
                    const long long dy = v.y - here.y;
                    // The cheap distance test comes first and spares the pixel comparison for far
                    // positions.
                    if (dx * dx + dy * dy > reach || overlaps_attached(e, v))
                        continue;
                    // Pairs that lead to the same position share an entry, so a piece closing a
                    // gap is linked at all of its joints at once.
                    result[v].push_back({{self, o, int(k)}, {r, i, int(j)}});
                }
            }
        }
    }
    return result;
}

bool PipeMove::overlaps_attached(const PipeMoveElement& e, const math::Point2<int>& position) const
{
    Vorn::MemoryImage* image = e.image();
    if (!image)
        return false;
    // Both pixels must reach this alpha to collide, so fainter edges may lie over each other.
    const std::uint32_t visible = m->settings->visible_pixel_alpha;
    const std::uint32_t* mine = image->GetBits();
    const int w = image->GetWidth();
    for (const ElementPtr& other : m->elements) {
        if (other.get() == &e || !in_pipe(*other) || !other->image())
            continue;
        Vorn::MemoryImage& theirs_image = *other->image();
        const std::uint32_t* theirs = theirs_image.GetBits();
        const math::Point2<int> at = other->pixel_position();
        // The common rectangle, right and bottom excluded: spans 10 to 30 and 25 to 55 share 25 to
        // 30. For pieces apart it is empty and the loops don't run.
        const int left = std::max(position.x, at.x);
        const int top = std::max(position.y, at.y);
        const int right = std::min(position.x + w, at.x + theirs_image.GetWidth());
        const int bottom = std::min(position.y + image->GetHeight(), at.y + theirs_image.GetHeight());
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const std::uint32_t a = mine[(x - position.x) + (y - position.y) * w] >> 24;
                const std::uint32_t b = theirs[(x - at.x) + (y - at.y) * theirs_image.GetWidth()] >> 24;
                if (a >= visible && b >= visible)
                    return true;
            }
        }
    }
    return false;
}

void PipeMove::connect(PipeMoveElement& element, const std::vector<AttachPair>& pairs)
{
    for (const AttachPair& c : pairs) {
        if (!VANTR_EXPECT(!c.first.element.expired() && !c.second.element.expired()))
            continue;
        VANTR_EXPECT(c.first.element.lock().get() == &element);
        const ElementPtr other = c.second.element.lock();
        // The link is written at both ends, and disconnect relies on that to clear the far end.
        element.sides()[std::size_t(c.first.side)].connections[std::size_t(c.first.index)].partner = c.second;
        other->sides()[std::size_t(c.second.side)].connections[std::size_t(c.second.index)].partner = c.first;
    }
    // One loose piece lying exactly in place joins; its own link may bring the next.
    for (const ElementPtr& x : m->elements) {
        // A piece in the player's hand doesn't join by itself, even when it lies exactly in place.
        if (x->state() != PipeMoveElement::loose || x->held())
            continue;
        const AttachCandidates attach_res = find_attach_positions(*x, 0);
        if (attach_res.empty())
            continue;
        // With radius 0 the sole possible key is the piece's own position, so there is one entry,
        // perhaps with several pairs.
        VANTR_EXPECT(attach_res.size() == 1);
        x->snap_to({attach_res.begin()->first, attach_res.begin()->second});
        x->request_welding();
        return;
    }
}

void PipeMove::disconnect(PipeMoveElement& element)
{
    for (PipeMoveElement::Side& side : element.sides()) {
        for (PipeMoveElement::Connection& c : side.connections) {
            // The partner's end is cleared first, while this joint still says where it is.
            if (const ElementPtr partner = c.partner.element.lock())
                partner->sides()[std::size_t(c.partner.side)].connections[std::size_t(c.partner.index)].partner = {};
            c.partner = {};
        }
    }
    // This has to follow the unlinking, or the walk would still pass through the removed piece.
    // With start, A, B and C in a row, removing A leaves B and C linked to each other but to
    // nothing fixed, and both drop.
    for (const ElementPtr& x : m->elements) {
        if (in_pipe(*x) && !x->fixed() && !is_anchored(*x))
            x->drop();
    }
}

bool PipeMove::is_anchored(const PipeMoveElement& element) const
{
    if (element.fixed())
        return true;
    // A depth-first walk along the links until a fixed piece turns up. The visited set is needed
    // because links run both ways and pipes may close into a ring.
    std::vector<const PipeMoveElement*> stack{&element};
    std::set<const PipeMoveElement*> visited{&element};
    while (!stack.empty()) {
        const PipeMoveElement* e = stack.back();
        stack.pop_back();
        for (const PipeMoveElement::Side& side : e->sides()) {
            for (const PipeMoveElement::Connection& c : side.connections) {
                const ElementPtr partner = c.partner.element.lock();
                if (!partner || visited.count(partner.get()))
                    continue;
                if (partner->fixed())
                    return true;
                visited.insert(partner.get());
                stack.push_back(partner.get());
            }
        }
    }
    return false;
}

std::vector<PipeMove::ConnectionId> PipeMove::free_connections_from(const PipeMoveElement& element) const
{
    // Walks all pieces linked to the given one, itself included, and collects their joints without
    // a partner. Each piece is entered once, so no joint is listed twice.
    std::vector<ConnectionId> result;
    std::vector<const PipeMoveElement*> stack{&element};
    std::set<const PipeMoveElement*> visited{&element};
    while (!stack.empty()) {
        const PipeMoveElement* e = stack.back();
        stack.pop_back();
        const ElementPtr shared = find_element(e);
        for (int s = 0; s < 4; ++s) {
            const auto& connections = e->sides()[std::size_t(s)].connections;
            for (std::size_t i = 0; i < connections.size(); ++i) {
                const ElementPtr partner = connections[i].partner.element.lock();
                // A joint whose partner no longer exists counts as free too.
                if (!partner) {
                    result.push_back({shared, s, int(i)});
                } else if (!visited.count(partner.get())) {
                    visited.insert(partner.get());
                    stack.push_back(partner.get());
                }
            }
        }
    }
    return result;
}

} // namespace vantr::pipe_move
