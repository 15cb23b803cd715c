#pragma once

#include "lumora/xml/Attribute.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantr::lumora::xml {

// An element of a document tree, always held through a shared pointer: its
// name (ANSI), its character content, its attributes by name and its
// children in document order.
struct Node
{
    std::string name;
    std::wstring text;
    std::set<Attribute, std::less<>> attributes;
    std::vector<std::shared_ptr<Node>> children;

    // The attribute of that name, or null.
    const Attribute* find_attribute(const std::string& attribute_name) const;
};

} // namespace vantr::lumora::xml
