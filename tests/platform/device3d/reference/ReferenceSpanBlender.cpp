/*
 * Blends runs of 32-bit ARGB colours into a target's pixels one at a time, as the plain standard
 * that quicker code is compared with. The constructor picks one instance of the run template, made
 * of a pixel layout and a blend operation, and keeps it in run_, so neither is chosen again for
 * each pixel. Within a run a pixel is widened to 8 bits a channel, combined with the source and
 * narrowed again. Bits outside the colour channels are not carried over from the old pixel by the
 * layouts with code of their own, which write them as zero.
 */
#include "device3d/reference/ReferenceSpanBlender.h"

#include "platform/device3d/Device3DStates.h"

#include <algorithm>
#include <cstring>

namespace platform::reference {

namespace {

// x / 255 rounded to the nearest, exact for every sum of two 8-bit products.
inline uint32_t div255(uint32_t x)
{
    // Adding 128 rounds, and adding the high part makes up for dividing by 256 instead of 255. For
    // 255 * 255 = 65025 the sum is 65153, then 65153 + 254 = 65407, which shifts down to 255. The
    // halfway point holds too: 127 gives 0 and 128 gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Each channel must be within 0 to 255. The layouts shift them into place without masking, so a
// larger value would spill into the channel above.
struct Rgb
{
    uint32_t r, g, b;
};

// Pixel access for the common 32-bit X8R8G8B8 layout without shifts by table.
struct Direct8888
{
    static Rgb load(const ReferenceSpanBlender&, const uint8_t* p)
    {
        uint32_t v;
        // Copying the bytes allows a pixel at any address, where reading through a uint32_t
        // pointer would need alignment.
        std::memcpy(&v, p, 4);
        return {(v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF};
    }
    static void store(const ReferenceSpanBlender&, uint8_t* p, Rgb c)
    {
        const uint32_t v = c.r << 16 | c.g << 8 | c.b;
        std::memcpy(p, &v, 4);
    }
    static constexpr int bytes = 4;
};

// A 16-bit layout known when compiling: channels of RB, GB and BB bits, blue
// lowest, widened by repeating their high bits as ChannelLayout does.
template <int RB, int GB, int BB> struct Fixed16
{
    // For 5 bits this is v << 3 | v >> 2, so 31 becomes 255 and 16 becomes 132. Bits must be 4 to
    // 8, or one of the shifts would be negative.
    template <int Bits> static uint32_t widen(uint32_t v) { return v << (8 - Bits) | v >> (2 * Bits - 8); }
    static Rgb load(const ReferenceSpanBlender&, const uint8_t* p)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return {widen<RB>((v >> (GB + BB)) & ((1u << RB) - 1)), widen<GB>((v >> BB) & ((1u << GB) - 1)),
                widen<BB>(v & ((1u << BB) - 1))};
    }
    static void store(const ReferenceSpanBlender&, uint8_t* p, Rgb c)
    {
        // The low bits are cut off, not rounded, so a widened level returns to itself: 132 >> 3 is
        // 16 again. With 5, 5 and 5 bits the top bit of the pixel is written as zero.
        const auto v =
            static_cast<uint16_t>((c.r >> (8 - RB)) << (GB + BB) | (c.g >> (8 - GB)) << BB | c.b >> (8 - BB));
        std::memcpy(p, &v, 2);
    }
    static constexpr int bytes = 2;
};

// Any other RGB layout of `Bytes` bytes, through the channel masks.
template <int Bytes> struct Masked
{
    static Rgb load(const ReferenceSpanBlender& b, const uint8_t* p)
    {
        // The word starts at zero because two or three copied bytes do not fill it.
        uint32_t v = 0;
        std::memcpy(&v, p, Bytes);
        return {b.red.read(v), b.green.read(v), b.blue.read(v)};
    }
    static void store(const ReferenceSpanBlender& b, uint8_t* p, Rgb c)
    {
        const uint32_t v = b.red.write(c.r) | b.green.write(c.g) | b.blue.write(c.b);
        // Exactly Bytes bytes are written, so a three-byte pixel leaves the first byte of its
        // neighbour alone.
        std::memcpy(p, &v, Bytes);
    }
    static constexpr int bytes = Bytes;
};

// The blend operations; `reads` tells whether the pixel under the source
// takes part.
struct Copy
{
    static constexpr bool reads = false;
    static Rgb apply(const ReferenceSpanBlender&, uint32_t s, Rgb) { return {(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF}; }
};

struct AlphaBlend // source alpha, inverse source alpha
{
    static constexpr bool reads = true;
    static Rgb apply(const ReferenceSpanBlender&, uint32_t s, Rgb d)
    {
        // The weights add up to 255, so the sum never exceeds 255 * 255 and needs no limit. Both
        // products are rounded once, together: source 200 over 100 at alpha 128 is 25600 + 12700 =
        // 38300, which gives 150.
        const uint32_t a = s >> 24, ia = 255 - a;
        return {div255(((s >> 16) & 0xFF) * a + d.r * ia), div255(((s >> 8) & 0xFF) * a + d.g * ia),
                div255((s & 0xFF) * a + d.b * ia)};
    }
};

struct AlphaAdd // source alpha, one
{
    static constexpr bool reads = true;
    static Rgb apply(const ReferenceSpanBlender&, uint32_t s, Rgb d)
    {
        // The product is rounded before the pixel below is added, and only then is the sum held at
        // 255.
        const uint32_t a = s >> 24;
        return {std::min(255u, d.r + div255(((s >> 16) & 0xFF) * a)),
                std::min(255u, d.g + div255(((s >> 8) & 0xFF) * a)), std::min(255u, d.b + div255((s & 0xFF) * a))};
    }
};

struct Add // one, one
{
    static constexpr bool reads = true;
    static Rgb apply(const ReferenceSpanBlender&, uint32_t s, Rgb d)
    {
        return {std::min(255u, d.r + ((s >> 16) & 0xFF)), std::min(255u, d.g + ((s >> 8) & 0xFF)),
                std::min(255u, d.b + (s & 0xFF))};
    }
};

struct Multiply // zero, source colour
{
    static constexpr bool reads = true;
    static Rgb apply(const ReferenceSpanBlender&, uint32_t s, Rgb d)
    {
        return {div255(((s >> 16) & 0xFF) * d.r), div255(((s >> 8) & 0xFF) * d.g), div255((s & 0xFF) * d.b)};
    }
};

struct AnyFactors
{
    static constexpr bool reads = true;
    static uint32_t channel(const ReferenceSpanBlender& b, uint32_t s, uint32_t sa, uint32_t d)
    {
        // Each product is rounded by itself, so this cannot stand in for AlphaBlend: source 1 over
        // 2 at alpha 128 would give 1 + 1 = 2 here, but 382 / 255 rounds to 1 there. Two full
        // factors can reach 510, hence the limit.
        const uint32_t sum = div255(s * ReferenceSpanBlender::factor(b.source_blend, s, sa, d)) +
                             div255(d * ReferenceSpanBlender::factor(b.dest_blend, s, sa, d));
        return std::min(255u, sum);
    }
    static Rgb apply(const ReferenceSpanBlender& b, uint32_t s, Rgb d)
    {
        const uint32_t sa = s >> 24;
        return {channel(b, (s >> 16) & 0xFF, sa, d.r), channel(b, (s >> 8) & 0xFF, sa, d.g),
                channel(b, s & 0xFF, sa, d.b)};
    }
};

template <class Pixel, class Op> void run(const ReferenceSpanBlender& b, const uint32_t* colours, int count, uint8_t* dest)
{
    for (int i = 0; i < count; ++i, dest += Pixel::bytes)
    {
        // An operation that does not read the pixel below gets zeros instead, which spares the
        // load. Each pixel is stored before the next is loaded.
        const Rgb under = Op::reads ? Pixel::load(b, dest) : Rgb{};
        Pixel::store(b, dest, Op::apply(b, colours[i], under));
    }
}

template <class Pixel> ReferenceSpanBlender::Run choose_op(bool enabled, uint32_t source, uint32_t dest)
{
    // Blending turned off comes first, as the factors then mean nothing. One and zero give the
    // source unchanged, so they share the copy.
    if (!enabled || (source == D3DBLEND_ONE && dest == D3DBLEND_ZERO))
        return run<Pixel, Copy>;
    if (source == D3DBLEND_SRCALPHA && dest == D3DBLEND_INVSRCALPHA)
        return run<Pixel, AlphaBlend>;
    if (source == D3DBLEND_SRCALPHA && dest == D3DBLEND_ONE)
        return run<Pixel, AlphaAdd>;
    if (source == D3DBLEND_ONE && dest == D3DBLEND_ONE)
        return run<Pixel, Add>;
    if (source == D3DBLEND_ZERO && dest == D3DBLEND_SRCCOLOR)
        return run<Pixel, Multiply>;
    return run<Pixel, AnyFactors>;
}

} // namespace

ReferenceSpanBlender::ReferenceSpanBlender(const PixelFormat& target, bool enabled, uint32_t sourceBlend, uint32_t destBlend)
    : red(target.red_mask), green(target.green_mask), blue(target.blue_mask),
      bytes(target.bytes_per_pixel()), source_blend(sourceBlend), dest_blend(destBlend)
{
    // The exact layouts are tested before the byte counts, since X8R8G8B8 also has four bytes and
    // would otherwise go through the masks. Whatever is left after four and three bytes is treated
    // as two.
    if (target == PixelFormat::x8r8g8b8())
        run_ = choose_op<Direct8888>(enabled, sourceBlend, destBlend);
    else if (target == PixelFormat::r5g6b5())
        run_ = choose_op<Fixed16<5, 6, 5>>(enabled, sourceBlend, destBlend);
    else if (target == PixelFormat::x1r5g5b5())
        run_ = choose_op<Fixed16<5, 5, 5>>(enabled, sourceBlend, destBlend);
    else if (bytes == 4)
        run_ = choose_op<Masked<4>>(enabled, sourceBlend, destBlend);
    else if (bytes == 3)
        run_ = choose_op<Masked<3>>(enabled, sourceBlend, destBlend);
    else
        run_ = choose_op<Masked<2>>(enabled, sourceBlend, destBlend);
}

uint32_t ReferenceSpanBlender::pack(uint32_t argb) const
{
    // The source alpha is dropped, since the pixel is built from the three colour channels alone.
    return red.write((argb >> 16) & 0xFF) | green.write((argb >> 8) & 0xFF) | blue.write(argb & 0xFF);
}

uint32_t ReferenceSpanBlender::unpack(uint32_t pixel) const
{
    // The alpha is always set to 255, so a pixel counts as opaque whatever its unused bits hold.
    return 0xFF000000u | red.read(pixel) << 16 | green.read(pixel) << 8 | blue.read(pixel);
}

uint32_t ReferenceSpanBlender::factor(uint32_t blend, uint32_t s, uint32_t sa, uint32_t d)
{
    // Factors run from 0 to 255, with 255 standing for one. The target's alpha counts as full, so
    // its inverse is zero and the alpha itself falls to the default with D3DBLEND_ONE. Any value
    // not listed also gives 255.
    switch (blend)
    {
    case D3DBLEND_ZERO:
    case D3DBLEND_INVDESTALPHA:
        return 0;
    case D3DBLEND_SRCCOLOR:
        return s;
    case D3DBLEND_INVSRCCOLOR:
        return 255 - s;
    case D3DBLEND_SRCALPHA:
        return sa;
    case D3DBLEND_INVSRCALPHA:
        return 255 - sa;
    case D3DBLEND_DESTCOLOR:
        return d;
    case D3DBLEND_INVDESTCOLOR:
        return 255 - d;
    default: // D3DBLEND_ONE, D3DBLEND_DESTALPHA
        return 255;
    }
}

} // namespace platform::reference
