/*
 * Works out the process's folders once and builds file paths from them. The free functions go
 * through the one PathManager, whose init_paths asks the system for the program and
 * application-data folders, adds a product folder when a postfix is set, and logs the results. A
 * non-empty program folder marks this as done, so the postfix has to be set before the first path
 * is asked for. localized_data_path only rewrites text and uses the program folder to skip a
 * "data" inside it.
 */
#include "lumora/PathManager.h"

#include "lumora/gui/SkinSettings.h"

#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "vantr/PathBuffer.h"
#include "vantr/Paths.h"

#include <algorithm>
#include <cctype>

namespace vantr::lumora {

namespace {

// Made on first use: statics may ask for paths while statics are built.
const LogChannel& path_log()
{
    static const LogChannel channel("LumoraWrapper.PathManager", LogChannel::kInfo, 0);
    return channel;
}

// An empty folder stays empty, since a lone "/" would name the root.
std::string with_slash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::string lower_case(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

PathManager& PathManager::instance()
{
    static PathManager manager;
    return manager;
}

void PathManager::set_postfix(const std::string& postfix)
{
    m_postfix = postfix;
    init_paths();
}

void PathManager::init_paths()
{
    if (!m_process_path.empty())
        return;
    PathBuffer module;
    get_module_path(module);
    const std::string program = module.c_str();
    // The + 1 keeps the separator: "C:\games\app.exe" gives "C:\games\". Without any separator
    // npos + 1 is 0 and the folder is empty.
    m_process_path = program.substr(0, program.find_last_of("\\/") + 1);

    PathBuffer app_data;
    get_app_data_folder(app_data);
    m_user_path = std::string(app_data.c_str()) + "/";

    if (!m_postfix.empty())
    {
        m_product_path = with_slash(m_user_path + m_postfix);
        // A folder that cannot be made shows when the first write fails.
        create_file_folders(m_product_path);
    }
    log_text(path_log(), "Postfix: " + m_postfix) << std::endl;
    log_text(path_log(), "Process path: " + m_process_path) << std::endl;
    log_text(path_log(), "System's user path: " + m_user_path) << std::endl;
    log_text(path_log(), "System's product path: " + m_product_path) << std::endl;
}

std::string PathManager::user_data_path(const std::string& relative)
{
    init_paths();
    return (m_product_path.empty() ? m_process_path : m_product_path) + relative;
}

void set_postfix(const std::string& postfix)
{
    PathManager::instance().set_postfix(postfix);
}

void init_paths()
{
    PathManager::instance().init_paths();
}

std::string user_data_path(const std::string& relative)
{
    return PathManager::instance().user_data_path(relative);
}

std::optional<std::string> localized_data_path(const std::string& path)
{
    static constexpr std::string_view kData = "data";
    const std::string lower = lower_case(path);
    std::string::size_type at = lower.find(kData);
    const std::string& program = PathManager::instance().process_path();
    const std::string::size_type in_program = program.rfind(kData);
    // A match at 0 is a relative path and is taken as it is. Otherwise the search resumes behind
    // the program folder's last "data": with "d:/data/app/" as that folder,
    // "d:/data/app/Data/a.png" matches at 12, not at 3.
    if (at != 0 && in_program != std::string::npos)
        at = lower.find(kData, in_program + kData.size());
    if (at == std::string::npos)
        return std::nullopt;
    // Whatever stood before the matched "data" is dropped, so an absolute path also gives a
    // relative result.
    return "data/" + language() + lower.substr(at + kData.size());
}

} // namespace vantr::lumora
