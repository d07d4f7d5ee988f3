// fx_vector.cpp
#include "fx/fx_vector.h"

#include <cmath>

namespace bf {

// The sum runs in double and is rounded to float once at the end, so small components are not lost
// next to large ones.
float VectSqrLength(const TVect& v, int dim) {
  dim = ClampDim(dim);
  double s = 0;
  for (int i = 0; i < dim; ++i) s += static_cast<double>(v[i]) * v[i];
  return static_cast<float>(s);
}

float VectLength(const TVect& v, int dim) {
  dim = ClampDim(dim);
  double s = 0;
  for (int i = 0; i < dim; ++i) s += static_cast<double>(v[i]) * v[i];
  return static_cast<float>(std::sqrt(s));
}

TVect VectNormalize(const TVect& v, int dim) {
  dim = ClampDim(dim);
  const float len = VectLength(v, dim);
  TVect r;
  // Written as a negation so that a NaN length also ends here. Vectors shorter than 1e-6 give the
  // zero vector, which avoids dividing by almost nothing.
  if (!(len >= 1e-6f)) return r;
  for (int i = 0; i < dim; ++i) r[i] = v[i] / len;
  return r;
}

TVect VectAdd(const TVect& a, const TVect& b, int dim) {
  dim = ClampDim(dim);
  // Starting from a copy of `a` keeps its components beyond `dim`; VectNormalize leaves those at
  // zero instead.
  TVect r = a;
  for (int i = 0; i < dim; ++i) r[i] = a[i] + b[i];
  return r;
}

TVect VectSub(const TVect& a, const TVect& b, int dim) {
  dim = ClampDim(dim);
  TVect r = a;
  for (int i = 0; i < dim; ++i) r[i] = a[i] - b[i];
  return r;
}

TVect VectScale(const TVect& v, int dim, float k) {
  dim = ClampDim(dim);
  TVect r = v;
  for (int i = 0; i < dim; ++i) r[i] = v[i] * k;
  return r;
}

float VectDot(const TVect& a, const TVect& b, int dim) {
  dim = ClampDim(dim);
  double s = 0;
  for (int i = 0; i < dim; ++i) s += static_cast<double>(a[i]) * b[i];
  return static_cast<float>(s);
}

TVect VectLerp(const TVect& a, const TVect& b, int dim, float t) {
  dim = ClampDim(dim);
  TVect r = a;
  for (int i = 0; i < dim; ++i) r[i] = a[i] + t * (b[i] - a[i]);
  return r;
}

TVect VectCross(const TVect& a, const TVect& b) {
  TVect r;
  r[0] = a[1] * b[2] - a[2] * b[1];
  r[1] = a[2] * b[0] - a[0] * b[2];
  r[2] = a[0] * b[1] - a[1] * b[0];
  return r;
}

// Each result is a row of `m` times `v`, while TransformPoint goes down the columns. A matrix from
// AxisRotation3 therefore turns the other way here: a quarter turn about Z takes (1, 0, 0) to (0,
// -1, 0).
TVect MatrixTimesVect(const TVect& v, const TMatrix3& m, int dim) {
  dim = ClampDim(dim);
  TVect r;
  for (int i = 0; i < dim; ++i) {
    double s = 0;
    for (int j = 0; j < dim; ++j) s += static_cast<double>(v[j]) * m[i][j];
    r[i] = static_cast<float>(s);
  }
  return r;
}

// Points are rows multiplied from the left, as in TransformPoint, so the product applies `a` first
// and `b` second.
TMatrix4 MatrixProduct(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += static_cast<double>(a.M[i][k]) * b.M[k][j];
      r.M[i][j] = static_cast<float>(s);
    }
  return r;
}

TVect TransformPoint(const TVect& p, const TMatrix4& m) {
  TVect r;
  for (int j = 0; j < 3; ++j) {
    // Row 3 holds the translation. The fourth column is not read, so there is no division by a
    // fourth coordinate.
    double s = m.M[3][j];
    for (int k = 0; k < 3; ++k) s += static_cast<double>(p[k]) * m.M[k][j];
    r[j] = static_cast<float>(s);
  }
  return r;
}

void AxisRotation3(char axis, double angle, TMatrix3& out) {
  // Begins as the identity, so an unknown axis letter gives no rotation. The angle is in radians.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = i == j ? 1.0f : 0.0f;
  const float c = static_cast<float>(std::cos(angle));
  const float s = static_cast<float>(std::sin(angle));
  switch (axis) {
    case 'X':
    case 'x':
      out[1][1] = c;
      out[1][2] = s;
      out[2][1] = -s;
      out[2][2] = c;
      break;
    case 'Y':
    case 'y':
      out[0][0] = c;
      out[0][2] = -s;
      out[2][0] = s;
      out[2][2] = c;
      break;
    case 'Z':
    case 'z':
      out[0][0] = c;
      out[0][1] = s;
      out[1][0] = -s;
      out[1][1] = c;
      break;
    default:
      break;
  }
}

