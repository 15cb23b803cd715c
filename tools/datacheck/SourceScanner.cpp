/*
 * Finds in C++ sources what the code asks of the data, working on tokens and not on a real parse.
 * For each file the string constants of its header and of itself are collected first, then the
 * keys the file treats as optional, and last its reads, which rely on both. A read's key is either
 * fully known, or completed with the attribute values the data holds. Literals that name data
 * paths are picked up in a separate pass. Calls are recognised by name alone, so a new reading
 * function has to be added to the sets below.
 */
#include "SourceScanner.h"

#include "DataIndex.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace datacheck {

namespace {

using Token = SourceLexer::Token;
using Type = Token::Type;

const std::set<std::string> kTextReads = {"text", "text_with", "skin_text", "text_of"};
// These take the attribute as their second argument: float_value("menu/a", "width") reads
// "menu/a/@width".
const std::set<std::string> kValueReads = {"float_value", "int_value", "bool_value", "string"};
// Here the call's own name is the attribute: position("menu/a") reads "menu/a/@position".
const std::set<std::string> kImpliedReads = {"position", "dimensions", "offset", "color"};
const std::set<std::string> kResourceReads = {"image", "font"};
// Reads that take a default or ask whether the key is there.
const std::set<std::string> kOptionalValueReads = {"float_value_or", "int_value_or", "string_if_exists",
                                                   "value_exist", "raw_string"};
const std::set<std::string> kOptionalTextReads = {"text_exist", "has_text"};
const std::set<std::string> kOptionalResourceReads = {"find_image", "find_font"};

bool is(const Token& token, const char* text)
{
    return token.type == Type::Punctuation && token.text == text;
}

// A name followed by an opening parenthesis.
bool is_call(const std::vector<Token>& tokens, std::size_t i)
{
    // Asks for a token after the parenthesis too, so that reading the arguments can start at i +
    // 2.
    return tokens[i].type == Type::Identifier && i + 2 < tokens.size() && is(tokens[i + 1], "(");
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that does not open gives empty text, and so no tokens.
    text << in.rdbuf();
    return text.str();
}

} // namespace

// What is known of an argument built with '+'. For "menu/levels/" + level.id + "_name" the prefix
// is "menu/levels/", the names are level and id, the attribute is id and the suffix is "_name".
// With neither flag set, nothing can be said about the key and the read is passed over.
struct SourceScanner::Expression
{
    bool constant = false;    // every piece known: `prefix` is the whole text
    bool completable = false; // prefix + one name + suffix
    std::string prefix;
    std::string suffix;
    std::vector<std::string> names; // the identifiers of the name's piece
    std::string attribute;          // the last of them, when the piece ends in it
};

// What the keys of one call have in common: the place to report and the skin it reads from.
struct SourceScanner::Read
{
    std::string where;
    Reference::Skin skin;
};

SourceScanner::SourceScanner(std::vector<std::string> roots, const Attributes& attributes)
    : m_roots(std::move(roots)), m_attributes(attributes)
{
}

void SourceScanner::scan_tree(const std::filesystem::path& folder, const std::filesystem::path& shown_from)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the references in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        auto header = file;
        header.replace_extension(".h");
        // A .cpp file also sees the constants of the header of the same name beside it. The header
        // is scanned as a file of its own as well, so here it lends constants and nothing else.
        const std::string header_text = file.extension() == ".cpp" && std::filesystem::exists(header) ? read_file(header) : "";
        scan(file.lexically_relative(shown_from).generic_string(), read_file(file), header_text);
    }
}

// Collects name = "text"; and name[] = "text"; wherever they stand, plain assignments included.
// That is why a name given two different texts is marked ambiguous: its value at a read cannot be
// told. The same text twice does no harm.
void SourceScanner::collect_constants(const Tokens& tokens, std::map<std::string, std::string>& constants,
                                      std::set<std::string>& ambiguous)
{
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i)
    {
        if (tokens[i].type != Type::Identifier)
            continue;
        std::size_t at = i + 1;
        if (is(tokens[at], "[") && is(tokens[at + 1], "]"))
            at += 2;
        // Checked again because stepping over "[]" moved two tokens beyond what the loop's own
        // bound covers.
        if (at + 2 >= tokens.size() || !is(tokens[at], "=") || tokens[at + 1].type != Type::Literal ||
            !is(tokens[at + 2], ";"))
            continue;
        const auto [found, added] = constants.emplace(tokens[i].text, tokens[at + 1].text);
        if (!added && found->second != tokens[at + 1].text)
            ambiguous.insert(tokens[i].text);
    }
}

