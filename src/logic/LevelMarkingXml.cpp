// The level description's own file ("<level>.xml"): play-parameter sets,
// windows, planes, persons, prize and default results.
#include "logic/LevelMarking.h"

#include "framework/app/xml/XMLParser.h"
#include "logic/Game.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

#include <exception>
#include <limits>
#include <stdexcept>

namespace vantr::game::logic {

namespace {

// The window `n` of a level file: its position and dimensions, when both
// exist. A window whose far corner no int holds is none; `fault` says so.
bool read_window(const lumora::XmlAttributesReader& reader, int n, LevelMarking::Window& window, std::string& fault)
{
    const std::string path = "level/window" + std::to_string(n);
    if (!reader.exists(path + "/@position") || !reader.exists(path + "/@dimensions"))
        return false;
    const math::Point2<int> position = math::point2i_from_str(reader.get(path + "/@position"));
    const math::Point2<int> dimensions = math::point2i_from_str(reader.get(path + "/@dimensions"));
    const long long right = static_cast<long long>(position.x) + dimensions.x;
    const long long bottom = static_cast<long long>(position.y) + dimensions.y;
    constexpr long long kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (right < kMin || right > kMax || bottom < kMin || bottom > kMax) {
        fault = path + " reaches past the coordinates of a screen (position " + reader.get(path + "/@position") +
                ", dimensions " + reader.get(path + "/@dimensions") + ")";
        return false;
    }
    window = {position.x, position.y, int(right), int(bottom)};
    return true;
}

// Whether the file holds an element and parses to its end: the readers
// below keep what they read before a parse error, and an empty, cut or
// damaged level must not load in part.
bool parses_to_the_end(const std::string& file_name)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile(file_name))
        return false;
    bool any_element = false;
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
        any_element = any_element || element.type == Vorn::XmlElement::Start;
    return any_element && !parser.Failed();
}

// Runs the reader of the part at `path`. Its failures keep their own text
// (a value that does not convert, one the game has no meaning for), which
// their throw has already logged, with the level file and the place after
// it. A kind of part the game does not implement keeps its own exception.
[[noreturn]] void refuse_part(const std::string& file_name, const std::string& path, const std::exception& fault)
{
    throw std::runtime_error(std::string(fault.what()) + " (in " + file_name + " at " + path + ")");
}

template <class Read>
auto read_part(const std::string& file_name, const std::string& path, Read read)
{
    try {
        return read();
    } catch (const std::runtime_error& fault) {
        refuse_part(file_name, path, fault);
    } catch (const std::logic_error& fault) {
        refuse_part(file_name, path, fault);
    }
}

int int_or_zero(const std::string& file_name, const lumora::XmlAttributesReader& reader, const std::string& key)
{
    return read_part(file_name, key,
                     [&] { return reader.exists(key) ? int(lumora::ConfigAttribute(reader.get(key))) : 0; });
}

} // namespace

void LevelMarking::load_level_xml(Game& game, const std::string& file_name)
{
    lumora::XmlAttributesReader level_reader;
    lumora::xml::Document document;
    if (!parses_to_the_end(file_name) || !level_reader.load(file_name) || !document.load(file_name))
        VANTR_THROW_RUNTIME_ERROR("Could not open: " + file_name);

    // One unnumbered set may come first; the numbered ones end at the first gap.
    const ObjsDataManager& catalogue = *game.objs_data_manager();
    for (int n = -1;; ++n) {
        const std::string path = n < 0 ? "level/play_params" : "level/play_params" + std::to_string(n);
        m_play_params.emplace_back();
        if (!read_part(file_name, path,
                       [&] { return m_play_params.back().load_xml(catalogue, file_name, level_reader, path); })) {
            m_play_params.pop_back();
            if (n >= 0)
                break;
        }
    }
    VANTR_EXPECT(!m_play_params.empty());

    Window window;
    std::string fault;
    for (int n = 0; read_window(level_reader, n, window, fault); ++n)
        m_windows.push_back(window);
    if (!fault.empty())
        VANTR_THROW_RUNTIME_ERROR("Wrong window in " + file_name + ": " + fault);
    for (int n = 0;; ++n) {
        const std::string key = "level/plane" + std::to_string(n) + "/@dimensions";
        if (!level_reader.exists(key))
            break;
        const math::Point2<int> size = math::point2i_from_str(level_reader.get(key));
        m_planes.push_back({size.x, size.y});
    }

    for (int n = 0;; ++n) {
        PersonInfo person;
        const std::string path = "level/persons/person_" + std::to_string(n);
        if (!read_part(file_name, path, [&] { return person.read_xml(level_reader, document, path); }))
            break;
        m_persons.push_back(std::move(person));
    }

    const std::size_t separator = m_fname.find_last_of("/\\");
    const std::string base = separator == std::string::npos ? m_fname : m_fname.substr(separator + 1);
    m_music_path = "data/music/" + base + ".txt";
    m_ambience_path = "data/sound/game/amb/" + base + ".xml";

    VANTR_EXPECT(level_reader.exists("level/@prize"));
    m_prize = int_or_zero(file_name, level_reader, "level/@prize");
    VANTR_EXPECT(level_reader.exists("level/results-default/@result_default"));
    VANTR_EXPECT(level_reader.exists("level/results-default/@result_default_delta"));
    m_result_default = int_or_zero(file_name, level_reader, "level/results-default/@result_default");
    m_result_default_delta = int_or_zero(file_name, level_reader, "level/results-default/@result_default_delta");
}

math::Dimensions2<int> LevelMarking::window_size(const std::string& file_name)
{
    lumora::XmlAttributesReader reader;
    Window window;
    std::string fault;
    if (!reader.load(file_name) || !read_window(reader, 0, window, fault)) {
        expect_failed("Could not load window size");
        return {0, 0};
    }
    return {window.right - window.left, window.bottom - window.top};
}

} // namespace vantr::game::logic
