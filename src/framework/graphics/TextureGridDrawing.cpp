// The texture grid's drawing: quads, transformed quads and triangles.
#include "framework/graphics/TextureGrid.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/PolygonClip.h"
#include "framework/graphics/ScreenVertexList.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/SoftwareDevice3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vorn {

namespace {

using platform::ScreenVertex;

// The position is already in screen space: with depth 0 and a reciprocal w of 1 at each corner,
// the texture is interpolated without perspective. The 0 after the colour is the specular colour.
ScreenVertex Vertex(float x, float y, uint32_t colour, float u, float v)
{
    return {x, y, 0, 1, colour, 0, u, v};
}

// One part of a source rectangle inside one piece: where it starts in the
// source, its size and its texture coordinates.
struct Part
{
    const TexturePiece* piece;
    // Added to the destination corner to place the part, so the parts join up as they do in the
    // source.
    int64_t sx, sy; // offset from the source rectangle's corner
    int width, height;
    // Relative to the piece's own texture, not to the whole image.
    float u1, v1, u2, v2;
};

// Calls `draw` for every part of `source`, row by row; stops at a part
// outside the grid's pieces.
template <class Draw> void ForEachPart(const TextureGrid& grid, const Rect& source, Draw draw)
{
    // The ends are summed in 64 bits because corner plus size can pass the int range.
    const int64_t right = int64_t{source.mX} + source.mWidth, bottom = int64_t{source.mY} + source.mHeight;
    for (int64_t y = source.mY; y < bottom;)
    {
        int rowHeight = 0;
        for (int64_t x = source.mX; x < right;)
        {
            // Each part first asks for all that is left of the source; GetPiece cuts this to the
            // piece, and the loop advances by what it returns. With pieces 64 wide, a source
            // starting at 50 and 100 wide gives parts of 14, 64 and 22.
            Part part{nullptr, x - source.mX, y - source.mY, static_cast<int>(right - x),
                      static_cast<int>(bottom - y), 0, 0, 0, 0};
            part.piece = grid.GetPiece(static_cast<int>(x), static_cast<int>(y), part.width, part.height, part.u1,
                                       part.v1, part.u2, part.v2);
            // The size test is needed beside the null test: a piece in the last column or row may
            // be smaller than the common size, so a point past its edge still finds the piece but
            // gets a size of zero or less, and the loop would not move forward.
            if (part.piece == nullptr || part.width <= 0 || part.height <= 0)
                return;
            draw(part);
            x += part.width;
            rowHeight = part.height;
        }
        y += rowHeight;
    }
}

} // namespace

// Finds the piece by dividing the point by the common piece size, then cuts the wanted area to
// that piece. An area crossing into other pieces needs further calls starting past the returned
// part, as ForEachPart makes them.
const TexturePiece* TextureGrid::GetPiece(int x, int y, int& width, int& height, float& u1, float& v1, float& u2,
                                          float& v2) const
{
    // The size and sign tests come first so that a zero size never divides and a slightly negative
    // point is not rounded into column or row 0. The column has its own test because too large an
    // x would otherwise index into the next row. A failed test yields mPieces.size(), which the
    // check below rejects.
    const size_t index = mPieceWidth > 0 && mPieceHeight > 0 && x >= 0 && y >= 0 && x / mPieceWidth < mColumns &&
                                 y / mPieceHeight < mRows
                             ? static_cast<size_t>(y / mPieceHeight) * mColumns + x / mPieceWidth
                             : mPieces.size();
    if (index >= mPieces.size())
    {
        width = height = 0;
        return nullptr;
    }
    const TexturePiece& piece = mPieces[index];
    const int px = x % mPieceWidth, py = y % mPieceHeight;
    // With px 50, a width of 100 and a piece 64 wide, right is 64 and the width becomes 14; u1 is
    // then 50/64 and u2 is 1.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{px} + width, piece.mWidth));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{py} + height, piece.mHeight));
    width = right - px;
    height = bottom - py;
    const float tw = static_cast<float>(piece.mWidth), th = static_cast<float>(piece.mHeight);
    u1 = static_cast<float>(px) / tw;
    v1 = static_cast<float>(py) / th;
    u2 = static_cast<float>(right) / tw;
    v2 = static_cast<float>(bottom) / th;
    return &piece;
}

