/*
 * Keeps registry trees in memory, one per company and product, and mirrors each to its own text
 * file. A lookup goes through locate(), which splits the path, fetches the application's tree
 * (reading its file the first time) and walks down node by node; a change is saved by rewriting
 * the whole file. Trees stay cached in applications_ until reload() drops them. One mutex guards
 * cache and trees: application(), locate() and save() rely on the caller holding it, while
 * reload() and set_config_folder() take it themselves.
 */
#include "platform/system/Registry.h"

#include "platform/system/CodePage.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/RegistryText.h"
#include "platform/system/SystemErrors.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// Shared between the cache and the Location of each open key, so it outlives its removal from the
// cache while a key still refers to it.
struct Registry::Application
{
    fs::path file;
    std::shared_ptr<RegistryNode> root = std::make_shared<RegistryNode>();
    // Whether the application key itself is there. A cached entry without a file keeps this false
    // until locate() is asked to create it.
    bool exists = false;
    // Set when the file is there but could not be read: it is never
    // overwritten, so a passing fault cannot wipe the settings.
    bool unreadable = false;
};

namespace {

// No settings file is anywhere near this; a bigger one is not ours.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

fs::path default_config_folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, and with no HOME either the folder is .config
    // below the working directory.
    if (config && fs::path(config).is_absolute())
        return config;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".config";
}

// A company or product name as a single folder name: no separator, no
// control character and no "." or ".." survives, and the text crosses to
// the file system as UTF-8.
std::string folder_name(std::string_view name)
{
    std::string encoded;
    const bool only_dots = name.find_first_not_of('.') == std::string_view::npos;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' is escaped too, so that no two names encode alike: "a/b" becomes "a%2Fb", while a
        // literal "a%2Fb" becomes "a%252Fb". Dots are escaped only in a name made of nothing else:
        // ".." gives "%2E%2E", but "a.b" stays as it is.
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '%' || (only_dots && c == '.')) {
            constexpr char kHex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        } else {
            encoded += c;
        }
    }
    return ansi_to_utf8(encoded);
}

// Registry names ignore letter case, folder names do not: reuse a folder
// whose name differs only in case.
fs::path child_folder(const fs::path& parent, const std::string& name)
{
    std::error_code ignored;
    const std::string folded = fold_registry_name(name);
    // A parent that does not exist yet sets the error code, so the loop is skipped and the plain
    // name is used; the folder is made later, when the file is first written.
    for (fs::directory_iterator it(parent, ignored), end; !ignored && it != end; it.increment(ignored)) {
        const std::string entry = it->path().filename().string();
        if (fold_registry_name(entry) == folded)
            return it->path();
    }
    return parent / name;
}

// Renames the file to the first free name: ".damaged", then ".damaged-2" and so on up to 999. An
// empty path means that the file was not moved, which load() answers by blocking later writes.
fs::path keep_aside(const fs::path& file)
{
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        if (fs::exists(aside, error))
            continue;
        fs::rename(file, aside, error);
        return error ? fs::path() : aside;
    }
    return {};
}

void load(Registry::Application& application)
{
    const fs::path& file = application.file;
    std::error_code error;
    // No file is the normal first run: the tree stays empty and `exists` false. If the check
    // itself fails, go on, so that the fault is reported below rather than taken for a missing
    // file.
    if (!fs::exists(file, error) && !error)
        return;

    std::string problem;
    std::string text;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        problem = "cannot be read (" + error.message() + ")";
    } else if (size > kMaxFileSize) {
        problem = "is too large (" + std::to_string(size) + " bytes)";
    } else {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened leaves the stream failed without end of file.
        if (!in.good() && !in.eof())
            problem = "cannot be read";
    }
    if (problem.empty()) {
        const std::string parse_error = RegistryText::parse(text, *application.root);
        if (parse_error.empty()) {
            application.exists = true;
            return;
        }
        problem = "is damaged (" + parse_error + ")";
        // A failed parse may already have added keys to the tree, so start again from an empty
        // one.
        application.root = std::make_shared<RegistryNode>();
    }

    std::string report = "Registry file \"" + file.string() + "\" " + problem;
    const fs::path aside = keep_aside(file);
    if (aside.empty()) {
        application.unreadable = true;
        report += "; it is left in place and will not be overwritten";
    } else {
        report += "; kept as \"" + aside.string() + "\", starting with empty settings";
    }
    output_debug_string(report + "\n");
}

