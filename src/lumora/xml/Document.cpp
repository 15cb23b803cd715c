/*
 * Reads an XML file into a tree of shared nodes and writes the tree back as indented text. Both
 * ways of loading go through read, which records the encoding that save later writes in. Names are
 * held in the ANSI code page and values as wide text, so the conversions sit in read_node and
 * Writer. Lookups and create_path split paths with the same helper, but find_node refuses empty
 * components where create_path drops them.
 */
#include "lumora/xml/Document.h"

#include "lumora/SafeWrite.h"
#include "lumora/XmlEscape.h"

#include "framework/app/xml/XMLParser.h"
#include "platform/system/CodePage.h"
#include "vantr/FileBuf.h"
#include "vantr/TextConversion.h"

#include <algorithm>
#include <exception>

namespace vantr::lumora::xml {

namespace {

// The framework's parser, asked which reader it chose for the file.
class VornXMLParser : public Vorn::XMLParser
{
public:
    using Vorn::XMLParser::ReadsUtf8;
};

// The path's components with backslashes taken as slashes; empty components
// are kept, so callers can refuse them.
std::vector<std::string> components(const std::string& path)
{
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    std::vector<std::string> result;
    std::size_t begin = 0;
    // There is always at least one component: "menu\item" gives "menu" and "item", "menu/" gives
    // "menu" and an empty one, and an empty path gives a single empty one.
    for (;;)
    {
        const std::size_t end = normal.find('/', begin);
        result.push_back(normal.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return result;
        begin = end + 1;
    }
}

std::shared_ptr<Node> find_in(const std::vector<std::shared_ptr<Node>>& list, const std::string& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&name](const auto& node) { return node->name == name; });
    return it == list.end() ? nullptr : *it;
}

// One element with its content; null at an end tag, the end of the file or
// a parse error. Text goes to `parent`, a later piece replacing an earlier.
std::shared_ptr<Node> read_node(VornXMLParser& parser, Node* parent)
{
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        if (element.type == Vorn::XmlElement::Start)
        {
            auto node = std::make_shared<Node>();
            node->name = wide_to_ansi(element.value);
            // The set keeps the first of equal names, so two wide names that convert to the same
            // ANSI name leave one attribute.
            for (const auto& [name, value] : element.attributes)
                node->attributes.insert(Attribute{wide_to_ansi(name), value});
            // The child call that meets this element's end tag returns null, so the loop also
            // consumes that tag and leaves the parser just past the element. A parse error ends
            // the loop the same way, which is why a half-read element is still returned with the
            // children it has.
            while (auto child = read_node(parser, node.get()))
                node->children.push_back(std::move(child));
            return node;
        }
        if (element.type == Vorn::XmlElement::Text && parent)
            parent->text = element.value;
        else if (element.type == Vorn::XmlElement::End)
            return nullptr;
    }
    return nullptr;
}

// Builds the whole text in memory in the encoding given at construction; node names need
// converting only for UTF-8, since they are already ANSI.
class Writer
{
public:
    explicit Writer(int encoding) : m_utf8(encoding == Document::kUtf8) {}

    void write(const Node& node, int depth)
    {
        // A node without a name is left out together with everything below it.
        if (node.name.empty())
            return;
        const std::string name = m_utf8 ? platform::ansi_to_utf8(node.name) : node.name;
        m_out += indent(depth) + "<" + name;
        if (!node.attributes.empty())
        {
            m_out += "\r\n";
            for (const Attribute& attribute : node.attributes)
            {
                const std::string attribute_name =
                    m_utf8 ? platform::ansi_to_utf8(attribute.name) : attribute.name;
                m_out += indent(depth + 1) + attribute_name + "=\"" + text(attribute.value) + "\"\r\n";
            }
            m_out += indent(depth);
        }
        if (node.children.empty() && node.text.empty())
        {
            m_out += "/>";
            return;
        }
        m_out += ">";
        for (const auto& child : node.children)
        {
            m_out += "\r\n";
            write(*child, depth + 1);
        }
        // A node holds one piece of text and not its place among the children, so it is written
        // after them wherever it stood in the file read.
        if (!node.text.empty())
            m_out += "\r\n" + indent(depth + 1) + text(node.text);
        m_out += "\r\n" + indent(depth) + "</" + name + ">";
    }

