#pragma once

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

// One logo of a logo fader, drawn with an opacity of 0..1.
class LogoFaderObject
{
public:
    virtual ~LogoFaderObject();

    virtual void draw(Vorn::Graphics* g, float alpha) = 0;
};

} // namespace vantr::lumora