// Reads one argument from `at` and leaves `at` on the token that ends it, or at the end of the
// tokens, so the caller can see what follows. The tokens are cut into pieces at each top-level '+'
// and the pieces are then judged from left to right.
SourceScanner::Expression SourceScanner::expression(const Tokens& tokens, std::size_t& at,
                                                    const std::map<std::string, std::string>& constants) const
{
    std::vector<Tokens> pieces(1);
    bool choice = false;
    int depth = 0;
    for (; at < tokens.size(); ++at)
    {
        const Token& token = tokens[at];
        if (token.type == Type::Punctuation)
        {
            // Tested before the depth changes, so the parenthesis that closes the call ends the
            // argument, while commas and parentheses of nested calls stay inside their piece.
            if (depth == 0 && (token.text == "," || token.text == ")" || token.text == ";" || token.text == "}"))
                break;
            if (token.text == "(" || token.text == "[" || token.text == "{")
                ++depth;
            else if (token.text == ")" || token.text == "]" || token.text == "}")
                --depth;
            else if (depth == 0 && token.text == "+")
            {
                pieces.emplace_back();
                continue;
            }
            else if (depth == 0 && token.text == "?")
                choice = true;
        }
        pieces.back().push_back(token);
    }

    // A piece is known when, std::string( ) aside, it is one literal or one constant.
    const auto known = [&](const Tokens& piece) -> std::optional<std::string> {
        std::vector<const Token*> kept;
        for (const Token& token : piece)
        {
            const bool wrapper = token.type == Type::Identifier ? token.text == "std" || token.text == "string"
                                                                : token.text == "::" || token.text == "(" || token.text == ")";
            if (!wrapper)
                kept.push_back(&token);
        }
        // std::string(kRoot) comes down to the one token kRoot and can be looked up. entry.id
        // leaves three tokens and is not known.
        if (kept.size() != 1)
            return std::nullopt;
        if (kept[0]->type == Type::Literal)
            return kept[0]->text;
        const auto constant = constants.find(kept[0]->text);
        if (kept[0]->type == Type::Identifier && constant != constants.end())
            return constant->second;
        return std::nullopt;
    };

    Expression result;
    // With a '?' at the top level the key depends on a condition, so the empty result is returned
    // and the call gives no key.
    if (choice)
        return result;
    std::size_t piece = 0;
    // Known pieces join the prefix until the first unknown one. With kRoot = "menu", kRoot +
    // "/levels/" + id gives "menu/levels/" and stops at id.
    for (; piece < pieces.size(); ++piece)
    {
        const auto text = known(pieces[piece]);
        if (!text)
            break;
        result.prefix += *text;
    }
    if (piece == pieces.size())
    {
        result.constant = true;
        return result;
    }
    // The one piece that may be unknown. An empty argument list also ends up here, as a single
    // empty piece that yields no names.
    const Tokens& name = pieces[piece++];
    for (const Token& token : name)
        if (token.type == Type::Identifier)
            result.names.push_back(token.text);
    // The piece must end in a name to be matched with an attribute of the data: entry.id gives
    // "id", while entry.id() ends in a parenthesis and gives none.
    if (!name.empty() && name.back().type == Type::Identifier)
        result.attribute = name.back().text;
    for (; piece < pieces.size(); ++piece)
    {
        const auto text = known(pieces[piece]);
        // A second unknown piece leaves `completable` false, since the values of one attribute
        // could not fill both.
        if (!text)
            return result;
        result.suffix += *text;
    }
    result.completable = !result.prefix.empty() && !result.attribute.empty();
    return result;
}

bool SourceScanner::below_root(const std::string& key) const
{
    // Something must follow the slash: with the root "menu", "menu/a" is below it and "menu/" is
    // not.
    return std::any_of(m_roots.begin(), m_roots.end(),
                       [&](const std::string& root) { return key.size() > root.size() + 1 && key.starts_with(root + "/"); });
}

