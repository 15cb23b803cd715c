#include "GameInProcess.h"

#include "platform/files/Folders.h"
#include "platform/window/MessageBox.h"
#include "vantr/AbstractFile.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace maintest {

namespace {

// Test processes of one program run side by side: each writes the game's
// log of its test to a file of its own ("test_e2e.logs/Suite.Name.log"
// beside the program), kept after the run. A run of many tests keeps the
// program's usual log.
class OwnProcessLog : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string filter = ::testing::GTEST_FLAG(filter);
        if (filter.empty() || filter.find_first_of("*?:-") != std::string::npos)
            return;
        std::string name;
        for (const char c : filter)
            name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ? c : '_';
        const std::filesystem::path folder =
            std::filesystem::path(platform::program_folder()) / vantr::LogStream::log_file_name(".logs");
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        vantr::LogStream::process()->buffer().set_name((folder / (name + ".log")).string(),
                                                       vantr::AbstractFile::kOut | vantr::AbstractFile::kTrunc);
    }
};

[[maybe_unused]] const ::testing::Environment* const kOwnProcessLog =
    ::testing::AddGlobalTestEnvironment(new OwnProcessLog);

} // namespace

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
