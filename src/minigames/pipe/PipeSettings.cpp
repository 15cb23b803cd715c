/*
 * Fills the settings of one pipe board in a single pass over an attribute document; the
 * constructor does all the reading, and a bad entry ends it with an exception. Board entries are
 * looked up under the given id, piece types under the shared "pipe/elements". Numbered entries are
 * read from 0 up to the first absent number. The piece types have to be read before the cells,
 * because a cell names its type by id and is stored with that type's index.
 */
#include "minigames/pipe/PipeSettings.h"

#include "vantr/Throw.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

#include <map>

namespace vantr::pipe {

namespace {

// Each side of the board at most: every cell is a catalogue entry of its
// own, and a mistyped size must not ask for the whole memory.
constexpr int kMaxSide = 256;

// The key and its text follow the message, so the designer finds the entry.
int side_of(char letter, const std::string& key, const std::string& text)
{
    switch (letter) {
    case 'U': return 0;
    case 'R': return 1;
    case 'D': return 2;
    case 'L': return 3;
    default: throw_exception(("UNREACHABLE POINT REACHED: " + key + " \"" + text + "\"").c_str());
    }
}

PipeElementType read_type(const lumora::XmlAttributesReader& document, const std::string& prefix)
{
    PipeElementType type;
    type.name = lumora::setting_str(document, prefix + "/@id");
    type.rows_in_animations = lumora::setting_int(document, prefix + "/@rows_in_animations");
    type.animation_time = lumora::setting_float(document, prefix + "/@animation_time");
    // The numbering must have no gap: with connection0 and connection2 alone, reading stops after
    // connection0.
    for (int n = 0;; ++n) {
        const std::string key = prefix + "/@connection" + int_to_str(n);
        if (!document.exists(key))
            break;
        const std::string text = document.get(key);
        // A letter beyond the end of the text becomes '\0', which side_of rejects, so an empty
        // text fails with its key in the message.
        const auto side = [&](std::size_t i) { return side_of(i < text.size() ? text[i] : '\0', key, text); };
        // "U" is the open end 0, "UR" the passage between sides 0 and 1. Letters after the second
        // are ignored.
        if (text.size() == 1)
            type.open_ends.push_back(side(0));
        else
            type.passages.emplace_back(side(0), side(1));
    }
    return type;
}

} // namespace

PipeSettings::PipeSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                           std::function<math::Point2<int>()> cursor_source, std::function<void()> turn)
    : cursor(std::move(cursor_source)), turn_notice(std::move(turn))
{
    const std::string board = id + "/board";
    board_pos = lumora::setting_point_truncated(document, board + "/@pos");
    const math::Point2<int> rows_cols = lumora::setting_point_truncated(document, board + "/@rows_cols");
    // A negative size becomes 0 and gives a board without cells.
    rows = std::max(rows_cols.x, 0);
    columns = std::max(rows_cols.y, 0);
    // Checked before the sizes are multiplied or memory is reserved; at the limit there are 65536
    // cells.
    if (rows > kMaxSide || columns > kMaxSide)
        VANTR_THROW_RUNTIME_ERROR("Pipe game \"" + id + "\": the board is larger than " + int_to_str(kMaxSide) +
                                  " cells a side");
    cells_images_dir = lumora::setting_str(document, board + "/@cells_images_dir");
    piece_size = lumora::setting_point_truncated(document, "pipe/elements/@size");
    time_up = lumora::setting_float(document, "pipe/elements/@time_up");
    time_down = lumora::setting_float(document, "pipe/elements/@time_down");
    time_activation = lumora::setting_float(document, "pipe/elements/@time_activation");

    for (int n = 0;; ++n) {
        const std::string prefix = board + "/need_connect" + int_to_str(n);
        if (!document.exists(prefix + "/@cell0") || !document.exists(prefix + "/@cell1"))
            break;
        const math::Point2<int> first = lumora::setting_point_truncated(document, prefix + "/@cell0");
        const math::Point2<int> second = lumora::setting_point_truncated(document, prefix + "/@cell1");
        // The document gives row before column, so the pair is swapped: (2, 5) is stored as column
        // 5, row 2.
        need_connect.push_back({{first.y, first.x}, {second.y, second.x}});
    }

    std::map<std::string, int> type_index;
    for (int n = 0;; ++n) {
        const std::string prefix = "pipe/elements/element" + int_to_str(n);
        if (!document.exists(prefix + "/@id"))
            break;
        element_types.push_back(read_type(document, prefix));
        // With a repeated id the first type keeps the name; the later one stays in element_types,
        // so that n still matches its index there.
        type_index.emplace(element_types.back().name, n);
    }
    // Cells fall back to type 0, so a board with cells needs at least one type.
    if (element_types.empty() && rows * columns > 0)
        VANTR_THROW_RUNTIME_ERROR("Pipe game \"" + id + "\": no piece types under pipe/elements");

    cells.reserve(std::size_t(rows) * std::size_t(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string cell = board + "/cell_" + int_to_str(row) + "_" + int_to_str(column);
            const auto type = type_index.find(lumora::setting_str(document, cell + "/@element_id"));
            const std::string situation_key = cell + "/@situation";
            // An unknown type id selects the first type, and a cell without a situation gets -1, a
            // piece the player can turn.
            cells.push_back({type == type_index.end() ? 0 : type->second,
                             document.exists(situation_key) ? lumora::setting_int(document, situation_key) : -1});
        }
    }
}

} // namespace vantr::pipe
