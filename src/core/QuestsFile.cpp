/*
 * Turns the quests' XML elements into quest objects and writes such objects back as indented XML.
 * Reading goes down the tree from quest to sub quest, dialogue, question and answer, and an answer
 * may hold a dialogue again, so the readers recurse as deep as the elements nest. Each of these
 * readers picks children by element name and passes over names it does not know. Writing takes the
 * same path, with write_dialog and DialogFlusher calling each other for nested dialogues. Writing
 * without texts leaves out headers, phrase texts and answer texts.
 */
#include "core/QuestsFile.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogEvents.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestMap.h"
#include "core/SubQuest.h"
#include "vantr/TextConversion.h"
#include "lumora/XmlEscape.h"
#include "lumora/xml/Node.h"

namespace vantr::lumora::quests {

namespace {

// A missing attribute and an empty one both give an empty text; a caller that must tell them apart
// has to ask find_attribute itself, as read_quest does.
std::wstring wide_attribute(const xml::Node& element, const std::string& name)
{
    const xml::Attribute* attribute = element.find_attribute(name);
    return attribute ? attribute->value : std::wstring();
}

std::string ansi_attribute(const xml::Node& element, const std::string& name)
{
    return wide_to_ansi(wide_attribute(element, name));
}

// Each child of the element as a tag, handed to `add`.
template <class Add>
void read_tags(const xml::Node& element, Add add)
{
    for (const auto& child : element.children) {
        QuestTag tag;
        tag.read(*child);
        add(tag);
    }
}

std::string spaces(int count)
{
    // The count must not be negative: the cast to an unsigned size would turn it into a huge
    // length.
    return std::string(static_cast<std::size_t>(count), ' ');
}

// A value as the text of an attribute. Escaping keeps texts with quotes,
// ampersands or angle brackets readable; other texts come out unchanged.
std::string quoted(const std::string& value)
{
    return "\"" + xml_escaped(value) + "\"";
}

std::string quoted(const std::wstring& value)
{
    return quoted(wide_to_ansi(value));
}

// A block of tags: the element, one tag a line, the closing element.
void write_tags(std::ostream& stream, const char* name, const std::vector<QuestTag>& tags, int indent)
{
    // An empty list still gives the opening and the closing line. No line end follows the closing
    // element, so the caller has to write one.
    stream << spaces(indent) << "<" << name << ">" << std::endl;
    for (const QuestTag& tag : tags) {
        stream << spaces(indent + 2);
        write_tag(stream, tag);
        stream << std::endl;
    }
    stream << spaces(indent) << "</" << name << ">";
}

// Writes each visited item of a dialogue.
class DialogFlusher : public QuestDialogEvents
{
public:
    DialogFlusher(std::ostream& stream, int indent, bool with_texts)
        : m_stream(stream), m_indent(indent), m_with_texts(with_texts)
    {
    }

    void on_phrase(const QuestDialogPhrase& phrase) override
    {
        write_opening("<phrase", phrase);
        // The opening leaves the tag unclosed after its attributes, and each kind of item ends it
        // in its own way: a phrase with "/>", a question with ">" and its answers. The line end
        // after the item comes from write_dialog.
        m_stream << spaces(m_indent) << "/>";
    }

    void on_question(const QuestDialogQuestion& question) override
    {
        write_opening("<question", question.phrase());
        m_stream << spaces(m_indent) << ">" << std::endl;
        for (std::size_t i = 0; i < question.answer_count(); ++i)
            write_answer(*question.answer(i));
        m_stream << spaces(m_indent) << "</question>";
    }

private:
    // Writes the element and its attributes on separate lines, the attributes two spaces deeper.
    // Without texts just the talker is written, and read_phrase then gives an empty text for the
    // item.
    void write_opening(const char* element, const QuestDialogPhrase& phrase)
    {
        m_stream << spaces(m_indent) << element << std::endl;
        m_stream << spaces(m_indent + 2) << "talker=" << quoted(phrase.talker) << std::endl;
        if (m_with_texts)
            m_stream << spaces(m_indent + 2) << "text=" << quoted(phrase.text) << std::endl;
    }

