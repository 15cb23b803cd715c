#pragma once

#include <string>
#include <string_view>

namespace fuzzsupport {

// A file of the project's source tree by its path from the top ("data/..."):
// the demo data and the committed seeds.
std::string SourceFile(std::string_view relative);

// The demo's skins and English texts as the game's start-up makes them,
// once per process: the campaign's and the levels' values come from them.
void UseDemoSkins();

// Points the object catalogue's reader at the demo's catalogue files and
// shadows list, as the game's start-up finds them.
void UseDemoCatalogue();

// Points the catalogue's reader at copies of the demo's catalogue files in a
// folder of the process's own, made on first use, so that a target can put
// its input in place of one of them: "objects/Static.xml", "objects/
// scalings.dat", "images/shadows/shadows.xml" and so on below the folder it
// answers.
const std::string& UseCatalogueCopy();

} // namespace fuzzsupport
