// The radio's alphabet text as the skin's text table gives it: any text
// parses, every code is made of dots and dashes only, shown entries stand
// under their lowered letter and second forms under themselves.
#include "minigames/radio/LetterCode.h"
#include "vantr/TextConversion.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = vantr::ansi_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, entry] : vantr::radio::parse_alphabet(text)) {
        if (entry.codes.find_first_not_of(".-") != std::string::npos)
            std::abort();
        if (key != (entry.shown ? vantr::radio::lower_letter(entry.letter) : entry.letter))
            std::abort();
    }
    return 0;
}
