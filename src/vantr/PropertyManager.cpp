/*
 * Owns the property sets by name and keeps them in one binary file. open empties the manager and
 * loads; later changes raise m_modified, and save_if_modified or the destructor writes the sets
 * back. Holders and listeners are known by bare pointer: holders sign on and off themselves, and
 * removing a set clears it from the holders that use it. Reading fills a separate list and writing
 * goes to a temporary file, so that a failure halfway leaves neither half-loaded sets nor a
 * half-written file under the real name.
 */
#include "vantr/PropertyManager.h"

#include "vantr/AbstractFile.h"
#include "vantr/Failure.h"
#include "vantr/File.h"
#include "vantr/IFStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OFStream.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyHolder.h"
#include "vantr/PropertyManagerEvents.h"

#include <cstdint>
#include <exception>
#include <ostream>
#include <vector>

namespace vantr::properties {

namespace {

// The smallest records of the file: a set is at least a name length and a
// property count, a property at least two string lengths.
constexpr std::size_t kSmallestSet = 8;
constexpr std::size_t kSmallestProperty = 8;

template <class Listener, class Call>
void tell_listeners(const std::set<Listener*>& listeners, Call call)
{
    // A listener may remove itself (or another) while it is told.
    const std::vector<Listener*> snapshot(listeners.begin(), listeners.end());
    for (Listener* listener : snapshot)
    {
        // Checked against the live set: if A removes B while being told, B is skipped. A listener
        // added meanwhile is not in the copy and is not told this time.
        if (listeners.count(listener) != 0)
            call(listener);
    }
}

} // namespace

PropertyManager::PropertyManager() = default;

PropertyManager::~PropertyManager()
{
    if (m_modified && !m_file_name.empty())
        PropertyManager::save(m_file_name);
    // Holders and sets that outlive the manager must not reach it.
    for (PropertyHolder* holder : m_holders)
    {
        holder->m_manager = nullptr;
        holder->m_set = nullptr;
    }
    for (const auto& [name, set] : m_sets)
        set->m_manager = nullptr;
}

void PropertyManager::open(const std::string& file_name)
{
    m_file_name = file_name;
    remove_all();
    load(file_name);
    // remove_all may have raised the flag, and load returns without clearing it when the file does
    // not exist.
    m_modified = false;
}

void PropertyManager::save_if_modified()
{
    if (!m_modified || m_file_name.empty())
        return;
    // Cleared first, so that a failed save can set it again.
    m_modified = false;
    save(m_file_name);
}

Properties* PropertyManager::find(const std::string& name) const
{
    const auto it = m_sets.find(name);
    return it == m_sets.end() ? nullptr : it->second.get();
}

// Replaces a set of the same name through add, which leaves the holders of the old one without a
// set.
Properties* PropertyManager::create(const std::string& name)
{
    auto set = std::make_shared<Properties>(name);
    Properties* created = set.get();
    add(std::move(set));
    return created;
}

void PropertyManager::add(std::shared_ptr<Properties> set)
{
    if (!set)
        return;
    // A set belongs to one manager at a time; removal from the old one also cuts its links and
    // holders.
    if (set->m_manager)
        set->m_manager->remove(set->name());
    // A set replaced without the steps of remove would leave holders and
    // links pointing at it.
    if (m_sets.count(set->name()) != 0)
        remove(set->name());
    Properties* added = set.get();
    m_sets[added->name()] = std::move(set);
    added->m_manager = this;
    m_modified = true;
    tell_listeners(m_listeners, [added](PropertyManagerEvents* listener) { listener->set_added(added); });
}

void PropertyManager::remove(const std::string& name)
{
    const auto it = m_sets.find(name);
    if (it == m_sets.end())
        return;
    const std::shared_ptr<Properties> set = it->second;  // alive until the end
    // From here on these holders answer with defaults, since PropertyHolder::value checks for a
    // null set.
    for (PropertyHolder* holder : m_holders)
    {
        if (holder->m_set == set.get())
            holder->m_set = nullptr;
    }
    // Done here and not left to the set's destructor, as another shared_ptr may keep the set
    // alive.
    while (!set->m_parents.empty())
        (*set->m_parents.begin())->detach(set.get());
    while (!set->m_children.empty())
        set->detach(set->m_children.begin()->second);
    set->m_manager = nullptr;
    m_sets.erase(name);
    m_modified = true;
}

void PropertyManager::remove_all()
{
    while (!m_sets.empty())
        remove(m_sets.begin()->first);
}

void PropertyManager::add_listener(PropertyManagerEvents* listener)
{
    if (listener)
        m_listeners.insert(listener);
}

void PropertyManager::remove_listener(PropertyManagerEvents* listener)
{
    m_listeners.erase(listener);
}

void PropertyManager::property_changed(Property& property)
{
    tell_listeners(m_listeners, [&property](PropertyManagerEvents* listener) { listener->property_changed(&property); });
    m_modified = true;
}

void PropertyManager::add_holder(PropertyHolder* holder)
{
    m_holders.insert(holder);
    // Called from PropertyHolder's constructor: its own members are set, but a derived class is
    // not built yet, so its overrides are not in effect.
    tell_listeners(m_listeners, [holder](PropertyManagerEvents* listener) { listener->holder_added(holder); });
}

void PropertyManager::remove_holder(PropertyHolder* holder)
{
    // Comes at the end of PropertyHolder's destructor, when a derived part is gone and only the
    // base members can still be read.
    m_holders.erase(holder);
    tell_listeners(m_listeners, [holder](PropertyManagerEvents* listener) { listener->holder_removed(holder); });
}

void PropertyManager::load(const std::string& file_name)
{
    if (!File::exists(file_name))
        return;  // nothing saved yet: every holder takes its defaults
    try
    {
        read_sets(file_name);
    }
    catch (const std::exception& error)
    {
        const std::string aside = file_name + ".bad";
        LogChannel::unnamed_error().entry() << "properties file '" << file_name << "' cannot be read ("
                                            << error.what() << "); defaults are used and the file is kept as '"
                                            << aside << "'" << std::endl;
        remove_all();
        // Moving the file away keeps the next save from overwriting it.
        File::replace(file_name, aside);
    }
    m_modified = false;
}

void PropertyManager::read_sets(const std::string& file_name)
{
    io::IFStream in(file_name, AbstractFile::kIn, io::Stream::kDefaultExceptions);
    std::int32_t version = 0;
    in.read_pod4(version);  // 0 so far; not checked
    std::uint32_t set_count = 0;
    in.read_count(set_count, kSmallestSet);

    std::vector<std::shared_ptr<Properties>> sets;
    for (std::uint32_t s = 0; s < set_count; ++s)
    {
        std::string name;
        io::read_string(in, name);
        auto set = std::make_shared<Properties>(name);
        std::uint32_t property_count = 0;
        in.read_count(property_count, kSmallestProperty);
        for (std::uint32_t p = 0; p < property_count; ++p)
        {
            std::string property_name;
            std::string value;
            io::read_string(in, property_name);
            io::read_string(in, value);
            // The set has no manager yet, so add marks nothing modified. A name that occurs twice
            // keeps the later value.
            set->add(std::make_shared<Property>(std::move(property_name), std::move(value)));
        }
        sets.push_back(std::move(set));
    }
    in.close();

    // Entered only once the whole file has been read.
    for (auto& set : sets)
    {
        if (m_sets.count(set->name()) != 0)
            remove(set->name());
        // Entered directly and not through add, so listeners get no set_added for loaded sets. Of
        // two sets with one name, the later wins.
        set->m_manager = this;
        m_sets[set->name()] = std::move(set);
    }
}

void PropertyManager::save(const std::string& file_name)
{
    // Written beside the real file and then moved over it, so the previous version stays until the
    // new one is complete.
    const std::string temporary = file_name + ".tmp";
    try
    {
        write_sets(temporary);
        if (!File::replace(temporary, file_name))
            throw io::Failure("cannot replace the file with its new version");
        m_modified = false;
    }
    catch (const std::exception& error)
    {
        LogChannel::unnamed_error().entry() << "properties file '" << file_name << "' cannot be saved ("
                                            << error.what() << "); the previous file is kept" << std::endl;
        File::remove(temporary);
        // Raised again so that the next save_if_modified or the destructor retries.
        m_modified = true;
    }
}

void PropertyManager::write_sets(const std::string& file_name) const
{
    io::OFStream out;
    io::open_for_writing(out, file_name, AbstractFile::kOut | AbstractFile::kTrunc, io::Stream::kDefaultExceptions);
    if (!out.is_open())
        throw io::Failure("cannot create the folders of the file");

    // read_sets expects this same order: version, number of sets, then for each set its name,
    // property count and pairs of name and value.
    out.write_pod4(std::int32_t{0});
    out.write_pod4(static_cast<std::uint32_t>(m_sets.size()));
    for (const auto& [name, set] : m_sets)
    {
        io::write_string(out, set->name());
        out.write_pod4(static_cast<std::uint32_t>(set->properties().size()));
        // Follows the order of addition, which loading restores by adding in turn. The link mark
        // is not written; PropertyHolder::link_set makes it again.
        for (const Property* property : set->properties())
        {
            io::write_string(out, property->name());
            io::write_string(out, property->value());
        }
    }
    out.close();
}

} // namespace vantr::properties