TMatrix4 AxisRotation4(char axis, const TVect& translation, double angle) {
  TMatrix3 r;
  AxisRotation3(axis, angle, r);
  TMatrix4 m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.M[i][j] = r[i][j];
  // TransformPoint thus rotates first and moves afterwards: with a quarter turn about Z and
  // translation (10, 0, 0), the point (1, 0, 0) lands on (10, 1, 0).
  for (int j = 0; j < 3; ++j) m.M[3][j] = translation[j];
  return m;
}

TVect RotateVect(const TVect& v, const TVect& axis, int dim, double angle) {
  dim = ClampDim(dim);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TVect r;
  if (dim == 1) {
    r[0] = static_cast<float>(v[0] * c);
    return r;
  }
  // The axis is not used for one or two dimensions. Here a quarter turn takes (1, 0) to (0, -1),
  // whereas the branch below, about the axis (0, 0, 1), takes (1, 0, 0) to (0, 1, 0).
  if (dim == 2) {
    r[0] = static_cast<float>(v[0] * c + v[1] * s);
    r[1] = static_cast<float>(-v[0] * s + v[1] * c);
    return r;
  }
  // The matrix is built from the unit quaternion of the half angle. A zero axis normalizes to
  // zero, which makes the matrix the identity and returns `v` unchanged.
  const TVect n = VectNormalize(axis, 3);
  const double h = std::sin(angle / 2);
  const double x = n[0] * h, y = n[1] * h, z = n[2] * h, w = std::cos(angle / 2);
  TMatrix3 m = {{static_cast<float>(1 - 2 * (y * y + z * z)), static_cast<float>(2 * (x * y - z * w)),
                 static_cast<float>(2 * (x * z + y * w))},
                {static_cast<float>(2 * (x * y + z * w)), static_cast<float>(1 - 2 * (x * x + z * z)),
                 static_cast<float>(2 * (y * z - x * w))},
                {static_cast<float>(2 * (x * z - y * w)), static_cast<float>(2 * (y * z + x * w)),
                 static_cast<float>(1 - 2 * (x * x + y * y))}};
  return MatrixTimesVect(v, m, 3);
}

namespace {

struct TPoint3 {
  double C[3];
};

double Distance(const TPoint3& a, const TPoint3& b, int dim) {
  double s = 0;
  for (int i = 0; i < dim; ++i) s += (a.C[i] - b.C[i]) * (a.C[i] - b.C[i]);
  return std::sqrt(s);
}

TPoint3 Mid(const TPoint3& a, const TPoint3& b) {
  return {{(a.C[0] + b.C[0]) / 2, (a.C[1] + b.C[1]) / 2, (a.C[2] + b.C[2]) / 2}};
}

// The curve is never longer than its control polygon nor shorter than its chord, so a piece is
// accepted once the two nearly agree. For (0,0), (0,3), (4,3), (4,0) they are 10 and 4; with
// tolerance 1 the curve is split, each half measures 3.75 against a chord of about 3.01, and the
// answer is 7.5.
double SplitLength(const TPoint3 p[4], int dim, double tolerance, int depth) {
  const double polygon = Distance(p[0], p[1], dim) + Distance(p[1], p[2], dim) + Distance(p[2], p[3], dim);
  const double chord = Distance(p[0], p[3], dim);
  // The negation also stops at a NaN, and the depth limit bounds the recursion for a tolerance too
  // small to reach. The tolerance holds for each piece, not for the sum.
  if (!(polygon - chord > tolerance) || depth >= MaxBezierDepth) return polygon;
  // Halving the control polygon three times gives the point `m` on the curve and the control
  // points of both halves, which meet at `m`.
  const TPoint3 a = Mid(p[0], p[1]), b = Mid(p[1], p[2]), c = Mid(p[2], p[3]);
  const TPoint3 ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
  const TPoint3 left[4] = {p[0], a, ab, m};
  const TPoint3 right[4] = {m, bc, c, p[3]};
  return SplitLength(left, dim, tolerance, depth + 1) + SplitLength(right, dim, tolerance, depth + 1);
}

}  // namespace

float BezierLength(const TVect p[4], int dim, double tolerance) {
  dim = ClampDim(dim);
  // The points are copied to double so that repeated halving does not pile up float rounding.
  TPoint3 q[4];
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 3; ++i) q[k].C[i] = p[k][i];
  return static_cast<float>(SplitLength(q, dim, tolerance, 0));
}

}  // namespace bf