    std::string& out() { return m_out; }

private:
    static std::string indent(int depth) { return std::string(2 * depth, ' '); }

    std::string text(const std::wstring& value) const
    {
        return xml_escaped(m_utf8 ? platform::wide_to_utf8(value) : platform::wide_to_ansi(value));
    }

    bool m_utf8;
    std::string m_out;
};

} // namespace

Document::Document(const std::string& file_name)
{
    if (!file_name.empty())
        load(file_name);
}

bool Document::load(const std::string& file_name)
{
    return read(file_name, false);
}

bool Document::load_loose_first(const std::string& file_name)
{
    return read(file_name, true);
}

bool Document::read(const std::string& file_name, bool loose_first)
{
    // Cleared before anything can fail, so a file that does not open leaves an empty document and
    // not the previous one.
    m_nodes.clear();
    if (file_name.empty())
        return false;
    try
    {
        VornXMLParser parser;
        // The loose buffer is handed to the parser only when the file exists and opens; in every
        // other case the parser opens the file by name itself.
        auto loose = std::make_unique<io::FileBuf>();
        const bool opened = loose_first && File::exists(file_name) &&
                                    loose->open(file_name, AbstractFile::kIn | AbstractFile::kBinary)
                                ? parser.OpenBuffer(std::move(loose), file_name)
                                : parser.OpenFile(file_name);
        if (!opened)
            return false;
        // Asked only after opening, when the parser has chosen its reader; save depends on this
        // value to write the file back in the same encoding.
        m_encoding = parser.ReadsUtf8() ? kUtf8 : kAnsi;
        while (auto node = read_node(parser, nullptr))
            m_nodes.push_back(std::move(node));
    }
    catch (const std::exception&)
    {
        // Top-level nodes finished before the exception stay in the document, so false does not
        // mean it is empty.
        return false;
    }
    return true;
}

bool Document::save(const std::string& file_name) const
{
    try
    {
        // The text is complete before the file is touched, so an exception while composing it
        // cannot harm the old file.
        Writer writer(m_encoding);
        if (m_encoding == kUtf8)
            writer.out() = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n";
        else
            writer.out() = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";
        for (const auto& node : m_nodes)
            writer.write(*node, 0);
        return write_file_safely(file_name, writer.out());
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::shared_ptr<Node> Document::find_node(const std::string& path) const
{
    const std::vector<std::shared_ptr<Node>>* list = &m_nodes;
    std::shared_ptr<Node> node;
    for (const std::string& component : components(path))
    {
        // Only the first match at each level is followed: if the first "menu" has no "item",
        // "menu/item" is not found even when a second "menu" has one.
        if (component.empty() || !(node = find_in(*list, component)))
            return nullptr;
        list = &node->children;
    }
    return node;
}

bool Document::get_attribute(const std::string& path, const std::string& name, std::wstring& value) const
{
    const auto node = find_node(path);
    const Attribute* attribute = node ? node->find_attribute(name) : nullptr;
    if (!attribute)
        return false;
    value = attribute->value;
    return true;
}

std::shared_ptr<Node> Document::set_attribute(const std::string& path, const std::string& name,
                                              const std::wstring& value)
{
    auto node = find_node(path);
    if (!node)
        node = create_path(path);
    // The node is null here only when the path holds no names, as with "" or "/".
    if (node)
        node->attributes.insert(Attribute{name, value});
    return node;
}

std::shared_ptr<Node> Document::create_path(const std::string& path)
{
    std::vector<std::string> names = components(path);
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    std::vector<std::shared_ptr<Node>>* list = &m_nodes;
    std::shared_ptr<Node> node;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // The last component is never looked up, so it always becomes a new node. With one "menu"
        // holding one "item", "menu/item" reuses the menu and appends a second item, while
        // find_node still returns the first.
        node = i + 1 < names.size() ? find_in(*list, names[i]) : nullptr;
        if (!node)
        {
            node = std::make_shared<Node>();
            node->name = names[i];
            list->push_back(node);
        }
        list = &node->children;
    }
    return node;
}

} // namespace vantr::lumora::xml
