#include "DemoLevels.h"

#include "DemoObjectBoxes.h"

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
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using vantr::game::logic::LevelMarking;
using vantr::game::logic::Place;
using vantr::game::logic::PlacePosition;
using vantr::game::logic::TextureQuad;
using vantr::math::Point2;

namespace {

// What a random place is marked for: the object whose picture box it
// takes, and the keys that let only objects of that box stand there (the
// two cups, the two books, the two apples, the two boots share theirs).
// A level whose play draws objects from the whole catalogue marks a place
// of each form for each object of it, and one more where its tasks may ask
// for that object: the level's check wants the object placed whatever else
// of its form is drawn.
struct Form
{
    const char* fits;
    std::vector<const char*> keys;
};

const Form kCup{"cup_red", {"shelf", "ceramic"}};
const Form kBook{"book_green", {"shelf", "paper"}};
const Form kApple{"apple_red", {"shelf", "fruit"}};
const Form kSpoon{"spoon", {"shelf", "metal"}};
const Form kBoot{"boot_black", {"floor", "leather"}};
const Form kVase{"vase", {"floor", "glass"}};
const Form kFallenApple{"apple_red", {"floor", "fruit"}};
const Form kMirror{"mirror", {"wall", "glass"}};
const Form kHat{"hat", {"wall", "fabric"}};
const Form kHorseshoe{"horseshoe", {"wall", "metal"}};
const Form kPainting{"painting", {"wall", "wood", "wide"}};
const Form kBottle{"bottle", {"shelf", "glass", "tall"}};
const Form kUmbrella{"umbrella", {"floor", "fabric", "tall"}};
const Form kScarf{"scarf", {"floor", "fabric", "wide"}};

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
    // The object whose picture box the place takes: its own, else its form's.
    const char* fits = "";
    // A designer's change of how the picture is drawn there, and its shadow.
    void (*change)(TextureQuad&) = nullptr;
    const char* shadow = "";
    int plane = 0;
};

// A place the marking fixes to one object.
PlaceSpec fixed(float x, float y, const char* obj_name, std::vector<const char*> keys = {})
{
    return {x, y, std::move(keys), obj_name};
}

// A place marked for objects of the form.
PlaceSpec marked(float x, float y, const Form& form, bool everpresent = true)
{
    return {x, y, form.keys, "", everpresent, false, form.fits};
}

// A row of places on the line `y`, from `x0` every `step` pixels, one per
// form; every `not_everpresent_every`th only in some fillings.
void add_row(std::vector<PlaceSpec>& places, float x0, float step, float y, const std::vector<Form>& forms,
             int not_everpresent_every = 0)
{
    for (std::size_t i = 0; i < forms.size(); ++i)
        places.push_back(marked(x0 + step * float(i), y, forms[i],
                                not_everpresent_every == 0 || int(i + 1) % not_everpresent_every != 0));
}

// The draw level of the first place that is not a background (those are at
// 0). The levels between are the pictures' of the rooms' dynamic objects
// (the hall's door, the workshop's cabinet, in their level files): over the
// room, under every object, each at a level of its own.
constexpr int kFirstPlaceLevel = 10;

