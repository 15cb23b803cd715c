/*
 * Keeps one process-wide table of module records, keyed by folded file name, and answers library
 * lookups from it instead of from disk. Registration fills a record, load_library hands out a
 * pointer to it, and get_proc_address reads entry points through that pointer. Visibility is
 * stored apart from registration, so a name can be hidden before or after it is registered. One
 * non-recursive mutex guards the records, so the helpers that take the table must be called with
 * it held and must not lock it again.
 */
#include "platform/system/LibraryLoader.h"

#include "platform/files/Folders.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace platform {

class LibraryModule
{
public:
    std::map<std::string, ProcAddress> entries;
    std::set<std::string> hidden_entries;
    std::string file_name;
    std::string product_version;
    bool registered = false;
    bool hidden = false;
};

namespace {

struct Table
{
    std::mutex mutex;
    // Records are never destroyed, so a handle stays valid whatever the
    // table does later.
    std::map<std::string, std::unique_ptr<LibraryModule>> modules;  // by folded file name
};

Table& table()
{
    // Built on the first call, so a registration made from a static initializer elsewhere finds a
    // ready table.
    static Table t;
    return t;
}

// The module's file name in lower case: folders dropped, ".dll" added when
// the name has no extension.
std::string module_key(std::string_view name)
{
    // Traced: "C:/x/DSOUND.DLL" becomes "dsound.dll" and ".\bass" becomes "bass.dll".
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (!key.empty() && key.find('.') == std::string::npos)
        key += ".dll";
    return key;
}

// The caller holds the mutex. An unknown name gets a blank record with registered false, which
// load_library still treats as missing.
LibraryModule& record(Table& t, std::string_view name)
{
    auto& slot = t.modules[module_key(name)];
    if (!slot)
        slot = std::make_unique<LibraryModule>();
    return *slot;
}

} // namespace

LibraryModule* load_library(std::string_view name)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    const auto found = t.modules.find(module_key(name));
    if (found == t.modules.end() || !found->second->registered || found->second->hidden)
        return nullptr;
    return found->second.get();
}

void free_library(LibraryModule*)
{
    // Built-in modules are part of the program: there is nothing to release.
}

ProcAddress get_proc_address(LibraryModule* module, std::string_view name)
{
    if (!module)
        return nullptr;
    std::lock_guard guard(table().mutex);
    // Entry names are compared exactly; only module names are folded.
    const std::string entry(name);
    if (module->hidden_entries.count(entry) != 0)
        return nullptr;
    const auto found = module->entries.find(entry);
    return found == module->entries.end() ? nullptr : found->second;
}

void register_builtin_module(std::string_view name, EntryPoints entries, std::string product_version)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    LibraryModule& module = record(t, name);
    // Only the entry points are replaced. Hidden marks on the module and on its entries survive a
    // new registration.
    module.entries.clear();
    for (auto& [entry, address] : entries)
        module.entries[entry] = address;
    module.file_name = module_key(name);
    module.product_version = std::move(product_version);
    module.registered = true;
}

std::string module_file_name(LibraryModule* module)
{
    if (!module)
        return {};
    // The name is copied under the lock and program_folder is called after it is released, so the
    // mutex is not held during that call.
    std::string file_name;
    {
        std::lock_guard guard(table().mutex);
        file_name = module->file_name;
    }
    return program_folder() + "/" + file_name;
}

std::string builtin_module_version(std::string_view path)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    const auto found = t.modules.find(module_key(path));
    if (found == t.modules.end() || !found->second->registered)
        return {};
    return found->second->product_version;
}

void unregister_builtin_module(std::string_view name)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    const auto found = t.modules.find(module_key(name));
    if (found == t.modules.end())
        return;
    // The record itself stays in the map, because handles already given out point to it.
    found->second->entries.clear();
    found->second->registered = false;
}

void set_module_hidden(std::string_view name, bool hidden)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    record(t, name).hidden = hidden;
}

void set_entry_point_hidden(std::string_view module, std::string_view entry, bool hidden)
{
    auto& t = table();
    std::lock_guard guard(t.mutex);
    auto& hidden_entries = record(t, module).hidden_entries;
    if (hidden)
        hidden_entries.insert(std::string(entry));
    else
        hidden_entries.erase(std::string(entry));
}

} // namespace platform
