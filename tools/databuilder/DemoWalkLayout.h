#pragma once

#include <utility>
#include <vector>

// The maze of the demo walk game "walk_1", shared by the builder, which
// draws it on the floor plan and writes it to the game's wall and path
// files, and by the tests, which walk the hero through it. Coordinates are
// screen pixels. The hero and enemy tokens are kDemoWalkTokenSize pixels
// square, so a person keeps half their diagonal (about 17 pixels) from
// every wall.
constexpr int kDemoWalkTokenSize = 24;

struct DemoWalkWall
{
    float ax, ay, bx, by;
    // A fence: it stops walking but not sight.
    bool opaque;
};

struct DemoWalkTurn
{
    float dangle, dtime;
};

struct DemoWalkPoint
{
    float x, y;
    std::vector<DemoWalkTurn> turns;
};

struct DemoWalkPath
{
    std::vector<DemoWalkPoint> points;
    bool circular;
};

// Three long walls make a serpentine of five lanes from the start at the
// bottom left to the finish at the top right; shorter walls and two fences
// stand in the lanes, and the screen's edges close the sides and the bottom.
inline const std::vector<DemoWalkWall>& DemoWalkWalls()
{
    static const std::vector<DemoWalkWall> walls{
        {220, 768, 220, 200, true},  {440, 0, 440, 560, true},    {660, 768, 660, 200, true},
        {880, 0, 880, 420, true},    {60, 420, 140, 420, true},   {300, 300, 360, 360, false},
        {500, 420, 600, 420, true},  {700, 300, 800, 300, false}, {940, 300, 1024, 300, true},
        {0, 0, 0, 768, true},        {1024, 0, 1024, 768, true},  {0, 768, 1024, 768, true},
    };
    return walls;
}

// A guard walking a lane back and forth and looking about at its ends, one
// going round a square, and a sentry looking left and right once.
inline const std::vector<DemoWalkPath>& DemoWalkPaths()
{
    static const std::vector<DemoWalkPath> paths{
        {{{330, 90, {{1.5707964f, 1.0f}, {-1.5707964f, 1.0f}}}, {330, 470, {}}, {380, 520, {{3.1415927f, 1.5f}}}},
         false},
        {{{720, 440, {}}, {820, 440, {}}, {820, 620, {}}, {720, 620, {}}}, true},
        {{{960, 560, {{-0.7853982f, 1.0f}, {1.5707964f, 2.0f}}}}, false},
    };
    return paths;
}

// Where the hero starts and where it has to go.
constexpr std::pair<float, float> kDemoWalkStart{60, 700};
constexpr std::pair<float, float> kDemoWalkFinish{950, 80};