    void write_answer(const QuestDialogAnswer& answer)
    {
        const int k = m_indent;
        m_stream << spaces(k + 2) << "<answer";
        if (m_with_texts)
            m_stream << " text=" << quoted(answer.text());
        // An answer with nothing inside becomes a single self-closed element on its own line.
        if (answer.conditions().empty() && !answer.dialog() && answer.actions().empty()) {
            m_stream << " />" << std::endl;
            return;
        }
        // The blocks below end without a line end, so each one starts by ending the line before
        // it. Any of the three may be absent without leaving a gap.
        m_stream << ">";
        if (!answer.conditions().empty()) {
            m_stream << std::endl;
            write_tags(m_stream, "active_if", answer.conditions(), k + 4);
        }
        if (answer.dialog()) {
            m_stream << std::endl;
            // The nested dialogue gets a new DialogFlusher from write_dialog. With items at indent
            // 6, this answer stands at 8, its dialogue at 10 and the items of that dialogue at 12.
            write_dialog(m_stream, *answer.dialog(), k + 4, m_with_texts);
        }
        if (!answer.actions().empty()) {
            m_stream << std::endl;
            write_tags(m_stream, "actions", answer.actions(), k + 4);
        }
        m_stream << std::endl << spaces(k + 2) << "</answer>" << std::endl;
    }

    // Held by reference, so the stream must outlive the flusher.
    std::ostream& m_stream;
    int m_indent;
    bool m_with_texts;
};

} // namespace

// Cuts at each ";" and takes what is left after the last one as the final name. "a; b;" gives "a"
// and "b", while "a;;b" gives "a", an empty name and "b". Blanks before a ";" or at the start of
// the text stay part of the name.
std::vector<std::string> split_names(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t cut = text.find(';'); cut != std::string::npos; cut = text.find(';', start)) {
        names.push_back(text.substr(start, cut - start));
        start = cut + 1;
        while (start < text.size() && static_cast<unsigned char>(text[start]) >= 1 &&
               static_cast<unsigned char>(text[start]) <= 32)
            ++start;
    }
    if (start < text.size())
        names.push_back(text.substr(start));
    return names;
}

std::shared_ptr<Quest> read_quest(const xml::Node& element, QuestMap& map)
{
    // The element's own name is the quest's name; read_sub_quest does the same for sub quests.
    auto quest = std::make_shared<Quest>(&map, element.name);
    quest->set_header(wide_attribute(element, "header"));
    for (const auto& child : element.children) {
        if (child->name == "enable_condition")
            read_tags(*child, [&](const QuestTag& tag) { quest->add_enable_condition(tag); });
        else if (child->name == "sub_quests")
            for (const auto& sub_element : child->children)
                quest->add_sub_quest(read_sub_quest(*sub_element, *quest));
    }
    // Done after the loop over the children, so that the sub quests have been added before any of
    // them is enabled by name, wherever their element stands.
    if (element.find_attribute("enabled_sub_quests"))
        for (const std::string& name : split_names(ansi_attribute(element, "enabled_sub_quests")))
            quest->enable_sub_quest(name);
    return quest;
}

std::shared_ptr<SubQuest> read_sub_quest(const xml::Node& element, Quest& quest)
{
    auto sub_quest = std::make_shared<SubQuest>(&quest, element.name);
    sub_quest->set_holder(ansi_attribute(element, "holder"));
    sub_quest->set_header(wide_attribute(element, "header"));
    for (const auto& child : element.children) {
        if (child->name == "dialog")
            sub_quest->set_dialog(read_dialog(*child, *sub_quest));
        else if (child->name == "actions")
            read_tags(*child, [&](const QuestTag& tag) { sub_quest->add_action(tag); });
    }
    return sub_quest;
}

// Phrases and questions are added in the order of their elements, which is the order write_dialog
// writes them in.
std::shared_ptr<QuestDialog> read_dialog(const xml::Node& element, SubQuest& sub_quest)
{
    auto dialog = std::make_shared<QuestDialog>();
    for (const auto& child : element.children) {
        if (child->name == "phrase") {
            QuestDialogPhrase phrase;
            read_phrase(*child, phrase);
            dialog->add_phrase(phrase);
        } else if (child->name == "question") {
            dialog->add_question(read_question(*child, sub_quest));
        }
    }
    return dialog;
}

std::shared_ptr<QuestDialogQuestion> read_question(const xml::Node& element, SubQuest& sub_quest)
{
    QuestDialogPhrase phrase;
    // The question's own element carries the talker and text of its phrase; its children are the
    // answers.
    read_phrase(element, phrase);
    auto question = std::make_shared<QuestDialogQuestion>(&sub_quest, phrase);
    for (const auto& child : element.children)
        if (child->name == "answer")
            question->add_answer(read_answer(*child, *question));
    return question;
}

