#pragma once

#include "DataScanner.h"
#include "Reference.h"
#include "SourceLexer.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

// What the game's code reads from the data, found in its sources.
//
// A key counts when it is written as a literal, or as a name the same file
// (or its header) defines as one literal ("constexpr char kPath[] = ...;"),
// or as a '+' chain of those; std::string(...) around a literal is the
// literal. The reads looked for:
// - texts: text, text_with, skin_text, text_of (a missing text shows its key);
// - skin values: float_value, int_value, bool_value, string (path,
//   attribute), and position, dimensions, offset, color of a path (the
//   attribute is the call's name); the skin is the common one when the call
//   is made on common_skin(), the language's on skin(), either otherwise;
// - resources by id: the methods image and font;
// - data paths: any literal that begins with the data folder's name names a
//   file or folder (the loaders' extensions tried); one followed by '+', or
//   defining a constant the file follows by '+', is completed at run time,
//   and only its folder must exist. Literals with a placeholder ('%'), a
//   wildcard ('*') or a configuration key ('@') are not paths.
// Reads through a control that takes a skin path and reads its own
// attributes, and keys built in other ways, are not seen.
// Text and skin keys count only below a skin root ("menu/..."), so that the
// same names used for other tables are left alone.
//
// A read is optional, and not checked, when the code gives a default at the
// call or asks first: a key the same file passes to float_value_or,
// int_value_or, string_if_exists, value_exist, raw_string, text_exist,
// has_text, find_image or find_font is optional throughout that file.
//
// A key built from a constant prefix and one name ("menu/objs/" +
// presentation->title_key, optionally + a constant suffix) is completed by
// the values the data gives the attribute of that name, values that are
// paths themselves aside. When the expression names elements, only their
// values count and each is checked: a key below a skin root given there is
// completed too, so that data naming the whole key where the code adds the
// prefix is found. Otherwise the values of one place (one file, one element
// path, numbers aside) form a group, checked only when the data has the key
// of one of them: that shows the code reads that group, where a name shared
// by unrelated attributes would otherwise ask for keys nobody reads. A name
// no attribute carries leaves the key unchecked.
class SourceScanner
{
public:
    using Attributes = std::map<std::string, std::vector<DataScanner::AttributeValue>>;

    SourceScanner(std::vector<std::string> roots, const Attributes& attributes);

    // Every .cpp and .h below the folder; places are named relative to
    // `shown_from`.
    void scan_tree(const std::filesystem::path& folder, const std::filesystem::path& shown_from);
    // One source; `header` is its companion header's text (may be empty).
    void scan(const std::string& name, std::string_view source, std::string_view header);

    const std::vector<Reference>& references() const noexcept { return m_references; }

private:
    using Tokens = std::vector<SourceLexer::Token>;
    struct Expression;
    struct Read;
    // One file's tokens and the constants it (or its header) defines.
    struct Source
    {
        Tokens tokens;
        std::map<std::string, std::string> constants;
    };
    // What a call's arguments must be: exactly one, one or more, or two
    // with a known second.
    enum class Count
    {
        One,
        Some,
        Two,
    };

    static void collect_constants(const Tokens& tokens, std::map<std::string, std::string>& constants,
                                  std::set<std::string>& ambiguous);
    Expression expression(const Tokens& tokens, std::size_t& at, const std::map<std::string, std::string>& constants) const;
    // The first argument of the call named at `i`, and the second when
    // `count` asks for it; false when the call has not those arguments.
    bool arguments(const Source& source, std::size_t i, Count count, Expression& first, std::string& second) const;
    // Keys the file passes to a read with a default or an existence test.
    std::set<std::string> optional_keys(const Source& source) const;
    void reads(const std::string& name, const Source& source, const std::set<std::string>& optional);
    bool below_root(const std::string& key) const;
    void add_keys(const Read& read, const Expression& first, const std::string& tail, Reference::Kind kind,
                  const std::set<std::string>& optional, std::vector<Reference>& out) const;
    void data_literals(const std::string& name, const Tokens& tokens);

    std::vector<std::string> m_roots;
    const Attributes& m_attributes;
    std::vector<Reference> m_references;
};

} // namespace datacheck
