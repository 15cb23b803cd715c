#pragma once

#include <map>
#include <string>

namespace vantr::radio {

// One letter of the radio's alphabet and its code of "." and "-".
struct LetterCode
{
    // As written in the alphabet text, or the lowered second form.
    wchar_t letter = 0;
    std::string codes;
    // Shown in the alphabet table: the entry of the form written first.
    bool shown = false;
};

// Letter codes by lowered letter, in the order the table shows them.
using Alphabet = std::map<wchar_t, LetterCode>;

// Only A to Z have lower forms, as in the classic locale.
wchar_t lower_letter(wchar_t c);

// The alphabet text is a run of entries without separators: a letter,
// optionally its second form, then its code symbols. Any character that is
// not a code symbol, blanks included, starts the next entry. A later entry
// for the same lowered letter replaces the earlier one.
Alphabet parse_alphabet(const std::wstring& text);

} // namespace vantr::radio