std::shared_ptr<QuestDialogAnswer> read_answer(const xml::Node& element, QuestDialogQuestion& question)
{
    auto answer = std::make_shared<QuestDialogAnswer>(&question, wide_attribute(element, "text"));
    for (const auto& child : element.children) {
        if (child->name == "active_if")
            read_tags(*child, [&](const QuestTag& tag) { answer->add_condition(tag); });
        else if (child->name == "dialog")
            answer->set_dialog(read_dialog(*child, *question.sub_quest()));
        else if (child->name == "actions")
            read_tags(*child, [&](const QuestTag& tag) { answer->add_action(tag); });
    }
    return answer;
}

void read_phrase(const xml::Node& element, QuestDialogPhrase& phrase)
{
    phrase.talker = ansi_attribute(element, "talker");
    phrase.text = wide_attribute(element, "text");
}

void write_quest(std::ostream& stream, const Quest& quest, int indent, bool with_texts)
{
    const int n = indent;
    stream << spaces(n) << "<!-- //////////////////// " << quest.name() << " //////////////////// -->"
           << std::endl;
    // The name goes out as it is, without escaping, so it must be a valid XML element name.
    stream << spaces(n) << "<" << quest.name();
    if (with_texts)
        stream << " header=" << quoted(quest.header());
    // Joined with "; ", a form split_names takes apart again: "first" and "second" become "first;
    // second", and the blank after the ";" is skipped on reading.
    std::string enabled;
    for (std::size_t i = 0; i < quest.enabled_sub_quests().size(); ++i)
        enabled += (i == 0 ? "" : "; ") + quest.enabled_sub_quests()[i];
    stream << " enabled_sub_quests=" << quoted(enabled) << ">" << std::endl << std::endl;
    write_tags(stream, "enable_condition", quest.enable_conditions(), n + 2);
    stream << std::endl << std::endl;
    stream << spaces(n + 2) << "<sub_quests>" << std::endl;
    for (const auto& [name, sub_quest] : quest.sub_quests())
        write_sub_quest(stream, *sub_quest, n + 4, with_texts);
    stream << std::endl << spaces(n + 2) << "</sub_quests>" << std::endl;
    // The closing element sits two spaces deep whatever the quest's indent.
    stream << std::endl << "  </" << quest.name() << ">" << std::endl << std::endl;
}

void write_sub_quest(std::ostream& stream, const SubQuest& sub_quest, int indent, bool with_texts)
{
    const int n = indent;
    stream << std::endl << spaces(n) << "<!-- " << sub_quest.name() << " -->" << std::endl;
    stream << spaces(n) << "<" << sub_quest.name() << " holder=" << quoted(sub_quest.holder());
    if (with_texts)
        stream << " header=" << quoted(sub_quest.header());
    stream << ">" << std::endl;
    if (sub_quest.dialog())
        write_dialog(stream, *sub_quest.dialog(), n + 2, with_texts);
    // Ends the line of the closing dialog element; without a dialogue it leaves an empty line
    // instead.
    stream << std::endl;
    write_tags(stream, "actions", sub_quest.actions(), n + 2);
    stream << std::endl << spaces(n) << "</" << sub_quest.name() << ">" << std::endl;
}

void write_dialog(std::ostream& stream, const QuestDialog& dialog, int indent, bool with_texts)
{
    stream << spaces(indent) << "<dialog>" << std::endl;
    // Items stand two spaces deeper than the dialog element. The flusher lives just for this
    // dialogue, so nested ones cannot disturb its indent.
    DialogFlusher flusher(stream, indent + 2, with_texts);
    for (std::size_t i = 0; i < dialog.size(); ++i) {
        // Hands the item to the flusher's on_phrase or on_question; the line end those leave out
        // follows here.
        dialog.visit_item(flusher, i);
        stream << std::endl;
    }
    stream << spaces(indent) << "</dialog>";
}

// Gives one self-closed element without indent or line end. A tag "give" with the attribute id of
// 5 becomes <give id="5" />.
void write_tag(std::ostream& stream, const QuestTag& tag)
{
    stream << "<" << tag.name();
    for (const auto& [key, value] : tag.attributes())
        stream << " " << key << "=" << quoted(value);
    stream << " />";
}

} // namespace vantr::lumora::quests
