/*
 * Stores a quest map in a binary object stream and rebuilds it from one. The stream carries no
 * field names, so each reader must take the fields in the exact order its writer puts them, and a
 * change on one side needs the same change on the other. Structured records begin with a version,
 * optional parts with a one-byte flag and repeated parts with a count. Failure travels in the
 * state of the stream: it ends the reading loops, and an item, answer, sub quest or quest during
 * whose reading the stream failed is not added to its parent.
 */
#include "core/QuestsState.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestMap.h"
#include "core/SubQuest.h"
#include "logic/ListCount.h"
#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"

#include <ostream>

namespace vantr::lumora::quests {

namespace {

using game::logic::read_list;
using game::logic::write_list;

// The least bytes a record takes: its version and, for each list or
// string in it, a count.
constexpr std::size_t kVersionBytes = 4;
constexpr std::size_t kStringBytes = 4;
// 12 bytes: 4 for the version, 4 for the count of the name and 4 for the number of attributes.
// These minimums must not exceed what a writer can put out, or a valid short record would be
// refused.
constexpr std::size_t kTagBytes = kVersionBytes + kStringBytes + 4;

void write_version(io::OStream& stream)
{
    stream.write_pod4(std::int32_t(0));
}

// Steps over the four bytes of the version; the value is not used, so nothing in the readers
// depends on it.
void read_version(io::IStream& stream)
{
    std::int32_t version = 0;
    stream.read_pod4(version);
}

// One byte, which the minimum sizes below count as 1.
void write_bool(io::OStream& stream, bool value)
{
    stream.write_pod1(value);
}

std::string read_narrow(io::IStream& stream)
{
    std::string text;
    io::read_string(stream, text);
    return text;
}

std::wstring read_wide(io::IStream& stream)
{
    std::wstring text;
    io::read_wstring(stream, text);
    return text;
}

bool read_bool(io::IStream& stream)
{
    // Starts as false, so that a read that stores nothing counts as an absent part.
    bool value = false;
    stream.read_pod1(value);
    return value;
}

// A count of records of at least `element_size` bytes each; 0 when the
// stream cannot hold them.
std::uint32_t read_count(io::IStream& stream, std::size_t element_size)
{
    std::uint32_t count = 0;
    return stream.read_count(count, element_size) ? count : 0;
}

void write_tag(io::OStream& stream, const QuestTag& tag)
{
    write_version(stream);
    io::write_string(stream, tag.name());
    stream.write_pod4(std::int32_t(tag.attributes().size()));
    for (const auto& [key, value] : tag.attributes()) {
        io::write_string(stream, key);
        io::write_string(stream, value);
    }
}

// Replaces the tag as a whole, so attributes it held before do not survive.
void read_tag(io::IStream& stream, QuestTag& tag)
{
    read_version(stream);
    tag = QuestTag(read_narrow(stream));
    // An attribute is two strings, so it takes at least 8 bytes.
    const std::uint32_t count = read_count(stream, 2 * kStringBytes);
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        // The key is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; with both reads inside the call, key and value could change
        // places.
        const std::string key = read_narrow(stream);
        tag.set(key, read_narrow(stream));
    }
}

void write_tags(io::OStream& stream, const std::vector<QuestTag>& tags)
{
    write_list(stream, tags, write_tag);
}

std::vector<QuestTag> read_tags(io::IStream& stream)
{
    std::vector<QuestTag> tags;
    read_list(stream, tags, kTagBytes, read_tag);
    return tags;
}

// Names are bare strings without a version, which is why read_names gives the size of a string's
// count alone as the minimum.
void write_names(io::OStream& stream, const std::vector<std::string>& names)
{
    write_list(stream, names, [](io::OStream& out, const std::string& name) { io::write_string(out, name); });
}

std::vector<std::string> read_names(io::IStream& stream)
{
    std::vector<std::string> names;
    read_list(stream, names, kStringBytes, io::read_string);
    return names;
}

void write_phrase(io::OStream& stream, const QuestDialogPhrase& phrase)
{
    write_version(stream);
    io::write_string(stream, phrase.talker);
    io::write_wstring(stream, phrase.text);
}

void read_phrase(io::IStream& stream, QuestDialogPhrase& phrase)
{
    read_version(stream);
    phrase.talker = read_narrow(stream);
    phrase.text = read_wide(stream);
}

// Writes the items in order. An item has two flags, each followed by its part when that is
// present: first the phrase, then the question with its answers. An answer's nested dialogue is
// written by calling this function again, in the middle of the answer's record.
void write_dialog(io::OStream& stream, const QuestDialog& dialog)
{
    write_version(stream);
    stream.write_pod4(std::int32_t(dialog.size()));
    for (const QuestDialog::Item& item : dialog.items()) {
        write_version(stream);
        write_bool(stream, item.phrase != nullptr);
        if (item.phrase)
            write_phrase(stream, *item.phrase);
        write_bool(stream, item.question != nullptr);
        if (item.question) {
            const QuestDialogQuestion& question = *item.question;
            write_version(stream);
            write_phrase(stream, question.phrase());
            stream.write_pod4(std::int32_t(question.answer_count()));
            for (std::size_t i = 0; i < question.answer_count(); ++i) {
                const QuestDialogAnswer& answer = *question.answer(i);
                write_version(stream);
                io::write_wstring(stream, answer.text());
                write_bool(stream, answer.dialog() != nullptr);
                if (answer.dialog())
                    write_dialog(stream, *answer.dialog());
                // Actions go before conditions here, the reverse of the XML layout; DialogReader
                // takes them in this same order.
                write_tags(stream, answer.actions());
                write_tags(stream, answer.conditions());
            }
        }
    }
}

// Reads dialogues nested in answers; the depth is bounded so that a damaged
// stream cannot exhaust the call stack.
class DialogReader
{
public:
    DialogReader(io::IStream& stream, SubQuest& sub_quest) : m_stream(stream), m_sub_quest(sub_quest) {}

