#pragma once

#include <optional>
#include <string>

namespace vantr::lumora {

// The base folders of the process: the program's folder, the user's
// application-data folder and the product's folder below it, where player
// data is written. Filled once, on the first request; a postfix given after
// that changes nothing.
class PathManager
{
public:
    // The process's manager, created on first use so that statics may ask
    // for paths.
    static PathManager& instance();

    void set_postfix(const std::string& postfix);
    void init_paths();
    // The product folder + relative, or the program folder + relative when
    // there is no product folder.
    std::string user_data_path(const std::string& relative);

    // With their trailing "/"; empty until filled.
    const std::string& process_path() const noexcept { return m_process_path; }
    const std::string& user_path() const noexcept { return m_user_path; }
    const std::string& product_path() const noexcept { return m_product_path; }
    const std::string& postfix() const noexcept { return m_postfix; }

private:
    std::string m_process_path;
    std::string m_user_path;
    std::string m_product_path;
    std::string m_postfix;
};

void set_postfix(const std::string& postfix);
void init_paths();
std::string user_data_path(const std::string& relative);

// The path with the current language's folder put after its "data" folder,
// lower-cased ("Data/Gui/bg.png" gives "data/ru/gui/bg.png" for "ru"), so
// that a language can replace a picture; nothing when the path has no
// "data" folder. A "data" inside the program folder of an absolute path is
// passed over.
std::optional<std::string> localized_data_path(const std::string& path);

} // namespace vantr::lumora
