#include "minigames/radio/LetterCode.h"

#include "vantr/TextConversion.h"

namespace vantr::radio {

namespace {

// A code symbol is what reads as "." or "-" in the narrow code page; it is
// kept in that narrow form.
char code_symbol(wchar_t c)
{
    const std::string narrow = wide_to_ansi(std::wstring(1, c));
    return narrow == "." || narrow == "-" ? narrow[0] : 0;
}

} // namespace

wchar_t lower_letter(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

Alphabet parse_alphabet(const std::wstring& text)
{
    Alphabet alphabet;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const wchar_t letter = text[i];
        const wchar_t key1 = lower_letter(letter);
        wchar_t key2 = key1;
        if (i + 1 >= n || !code_symbol(text[i + 1])) {
            ++i;
            // A letter that ends the text has no second form.
            if (i < n)
                key2 = lower_letter(text[i]);
        }
        std::string code;
        for (++i; i < n; ++i) {
            const char symbol = code_symbol(text[i]);
            if (!symbol)
                break;
            code += symbol;
        }
        alphabet[key1] = LetterCode{letter, code, true};
        if (key2 != key1)
            alphabet[key2] = LetterCode{key2, code, false};
    }
    return alphabet;
}

} // namespace vantr::radio
