#pragma once

#include "vantr/PropertyManager.h"

#include <string>

namespace vantr::lumora {

// A property manager kept in an XML property file: every element path is a
// property set and every attribute one of its properties. There is no single
// root element; elements whose name ends in "." stand for a list of sibling
// sets and are numbered on reading ("menu/item.00001").
class LumoraPropertyManager : public properties::PropertyManager
{
public:
    LumoraPropertyManager() = default;
    // Saves unsaved changes in its own format first, so the base never writes
    // its binary form over the XML file.
    ~LumoraPropertyManager() override;

    // A missing or unreadable file loads nothing; a parse error keeps the
    // sets read before it. A file of the program folder is read from the
    // user's copy first (platform::ProgramFolderFiles).
    void load(const std::string& file_name) override;
    // Writes file + ".tmp", keeps the previous file as file + ".bak" and
    // renames the new one over it; a file of a program folder the user
    // cannot write goes to the user's folder. A failure is reported (log and
    // message box), keeps the old file and leaves the manager modified.
    void save(const std::string& file_name) override;
};

} // namespace vantr::lumora
