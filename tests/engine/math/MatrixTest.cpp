/*
 * Checks that matrices built by Matrix::TRS move points and directions as expected, give back
 * their rotation and can be inverted. MultiplyPoint divides by w, MultiplyPoint3x4 leaves w out,
 * and MultiplyVector also ignores the translation.
 */
#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace salvo {
namespace {

using testing::SameRotation;
using testing::Str;
using testing::VecNear;

// Forward is scaled by 4 to (0, 0, 4), turned by the yaw to (4, 0, 0) and moved to (5, 2, 3).
// Another order of the three steps would give a different point.
TEST(MatrixTRS, ScalesThenRotatesThenMoves) {
  const Matrix4x4 m = Matrix::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(m, Vec3::forward), {5, 2, 3}));
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(m, Vec3::up), {1, 5, 3}));
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint(m, Vec3::forward), {5, 2, 3}));
  // Directions ignore the translation.
  EXPECT_TRUE(VecNear(Matrix::MultiplyVector(m, Vec3::forward), {4, 0, 0}));
}

TEST(MatrixTRS, RotationReadsBackFromAScaledMatrix) {
  // Cover every branch of the conversion: small turns and half turns about each axis.
  const Vector3 eulers[] = {{0, 0, 0},   {10, 20, 30},   {0, 180, 0}, {180, 0, 0},
                            {0, 0, 180}, {170, 80, -60}, {90, 90, 0}, {-45, 200, 300}};
  for (const Vector3& e : eulers) {
    const Quaternion q = Quaternion::Euler(e);
    const Matrix4x4 m = Matrix::TRS({5, -1, 2}, q, {0.5f, 2, 3});
    // The scale differs per axis, so it has to be divided out before the rotation can be read.
    EXPECT_TRUE(SameRotation(Quaternion::FromRotationMatrix(m), q)) << Str(e);
  }
}

TEST(MatrixInverse, UndoesTheTransform) {
  const Matrix4x4 m = Matrix::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 1});
  const Matrix4x4 inverse = Matrix::Inverse(m);
  const Vector3 p{-3, 7, 0.25f};
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(inverse, Matrix::MultiplyPoint3x4(m, p)), p, 1e-4f));
  EXPECT_TRUE(VecNear(Matrix::MultiplyVector(inverse, Matrix::MultiplyVector(m, p)), p, 1e-4f));
}

TEST(MatrixInverse, SingularGivesZeroNotNaN) {
  // A scale of 0 on y flattens space and has no inverse. The zero matrix sends every point to the
  // origin instead of spreading NaN.
  const Matrix4x4 flat = Matrix::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, 0, 1});
  EXPECT_EQ(Matrix::Inverse(flat), Matrix4x4(0.0f));
  EXPECT_EQ(Matrix::MultiplyPoint3x4(Matrix::Inverse(flat), {4, 5, 6}), Vec3::zero());
}

TEST(MatrixMultiplyPoint, DividesByW) {
  // Projects onto the plane z = 1: w takes the value of z.
  Matrix4x4 project(1.0f);
  // The first index is the column and the second the row, so this adds z to w. The point (2, 4, 2)
  // gets w = 2 and becomes (1, 2, 1).
  project[2][3] = 1.0f;
  project[3][3] = 0.0f;
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint(project, {2, 4, 2}), {1, 2, 1}));
  EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(project, {2, 4, 2}), {2, 4, 2}));
}

}  // namespace
}  // namespace salvo
