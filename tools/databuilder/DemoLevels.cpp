#include "DemoLevels.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "logic/LevelMarking.h"
#include "logic/TextureQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vantr::game::logic::LevelMarking;
using vantr::game::logic::Place;
using vantr::game::logic::PlacePosition;
using vantr::game::logic::TextureQuad;
using vantr::math::Point2;
using vantr::math::Vector2;

namespace {

// One place of a level: where it stands, what it accepts, what the marking
// fixed on it and whether it takes part in every filling.
struct PlaceSpec
{
    float x, y;
    std::vector<const char*> keys;
    const char* obj_name = "";
    bool everpresent = true;
    // The room's own picture: under everything, on draw level 0.
    bool background = false;
    // How the object's picture is drawn there, and its shadow.
    TextureQuad quad{};
    const char* shadow = "";
    int plane = 0;
};

// A row of `count` places on the line `y`, from `x0` every `step` pixels.
void add_row(std::vector<PlaceSpec>& places, int count, float x0, float step, float y,
             std::vector<const char*> keys, int not_everpresent_every = 0)
{
    for (int i = 0; i < count; ++i)
        places.push_back({x0 + step * float(i), y, keys, "",
                          not_everpresent_every == 0 || (i + 1) % not_everpresent_every != 0});
}

// Writes the level's data file: the places in order, ids from 0, each drawn
// at its own level of its plane (a background at level 0).
void write_places(const fs::path& levels, const std::string& name, const std::vector<PlaceSpec>& specs)
{
    LevelMarking marking;
    marking.set_file_name((levels / name).string());
    std::vector<Place> places;
    for (const PlaceSpec& spec : specs) {
        const int id = marking.next_place_id();
        PlacePosition at(0, spec.plane, {spec.x, spec.y}, spec.background ? 0 : id + 1, true);
        at.image_quad() = spec.quad;
        Place place(id, at);
        place.m_obj_creation_data.shadow_name = spec.shadow;
        for (const char* key : spec.keys)
            place.keys.add(key);
        place.m_obj_creation_data.obj_name = spec.obj_name;
        place.everpresent = spec.everpresent;
        places.push_back(place);
    }
    marking.set_places(places);
    marking.save_dat();
}

std::vector<PlaceSpec> hall()
{
    std::vector<PlaceSpec> places;
    add_row(places, 6, 90.0f, 100.0f, 300.0f, {"shelf"}, 3);
    add_row(places, 5, 80.0f, 130.0f, 660.0f, {"floor"}, 4);
    add_row(places, 3, 150.0f, 220.0f, 140.0f, {"wall"});
    places.push_back({780.0f, 330.0f, {"shelf"}, "key"});  // behind the door
    places.push_back({700.0f, 700.0f, {"floor"}, "rug"});  // the door's last state
    places.push_back({930.0f, 690.0f, {"floor"}, "torch"});
    // What the keeper's own list asks for, whatever the filling chose.
    places.push_back({650.0f, 300.0f, {"shelf"}, "apple_red"});
    places.push_back({860.0f, 160.0f, {"wall"}, "hat"});
    places.push_back({0.0f, 0.0f, {}, "hall_background", true, true});
    return places;
}

std::vector<PlaceSpec> attic()
{
    std::vector<PlaceSpec> places;
    add_row(places, 8, 70.0f, 110.0f, 320.0f, {"shelf"}, 4);
    add_row(places, 6, 60.0f, 160.0f, 650.0f, {"floor"});
    add_row(places, 2, 300.0f, 400.0f, 150.0f, {"wall"});
    places.push_back({960.0f, 480.0f, {}, "lantern"});
    places.push_back({0.0f, 0.0f, {}, "attic_background", true, true});
    return places;
}

std::vector<PlaceSpec> garden()
{
    std::vector<PlaceSpec> places;
    add_row(places, 5, 50.0f, 95.0f, 280.0f, {"shelf"}, 5);
    add_row(places, 4, 40.0f, 120.0f, 640.0f, {"floor"});
    add_row(places, 4, 60.0f, 120.0f, 130.0f, {"wall"});
    places.push_back({250.0f, 450.0f, {}});  // anything stands here
    places.push_back({470.0f, 450.0f, {}, "vase"});
    return places;
}

// A place showing `obj_name` at its own size (`width` by `height`, the
// junction point at `junction`), changed by `change`, with a shadow.
PlaceSpec drawn(float x, float y, const char* obj_name, Vector2<float> size, Vector2<float> junction,
                void (*change)(TextureQuad&), const char* shadow = "")
{
    PlaceSpec spec{x, y, {}, obj_name};
    spec.quad.set_image_box(size, {junction.x / size.x, junction.y / size.y});
    change(spec.quad);
    spec.shadow = shadow;
    return spec;
}

std::vector<PlaceSpec> study()
{
    std::vector<PlaceSpec> places;
    add_row(places, 6, 90.0f, 100.0f, 300.0f, {"shelf"}, 3);
    add_row(places, 5, 80.0f, 130.0f, 660.0f, {"floor"});
    add_row(places, 4, 120.0f, 200.0f, 140.0f, {"wall"});
    places.push_back({900.0f, 420.0f, {}, "clock"});
    // The drawer's designer looks: an urn turned in hue and mirrored, on its
    // shadow; a bottle tinted gold upside down; a fresco hung in
    // perspective; water running behind the window.
    places.push_back(drawn(
        560.0f, 520.0f, "urn", {40, 64}, {20, 62},
        [](TextureQuad& q) { q.display_values[3] = 2.0f / 3.0f, q.display_flags[0] = 1; }, "round.png"));
    places.push_back(drawn(640.0f, 520.0f, "bottle", {24, 56}, {12, 54}, [](TextureQuad& q) {
        const int gold[3] = {230, 180, 40};
        q.display_flag = 1;
        std::memcpy(q.display_block.data(), gold, sizeof gold);
        q.display_flags[1] = 1;
    }));
    places.push_back(drawn(760.0f, 420.0f, "fresco", {64, 48}, {32, 24}, [](TextureQuad& q) {
        q.corners = {Point2<float>{-40, -30}, {40, -20}, {40, 20}, {-40, 30}};
    }));
    places.push_back(drawn(420.0f, 420.0f, "waterfall", {160, 60}, {0, 0}, [](TextureQuad&) {}));
    return places;
}

std::vector<PlaceSpec> cellar()
{
    std::vector<PlaceSpec> places;
    add_row(places, 6, 90.0f, 100.0f, 300.0f, {"shelf"}, 3);
    add_row(places, 6, 80.0f, 120.0f, 660.0f, {"floor"}, 3);
    add_row(places, 3, 150.0f, 220.0f, 140.0f, {"wall"});
    places.push_back({880.0f, 560.0f, {}, "chest"});
    return places;
}

// Lamps at both sides, the torch on the floor, the rain over the whole
// room behind the objects.
std::vector<PlaceSpec> dark_room()
{
    std::vector<PlaceSpec> places;
    add_row(places, 6, 110.0f, 100.0f, 310.0f, {"shelf"}, 3);
    add_row(places, 5, 90.0f, 130.0f, 660.0f, {"floor"}, 4);
    add_row(places, 3, 170.0f, 220.0f, 150.0f, {"wall"});
    places.push_back({60.0f, 480.0f, {}, "lamp"});
    places.push_back({960.0f, 480.0f, {}, "lantern"});
    places.push_back({520.0f, 720.0f, {"floor"}, "torch"});
    places.push_back({0.0f, 0.0f, {}, "rain"});
    places.push_back({0.0f, 0.0f, {}, "dark_room_background", true, true});
    return places;
}

// The keeper: a cloaked figure with a round head, soft-edged on a clear ground.
void draw_keeper(const fs::path& path)
{
    constexpr int kWidth = 180, kHeight = 400;
    Vorn::ImageLib::Image image;
    if (!image.Allocate(kWidth, kHeight))
        throw std::runtime_error("cannot make the keeper's picture");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double head = std::hypot(px - 90.0, py - 70.0) - 45.0;
            const double spread = 30.0 + (py - 110.0) * 0.18;
            const double body = py < 110.0 ? 1e9 : std::max(std::abs(px - 90.0) - spread, py - 398.0);
            const double d = std::min(head, body);
            const double alpha = std::clamp(0.5 - d, 0.0, 1.0);
            const std::uint32_t shade = head < body ? 0xE0B890u : 0x3A4A78u;
            image.mBits[std::size_t(y) * kWidth + std::size_t(x)] =
                std::uint32_t(std::lround(alpha * 255.0)) << 24 | shade;
        }
    fs::create_directories(path.parent_path());
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string() + ": " + Vorn::ImageLib::LastError());
}