    std::shared_ptr<QuestDialog> read_dialog()
    {
        auto dialog = std::make_shared<QuestDialog>();
        // The outermost dialogue counts as depth 1, so a depth equal to kMaxNesting is still read
        // and the next one fails the stream. The failed state then ends the loops of the enclosing
        // levels as well.
        if (++m_depth > io::IStream::kMaxNesting) {
            m_stream.setstate(io::Stream::failbit, TextualErrorInfo("Quest dialogues nest too deep."));
            return dialog;
        }
        read_version(m_stream);
        // An item takes at least its version and two flags.
        const std::uint32_t count = read_count(m_stream, kVersionBytes + 2);
        for (std::uint32_t i = 0; i < count && m_stream; ++i) {
            QuestDialog::Item item;
            read_version(m_stream);
            if (read_bool(m_stream)) {
                item.phrase = std::make_shared<QuestDialogPhrase>();
                read_phrase(m_stream, *item.phrase);
            }
            if (read_bool(m_stream))
                item.question = read_question();
            // An item cut short by a failure is dropped, while the items before it stay in the
            // dialogue.
            if (m_stream)
                dialog->add_item(item);
        }
        // Leaving a dialogue gives its level back, so the limit applies to nesting and not to the
        // number of dialogues side by side.
        --m_depth;
        return dialog;
    }

private:
    // Mirrors the question part of write_dialog, whose presence flag the caller has already taken.
    std::shared_ptr<QuestDialogQuestion> read_question()
    {
        auto question = std::make_shared<QuestDialogQuestion>(&m_sub_quest);
        read_version(m_stream);
        QuestDialogPhrase phrase;
        read_phrase(m_stream, phrase);
        question->set_phrase(phrase);
        // An answer takes at least its version, its text, a flag and two lists.
        const std::uint32_t count = read_count(m_stream, kVersionBytes + kStringBytes + 1 + 8);
        for (std::uint32_t i = 0; i < count && m_stream; ++i) {
            auto answer = std::make_shared<QuestDialogAnswer>(question.get());
            read_version(m_stream);
            answer->set_text(read_wide(m_stream));
            if (read_bool(m_stream))
                answer->set_dialog(read_dialog());
            for (const QuestTag& action : read_tags(m_stream))
                answer->add_action(action);
            for (const QuestTag& condition : read_tags(m_stream))
                answer->add_condition(condition);
            if (m_stream)
                question->add_answer(answer);
        }
        return question;
    }

