/*
 * Runs a matching puzzle in which answers are sent to questions and judged on request. init builds
 * both kinds of element from numbered texts into one list, and that list then serves drawing,
 * updating and hit testing. A press finds the element under the cursor and either remembers it as
 * the selection or, once a pair is known, moves answers by changing their targets and question
 * numbers. Movement itself advances in on_update, so an answer belongs to its new question before
 * it gets there. check_answers compares the question numbers with the settings and stores the
 * verdict that is_complete reports.
 */
#include "minigames/associations/Associations.h"

#include "minigames/associations/AssociationAnswer.h"
#include "minigames/associations/AssociationQuestion.h"
#include "minigames/associations/AssociationsSettings.h"
#include "minigames/common/PictureCache.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StaticText.h"

#include <set>

namespace vantr::associations {

namespace {

// Gives null for a question or an empty pointer, so the result doubles as a type test.
AssociationAnswer* as_answer(const Associations::ElementPtr& element)
{
    return dynamic_cast<AssociationAnswer*>(element.get());
}

AssociationQuestion* as_question(const Associations::ElementPtr& element)
{
    return dynamic_cast<AssociationQuestion*>(element.get());
}

// Every entry names an answer that exists, and no answer serves two questions.
bool names_distinct_answers(const std::vector<int>& answers_right, std::size_t answer_count)
{
    std::set<int> seen;
    for (int n : answers_right) {
        // With 3 answers, {2, 0} passes, {2, 2} fails because the second insert finds the number
        // taken, and {3} fails the range test. An empty list passes.
        if (n < 0 || static_cast<std::size_t>(n) >= answer_count || !seen.insert(n).second)
            return false;
    }
    return true;
}

} // namespace

struct Associations::Impl
{
    minigames::PictureCache images;
    std::shared_ptr<AssociationsSettings> settings;
    std::shared_ptr<lumora::StaticText> task_text;
    // Later entries are drawn over earlier ones, and element_at walks backwards so that the
    // topmost is met first.
    std::vector<ElementPtr> elements;
    // Between presses at most one of the two selections is set: when a press supplies the missing
    // half, the pair is associated and both are cleared. They are weak, so a selection does not
    // keep its element alive.
    std::weak_ptr<AssociationElement> selected_answer;
    std::weak_ptr<AssociationElement> selected_question;
    // Written by check_answers and cleared by reset; moving answers after a check does not change
    // it until the next check.
    bool complete = false;

    // The answer resting on or travelling to question `number`, if any.
    AssociationAnswer* answer_on(int number) const
    {
        for (const ElementPtr& element : elements) {
            AssociationAnswer* answer = as_answer(element);
            if (answer && answer->question() == number)
                return answer;
        }
        return nullptr;
    }

    void associate(AssociationAnswer& answer, const AssociationQuestion& question) const
    {
        // Because answer_on also finds an answer still under way, a second answer sent to the same
        // question is exchanged with it and not stacked on it. If the answer found is the one
        // being associated, it is exchanged with itself and keeps its target and question.
        if (AssociationAnswer* resting = answer_on(question.number())) {
            exchange(answer, *resting);
            return;
        }
        // A question at (100, 50) with a shift of (200, 0) sends the answer to (300, 50).
        answer.move_to(question.position() + settings->questions_answer_shift);
        answer.set_question(question.number());
    }

    // Each goes where the other was heading, and takes its question along.
    static void exchange(AssociationAnswer& a, AssociationAnswer& b)
    {
        // Targets are swapped, not current positions, so an answer caught in flight still hands
        // over its final place. If a heads for (300, 50) on question 0 and b is loose with target
        // (500, 90), then a becomes loose and goes to (500, 90), while b takes (300, 50) and
        // question 0.
        const math::Point2<int> a_target = a.target();
        a.move_to(b.target());
        b.move_to(a_target);
        const int a_question = a.question();
        a.set_question(b.question());
        b.set_question(a_question);
    }
};

Associations::Associations() : m(std::make_unique<Impl>()) {}

Associations::~Associations() = default;

// The skin's texts decide how many questions and answers there are; the settings supply places and
// the solution. Both numberings must start at 0 and have no gaps, as each loop stops at the first
// missing key.
void Associations::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    m->settings = std::dynamic_pointer_cast<AssociationsSettings>(settings);
    if (!m->settings)
        VANTR_THROW_RUNTIME_ERROR("The associations game was given the settings of another game");
    const AssociationsSettings& s = *m->settings;
    lumora::Skin& skin = *lumora::skin();
    lumora::Control& root = s.screen->control();

