#pragma once

#include "vantr/Point2.h"

#include <filesystem>
#include <map>
#include <string>

// The picture box of every object of the staged demo catalogue
// ("logic/objects/*.xml" and the levels' "*_objs.xml" under `data`), as the
// game draws it: the frame size of its first presentation's picture and the
// junction point in it, scaled as "scalings.dat" says.
class DemoObjectBoxes
{
public:
    struct Box
    {
        vantr::math::Vector2<float> size;
        vantr::math::Vector2<float> junction;
    };

    explicit DemoObjectBoxes(const std::filesystem::path& data);

    // The object's box; throws when the catalogue has no such object.
    const Box& of(const std::string& obj_name) const;

private:
    void read_catalogue(const std::filesystem::path& file);

    std::filesystem::path m_pictures;
    std::map<std::string, Box> m_boxes;
};
