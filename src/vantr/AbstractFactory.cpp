/*
 * Keeps two process-wide tables, from name to factory and from class to registered name, and
 * answers lookups from them. Registering under a taken name hides the earlier factory, which the
 * newer one remembers, so factories of one name form a chain. Destroying the newest puts the one
 * below it back in both tables.
 */
#include "vantr/AbstractFactory.h"

#include "platform/system/TypeName.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace vantr {

namespace {

struct Tables
{
    std::map<std::string, const AbstractFactory*, std::less<>> by_name;
    std::unordered_map<std::type_index, std::string> type_names;
};

// Made on first use, so global factories may register in any order of
// static construction.
Tables& tables()
{
    static Tables instance;
    return instance;
}

// Long namespace forms and the short forms they are also registered under.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"windows::", "win::"},   {"graphics::", "g::"}, {"mathematics::", "math::"},
    {"scene_graph::", "sg::"}, {"direct3d::", "d3d::"},
};

const AbstractFactory* lookup(std::string_view name)
{
    const auto& by_name = tables().by_name;
    const auto found = by_name.find(name);
    return found == by_name.end() ? nullptr : found->second;
}

// Replaces every occurrence; answers whether anything was replaced.
bool replace_all(std::string& text, std::string_view from, std::string_view to)
{
    bool replaced = false;
    // The search goes on behind the inserted text, so a replacement is not matched again: in
    // "class windows::Font" the match at 6 becomes "win::" and the search resumes at 11.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

} // namespace

AbstractFactory::~AbstractFactory()
{
    // Only register_as gives a name, so without one there is no entry to undo.
    if (m_name.empty())
        return;
    Tables& t = tables();
    if (m_hidden)
        t.by_name[m_name] = m_hidden;
    else
        t.by_name.erase(m_name);
    // When the hidden factory makes the same class the entry stays, since the next step writes it
    // anew.
    if (m_type && !(m_hidden && m_hidden->m_type == m_type))
        t.type_names.erase(*m_type);
    if (m_hidden && m_hidden->m_type)
        t.type_names[*m_hidden->m_type] = m_name;
}

io::Object* AbstractFactory::as_object(void*) const noexcept
{
    return nullptr;
}

void AbstractFactory::register_as(std::string name, const std::type_info* type)
{
    Tables& t = tables();
    m_name = std::move(name);
    m_type = type;
    // A new name gets a null entry here, so m_hidden ends up null when nothing was hidden.
    const AbstractFactory*& slot = t.by_name[m_name];
    m_hidden = slot;
    slot = this;
    if (type)
        t.type_names[*type] = m_name;
}

const std::string& AbstractFactory::type_name(const std::type_info& type)
{
    // The answer is a reference, so the text for an unregistered class must outlive the call.
    static const std::string none;
    const auto& names = tables().type_names;
    const auto found = names.find(type);
    return found == names.end() ? none : found->second;
}

std::string AbstractFactory::name_for_message(const std::type_info& type)
{
    const std::string& registered = type_name(type);
    return registered.empty() ? "class " + platform::type_name(type) : registered;
}

const AbstractFactory* find_factory(std::string_view name)
{
    if (const AbstractFactory* factory = lookup(name))
        return factory;
    // The exact name goes first. After that all aliases apply in turn to one copy, so "class
    // windows::graphics::Font" is looked up as "class win::g::Font".
    std::string shortened(name);
    bool replaced = false;
    for (const auto& [from, to] : kAliases)
        replaced |= replace_all(shortened, from, to);
    return replaced ? lookup(shortened) : nullptr;
}

} // namespace vantr
