#pragma once

#include <string>
#include <utility>

namespace datacheck {

// One thing the game asks of the built data, with the place that asks.
struct Reference
{
    enum class Kind
    {
        File,       // a file under a loader's extensions, or a folder
        FileStart,  // the same, or the start of a file's name the code completes
        FileName,   // a file of that name in the folder of its group's names
        Folder,     // the folder part of a path the code completes at run time
        SkinValue,  // "path/@attribute" of a skin
        Text,       // a text key
        SkinPath,   // a text, or an element of a skin or of the texts
        Resource,   // an id of the resource manifests
        Level,      // a level's description in the levels folder
        MiniGame,   // an id of the mini-game catalogue
        Dialog,     // a sub quest of the dialogues file
    };
    // Which skin a value is read from; Either when the code does not say.
    enum class Skin
    {
        Either,
        Main,
        Common,
    };

    Reference(Kind kind, std::string key, std::string where, Skin skin = Skin::Either, std::string group = {})
        : kind(kind), key(std::move(key)), where(std::move(where)), skin(skin), group(std::move(group))
    {
    }

    Kind kind;
    std::string key;
    std::string where;
    Skin skin;
    // Empty for a key checked alone. Keys completed from the values of one
    // group of the data share a group: they are checked only when the data
    // has one of them, which shows the code reads that group. Bare file
    // names of one group share the folder that holds most of them.
    std::string group;
};

} // namespace datacheck
