#pragma once

#include "lumora/xml/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::xml {

// An XML file as a tree that can be changed and written back in the encoding
// it was read in: UTF-8 when the file began with the UTF-8 signature,
// windows-1251 otherwise (and for a new document). Paths name nodes from the
// top level down, separated by "/" or "\" ("menu/item").
class Document
{
public:
    enum Encoding { kAnsi = 0, kUtf8 = 1 };

    // An empty document; with a name, the file is loaded into it.
    explicit Document(const std::string& file_name = std::string());

    // Replaces the nodes by the file's; false for an empty name or a file
    // that cannot be opened. A parse error keeps what came before it.
    bool load(const std::string& file_name);
    // The same for a file the program writes back (the property files): its
    // loose copy, where there is one, is read before a copy packed in the
    // data archive, so that what the last run wrote is what the next reads.
    bool load_loose_first(const std::string& file_name);
    // Writes a temporary file and renames it over the old one; false, with
    // the old file untouched, when that fails.
    bool save(const std::string& file_name) const;

    // The first node matching each component in turn; empty when a component
    // matches none or is empty.
    std::shared_ptr<Node> find_node(const std::string& path) const;
    // True, and the value, when the node and its attribute exist.
    bool get_attribute(const std::string& path, const std::string& name, std::wstring& value) const;
    // Adds the attribute to the node, creating the node and its missing
    // ancestors; an attribute the node already has keeps its value.
    std::shared_ptr<Node> set_attribute(const std::string& path, const std::string& name, const std::wstring& value);
    // Reuses or creates the nodes of every component but the last, and
    // appends a new node for the last; empty components are skipped. Null
    // for a path without components.
    std::shared_ptr<Node> create_path(const std::string& path);

    std::vector<std::shared_ptr<Node>>& nodes() noexcept { return m_nodes; }
    const std::vector<std::shared_ptr<Node>>& nodes() const noexcept { return m_nodes; }
    int encoding() const noexcept { return m_encoding; }

private:
    bool read(const std::string& file_name, bool loose_first);

    std::vector<std::shared_ptr<Node>> m_nodes;
    int m_encoding = kAnsi;
};

} // namespace vantr::lumora::xml