// write() may take only part of the bytes or be interrupted by a signal, so go on from what was
// written. A result of zero counts as failure, which keeps the loop from spinning.
bool write_all(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool write_atomically(const fs::path& file, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // The temporary file sits in the same folder because rename() replaces the target in one step
    // only within one file system.
    fs::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The bytes must reach the disk before the rename; otherwise a crash could leave the real name
    // pointing at incomplete contents.
    const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<std::string_view> split_key_path(std::string_view path)
{
    std::vector<std::string_view> parts;
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return parts;
    size_t start = 0;
    // "a\b" gives "a" and "b". The test is <= so that a separator at the very end still yields an
    // empty part, as does a doubled one; locate() rejects empty parts.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

Registry::Registry() : config_folder_(default_config_folder()) {}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

fs::path Registry::config_folder() const
{
    return config_folder_;
}

void Registry::set_config_folder(fs::path folder)
{
    // Comes before the guard because reload() locks the same mutex, which is not recursive.
    reload();
    std::lock_guard guard(mutex_);
    config_folder_ = std::move(folder);
}

void Registry::reload()
{
    std::lock_guard guard(mutex_);
    // Open keys share these nodes, so clearing the map alone would leave them working on a
    // forgotten tree; the flag makes their next operation fail.
    for (auto& [id, application] : applications_)
        application->root->mark_deleted();
    applications_.clear();
}

std::unique_lock<std::mutex> Registry::lock()
{
    return std::unique_lock(mutex_);
}

std::shared_ptr<Registry::Application> Registry::application(std::string_view company,
                                                            std::string_view product)
{
    // Parts of a split path contain no '\', so the joined key cannot be ambiguous.
    auto& slot = applications_[fold_registry_name(company) + '\\' + fold_registry_name(product)];
    if (!slot) {
        slot = std::make_shared<Application>();
        const fs::path company_folder = child_folder(config_folder_, folder_name(company));
        slot->file = child_folder(company_folder, folder_name(product)) / "registry.ini";
        load(*slot);
    }
    return slot;
}

long Registry::locate(std::string_view path, bool create, Location& found, bool* created)
{
    if (created)
        *created = false;
    const auto parts = split_key_path(path);
    for (const auto part : parts) {
        if (part.empty())
            return ERROR_BAD_PATHNAME;
    }
    // The shortest valid path is software\company\product. For software\a\b\c the application is
    // (a, b), and the walk below starts at index 3 with c.
    if (parts.size() < 3 || fold_registry_name(parts[0]) != "software")
        return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;

    auto app = application(parts[1], parts[2]);
    // An application key that was never saved counts as missing even though its empty tree is now
    // cached.
    bool made = !app->exists;
    if (made && !create)
        return ERROR_FILE_NOT_FOUND;
    app->exists = true;

    std::shared_ptr<RegistryNode> node = app->root;
    for (size_t i = 3; i < parts.size(); ++i) {
        auto child = node->find_child(parts[i]);
        if (!child) {
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            child = node->add_child(parts[i]);
            made = true;
        }
        node = std::move(child);
    }
    // One save covers all the levels made on the way; opening existing keys writes nothing.
    if (made) {
        if (created)
            *created = true;
        if (const long result = save(*app); result != ERROR_SUCCESS)
            return result;
    }
    found = Location{std::move(app), std::move(node)};
    return ERROR_SUCCESS;
}

long Registry::save(Application& application)
{
    if (application.unreadable || !write_atomically(application.file, RegistryText::format(*application.root)))
        return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

} // namespace platform