// Writes the level's data file: the places in order, ids from 0, each drawn
// at its own level of its plane, each box that of the picture it is marked
// for, its junction point on the place's point.
void write_places(const fs::path& levels, const std::string& name, const std::vector<PlaceSpec>& specs,
                  const DemoObjectBoxes& boxes)
{
    LevelMarking marking;
    marking.set_file_name((levels / name).string());
    std::vector<Place> places;
    for (const PlaceSpec& spec : specs) {
        const int id = marking.next_place_id();
        PlacePosition at(0, spec.plane, {spec.x, spec.y}, spec.background ? 0 : kFirstPlaceLevel + id, true);
        const DemoObjectBoxes::Box& box = boxes.of(*spec.obj_name ? spec.obj_name : spec.fits);
        at.image_quad().set_image_box(box.size, {box.junction.x / box.size.x, box.junction.y / box.size.y});
        if (spec.change)
            spec.change(at.image_quad());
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

PlaceSpec background(const char* obj_name)
{
    return {0.0f, 0.0f, {}, obj_name, true, true};
}

// The portrait hangs on a place of its own.
std::vector<PlaceSpec> hall()
{
    std::vector<PlaceSpec> places;
    add_row(places, 90.0f, 100.0f, 300.0f, {kCup, kBook, kApple, kSpoon, kCup, kBottle}, 3);
    add_row(places, 80.0f, 130.0f, 660.0f, {kBoot, kVase, kUmbrella, kBoot, kScarf}, 4);
    add_row(places, 150.0f, 220.0f, 140.0f, {kMirror, kHat});
    places.push_back(fixed(590.0f, 140.0f, "harbour", {"wall"})); // its caption's place is this one's
    places.push_back(fixed(780.0f, 330.0f, "key", {"shelf"}));  // behind the door
    places.push_back(fixed(700.0f, 650.0f, "rug", {"floor"}));  // the door's last state
    places.push_back(fixed(930.0f, 650.0f, "torch", {"floor"}));
    // What the keeper's own list asks for, whatever the filling chose.
    places.push_back(fixed(650.0f, 300.0f, "apple_red", {"shelf"}));
    places.push_back(fixed(860.0f, 160.0f, "hat", {"wall"}));
    places.push_back(background("hall_background"));
    places.push_back(fixed(810.0f, 150.0f, "portrait", {"wall"}));
    return places;
}

// Two places of each paired form.
std::vector<PlaceSpec> attic()
{
    std::vector<PlaceSpec> places;
    add_row(places, 70.0f, 110.0f, 320.0f, {kCup, kBook, kApple, kCup, kBook, kApple, kSpoon, kBottle}, 4);
    add_row(places, 60.0f, 160.0f, 650.0f, {kBoot, kBoot, kVase, kUmbrella, kScarf, kFallenApple});
    add_row(places, 300.0f, 400.0f, 150.0f, {kMirror, kPainting});
    places.push_back(fixed(960.0f, 480.0f, "lantern"));
    places.push_back(background("attic_background"));
    return places;
}

std::vector<PlaceSpec> garden()
{
    std::vector<PlaceSpec> places;
    add_row(places, 45.0f, 80.0f, 280.0f, {kCup, kBook, kApple, kSpoon, kBottle, kCup}, 5);
    add_row(places, 40.0f, 120.0f, 640.0f, {kBoot, kUmbrella, kScarf, kFallenApple});
    add_row(places, 60.0f, 120.0f, 130.0f, {kMirror, kHat, kHorseshoe, kPainting});
    places.push_back(marked(250.0f, 450.0f, kBoot));
    places.push_back(marked(110.0f, 450.0f, kBook));
    places.push_back(fixed(470.0f, 450.0f, "vase"));
    return places;
}

// A place showing `obj_name` changed by `change`, with a shadow.
PlaceSpec drawn(float x, float y, const char* obj_name, void (*change)(TextureQuad&), const char* shadow = "")
{
    PlaceSpec spec = fixed(x, y, obj_name);
    spec.change = change;
    spec.shadow = shadow;
    return spec;
}

std::vector<PlaceSpec> study()
{
    std::vector<PlaceSpec> places;
    add_row(places, 90.0f, 90.0f, 300.0f, {kBook, kCup, kApple, kSpoon, kBook, kCup, kCup}, 3);
    add_row(places, 80.0f, 100.0f, 660.0f, {kBoot, kVase, kUmbrella, kScarf, kBoot, kFallenApple, kUmbrella});
    add_row(places, 100.0f, 150.0f, 140.0f, {kPainting, kHorseshoe, kMirror, kHat, kPainting, kHorseshoe});
    places.push_back(fixed(900.0f, 420.0f, "clock"));
    // The drawer's designer looks: an urn turned in hue and mirrored, on its
    // shadow; a bottle tinted gold upside down; a fresco hung in
    // perspective; water running behind the window.
    places.push_back(drawn(
        560.0f, 520.0f, "urn", [](TextureQuad& q) { q.display_values[3] = 2.0f / 3.0f, q.display_flags[0] = 1; },
        "round.png"));
    places.push_back(drawn(640.0f, 520.0f, "bottle", [](TextureQuad& q) {
        const int gold[3] = {230, 180, 40};
        q.display_flag = 1;
        std::memcpy(q.display_block.data(), gold, sizeof gold);
        q.display_flags[1] = 1;
    }));
    places.push_back(drawn(760.0f, 420.0f, "fresco", [](TextureQuad& q) {
        q.corners = {Point2<float>{-40, -30}, {40, -20}, {40, 20}, {-40, 30}};
    }));
    places.push_back(fixed(420.0f, 420.0f, "waterfall"));
    places.push_back(background("study_background"));
    return places;
}

std::vector<PlaceSpec> cellar()
{
    std::vector<PlaceSpec> places;
    add_row(places, 80.0f, 95.0f, 300.0f, {kCup, kBook, kApple, kCup, kSpoon, kBottle, kBook}, 3);
    add_row(places, 80.0f, 120.0f, 660.0f, {kBoot, kVase, kUmbrella, kBoot, kScarf, kFallenApple}, 3);
    add_row(places, 100.0f, 150.0f, 140.0f, {kMirror, kHat, kHorseshoe, kPainting, kMirror, kHat});
    add_row(places, 150.0f, 120.0f, 480.0f, {kCup, kVase, kBottle, kUmbrella, kScarf});
    places.push_back(fixed(880.0f, 560.0f, "chest"));
    // What the keeper's own list asks for, whatever the filling chose.
    places.push_back(fixed(770.0f, 480.0f, "boot_brown", {"floor"}));
    places.push_back(background("cellar_background"));
    return places;
}

// Lamps at both sides, the torch on the floor, water running beside the
// left lamp, in its light, and the rain behind the window: over the night
// and under the room's picture, whose walls hide each drop until it falls
// past the panes; both first, so that their draw levels are under the
// objects' and take no click meant for them.
std::vector<PlaceSpec> dark_room()
{
    std::vector<PlaceSpec> places;
    places.push_back(fixed(0.0f, 0.0f, "rain"));
    places.push_back(fixed(0.0f, 0.0f, "dark_room_background"));
    add_row(places, 110.0f, 100.0f, 310.0f, {kCup, kBook, kApple, kSpoon, kCup, kBottle}, 3);
    add_row(places, 90.0f, 130.0f, 660.0f, {kBoot, kVase, kUmbrella, kBoot, kScarf}, 4);
    add_row(places, 170.0f, 220.0f, 150.0f, {kMirror, kHat, kHorseshoe});
    // The left lamp and its water stand right of the bonus task's card.
    places.push_back(fixed(250.0f, 480.0f, "lamp"));
    places.push_back(fixed(960.0f, 480.0f, "lantern"));
    places.push_back(fixed(280.0f, 400.0f, "waterfall"));
    places.push_back(fixed(520.0f, 640.0f, "torch", {"floor"}));
    // What the keeper's own list asks for, whatever the filling chose.
    places.push_back(fixed(760.0f, 310.0f, "apple_red", {"shelf"}));
    places.push_back(fixed(830.0f, 150.0f, "hat", {"wall"}));
    places.push_back(background("dark_room_night"));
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
// shadows, a fixed urn that can take a mask, the back wall's places on the
// plane behind it, and the floor in front.
std::vector<PlaceSpec> workshop()
{
    std::vector<PlaceSpec> places;
    add_row(places, 120.0f, 140.0f, 520.0f, {kCup, kBook, kBottle, kApple, kSpoon});
    for (PlaceSpec& place : places)
        place.shadow = "round.png";
    PlaceSpec urn = fixed(800.0f, 620.0f, "urn");
    urn.shadow = "round.png";
    places.push_back(urn);
    std::vector<PlaceSpec> back;
    add_row(back, 200.0f, 300.0f, 200.0f, {kMirror, kHat, kHorseshoe});
    back.push_back(background("workshop_background"));
    for (PlaceSpec& place : back) {
        place.plane = 1;
        places.push_back(place);
    }
    add_row(places, 180.0f, 160.0f, 650.0f, {kBoot, kVase, kUmbrella, kScarf});
    return places;
}

} // namespace

void MakeDemoLevels(const fs::path& data)
{
    const fs::path levels = data / "logic" / "levels";
    fs::create_directories(levels);
    const DemoObjectBoxes boxes(data);
    write_places(levels, "hall", hall(), boxes);
    write_places(levels, "attic", attic(), boxes);
    write_places(levels, "garden", garden(), boxes);
    // The gardener's dialogue plays before the garden's own search.
    fs::create_directories(levels / "dialogs");
    write_places(levels / "dialogs", "garden", garden(), boxes);
    write_places(levels, "study", study(), boxes);
    write_places(levels, "cellar", cellar(), boxes);
    write_places(levels, "dark_room", dark_room(), boxes);
    write_places(levels, "workshop", workshop(), boxes);
    draw_keeper(data / "Gui" / "persons" / "keeper.png");
}
