#pragma once

#include <string>

// One value of a small start-up file of the data folder ("Data/publisher.xml",
// "Data/language_id.xml"), read on the first request and kept for the rest
// of the process. While the file cannot be read the value is empty and the
// file is tried again on the next request.
class StartupValue
{
public:
    // `key` is the flattened key of the file ("path/@folder").
    StartupValue(std::string file, std::string key);

    const std::string& value();

private:
    std::string m_file;
    std::string m_key;
    std::string m_value;
    bool m_read = false;
};