// The place editor's workshop: a shelf row on the front plane with
// shadows, a fixed urn that can take a mask, and the back wall's places on
// the plane behind it.
std::vector<PlaceSpec> workshop()
{
    std::vector<PlaceSpec> places;
    add_row(places, 5, 120.0f, 140.0f, 520.0f, {"shelf"});
    for (PlaceSpec& place : places)
        place.shadow = "round.png";
    places.push_back({800.0f, 620.0f, {}, "urn", true, false, {}, "round.png"});
    std::vector<PlaceSpec> back;
    add_row(back, 3, 200.0f, 300.0f, 200.0f, {"wall"});
    back.push_back({0.0f, 0.0f, {}, "hall_background", true, true});
    for (PlaceSpec& place : back) {
        place.plane = 1;
        places.push_back(place);
    }
    return places;
}

} // namespace

void MakeDemoLevels(const fs::path& data)
{
    const fs::path levels = data / "logic" / "levels";
    fs::create_directories(levels);
    write_places(levels, "hall", hall());
    write_places(levels, "attic", attic());
    write_places(levels, "garden", garden());
    write_places(levels, "study", study());
    write_places(levels, "cellar", cellar());
    write_places(levels, "dark_room", dark_room());
    write_places(levels, "workshop", workshop());
    draw_keeper(data / "Gui" / "persons" / "keeper.png");
}
