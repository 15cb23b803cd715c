#pragma once

#include "platform/system/RegistryNode.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The per-user registry store. Each application's key,
// HKEY_CURRENT_USER\SOFTWARE\<company>\<product>, and everything below it is
// kept in <config folder>/<company>/<product>/registry.ini, read on first
// use and rewritten atomically (temporary file, then rename) after every
// change. Only keys at or below such an application key exist. Keys are
// reached through RegistryKey; this class owns the trees and the files.
class Registry
{
public:
    struct Application;  // one loaded application key and its file

    // A key found in the store: its application and its node.
    struct Location
    {
        std::shared_ptr<Application> application;
        std::shared_ptr<RegistryNode> node;
    };

    static Registry& instance();

    // The folder holding the company folders: $XDG_CONFIG_HOME when it is an
    // absolute path, else ~/.config. Changing it forgets what was loaded.
    std::filesystem::path config_folder() const;
    void set_config_folder(std::filesystem::path folder);

    // Forgets every loaded tree, as at process start, so the next access
    // reads the files again. Keys still open fail with ERROR_KEY_DELETED.
    void reload();

    // The store's lock; RegistryKey holds it around every operation.
    std::unique_lock<std::mutex> lock();

    // Finds the key at `path` (components separated by '\', one trailing
    // '\' allowed) below HKEY_CURRENT_USER; with `create`, missing keys are
    // made and saved. Returns a system error code. Call with the lock held.
    long locate(std::string_view path, bool create, Location& found, bool* created);

    // Writes the application's tree to its file; ERROR_CANTWRITE on failure.
    // Call with the lock held.
    long save(Application& application);

private:
    Registry();
    std::shared_ptr<Application> application(std::string_view company, std::string_view product);

    std::mutex mutex_;
    std::filesystem::path config_folder_;
    std::map<std::string, std::shared_ptr<Application>> applications_;  // by folded company\product
};

} // namespace platform
