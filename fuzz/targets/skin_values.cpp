// A skin file's values and texts as the screens read them, the input being
// both the skin and its text table: every attribute read as a pair, a
// colour, a number and a flag, every text with its placeholders replaced.
// A value that does not read is refused with a message naming it.
#include "lumora/gui/Skin.h"

#include "support/FuzzInput.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = fuzzsupport::InputFile(data, size, "skin.xml");
    vantr::lumora::Skin skin(nullptr, file, "en", file, true);
    int read = 0;
    for (const auto& [key, value] : skin.values()) {
        const auto at = key.rfind("/@");
        if (at == std::string::npos || ++read > 64)
            continue;
        const std::string path = key.substr(0, at);
        const std::string attribute = key.substr(at + 2);
        fuzzsupport::ReadOrRefuse([&] { skin.position(path); });
        fuzzsupport::ReadOrRefuse([&] { skin.dimensions(path); });
        fuzzsupport::ReadOrRefuse([&] { skin.offset(path); });
        fuzzsupport::ReadOrRefuse([&] { skin.color(path); });
        fuzzsupport::ReadOrRefuse([&] { skin.float_value(path, attribute); });
        fuzzsupport::ReadOrRefuse([&] { skin.int_value_or(path, attribute, 0); });
        fuzzsupport::ReadOrRefuse([&] { skin.bool_value(path, attribute); });
        fuzzsupport::ReadOrRefuse([&] { skin.string(path, attribute); });
        skin.text_with(key, {{L"%value%", L"12"}, {L"%cost%", L"%value%"}});
    }
    return 0;
}
