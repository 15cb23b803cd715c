#include "GameInProcess.h"

#include "platform/window/MessageBox.h"

#include <string>

namespace maintest {

GameInProcess::GameInProcess(const std::string& archive) : m_old_folder(std::filesystem::current_path())
{
    platform::set_message_box_answerer([](const platform::MessageBoxRequest& request) {
        return platform::default_message_box_answer(request.flags);
    });
    if (archive.empty())
        std::filesystem::copy_file(VANTREL_DEMO_PAK, folder.path() / "main.pak");
    else
        testsupport::write_file(folder.path() / "main.pak", archive);
    // The application mounts the archive of the current folder as it is made.
    std::filesystem::current_path(folder.path());
}

GameInProcess::~GameInProcess()
{
    platform::set_message_box_answerer({});
    std::filesystem::current_path(m_old_folder);
}

} // namespace maintest