    io::IStream& m_stream;
    // Given to the questions of each level, since nested dialogues belong to the same sub quest.
    SubQuest& m_sub_quest;
    std::size_t m_depth = 0;
};

void write_sub_quest(io::OStream& stream, const SubQuest& sub_quest)
{
    write_version(stream);
    io::write_string(stream, sub_quest.name());
    io::write_wstring(stream, sub_quest.header());
    io::write_string(stream, sub_quest.holder());
    write_tags(stream, sub_quest.actions());
    write_bool(stream, sub_quest.dialog() != nullptr);
    if (sub_quest.dialog())
        write_dialog(stream, *sub_quest.dialog());
}

std::shared_ptr<SubQuest> read_sub_quest(io::IStream& stream, Quest& quest)
{
    read_version(stream);
    // The name stands first in the record because the constructor needs it.
    auto sub_quest = std::make_shared<SubQuest>(&quest, read_narrow(stream));
    sub_quest->set_header(read_wide(stream));
    sub_quest->set_holder(read_narrow(stream));
    for (const QuestTag& action : read_tags(stream))
        sub_quest->add_action(action);
    if (read_bool(stream))
        sub_quest->set_dialog(DialogReader(stream, *sub_quest).read_dialog());
    return sub_quest;
}

void write_quest(io::OStream& stream, const Quest& quest)
{
    write_version(stream);
    io::write_string(stream, quest.name());
    io::write_wstring(stream, quest.header());
    io::write_wstring(stream, quest.detail());
    write_bool(stream, quest.started());
    stream.write_pod4(std::int32_t(quest.status()));
    write_tags(stream, quest.enable_conditions());
    write_names(stream, quest.enabled_sub_quests());
    write_names(stream, quest.pending_sub_quests());
    stream.write_pod4(std::int32_t(quest.sub_quests().size()));
    // The key of the map is not written apart: the sub quest's record holds its name.
    for (const auto& [name, sub_quest] : quest.sub_quests())
        write_sub_quest(stream, *sub_quest);
}

std::shared_ptr<Quest> read_quest(io::IStream& stream, QuestMap& map)
{
    read_version(stream);
    auto quest = std::make_shared<Quest>(&map, read_narrow(stream));
    quest->set_header(read_wide(stream));
    quest->set_detail(read_wide(stream));
    quest->set_started(read_bool(stream));
    // The status is passed on as the number read, with no check of its range; 0 stands when
    // nothing could be read.
    std::int32_t status = 0;
    stream.read_pod4(status);
    quest->set_status(status);
    for (const QuestTag& condition : read_tags(stream))
        quest->add_enable_condition(condition);
    // Both lists are set whole, before the sub quests they name are read. The XML reader works the
    // other way round, enabling names one by one after the sub quests are added.
    quest->set_enabled_sub_quests(read_names(stream));
    quest->set_pending_sub_quests(read_names(stream));
    // A sub quest takes at least its version, two strings, a text, a list and a flag.
    const std::uint32_t count = read_count(stream, kVersionBytes + 3 * kStringBytes + 4 + 1);
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        const std::shared_ptr<SubQuest> sub_quest = read_sub_quest(stream, *quest);
        // A sub quest takes at least 21 bytes: 4 for the version, 12 for its three strings, 4 for
        // the list and 1 for the flag. One that failed on the way is left out.
        if (stream)
            quest->add_sub_quest(sub_quest);
    }
    return quest;
}

} // namespace

void write_quests_state(io::OStream& stream, const QuestMap& map)
{
    write_version(stream);
    // The count must match the number of quests that follow, as nothing else marks the end of the
    // list.
    stream.write_pod4(std::int32_t(map.quests().size()));
    for (const auto& [name, quest] : map.quests())
        write_quest(stream, *quest);
}

void read_quests_state(io::IStream& stream, QuestMap& map)
{
    read_version(stream);
    // Cleared before the count is read, so a stream that fails at once leaves the map empty and
    // the former quests gone.
    map.clear();
    // A quest takes at least its version, a string, two texts, a flag, its
    // status, three lists and a count.
    const std::uint32_t count = read_count(stream, kVersionBytes + 3 * kStringBytes + 1 + 4 + 12 + 4);
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        const std::shared_ptr<Quest> quest = read_quest(stream, map);
        // Checked before the quest is added: if the second of three quests is damaged, the map
        // ends up with the first alone, and the third is not tried.
        if (!stream)
            break;
        map.add(quest);
        // Logs a quest once it is in the map; a status of 1 shows as done and any other value as
        // in progress.
        LogChannel::unnamed_info().entry() << quest->name() << (quest->status() == 1 ? " done" : " in progress")
                                           << std::endl;
    }
}

} // namespace vantr::lumora::quests
