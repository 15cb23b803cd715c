/*
 * Checks the matrix product and the two ways of building a 2D transform. Transform2D multiplies
 * each operation onto its matrix at once, while Transform keeps separate scale, rotation and
 * translation values for as long as the calls fit that form, and sets mComplex when it has to go
 * on with a matrix. The tests map points through the resulting matrix and compare them with
 * positions worked out by hand.
 */
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/Transform2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn;

namespace {

// A rounded value whose cosine is not exactly zero, which is why mapped points are compared with a
// tolerance.
constexpr float kHalfPi = 1.57079632679f;

void ExpectMaps(const Matrix3& m, float x, float y, float expectedX, float expectedY)
{
    float ox = 0, oy = 0;
    m.TransformPoint(x, y, ox, oy);
    EXPECT_NEAR(ox, expectedX, 1e-4f) << "from (" << x << ", " << y << ")";
    EXPECT_NEAR(oy, expectedY, 1e-4f) << "from (" << x << ", " << y << ")";
}

TEST(Matrix3Test, ProductAndVectorTransform)
{
    Matrix3 a, b;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            a.m[i][j] = static_cast<float>(i * 3 + j + 1); // 1..9
            b.m[i][j] = static_cast<float>(i == j ? 2 : (j == 2 ? 1 : 0));
        }
    // b = [[2,0,1],[0,2,1],[0,0,2]]
    const Matrix3 p = a * b;
    // First row: 1·2 = 2, 2·2 = 4, and 1 + 2 + 3·2 = 9. The reverse product b * a would start with
    // 9, so the order is checked as well.
    const float expected[3][3] = {{2, 4, 9}, {8, 10, 21}, {14, 16, 33}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(p.m[i][j], expected[i][j]) << i << "," << j;

    float x = 0, y = 0, z = 0;
    a.TransformVector(1, 0, 2, x, y, z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 16);
    EXPECT_EQ(z, 25);
    // A point counts as (x, y, 1), giving 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15. The bottom row would
    // give 24, and the result is not divided by it.
    ExpectMaps(a, 1, 1, 6, 15);
}

TEST(Transform2DTest, OperationsApplyInCallOrder)
{
    Transform2D t;
    t.Translate(10, 0);
    t.Rotate(kHalfPi); // (x, y) -> (y, -x)
    t.Scale(2, 3);
    // (0, 0) moves to (10, 0), turns to (0, -10) and scales to (0, -30).
    ExpectMaps(t, 0, 0, 0, -30);
    ExpectMaps(t, 1, 2, 4, -33);

    Transform2D unset(false);
    EXPECT_EQ(unset.m[0][0], 0.0f);
}

TEST(TransformTest, NewTransformIsIdentity)
{
    Transform t;
    ExpectMaps(t.GetMatrix(), 3, -4, 3, -4);
    EXPECT_EQ(t.GetMatrix().m[2][2], 1.0f);
}

TEST(TransformTest, TranslationsGoBeforeOrAfterTheRotation)
{
    Transform t;
    t.Translate(10, 0);
    t.Rotate(kHalfPi);
    ExpectMaps(t.GetMatrix(), 0, 0, 0, -10); // R × T(10, 0)
    t.Translate(0, 5);
    EXPECT_FALSE(t.mComplex);
    // The translation after the rotation is stored apart from the one before it, so both fit the
    // simple form.
    EXPECT_EQ(t.mTransY2, 5);
    ExpectMaps(t.GetMatrix(), 0, 0, 0, -5); // T(0, 5) × R × T(10, 0)
    ExpectMaps(t.GetMatrix(), 1, 0, 0, -6);
}

TEST(TransformTest, RotationsAddWhileSimple)
{
    Transform t;
    t.Rotate(0.25f);
    t.Rotate(0.5f);
    EXPECT_FALSE(t.mComplex);
    EXPECT_FLOAT_EQ(t.mRotation, 0.75f);
    ExpectMaps(t.GetMatrix(), 1, 0, std::cos(0.75f), -std::sin(0.75f));
}

TEST(TransformTest, WhenTheSimpleFormIsGivenUp)
{
    struct Case
    {
        const char* name;
        void (*apply)(Transform&);
        bool complex;
        float x, y; // image of (1, 1)
    };
    // The simple form scales first, then rotates, then moves. A scale after a translation or
    // rotation breaks that order, as does a rotation after a scale. The mirror is kept only once:
    // a second one ends the simple form although the two cancel out.
    const Case cases[] = {
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, false, -1, 1},
        {"mirror twice", [](Transform& t) { t.Scale(-1, 1); t.Scale(-1, 1); }, true, 1, 1},
        {"vertical flip", [](Transform& t) { t.Scale(1, -1); }, true, 1, -1},
        {"translate then scale", [](Transform& t) { t.Translate(3, 4); t.Scale(2, 2); }, true, 8, 10},
        {"scale then translate", [](Transform& t) { t.Scale(2, 2); t.Translate(3, 4); }, false, 5, 6},
        {"scale then rotate", [](Transform& t) { t.Scale(2, 1); t.Rotate(kHalfPi); }, true, 1, -2},
        {"rotate then scale", [](Transform& t) { t.Rotate(kHalfPi); t.Scale(2, 1); }, true, 2, -1},
        {"scales multiply", [](Transform& t) { t.Scale(2, 3); t.Scale(0.5f, 2); }, false, 1, 6},
    };
    for (const Case& c : cases)
    {
        Transform t;
        c.apply(t);
        EXPECT_EQ(t.mComplex, c.complex) << c.name;
        float x = 0, y = 0;
        t.GetMatrix().TransformPoint(1, 1, x, y);
        EXPECT_NEAR(x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(y, c.y, 1e-4f) << c.name;
    }
}

TEST(TransformTest, ComplexFormKeepsComposingOnTheMatrix)
{
    Transform t;
    t.Translate(3, 4);
    t.Scale(2, 2); // complex: S × T(3, 4)
    t.Translate(1, 0);
    t.Rotate(kHalfPi);
    // The origin goes to (3, 4), (6, 8), (7, 8) and finally (8, -7).
    ExpectMaps(t.GetMatrix(), 0, 0, 8, -7); // R × T(1, 0) × S × T(3, 4)
}

} // namespace
