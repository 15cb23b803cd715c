/*
 * Collects translations, rotations and scales as plain numbers while they fit the simple form, and
 * multiplies them into the matrix once they do not. Simple changes only mark the matrix dirty, and
 * GetMatrix rebuilds it on demand. After the switch to complex, operations go straight to the
 * matrix and the separate numbers are no longer updated.
 */
#include "framework/graphics/Transform.h"

namespace Vorn {

void Transform::Translate(float tx, float ty)
{
    if (mComplex)
    {
        mMatrix.Translate(tx, ty);
        return;
    }
    mDirty = true;
    // Translate by 5, rotate, then translate by 3 keeps 5 in the first pair and 3 in the second.
    if (mHasRotation || mHasScale)
    {
        mTransX2 += tx;
        mTransY2 += ty;
    }
    else
    {
        mTransX1 += tx;
        mTransY1 += ty;
    }
}

void Transform::Rotate(float angle)
{
    if (!mComplex && mHasScale)
        MakeComplex();
    if (mComplex)
    {
        mMatrix.Rotate(angle);
        return;
    }
    mDirty = true;
    mHasRotation = true;
    mRotation += angle;
}

void Transform::Scale(float sx, float sy)
{
    if (!mComplex)
    {
        // A mirror (scale x of -1) stays simple only while it undoes itself
        // or is the first one; a vertical flip never does.
        const bool simple = !mHasRotation && mTransX1 == 0 && mTransY1 == 0 &&
                            (sx >= 0 || sx * mScaleX == -1) && sy >= 0;
        if (simple)
        {
            mDirty = true;
            mHasScale = true;
            mScaleX *= sx;
            mScaleY *= sy;
            return;
        }
        MakeComplex();
    }
    mMatrix.Scale(sx, sy);
}

const Transform2D& Transform::GetMatrix()
{
    if (mDirty)
        CalcMatrix();
    return mMatrix;
}

void Transform::MakeComplex()
{
    if (mComplex)
        return;
    // Pending numbers must reach the matrix before the caller multiplies onto it.
    mComplex = true;
    if (mDirty)
        CalcMatrix();
}

void Transform::CalcMatrix()
{
    mDirty = false;
    mMatrix.LoadIdentity();
    mMatrix.m[0][2] = mTransX1;
    mMatrix.m[1][2] = mTransY1;
    if (mHasScale)
    {
        // Overwriting the diagonal is enough, because a simple scale is accepted only while the
        // first translation is zero.
        mMatrix.m[0][0] = mScaleX;
        mMatrix.m[1][1] = mScaleY;
    }
    else if (mHasRotation)
        mMatrix.Rotate(mRotation);
    if (mTransX2 != 0 || mTransY2 != 0)
        mMatrix.Translate(mTransX2, mTransY2);
}

} // namespace Vorn
