#pragma once

#include <string>

namespace vantr::lumora::xml {

// An attribute of a document node: a name in the ANSI code page and a wide
// value. Nodes keep their attributes ordered by name, one per name.
struct Attribute
{
    std::string name;
    std::wstring value;

    // The value's leading decimal number (blanks and a sign allowed before
    // it), 0 when it starts with no digit.
    int to_int() const;

    friend bool operator<(const Attribute& a, const Attribute& b) { return a.name < b.name; }
};

} // namespace vantr::lumora::xml
