// The demo's texts in the boxes its screens draw them into, laid out with
// the demo's fonts by the game's own line breaking: none runs out of its
// box, is cut, or runs under a button beside it. A failure names the text,
// its key and the box. The task list's rows of pictures are held to their
// box too.

#include "DemoDataApp.h"

#include "framework/graphics/Font.h"
#include "platform/system/CodePage.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"
#include "lumora/xml/Document.h"
#include "vantr/Box2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vantr::lumora::Skin;
using vantr::math::Box2;

// A box's place in the message of a failure.
std::string shown(const Box2<int>& box)
{
    return "(" + std::to_string(box.left) + "," + std::to_string(box.top) + " " + std::to_string(box.lx()) + "x" +
           std::to_string(box.bottom - box.top) + ")";
}

bool overlap(const Box2<int>& a, const Box2<int>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a text is drawn: the box its screen gives it, the font, how its
// lines are broken and aligned, and the buttons that stand beside it.
struct TextPlace
{
    std::string name;
    Vorn::Font* font = nullptr;
    Box2<int> box;
    bool break_words = true;
    bool centred = false;
    std::vector<std::pair<std::string, Box2<int>>> buttons;
};

// What is wrong with the text in its place; empty when it fits.
std::string misfit(const TextPlace& place, const std::wstring& text)
{
    if (!place.font)
        return "no font";
    vantr::lumora::TextSpot spot;
    spot.set_font(place.font);
    spot.set_break_words(place.break_words);
    spot.set_dimensions(place.box.dimensions());
    spot.set_text(text);
    std::string faults;
    const int step = place.font->Height() + place.font->LineSpacingOffset();
    int top = place.box.top;
    for (const std::wstring& line : spot.lines()) {
        const int width = place.font->StringWidth(line);
        const int left = place.centred ? place.box.left + (place.box.lx() - width) / 2 : place.box.left;
        const Box2<int> drawn(left, top, left + width, top + place.font->Height());
        const std::string quoted = " the line \"" + platform::wide_to_utf8(line) + "\" " + shown(drawn);
        if (drawn.left < place.box.left || drawn.right > place.box.right)
            faults += quoted + " is wider than the box;";
        if (drawn.bottom > place.box.bottom)
            faults += quoted + " is below the box;";
        for (const auto& [name, button] : place.buttons)
            if (overlap(drawn, button))
                faults += quoted + " runs under the button " + name + " " + shown(button) + ";";
        top += step;
    }
    return faults;
}

void expect_fits(const TextPlace& place, const std::string& key, const std::wstring& text)
{
    const std::string fault = misfit(place, text);
    EXPECT_TRUE(fault.empty()) << "\"" << platform::wide_to_utf8(text) << "\" (" << key << ") in " << place.name << " "
                               << shown(place.box) << ":" << fault;
}

Box2<int> box_at(Skin& skin, const std::string& path)
{
    return Box2<int>::from_position_dimensions(skin.position(path), skin.dimensions(path));
}

// The button of the skin path: its place, as big as its kind's buttons.
Box2<int> button_at(Skin& skin, const std::string& path)
{
    std::string type;
    const std::string base = skin.string_if_exists(path, "type", type) ? "menu/buttons/" + type : path;
    return Box2<int>::from_position_dimensions(skin.position(path), skin.dimensions(base));
}

// The skin paths whose attribute `attribute` is in the skin, in key order.
std::vector<std::string> paths_with(const Skin& skin, const std::string& attribute)
{
    const std::string suffix = "/@" + attribute;
    std::vector<std::string> paths;
    for (const auto& [key, value] : skin.values())
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            paths.push_back(key.substr(0, key.size() - suffix.size()));
    return paths;
}

// The buttons among the children of the skin path: those of a kind that
// stand at a place of their own.
std::vector<std::pair<std::string, Box2<int>>> buttons_below(Skin& skin, const std::string& path)
{
    std::vector<std::pair<std::string, Box2<int>>> buttons;
    for (const std::string& button : paths_with(skin, "type"))
        if (button.rfind(path + "/", 0) == 0 && button.find('/', path.size() + 1) == std::string::npos &&
            skin.value_exist(button, "position"))
            buttons.emplace_back(button, button_at(skin, button));
    return buttons;
}

// Every element below `path` of the language's texts, with its key.
void walk_texts(const vantr::lumora::xml::Node& node, const std::string& key,
                const std::function<void(const vantr::lumora::xml::Node&, const std::string&)>& visit)
{
    visit(node, key);
    for (const auto& child : node.children)
        walk_texts(*child, key + "/" + child->name, visit);
}

class DemoTextsFit : public testing::Test
{
protected:
    void SetUp() override { app.load_group("Common"); }

    Skin& skin() const { return *vantr::lumora::skin(); }
    Skin& common() const { return *vantr::lumora::common_skin(); }
    // The texts' element at the key ("menu/dialogs/quests").
    std::shared_ptr<vantr::lumora::xml::Node> texts_at(const std::string& key) const
    {
        auto node = m_texts.find_node(key);
        EXPECT_TRUE(node) << key << " in the texts";
        return node;
    }

    menutest::DemoDataApp app;

private:
    vantr::lumora::xml::Document m_texts{"data/en.xml"};
};

TEST_F(DemoTextsFit, ButtonsHoldTheirCaptions)
{
    int buttons = 0;
    for (const std::string& path : paths_with(skin(), "text_path")) {
        std::string type;
        const std::string base = skin().string_if_exists(path, "type", type) ? "menu/buttons/" + type : path;
        const std::string key = "menu/buttons/" + skin().raw_string(path, "text_path");
        const Box2<int> box = button_at(skin(), path);
        for (const char* look : {"normal", "active", "selected", "disabled"}) {
            Vorn::Font* own = skin().find_font(base + "/" + look + "/font");
            // A single line, centred; words are not broken on a button.
            const TextPlace place{path + " (" + look + ")", own ? own : skin().find_font(base + "/font"), box, false,
                                  true, {}};
            expect_fits(place, key, skin().text(key));
        }
        ++buttons;
    }
    EXPECT_GT(buttons, 20);
}

TEST_F(DemoTextsFit, NoticesAndQuestionsHoldTheirTitlesAndTexts)
{
    int dialogs = 0;
    for (const std::string& path : paths_with(skin(), "type")) {
        const std::string type = "menu/dialogs/" + skin().raw_string(path, "type");
        if (!skin().value_exist(type + "/title", "position") || !skin().value_exist(path + "/text", "position"))
            continue;
        // In the dialog's own frame: the panel's size, the text box and the
        // buttons placed on it.
        const Box2<int> panel = Box2<int>::from_position_dimensions({0, 0}, skin().dimensions(type));
        const Box2<int> title_line(0, skin().position(type + "/title").y, panel.right, panel.bottom);
        // A screen whose texts the language does not hold at its own path
        // takes them from elsewhere as it is shown.
        if (skin().has_text(path + "/@title"))
            expect_fits({path + " (title)", skin().path_font(type + "/title/font"), title_line, false, true, {}},
                        path + "/@title", skin().text(path + "/@title"));
        const Box2<int> text_box = skin().value_exist(path + "/text", "dimensions")
                                       ? box_at(skin(), path + "/text")
                                       : Box2<int>::from_position_size(skin().position(path + "/text"), panel.right,
                                                                       panel.bottom);
        const TextPlace text{path + "/text", skin().path_font(type + "/text/font"), text_box, true, true,
                             buttons_below(skin(), path)};
        if (skin().has_text(path + "/@text"))
            expect_fits(text, path + "/@text", skin().text(path + "/@text"));
        ++dialogs;
    }
    EXPECT_GT(dialogs, 10);
}

TEST_F(DemoTextsFit, QuestDialoguesHoldTheirLinesAndAnswers)
{
    const std::string dialog = "menu/quest_dialog";
    auto buttons = buttons_below(skin(), dialog);
    for (const char* arrow : {"/next", "/prev"})
        buttons.emplace_back(dialog + arrow, box_at(skin(), dialog + arrow));
    const TextPlace line{dialog + "/text", skin().font("root/quests/font"), box_at(skin(), dialog + "/text"), true,
                         false, buttons};
    const std::string answer_kind = "menu/buttons/" + skin().raw_string(dialog + "/answer", "type");
    const TextPlace answer{dialog + "/answer", skin().find_font(answer_kind + "/font"),
                           Box2<int>::from_position_dimensions({0, 0}, skin().dimensions(answer_kind)), false, true,
                           {}};
    int lines = 0;
    int answers = 0;
    walk_texts(*texts_at("menu/dialogs/quests"), "menu/dialogs/quests",
               [&](const vantr::lumora::xml::Node& node, const std::string& key) {
                   const vantr::lumora::xml::Attribute* text = node.find_attribute("text");
                   if (!text)
                       return;
                   const bool is_answer = node.name.rfind("answer_", 0) == 0;
                   expect_fits(is_answer ? answer : line, key + "/@text", text->value);
                   ++(is_answer ? answers : lines);
               });
    EXPECT_GT(lines, 10);
    EXPECT_GT(answers, 3);
}

TEST_F(DemoTextsFit, CreditsHoldTheirCaptions)
{
    const std::string slides = "menu/credits/slides";
    const TextPlace caption{slides + "/text", common().path_font(slides + "/text"), box_at(common(), slides + "/text"),
                            false, true, {}};
    int captions = 0;
    for (; skin().has_text(slides + "/slide" + std::to_string(captions)); ++captions) {
        const std::string key = slides + "/slide" + std::to_string(captions);
        expect_fits(caption, key, skin().text(key));
    }
    EXPECT_EQ(captions, 3);
}

TEST_F(DemoTextsFit, CaptionsOfPicturesHoldTheirTexts)
{
    // The comics' captions under each picture.
    const TextPlace comics{"menu/comics/text", skin().path_font("menu/comics/text/font"),
                           box_at(skin(), "menu/comics/text"), true, false, buttons_below(skin(), "menu/comics")};
    int texts = 0;
    for (const auto& set : texts_at("menu/comics")->children)
        for (const auto& attribute : set->attributes) {
            expect_fits(comics, "menu/comics/" + set->name + "/@" + attribute.name, attribute.value);
            ++texts;
        }
    EXPECT_GT(texts, 5);

    // The closing screen's line and each room's own.
    const std::string scaling = "menu/ScalingGameScreen";
    expect_fits({scaling + "/text_1", skin().find_font(scaling + "/text_1"), box_at(skin(), scaling + "/text_1"), false,
                 true, {}},
                scaling + "/text_1", skin().text(scaling + "/text_1"));
    const TextPlace room{scaling + "/text", skin().find_font(scaling + "/text"), box_at(common(), scaling + "/text"),
                         false, true, {}};
    for (const auto& level : texts_at(scaling)->children)
        if (level->name != "text_1")
            expect_fits(room, scaling + "/" + level->name, skin().text(scaling + "/" + level->name));

    // The gallery's caption under the picture.
    const TextPlace gallery{"menu/GalleryScreen/text", skin().font("menu/GalleryScreen/text"),
                            box_at(common(), "menu/GalleryScreen/text"), false, true, {}};
    for (const auto& trophy : texts_at("menu/trophies")->attributes)
        expect_fits(gallery, "menu/trophies/@" + trophy.name, trophy.value);
}

TEST_F(DemoTextsFit, TaskListTitlesAndPicturesFitTheirCells)
{
    const std::string list = "menu/game/interface/tasks_list";
    const int cell_width = skin().dimensions(list).width / skin().int_value(list, "cols_num");
    // Every row the panel fills must fit its box, or the element is not
    // shown and its task leaves the list: rows of titles under the list's
    // title, rows of pictures in the whole box (a level searched by
    // pictures names no title).
    const int rows = skin().int_value(list, "rows_num");
    const int gaps = (rows - 1) * skin().int_value(list, "elements_interval_y");
    const int height = skin().dimensions(list).height;
    const int title = skin().path_font(list + "/title_font")->Height();
    EXPECT_LE(rows * skin().int_value(list, "element_text_ly") + gaps, height - title) << list << ": rows of titles";
    EXPECT_LE(rows * skin().int_value(list, "element_image_ly") + gaps, height) << list << ": rows of pictures";

    const TextPlace cell{list + " (a cell)", skin().path_font(list + "/elements_font"),
                         Box2<int>(0, 0, cell_width, skin().int_value(list, "element_text_ly")), false, true, {}};
    int titles = 0;
    walk_texts(*texts_at("menu/objs"), "menu/objs", [&](const vantr::lumora::xml::Node&, const std::string& key) {
        if (key == "menu/objs")
            return;
        expect_fits(cell, key, skin().text(key));
        ++titles;
    });
    EXPECT_GT(titles, 10);
}

} // namespace