void TextureGrid::DrawQuads(D3DInterface& device, float x, float y, const Rect& source, const Color& color) const
{
    platform::SoftwareDevice3D* d3d = device.GetDevice();
    if (d3d == nullptr)
        return;
    const uint32_t colour = D3DInterface::PackColor(color);
    ForEachPart(*this, source, [&](const Part& part) {
        // Direct3D places pixel centres at whole coordinates for such vertices, so the half-pixel
        // shift lines texels up with pixels: a part at 10 starts at 9.5.
        const float dx = x + static_cast<float>(part.sx) - 0.5f, dy = y + static_cast<float>(part.sy) - 0.5f;
        const float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
        // A strip forms its triangles from vertices 0-1-2 and 1-2-3, so the corners must zigzag;
        // going round the edge would not cover the quad.
        const ScreenVertex strip[4] = {Vertex(dx, dy, colour, part.u1, part.v1),
                                       Vertex(dx, dy + h, colour, part.u1, part.v2),
                                       Vertex(dx + w, dy, colour, part.u2, part.v1),
                                       Vertex(dx + w, dy + h, colour, part.u2, part.v2)};
        device.CheckResult(d3d->set_texture(0, part.piece->mTexture), "SetTexture gTexture");
        device.CheckResult(d3d->draw_primitive(platform::D3DPT_TRIANGLESTRIP, platform::D3DFVF_TLVERTEX, strip, 4, 0),
                           "DrawPrimitive (Tri) 1");
    });
}

// Parts are laid out in untransformed source coordinates and only their corners go through the
// matrix, so neighbouring parts still meet along their edges when rotated or scaled.
void TextureGrid::DrawTransformed(D3DInterface& device, const Matrix3& matrix, const Rect& source,
                                  const Color& color, const Rect* clip, float x, float y, bool centred) const
{
    platform::SoftwareDevice3D* d3d = device.GetDevice();
    if (d3d == nullptr)
        return;
    const uint32_t colour = D3DInterface::PackColor(color);
    // The integer division keeps the corner on a whole texel: a width of 5 gives -2.
    const float cornerX = centred ? static_cast<float>(-(source.mWidth / 2)) : 0;
    const float cornerY = centred ? static_cast<float>(-(source.mHeight / 2)) : 0;
    const float shift = centred ? 0 : 0.5f;
    const auto corner = [&](float lx, float ly, float u, float v) {
        float tx, ty;
        matrix.TransformPoint(lx, ly, tx, ty);
        return Vertex(tx + x - shift, ty + y - shift, colour, u, v);
    };
    // The right and bottom edges count as outside: with a clip from 0 to 100, a corner at x = 100
    // sends the quad to the clipper. Reads `clip`, so it must not be called when that is null.
    const auto outside = [clip](const ScreenVertex& v) {
        return v.x < static_cast<float>(clip->mX) || v.x >= static_cast<float>(int64_t{clip->mX} + clip->mWidth) ||
               v.y < static_cast<float>(clip->mY) || v.y >= static_cast<float>(int64_t{clip->mY} + clip->mHeight);
    };
    ForEachPart(*this, source, [&](const Part& part) {
        const float lx = cornerX + static_cast<float>(part.sx), ly = cornerY + static_cast<float>(part.sy);
        const float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
        const ScreenVertex topLeft = corner(lx, ly, part.u1, part.v1);
        const ScreenVertex bottomLeft = corner(lx, ly + h, part.u1, part.v2);
        const ScreenVertex topRight = corner(lx + w, ly, part.u2, part.v1);
        const ScreenVertex bottomRight = corner(lx + w, ly + h, part.u2, part.v2);
        // The clip rectangle is convex, so four corners inside mean the whole quad is inside and
        // can take the cheaper strip.
        const bool needsClip = clip != nullptr && (outside(topLeft) || outside(bottomLeft) || outside(topRight) ||
                                                   outside(bottomRight));
        device.CheckResult(d3d->set_texture(0, part.piece->mTexture), "SetTexture gTexture");
        if (needsClip)
        {
            ScreenVertexList polygon;
            // The polygon needs its corners in order around the edge, unlike the strip below.
            for (const ScreenVertex& v : {topLeft, bottomLeft, bottomRight, topRight})
                polygon.Push(v);
            ClipAndDrawPolygon(device, *clip, polygon);
        }
        else
        {
            const ScreenVertex strip[4] = {topLeft, bottomLeft, topRight, bottomRight};
            device.CheckResult(
                d3d->draw_primitive(platform::D3DPT_TRIANGLESTRIP, platform::D3DFVF_TLVERTEX, strip, 4, 0),
                "DrawPrimitive (Tri) 3");
        }
    });
}

