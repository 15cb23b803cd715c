/*
 * Turns a registry tree into editable text and back. format() writes one section per key,
 * recursively, with its values as name=type:data lines; parse() reads line by line, adding each
 * value to the key of the latest section header. Escaping keeps the two in step: whatever could be
 * mistaken for structure is written as \xHH and restored on reading. parse() stops at the first
 * bad line and returns its description, leaving in the tree what it has added so far.
 */
#include "platform/system/RegistryText.h"

#include <algorithm>
#include <optional>
#include <set>

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_hex_byte(std::string& out, unsigned char byte)
{
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

// Names must not contain what delimits a line or a section; texts only need
// to stay on one line and stay readable.
std::string escape(std::string_view bytes, bool is_name)
{
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is special everywhere, so that unescape() can take each one as the start
        // of an escape. A name "a=b" becomes "a\x3db"; as text it stays "a=b", because parse()
        // looks for its delimiters from the left.
        const bool special = byte < 0x20 || byte >= 0x7F || c == '\\' ||
                             (is_name && (c == '/' || c == '=' || c == '[' || c == ']' || c == ';'));
        if (special) {
            out += "\\x";
            append_hex_byte(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

// Takes both letter cases, as hand-edited files may use either; -1 marks anything else.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A full escape needs three more characters after the backslash, so a cut-off one such as
        // "\x4" at the end is an error rather than literal text.
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        const int high = hex_value(text[i + 2]);
        const int low = hex_value(text[i + 3]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

// Two digits make one byte, so an odd count is refused. No digits at all give an empty string,
// which is how a binary value of length zero is read back.
std::optional<std::string> parse_hex(std::string_view digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = hex_value(digits[i]);
        const int low = hex_value(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

void format_value(std::string& out, const RegistryValue& value)
{
    out += escape(value.name, true);
    out += '=';
    if (value.type == REG_DWORD) {
        out += "dword:";
        // Stored little-endian, as the callers' 4-byte buffers hold it.
        for (int i = 3; i >= 0; --i)
            append_hex_byte(out, static_cast<unsigned char>(value.data[static_cast<size_t>(i)]));
    } else if (value.type == REG_SZ) {
        out += "sz:";
        out += escape(value.data, false);
    } else {
        out += "binary:";
        for (const char c : value.data)
            append_hex_byte(out, static_cast<unsigned char>(c));
    }
    out += '\n';
}

void format_key(std::string& out, const RegistryNode& node, const std::string& path)
{
    out += '[';
    out += path;
    out += "]\n";
    // Values must come before the child keys, since a value line belongs to the section header
    // last seen. The header is written even for a key without values, so empty keys survive a
    // reload.
    for (const auto& [folded, value] : node.values)
        format_value(out, value);
    for (const auto& [folded, child] : node.children) {
        // `path` is already escaped, so only the child's own name is escaped here. Keys directly
        // below the root get no leading '/', which would read back as an empty name.
        const std::string child_path = (path.empty() ? "" : path + "/") + escape(child->name, true);
        format_key(out, *child, child_path);
    }
}

std::string line_error(size_t line_number, const std::string& what)
{
    return "line " + std::to_string(line_number) + ": " + what;
}

bool starts_escape(std::string_view text, size_t at)
{
    // Tests for a complete escape, so in "video\mode" the backslash separates two keys, while
    // "a\x2fb" remains the single name "a/b".
    return at + 3 < text.size() && text[at] == '\\' && text[at + 1] == 'x' && hex_value(text[at + 2]) >= 0 &&
           hex_value(text[at + 3]) >= 0;
}

// Where the key name starting at `start` ends: at a '/' or, as a hand-edited
// file writes key paths the Windows way, at a '\\' that starts no \xHH escape.
size_t key_name_end(std::string_view path, size_t start)
{
    for (size_t at = start; at < path.size(); ++at) {
        if (path[at] == '/' || (path[at] == '\\' && !starts_escape(path, at)))
            return at;
    }
    return path.size();
}

// Returns the key a section header names, creating the keys on its path.
std::shared_ptr<RegistryNode> section_key(std::string_view path, RegistryNode& root,
                                          const std::shared_ptr<RegistryNode>& root_handle)
{
    // The header "[]" stands for the application key itself.
    if (path.empty())
        return root_handle;
    std::shared_ptr<RegistryNode> node;
    RegistryNode* parent = &root;
    size_t start = 0;
    // With <=, a trailing separator yields one more, empty name, which is rejected like a doubled
    // separator.
    while (start <= path.size()) {
        const size_t end = key_name_end(path, start);
        const auto name = unescape(path.substr(start, end - start));
        if (!name || name->empty())
            return nullptr;
        // Missing parents are made on the way, so sections may come in any order; a parent's own
        // header later finds the same node.
        node = parent->add_child(*name);
        parent = node.get();
        start = end + 1;
    }
    return node;
}

} // namespace

std::string RegistryText::format(const RegistryNode& root)
{
    std::string out = "; Settings of this application. Keys are sections, values are name=type:data.\n";
    format_key(out, root, "");
    return out;
}

std::string RegistryText::parse(std::string_view text, RegistryNode& root)
{
    // A non-owning handle lets the root be treated like any section's key.
    const std::shared_ptr<RegistryNode> root_handle(&root, [](RegistryNode*) {});
    // Null until the first section header, which is how a value placed before any section is
    // noticed.
    std::shared_ptr<RegistryNode> key;
    // Compares nodes rather than header texts, so "[Video]" and "[video]" count as the same key.
    // Parents made only on the way to a child are not entered, so "[a/b]" may be followed by
    // "[a]".
    std::set<const RegistryNode*> sections_seen;
    size_t line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline ends at the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        // Accepts files saved with CR LF line ends; the writer's own carriage returns are escaped,
        // so no data is lost.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;

        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 2)
                return line_error(line_number, "section header without ']'");
            const std::string_view path = line.substr(1, line.size() - 2);
            key = section_key(path, root, root_handle);
            if (!key)
                return line_error(line_number, "bad key name in section header");
            if (!sections_seen.insert(key.get()).second)
                return line_error(line_number, "key listed twice");
            continue;
        }

        if (!key)
            return line_error(line_number, "value outside any key");
        const size_t equals = line.find('=');
        // The search for ':' starts at the '=', so a name may contain a colon unescaped. A missing
        // '=' carries npos through, leaving one test for both delimiters.
        const size_t colon = equals == std::string_view::npos ? equals : line.find(':', equals);
        if (colon == std::string_view::npos)
            return line_error(line_number, "expected name=type:data");
        const auto name = unescape(line.substr(0, equals));
        if (!name)
            return line_error(line_number, "bad escape in value name");
        // Names are matched without regard to case, so "Size" and "size" in one section are
        // duplicates.
        if (key->find_value(*name))
            return line_error(line_number, "value listed twice");
        const std::string_view type = line.substr(equals + 1, colon - equals - 1);
        const std::string_view data = line.substr(colon + 1);

        if (type == "dword") {
            // Eight digits make exactly four bytes; they are stored reversed, undoing the order
            // format_value() writes, so 00000320 becomes 20 03 00 00.
            const auto bytes = data.size() == 8 ? parse_hex(data) : std::nullopt;
            if (!bytes)
                return line_error(line_number, "dword value is not 8 hex digits");
            key->set_value(*name, REG_DWORD, std::string(bytes->rbegin(), bytes->rend()));
        } else if (type == "sz") {
            // Nothing is trimmed: spaces after the colon belong to the text.
            auto bytes = unescape(data);
            if (!bytes)
                return line_error(line_number, "bad escape in text value");
            key->set_value(*name, REG_SZ, std::move(*bytes));
        } else if (type == "binary") {
            auto bytes = parse_hex(data);
            if (!bytes)
                return line_error(line_number, "binary value is not hex pairs");
            key->set_value(*name, REG_BINARY, std::move(*bytes));
        } else {
            return line_error(line_number, "unknown value type '" + escape(type, false) + "'");
        }
    }
    // An empty string means success; load() tests for just that.
    return {};
}

} // namespace platform