    m->task_text = std::make_shared<lumora::StaticText>(root, s.skin_path + "/task_text");
    m->task_text->set_text(skin.text(s.lang_xml_path + "/task_text"));

    for (int n = 0;; ++n) {
        const std::string key = s.lang_xml_path + "/question_" + int_to_str(n);
        if (!skin.has_text(key))
            break;
        auto question = std::make_shared<AssociationQuestion>(*this, s.skin_path + "/question", key, n);
        // With questions_pos (100, 50) and an interval of (0, 40), question 2 is placed at (100,
        // 130).
        question->place(s.questions_pos + s.questions_interval * n);
        m->elements.push_back(question);
    }
    int answer_count = 0;
    for (;; ++answer_count) {
        const std::string key = s.lang_xml_path + "/answer_" + int_to_str(answer_count);
        if (!skin.has_text(key))
            break;
        auto answer = std::make_shared<AssociationAnswer>(*this, s.skin_path + "/answer", key, answer_count);
        answer->place(s.answers_pos + s.answers_interval * answer_count);
        // Appending after the last question puts answers on top in draw and ahead of questions in
        // element_at.
        m->elements.push_back(answer);
    }
    // This has to wait until the answers are counted. A number out of range or used twice would
    // leave check_answers with a count that can never be reached.
    VANTR_EXPECT(names_distinct_answers(s.answers_right, static_cast<std::size_t>(answer_count)));
}

void Associations::reset()
{
    m->settings.reset();
    m->complete = false;
}

// Dereferences without a test, so it is valid from a successful init until the next reset.
const AssociationsSettings& Associations::settings() const
{
    return *m->settings;
}

// Without settings, or with an empty cursor function, the result is a default point and not a
// failure.
math::Point2<int> Associations::cursor_position() const
{
    return m->settings && m->settings->cursor_position ? m->settings->cursor_position() : math::Point2<int>{};
}

std::shared_ptr<Vorn::MemoryImage> Associations::image(const std::string& path)
{
    return m->images.get(path);
}

const std::vector<Associations::ElementPtr>& Associations::elements() const
{
    return m->elements;
}

std::vector<AssociationQuestion*> Associations::questions() const
{
    std::vector<AssociationQuestion*> result;
    for (const ElementPtr& element : m->elements) {
        if (AssociationQuestion* question = as_question(element))
            result.push_back(question);
    }
    return result;
}

std::vector<AssociationAnswer*> Associations::answers() const
{
    std::vector<AssociationAnswer*> result;
    for (const ElementPtr& element : m->elements) {
        if (AssociationAnswer* answer = as_answer(element))
            result.push_back(answer);
    }
    return result;
}

Associations::ElementPtr Associations::selected_answer() const
{
    return m->selected_answer.lock();
}

Associations::ElementPtr Associations::selected_question() const
{
    return m->selected_question.lock();
}

Associations::ElementPtr Associations::element_at(const math::Point2<int>& point) const
{
    ElementPtr candidate;
    for (auto it = m->elements.rbegin(); it != m->elements.rend(); ++it) {
        const ElementPtr& element = *it;
        if (!element->contains(point))
            continue;
        if (element->is_moving())
            return element;
        // The first still hit is kept but does not end the walk, because a moving element further
        // down takes precedence. With a still answer lying over a moving one, the moving one is
        // returned.
        if (!candidate)
            candidate = element;
    }
    return candidate;
}

