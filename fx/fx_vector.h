// fx_vector.h: the effects' three-component vectors and 4x4 matrices, with rotations and the arc
// length of a cubic Bezier piece. Values are stored in single precision; the trigonometry and the
// curve maths run in double.
#pragma once

#include <cstdint>

namespace bf {

// Components below a count are the vector; every operation clamps its count to 1..3, so a stray
// count from a file cannot reach past the three floats.
struct TVect {
  float V[3] = {0, 0, 0};
  float& operator[](int i) { return V[i]; }
  float operator[](int i) const { return V[i]; }
  bool operator==(const TVect&) const = default;
};

inline int ClampDim(int dim) { return dim < 1 ? 1 : (dim > 3 ? 3 : dim); }

// Row-vector convention: a point p becomes p x M, the fourth row holds the translation.
struct TMatrix4 {
  float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

using TMatrix3 = float[3][3];

float VectLength(const TVect& v, int dim);
float VectSqrLength(const TVect& v, int dim);
TVect VectNormalize(const TVect& v, int dim);  // the zero vector when the length is below 1e-6
TVect VectAdd(const TVect& a, const TVect& b, int dim);
TVect VectSub(const TVect& a, const TVect& b, int dim);
TVect VectScale(const TVect& v, int dim, float k);
float VectDot(const TVect& a, const TVect& b, int dim);
TVect VectLerp(const TVect& a, const TVect& b, int dim, float t);
TVect VectCross(const TVect& a, const TVect& b);
// Column form: component i = sum over j of v[j] x m[i][j], i and j below dim.
TVect MatrixTimesVect(const TVect& v, const TMatrix3& m, int dim);

TMatrix4 MatrixProduct(const TMatrix4& a, const TMatrix4& b);
TVect TransformPoint(const TVect& p, const TMatrix4& m);
// X, Y or Z in either case; any other letter leaves the identity.
void AxisRotation3(char axis, double angle, TMatrix3& out);
TMatrix4 AxisRotation4(char axis, const TVect& translation, double angle);

// dim 1: x cos a; dim 2: (x cos a + y sin a, -x sin a + y cos a); dim 3: about `axis` (normalised)
// through a unit quaternion, in all three components.
TVect RotateVect(const TVect& v, const TVect& axis, int dim, double angle);

// Control-polygon against chord, halved by de Casteljau while they differ by more than the
// tolerance. Far from the origin rounding noise can keep them apart for ever, so the halving stops
// at MaxBezierDepth and takes the polygon there (normal paths settle within 9 halvings).
constexpr int MaxBezierDepth = 12;
float BezierLength(const TVect p[4], int dim, double tolerance);

}  // namespace bf