// Turns one read into references. A constant key gives at most one; a completable key gives one
// for each fitting value of its attribute in the data. With the prefix "menu/levels/", the
// attribute id, the suffix "_name" and the tail "/@width", an id of "attic" gives
// "menu/levels/attic_name/@width".
void SourceScanner::add_keys(const Read& read, const Expression& first, const std::string& tail, Reference::Kind kind,
                             const std::set<std::string>& optional, std::vector<Reference>& out) const
{
    // Resource ids stand alone; other keys must lie below a root, which drops calls that merely
    // share a reader's name.
    const bool rooted = kind != Reference::Kind::Resource;
    const auto add = [&](const std::string& key, const std::string& group) {
        if ((!rooted || below_root(key)) && !optional.count(key))
            out.push_back({kind, key, read.where, read.skin, group});
    };
    if (first.constant)
    {
        add(first.prefix + tail, "");
        return;
    }
    // The prefix alone must already reach below a root: "menu/levels/" does, "menu/" does not.
    if (!first.completable || (rooted && !below_root(first.prefix)))
        return;
    const auto values = m_attributes.find(first.attribute);
    if (values == m_attributes.end())
        return;
    // Values from the elements the expression names, when it names any.
    std::set<std::string> elements;
    // An attribute name such as id occurs on many elements. If the expression also names one of
    // them, as hero.id does for the element "hero", the values are narrowed to that element.
    for (const auto& value : values->second)
        if (std::find(first.names.begin(), first.names.end(), value.element) != first.names.end())
            elements.insert(value.element);
    const bool named = !elements.empty();
    std::set<std::pair<std::string, std::string>> done;
    for (const auto& value : values->second)
    {
        // Values with a separator are paths, but for a key below a skin root
        // given to an element the expression names: the prefix goes before it
        // all the same.
        const bool path = value.value.find_first_of("/\\") != std::string::npos &&
                          !(named && below_root(value.value));
        // The insertion into `done` stands last because it has an effect: a value is recorded once
        // it has passed the other tests, and a repeat at the same place is then dropped.
        if (value.value.empty() || path ||
            (named && !elements.count(value.element)) || !done.emplace(value.place, value.value).second)
            continue;
        // Values of an element the expression names are read for certain: they
        // are checked whether or not the data has the key of any of them.
        add(first.prefix + value.value + first.suffix + tail, named ? "" : read.where + " " + value.place);
    }
}

// Reads the arguments of the call at token i and tells whether they have the shape `count` asks
// for. One wants a single argument, Some is content with the first whatever follows, and Two wants
// a constant second argument, the only case that sets `second`.
bool SourceScanner::arguments(const Source& source, std::size_t i, Count count, Expression& first,
                              std::string& second) const
{
    const Tokens& tokens = source.tokens;
    std::size_t at = i + 2;
    first = expression(tokens, at, source.constants);
    if (at >= tokens.size())
        return false;
    if (count == Count::One)
        return is(tokens[at], ")");
    if (count == Count::Some)
        return true;
    if (!is(tokens[at], ","))
        return false;
    ++at;
    const Expression attribute = expression(tokens, at, source.constants);
    if (!attribute.constant)
        return false;
    // What follows the second argument is not looked at, so a call with a default after it, like
    // float_value_or(path, attribute, 1), fits too.
    second = attribute.prefix;
    return true;
}

// Gathers the keys the file asks about or gives a default for. This covers the whole file before
// any read is judged, so a check exempts a read of the same key wherever the two stand. Keys that
// are not constant are left out.
std::set<std::string> SourceScanner::optional_keys(const Source& source) const
{
    std::set<std::string> optional;
    for (std::size_t i = 0; i < source.tokens.size(); ++i)
    {
        if (!is_call(source.tokens, i))
            continue;
        const std::string& call = source.tokens[i].text;
        Expression first;
        std::string attribute;
        if (kOptionalValueReads.count(call))
        {
            if (arguments(source, i, Count::Two, first, attribute) && first.constant)
                optional.insert(first.prefix + "/@" + attribute);
            else if (call == "value_exist" && arguments(source, i, Count::One, first, attribute) && first.constant)
                optional.insert(first.prefix);
        }
        else if ((kOptionalTextReads.count(call) || kOptionalResourceReads.count(call)) &&
                 arguments(source, i, Count::Some, first, attribute) && first.constant)
            optional.insert(first.prefix);
    }
    return optional;
}