// As element_at prefers moving elements, a still element that overlaps a moving one at the cursor
// is not active, whichever of them is on top.
bool Associations::is_active(const AssociationElement& element) const
{
    return !element.is_moving() && element_at(cursor_position()).get() == &element;
}

// An empty or expired selection locks to null, which cannot equal the address of an element.
bool Associations::is_selected(const AssociationElement& element) const
{
    return m->selected_answer.lock().get() == &element || m->selected_question.lock().get() == &element;
}

void Associations::draw(Vorn::Graphics* g)
{
    if (const auto background = m->settings ? image(m->settings->background_path()) : nullptr)
        g->DrawImage(*background, 0, 0);
    for (const ElementPtr& element : m->elements)
        element->draw(*g);
}

void Associations::on_update(float seconds)
{
    ProfileScope scope("Associations::on_update()");
    for (const ElementPtr& element : m->elements)
        element->update(seconds);
}

void Associations::on_select_press()
{
    // The locked copies keep the selected elements alive for the whole handler, also after the
    // members are reset.
    const ElementPtr selected_answer = m->selected_answer.lock();
    const ElementPtr selected_question = m->selected_question.lock();
    // A press on a moving element or on empty space hits nothing.
    ElementPtr hit_answer;
    ElementPtr hit_question;
    // A moving element returned by element_at fails is_active, so it also shields whatever lies
    // beneath it from the press.
    if (const ElementPtr hit = element_at(cursor_position()); hit && is_active(*hit))
        (as_answer(hit) ? hit_answer : hit_question) = hit;

    // Two questions make no pair, so the newer one replaces the selection.
    if (selected_question && hit_question) {
        m->selected_question = hit_question;
        return;
    }
    if (!selected_answer || !hit_answer) {
        // Each half comes from the selection first and from the press second. With question 1
        // selected and answer 3 pressed, both halves are known and are associated. With answer 3
        // selected and empty space pressed, the question is missing, so answer 3 is stored again
        // and stays selected.
        const ElementPtr question = selected_question ? selected_question : hit_question;
        const ElementPtr answer = selected_answer ? selected_answer : hit_answer;
        if (!question || !answer) {
            m->selected_answer = answer;
            m->selected_question = question;
            return;
        }
        m->associate(*as_answer(answer), *as_question(question));
        m->selected_answer.reset();
        m->selected_question.reset();
        return;
    }
    // From here on both elements are answers. Pressing the selected answer again makes a and b the
    // same object: an attached one is exchanged with itself and deselected, a loose one stays
    // selected.
    AssociationAnswer& a = *as_answer(selected_answer);
    AssociationAnswer& b = *as_answer(hit_answer);
    // Two loose answers only pass the selection on.
    if (!a.is_attached() && !b.is_attached()) {
        m->selected_answer = hit_answer;
        return;
    }
    Impl::exchange(a, b);
    m->selected_answer.reset();
}

void Associations::on_select_release() {}

void Associations::on_context_press() {}

void Associations::on_context_release() {}

bool Associations::is_complete()
{
    return m->complete;
}

// Needs the settings of a successful init, as they are read without a test.
void Associations::check_answers()
{
    const std::vector<int>& right = m->settings->answers_right;
    const std::vector<AssociationQuestion*> questions = this->questions();
    VANTR_EXPECT(questions.size() == settings().answers_right.size());
    std::size_t count = 0;
    for (const AssociationAnswer* answer : answers()) {
        const int q = answer->question();
        // The sign and range tests guard the index into right. With answers_right {2, 0}, answer 2
        // at rest on question 0 and answer 0 at rest on question 1 give a count of 2 and complete
        // the game; while one of them is still moving the count is 1.
        if (q >= 0 && !answer->is_moving() && static_cast<std::size_t>(q) < right.size() &&
            right[static_cast<std::size_t>(q)] == answer->number())
            ++count;
    }
    // The verdict is assigned afresh, so a later check of a wrong arrangement turns it back to
    // false.
    m->complete = count == right.size();
}

} // namespace vantr::associations
