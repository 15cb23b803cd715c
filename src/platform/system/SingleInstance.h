#pragma once

#include <string>
#include <string_view>

namespace platform {

// One running copy of a program per user and name. The first copy holds a
// lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else the temp
// folder) and listens on a local socket beside it; a later copy finds the
// lock taken and can knock on that socket to tell the first copy that it
// was started again. The name becomes part of a file name only after every
// byte but letters, digits, '-' and '_' was escaped.
class SingleInstance
{
public:
    // Tries to take the lock for `name`; never throws.
    explicit SingleInstance(std::string_view name);
    // The first copy lets go of its socket and lock.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another copy holds the lock for the name.
    bool already_running() const { return already_running_; }
    // A later copy: tells the first one that it was started; false when
    // nobody listens.
    bool notify_first() const;
    // The first copy: takes one waiting knock without blocking; true when
    // there was one.
    bool take_notification();

    // The lock file's path for `name` (the socket's is this with ".sock"
    // in place of ".lock").
    static std::string lock_path(std::string_view name);

private:
    std::string socket_path_;
    int lock_fd_ = -1;
    int listen_fd_ = -1;
    bool already_running_ = false;
};

} // namespace platform