// Scales u and v to units of pieces, so the whole part of a coordinate names the column or row and
// the fraction the place inside it. A triangle is then drawn once for each piece it overlaps, cut
// to that piece.
void TextureGrid::DrawTriangles(D3DInterface& device, const TexturedTriangle* triangles, int count,
                                const Color& color, float x, float y) const
{
    platform::SoftwareDevice3D* d3d = device.GetDevice();
    if (d3d == nullptr || mPieces.empty() || triangles == nullptr || count <= 0)
        return;
    const uint32_t colour = D3DInterface::PackColor(color);
    const auto vertex = [&](const TexturedTriangle::Vertex& v) {
        // The colour is chosen vertex by vertex: a 0 takes the colour of the call.
        return Vertex(x + v.x, y + v.y, v.color != 0 ? v.color : colour, v.u * mUScale, v.v * mVScale);
    };

    if (mUScale <= 1 && mVScale <= 1)
    {
        // One piece holds the image: lists of up to 100 triangles.
        device.CheckResult(d3d->set_texture(0, mPieces.front().mTexture), "SetTexture gTexture");
        std::vector<ScreenVertex> batch;
        // A count of 250 gives draws of 100, 100 and 50 triangles, all with the texture set above.
        for (int first = 0; first < count; first += 100)
        {
            batch.clear();
            for (int t = first; t < std::min(count, first + 100); ++t)
                for (const TexturedTriangle::Vertex& v : triangles[t].mVertices)
                    batch.push_back(vertex(v));
            device.CheckResult(d3d->draw_primitive(platform::D3DPT_TRIANGLELIST, platform::D3DFVF_TLVERTEX,
                                                   batch.data(), static_cast<uint32_t>(batch.size()), 0),
                               "DrawPrimitive (TriList)");
        }
        return;
    }

    const TexturePiece& first = mPieces.front();
    for (int t = 0; t < count; ++t)
    {
        ScreenVertex corners[3];
        float minU = mUScale, maxU = 0, minV = mVScale, maxV = 0;
        for (int k = 0; k < 3; ++k)
        {
            corners[k] = vertex(triangles[t].mVertices[k]);
            minU = std::min(minU, corners[k].u);
            maxU = std::max(maxU, corners[k].u);
            minV = std::min(minV, corners[k].v);
            maxV = std::max(maxV, corners[k].v);
        }
        if (!std::isfinite(minU) || !std::isfinite(maxU) || !std::isfinite(minV) || !std::isfinite(maxV))
            continue;
        // Turns a coordinate range into a half-open range of pieces, clamped before the conversion
        // to int. With three columns, 0.4 to 2.2 gives 0 to 3, and 1.0 to 2.0 gives column 1
        // alone.
        const auto span = [](float low, float high, int count, int& from, int& to) {
            from = static_cast<int>(std::clamp(std::floor(low), 0.0f, static_cast<float>(count)));
            to = static_cast<int>(std::clamp(std::ceil(high), 0.0f, static_cast<float>(count)));
        };
        int column0, column1, row0, row1;
        span(minU, maxU, mColumns, column0, column1);
        span(minV, maxV, mRows, row0, row1);
        for (int row = row0; row < row1; ++row)
        {
            for (int column = column0; column < column1; ++column)
            {
                const TexturePiece& piece = mPieces[static_cast<size_t>(row) * mColumns + column];
                ScreenVertexList polygon;
                // Copies each corner, since the next piece needs the unshifted coordinates again.
                for (ScreenVertex v : corners)
                {
                    v.u -= static_cast<float>(column);
                    v.v -= static_cast<float>(row);
                    // A last piece of another size needs its coordinates stretched, after the
                    // shift. With pieces 64 wide and a last one of 32, the image's right edge is
                    // at 1.5; less column 1 that is 0.5, and times 64/32 it becomes 1.
                    if (row == mRows - 1)
                        v.v *= static_cast<float>(first.mHeight) / static_cast<float>(piece.mHeight);
                    if (column == mColumns - 1)
                        v.u *= static_cast<float>(first.mWidth) / static_cast<float>(piece.mWidth);
                    polygon.Push(v);
                }
                ClipToUnitTexCoords(polygon);
                // The bounding range can include pieces the triangle itself misses; fewer than
                // three vertices leave nothing to fill.
                if (polygon.Size() <= 2)
                    continue;
                device.CheckResult(d3d->set_texture(0, piece.mTexture), "SetTexture gTexture");
                device.CheckResult(d3d->draw_primitive(platform::D3DPT_TRIANGLEFAN, platform::D3DFVF_TLVERTEX,
                                                       polygon.Data(), static_cast<uint32_t>(polygon.Size()), 0),
                                   "DrawPrimitive (Tri) 4");
            }
        }
    }
}

} // namespace Vorn
