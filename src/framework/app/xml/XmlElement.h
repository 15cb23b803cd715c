#pragma once

#include <map>
#include <string>

namespace Vorn {

// One item of an XML file as XMLParser hands it out.
struct XmlElement
{
    enum Type
    {
        None = 0,
        Start = 1,        // a start tag; `value` is its name
        End = 2,          // an end tag; `value` is its name
        Text = 3,         // a run of text between tags; `value` is the text
        Instruction = 4,  // <?target body?>; `value` is the target
        Comment = 5,      // never handed out
    };

    int type = None;
    // The names of the enclosing elements joined by '/': for a start tag
    // without the element itself, for an end tag and text with it.
    std::wstring path;
    std::wstring value;
    // An instruction's text after its target, up to "?>".
    std::wstring body;
    // A start tag's attributes by name.
    std::map<std::wstring, std::wstring> attributes;
};

} // namespace Vorn
