#include "lumora/LumoraPropertyManager.h"

#include "lumora/RunningNumber.h"
#include "lumora/SafeWrite.h"
#include "lumora/XmlEscape.h"
#include "lumora/xml/Document.h"

#include "platform/files/ProgramFolderFiles.h"
#include "platform/window/MessageBox.h"
#include "vantr/File.h"
#include "vantr/LogChannel.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/TextConversion.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace vantr::lumora {

namespace {

using properties::Properties;
using properties::Property;

const LogChannel gLog("LumoraWrapper.PropertyFile", LogChannel::kError);

// Walks an element and its children; `counters` numbers list elements per
// path for this load only.
void read_element(properties::PropertyManager& manager, const xml::Node& node, const std::string& parent_path,
                  std::map<std::string, int>& counters)
{
    std::string path = parent_path.empty() ? node.name : parent_path + "/" + node.name;
    append_running_number(path, counters);
    if (!node.attributes.empty())
    {
        auto set = std::make_shared<Properties>(path);
        for (const xml::Attribute& attribute : node.attributes)
            set->add(std::make_shared<Property>(attribute.name, wide_to_ansi(attribute.value)));
        manager.add(std::move(set));
    }
    for (const auto& child : node.children)
        read_element(manager, *child, path, counters);
}

// The save tree: a node per path component, children by name.
struct SaveNode
{
    const Properties* set = nullptr;
    std::map<std::string, SaveNode> children;
};

// A list element's running number (five digits or more) is given afresh on
// reading, so "item.00001" is written as "item."; other names, dotted ones
// included, stand as they are and read back as themselves.
std::string element_name(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot - 1 < 5 ||
        !std::all_of(name.begin() + dot + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return name;
    return name.substr(0, dot + 1);
}

void write_node(std::string& out, const std::string& node_name, const SaveNode& node, int depth)
{
    if (node_name.empty())
        return;
    const std::string indent(2 * depth, ' ');
    const std::string name = element_name(node_name);
    out += indent + "<" + name;
    if (node.set)
    {
        out += "\r\n";
        std::vector<const Property*> sorted(node.set->properties().begin(), node.set->properties().end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Property* a, const Property* b) { return a->name() < b->name(); });
        for (const Property* property : sorted)
            out += indent + "  " + property->name() + "=\"" + xml_escaped(property->value()) + "\"\r\n";
        out += indent;
    }
    out += node.children.empty() ? "/>" : ">";
    for (const auto& [child_name, child] : node.children)
    {
        out += "\r\n";
        write_node(out, child_name, child, depth + 1);
    }
    if (!node.children.empty())
        out += "\r\n" + indent + "</" + name + ">";
}

std::string file_text(const properties::PropertyManager& manager)
{
    SaveNode root;
    for (const auto& [name, set] : manager.sets())
    {
        if (set->properties().empty())
            continue;
        SaveNode* node = &root;
        std::size_t begin = 0;
        for (;;)
        {
            const std::size_t end = name.find('/', begin);
            node = &node->children[name.substr(begin, end == std::string::npos ? std::string::npos : end - begin)];
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        node->set = set.get();
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";
    for (const auto& [name, node] : root.children)
    {
        write_node(out, name, node, 0);
        out += "\r\n\r\n";
    }
    return out;
}

} // namespace

LumoraPropertyManager::~LumoraPropertyManager()
{
    if (modified() && !file_name().empty())
        save(file_name());
    set_modified(false);
}

void LumoraPropertyManager::load(const std::string& file_name)
{
    // The copy written at the end of the last run, not the one packed with
    // the data, holds the developer's edits; where the program folder cannot
    // be written, that copy is in the user's folder.
    xml::Document document;
    document.load_loose_first(platform::ProgramFolderFiles::process().read_path(file_name));
    std::map<std::string, int> counters;
    for (const auto& node : document.nodes())
        read_element(*this, *node, std::string(), counters);
}

void LumoraPropertyManager::save(const std::string& file_name)
{
    const std::string path = platform::ProgramFolderFiles::process().written_path(file_name);
    const std::string backup = path + ".bak";
    if (File::exists(path) && !File::copy(path, backup, true))
        gLog.entry() << "properties file '" << path << "' could not be kept as '" << backup << "'" << std::endl;
    if (write_file_safely(path, file_text(*this)))
    {
        set_modified(false);
        return;
    }
    set_modified(true);
    gLog.entry() << "Properties was not saved: " << path << std::endl;
    platform::message_box(nullptr, "Properties was not saved: " + path, "Error",
                          platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace vantr::lumora
