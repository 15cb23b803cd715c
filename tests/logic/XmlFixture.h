#pragma once

#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <string>

// A flattened XML document read from a small text: the catalogue's readers
// take their input only through the attribute table.
inline vantr::lumora::XmlAttributesReader xml_of(const std::string& body)
{
    const testsupport::TempDir dir;
    const std::string file = dir.file("fixture.xml");
    testsupport::write_file(file, "<?xml version=\"1.0\"?>\n<root>" + body + "</root>");
    vantr::lumora::XmlAttributesReader xml;
    xml.load(file);
    return xml;
}