// A declaration matches a call's shape too, but its first argument, such as const std::string&
// key, has no known prefix and so gives no key.
void SourceScanner::reads(const std::string& name, const Source& source, const std::set<std::string>& optional)
{
    const Tokens& tokens = source.tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        if (!is_call(tokens, i))
            continue;
        const std::string& call = tokens[i].text;
        Read read{name + ":" + std::to_string(tokens[i].line), Reference::Skin::Either};
        // Looks back over the four tokens of skin()-> or common_skin()-> to learn which skin is
        // read. Through a variable or another function the skin stays Either.
        if (i >= 4 && is(tokens[i - 1], "->") && is(tokens[i - 2], ")") && is(tokens[i - 3], "("))
        {
            if (tokens[i - 4].text == "common_skin")
                read.skin = Reference::Skin::Common;
            else if (tokens[i - 4].text == "skin")
                read.skin = Reference::Skin::Main;
        }
        // image and font are common words, so they count as resource reads only when called on an
        // object, and then only with a constant id.
        const bool method = i > 0 && (is(tokens[i - 1], ".") || is(tokens[i - 1], "->"));
        Expression first;
        std::string attribute;
        if (kTextReads.count(call) && arguments(source, i, Count::Some, first, attribute))
            add_keys(read, first, "", Reference::Kind::Text, optional, m_references);
        else if (kValueReads.count(call) && arguments(source, i, Count::Two, first, attribute))
            add_keys(read, first, "/@" + attribute, Reference::Kind::SkinValue, optional, m_references);
        else if (kImpliedReads.count(call) && arguments(source, i, Count::One, first, attribute))
            add_keys(read, first, "/@" + call, Reference::Kind::SkinValue, optional, m_references);
        else if (kResourceReads.count(call) && method && arguments(source, i, Count::One, first, attribute) &&
                 first.constant)
            add_keys(read, first, "", Reference::Kind::Resource, optional, m_references);
    }
}

void SourceScanner::scan(const std::string& name, std::string_view text, std::string_view header)
{
    Source source{SourceLexer::tokens(text), {}};
    std::set<std::string> ambiguous;
    // The header goes first, but the order does not decide a conflict: a name with different texts
    // in the two is ambiguous and is erased below, once both are in.
    collect_constants(SourceLexer::tokens(header), source.constants, ambiguous);
    collect_constants(source.tokens, source.constants, ambiguous);
    for (const std::string& constant : ambiguous)
        source.constants.erase(constant);
    reads(name, source, optional_keys(source));
    data_literals(name, source.tokens);
}

// Sorts the literals that name data into whole paths and beginnings of paths. A beginning,
// completed at run time, can be checked only as far as its folder.
void SourceScanner::data_literals(const std::string& name, const Tokens& tokens)
{
    // Names the file completes with '+': a constant among them is a prefix.
    std::set<std::string> completed;
    // The lexer splits "+=", so a name that is appended to counts here as well.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].type == Type::Identifier && is(tokens[i + 1], "+"))
            completed.insert(tokens[i].text);
    const auto defines_completed = [&](std::size_t i) {
        if (i < 2 || !is(tokens[i - 1], "="))
            return false;
        // From the literal, the name is two tokens back in name = "..." and four back in name[] =
        // "...".
        const std::size_t at = i >= 4 && is(tokens[i - 2], "]") ? i - 4 : i - 2;
        return completed.count(tokens[at].text) != 0;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string& text = tokens[i].text;
        // The type is tested first, so an identifier or punctuation is never taken for a path.
        if (tokens[i].type != Type::Literal || !DataIndex::names_data(text) || text.find_first_of("%*@") != std::string::npos)
            continue;
        const std::string where = name + ":" + std::to_string(tokens[i].line);
        // For "data\\Gui\\item_" + number the folder is data\Gui, the text before the last
        // separator. A text without a separator would be kept whole, as find_last_of then gives
        // npos.
        if ((i + 1 < tokens.size() && is(tokens[i + 1], "+")) || defines_completed(i))
            m_references.push_back({Reference::Kind::Folder, text.substr(0, text.find_last_of("\\/")), where});
        else
            m_references.push_back({Reference::Kind::File, text, where});
    }
}

} // namespace datacheck
