/*
 * Lays out a folder with the game, its archive and a configuration, and runs the game there
 * through a shell. The environment variables of a run point its home folders below that same
 * folder, which is where user_data and screenshots look afterwards. run and run_to_signal read one
 * wait status in two ways. Each run overwrites the output file, so update_count tells of the
 * latest run only.
 */
#include "GameCopy.h"

#include "lumora/ConfigDocument.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace maintest {

namespace {

// A link where the file system allows one: the executable is large, and a
// linked program still finds its folder by the name it was started with.
void place(const fs::path& from, const fs::path& to)
{
    // The error code keeps a refused link, as between two file systems, from throwing; a failed
    // copy still throws. A link shares its bytes with the original, so the placed files must not
    // be written in place.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error)
        fs::copy_file(from, to);
}

} // namespace

// m_folder is built from m_temp's path, so m_temp must stay declared before it.
GameCopy::GameCopy(const std::string& folder_name)
    : m_folder(folder_name.empty() ? m_temp.path() : m_temp.path() / folder_name)
{
    fs::create_directories(m_folder);
    place(VANTREL_GAME, m_folder / "game");
    place(VANTREL_DEMO_PAK, m_folder / "main.pak");
    testsupport::write_file(m_folder / "config" / "config.cfg.xml",
                            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                            "<root><debug debug_keys=\"true\"/></root>\n");
}

int GameCopy::run(const std::string& parameters)
{
    // The low seven bits hold a signal and the next byte the exit code: 0x0300 gives 3, while 9
    // gives -1.
    const int status = run_status(parameters);
    if (status == -1 || (status & 0x7F) != 0)
        return -1;
    return (status >> 8) & 0xFF;
}

int GameCopy::run_to_signal(const std::string& parameters)
{
    const int status = run_status(parameters);
    if (status != -1 && WIFSIGNALED(status))
        return WTERMSIG(status);
    // A shell tells a command's signal by the exit code 128 + its number.
    const int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    // Code 139 gives signal 11, and codes up to 128 give 0, as does a command that could not be
    // started.
    return code > 128 ? code - 128 : 0;
}

std::string GameCopy::environment() const
{
    // The quotes hold folder names with spaces, and the space at the end lets a command follow
    // directly.
    const std::string home = m_folder.string();
    return "XDG_RUNTIME_DIR='" + home + "' XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" + home +
           "/config' XDG_CACHE_HOME='" + home + "/cache' ";
}

int GameCopy::run_status(const std::string& parameters)
{
    // The bound is wide: a run of a minute of game time takes minutes under
    // the sanitizers on a busy machine, drawn through the 3D device the most.
    const std::string command = environment() + "timeout -s KILL 600 '" + file("game") + "' " + parameters + " > '" +
                                output() + "' 2>&1";
    return std::system(command.c_str());
}

std::string GameCopy::output() const
{
    return file("output.txt");
}

int GameCopy::update_count() const
{
    std::smatch match;
    // The match keeps iterators into the text, so the text needs a name and must live until the
    // number is read.
    const std::string text = testsupport::read_file(output());
    if (!std::regex_search(text, match, std::regex("Update Count  = (\\d+)")))
        return -1;
    return std::stoi(match[1].str());
}

std::vector<std::string> GameCopy::screenshots() const
{
    const fs::path cache = m_folder / "cache";
    if (!fs::exists(cache))
        return {};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cache)) {
        // The parent is passed on because screenshots_in adds "_screenshots" itself; the first
        // such folder met is the one used.
        if (entry.is_directory() && entry.path().filename() == "_screenshots")
            return screenshots_in(entry.path().parent_path());
    }
    return {};
}

fs::path GameCopy::user_data(const std::string& below) const
{
    return m_folder / "data" / below;
}

void GameCopy::take_player_files(const fs::path& from, const std::string& below)
{
    // The old folder is removed first, so that no file of an earlier player mixes with the copied
    // ones.
    const fs::path to = user_data(below);
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

void GameCopy::set_app_config(const std::vector<std::pair<std::string, std::string>>& settings)
{
    const std::string path = (m_folder / "config" / "config.cfg.xml").string();
    vantr::lumora::ConfigDocument config;
    // Loaded before it is changed, so that the settings written by the constructor are carried
    // into the saved file.
    config.load(path);
    for (const auto& [key, value] : settings)
        config.set_string(key, value);
    config.save(path);
}

std::vector<std::string> screenshots_in(const fs::path& folder)
{
    // Sorted by number, not by name: as text, "image10.png" would come before "image2.png".
    std::vector<std::pair<int, std::string>> numbered;
    const fs::path shots = folder / "_screenshots";
    if (!fs::exists(shots))
        return {};
    std::smatch match;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, std::regex("image(\\d+)\\.png")))
            numbered.emplace_back(std::stoi(match[1].str()), testsupport::read_file(entry.path()));
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> files;
    for (auto& [number, bytes] : numbered)
        files.push_back(std::move(bytes));
    return files;
}

} // namespace maintest
