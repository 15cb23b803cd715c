/*
 * Copies the texts of the quests from and to a language document. One walk over the map builds a
 * path for every header, phrase, question and answer and calls a visitor with it; loading answers
 * with the document's text, saving stores the text and answers nothing. Sharing the walk keeps the
 * paths of both directions the same, so a change to a path affects files already saved.
 */
#include "core/QuestTexts.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestMap.h"
#include "core/SubQuest.h"
#include "lumora/xml/Document.h"

#include <functional>
#include <optional>

namespace vantr::lumora::quests {

namespace {

// Visits every text place of the quests: `visit(path, attribute, text)`
// answers the text to put in its place, or nothing to leave it.
using TextVisitor =
    std::function<std::optional<std::wstring>(const std::string&, const char*, const std::wstring&)>;

void visit_dialog(const QuestDialog& dialog, const std::string& path, const TextVisitor& visit)
{
    for (std::size_t i = 0; i < dialog.size(); ++i) {
        if (QuestDialogPhrase* phrase = dialog.phrase(i)) {
            // The number is the item's place among all items, from 1: phrase, question, phrase
            // gives "phrase_1" and "phrase_3". Inserting an item therefore shifts the paths of the
            // phrases after it.
            if (auto text = visit(path + "/phrase_" + std::to_string(i + 1), "text", phrase->text))
                phrase->text = *text;
        } else if (QuestDialogQuestion* question = dialog.question(i)) {
            // Every question of a dialogue shares one place for its text.
            const std::string question_path = path + "/question";
            // The talker is not part of the texts document, so it is carried over when the phrase
            // is replaced.
            if (auto text = visit(question_path, "text", question->phrase().text))
                question->set_phrase({question->phrase().talker, *text});
            for (std::size_t j = 0; j < question->answer_count(); ++j) {
                QuestDialogAnswer& answer = *question->answer(j);
                const std::string answer_path = question_path + "/answer_" + std::to_string(j + 1);
                if (auto text = visit(answer_path, "text", answer.text()))
                    answer.set_text(*text);
                // A nested dialogue continues under its answer's path, as in
                // "question/answer_2/phrase_1".
                if (answer.dialog())
                    visit_dialog(*answer.dialog(), answer_path, visit);
            }
        }
    }
}

// The map is const, but its quests are reached through shared pointers and can still be changed,
// which loading relies on.
void visit_texts(const QuestMap& map, const std::string& root, const TextVisitor& visit)
{
    // The root "menu/dialogs" and a quest "a" give "menu/dialogs/quests/a"; an empty root must not
    // leave a leading slash.
    const std::string prefix = root.empty() ? "quests/" : root + "/quests/";
    for (const auto& [name, quest] : map.quests()) {
        const std::string quest_path = prefix + name;
        if (auto text = visit(quest_path, "header", quest->header()))
            quest->set_header(*text);
        for (const auto& [sub_name, sub_quest] : quest->sub_quests()) {
            const std::string sub_path = quest_path + "/sub_quests/" + sub_name;
            if (auto text = visit(sub_path, "header", sub_quest->header()))
                sub_quest->set_header(*text);
            if (sub_quest->dialog())
                visit_dialog(*sub_quest->dialog(), sub_path + "/dialog", visit);
        }
    }
}

} // namespace

bool load_quest_texts(const std::string& file_name, const std::string& root, QuestMap& map)
{
    xml::Document document;
    if (!document.load(file_name))
        return false;
    // A text the document lacks yields nothing, so the quest keeps the one it has.
    visit_texts(map, root, [&](const std::string& path, const char* attribute, const std::wstring&) {
        std::wstring text;
        return document.get_attribute(path, attribute, text) ? std::optional(text) : std::nullopt;
    });
    return true;
}

bool save_quest_texts(const std::string& file_name, const std::string& root, const QuestMap& map)
{
    xml::Document document;
    if (document.load(file_name)) {
        // Emptying the branch first removes texts of quests or items that are gone from the map,
        // which the walk below would never overwrite.
        if (const auto branch = document.find_node(root)) {
            branch->attributes.clear();
            branch->children.clear();
            branch->text.clear();
        }
    } else {
        // Starting from a fresh document keeps anything a failed load may have left out of the
        // saved file.
        document = xml::Document();
    }
    visit_texts(map, root, [&](const std::string& path, const char* attribute, const std::wstring& text) {
        document.set_attribute(path, attribute, text);
        // An empty answer makes the walk leave the quests as they are.
        return std::optional<std::wstring>();
    });
    return document.save(file_name);
}

} // namespace vantr::lumora::quests
