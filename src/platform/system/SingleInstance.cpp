#include "platform/system/SingleInstance.h"

#include "platform/files/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Letters, digits, '-' and '_' stay; every other byte becomes "%XX", so
// that no separator, ".." or control character reaches the file name.
std::string escape_name(std::string_view name)
{
    std::string escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        if (plain) {
            escaped += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            escaped += hex;
        }
    }
    return escaped;
}

std::string runtime_folder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info{};
    if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
        return std::string(runtime) + "/";
    return temp_folder();
}

bool fill_address(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

std::string SingleInstance::lock_path(std::string_view name)
{
    return runtime_folder() + escape_name(name) + ".lock";
}

SingleInstance::SingleInstance(std::string_view name)
{
    const std::string lock = lock_path(name);
    socket_path_ = lock.substr(0, lock.size() - 5) + ".sock";

    lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        already_running_ = true;
        ::close(lock_fd_);
        lock_fd_ = -1;
        return;
    }
    // Without a lock file nothing can be told apart; this copy runs as the
    // first one.

    sockaddr_un address;
    if (!fill_address(socket_path_, address))
        return;
    listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0)
        return;
    // A socket left by a copy that died; the lock says nobody uses it.
    ::unlink(socket_path_.c_str());
    if (::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 8) != 0) {
        ::close(listen_fd_);
        listen_fd_ = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (listen_fd_ >= 0) {
        ::close(listen_fd_);
        ::unlink(socket_path_.c_str());
    }
    // The lock file stays: removing it could let two copies lock two files.
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
}

bool SingleInstance::notify_first() const
{
    sockaddr_un address;
    if (!already_running_ || !fill_address(socket_path_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool SingleInstance::take_notification()
{
    if (listen_fd_ < 0)
        return false;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace platform
