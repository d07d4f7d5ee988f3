// piecewise_func.cpp
#include "fx/piecewise_func.h"

#include <cmath>
#include <string>

namespace bf {

// Evaluates and edits a motion path made of consecutive timed pieces. AddPiece appends pieces and
// keeps the running totals, while GetValue asks FindPiece which piece covers a time and
// interpolates inside it. Nodes are not stored: FindNodes derives them from coinciding piece ends,
// and SetParam uses them to move a point shared by two pieces before SmoothNode sets its handles
// again. TotalDuration has to equal the sum of the piece durations, so code that changes a
// duration directly must call RecomputeTotals before sampling.
bool TZelPiecewiseFunc::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelPiecewiseFunc*>(&source);
  if (other == nullptr || !TZelMorphFunc::Assign(source)) return false;
  Pieces = other->Pieces;
  TotalDuration = other->TotalDuration;
  TotalLength = other->TotalLength;
  NodeCount = other->NodeCount;
  EndVector = other->EndVector;
  Ending = other->Ending;
  Settings = other->Settings;
  return true;
}

bool TZelPiecewiseFunc::FindPiece(uint32_t timeMs, size_t& piece, double& fraction) const {
  const int64_t total = TotalDuration;
  int64_t t = timeMs;
  bool atLastEnd = false;
  // A time equal to the total still lies on the path, so a loop of 1000 ms shows its end at 1000
  // and wraps to 1 at 1001.
  if (t > total) {
    switch (Ending) {
      case TPathEnding::Stop:
        return false;
      case TPathEnding::ReverseStop:
        if (t > 2 * total) return false;
        t = 2 * total - t;
        break;
      // A path without duration has no period: it stays at its end.
      case TPathEnding::Loop:
        if (total == 0)
          atLastEnd = true;
        else if (total <= UINT32_MAX)  // looping particles come here every frame: divide in 32 bits
          t = timeMs % static_cast<uint32_t>(total);
        else
          t %= total;
        break;
      case TPathEnding::Reverse:
        // Odd periods run backwards: with a total of 1000, time 1300 maps to 700 and time 2300 to
        // 300.
        if (total == 0)
          atLastEnd = true;
        else
          t = (t / total) % 2 == 1 ? total - t % total : t % total;
        break;
    }
  }
  if (Pieces.empty()) return false;
  // The end of the last piece is the answer for a path without duration, and stands whenever no
  // piece end reaches t.
  piece = Pieces.size() - 1;
  fraction = 1;
  if (atLastEnd) return true;
  int64_t start = 0;
  for (size_t i = 0; i < Pieces.size(); ++i) {
    const int64_t end = start + Pieces[i].Duration;
    // The earliest piece whose end reaches t wins, so a shared boundary belongs to the piece
    // before it. With pieces of 1000 and 500 ms, t = 1000 gives piece 0 at 1.0 and t = 1200 gives
    // piece 1 at 0.4. A piece of zero duration can match only as the first piece at t = 0, and the
    // check on Duration avoids dividing by zero there.
    if (end >= t) {
      piece = i;
      fraction = Pieces[i].Duration > 0 ? static_cast<double>(t - start) / Pieces[i].Duration : 0.0;
      break;
    }
    start = end;
  }
  return true;
}

TVect TZelPiecewiseFunc::GetValue(uint32_t timeMs) const {
  TVect r;
  const int dim = Components();
  size_t index = 0;
  double f = 0;
  if (!FindPiece(timeMs, index, f)) {
    // Past the end; a path without pieces is the zero vector until then.
    if (timeMs > TotalDuration && (Ending == TPathEnding::Stop || Ending == TPathEnding::ReverseStop))
      for (int i = 0; i < dim; ++i) r[i] = EndVector[i];
    return r;
  }
  const TZelPiece& p = Pieces[index];
  const double g = 1 - f;
  for (int i = 0; i < dim; ++i) {
    // A straight piece ignores its handles. A Bezier piece weighs its four points by the cubic
    // Bernstein terms, which at f = 0.5 are 0.125, 0.375, 0.375 and 0.125.
    if (p.Kind == 0)
      r[i] = static_cast<float>(p.P[0][i] + (static_cast<double>(p.P[3][i]) - p.P[0][i]) * f);
    else
      r[i] = static_cast<float>(g * g * g * p.P[0][i] + 3 * f * g * g * p.P[1][i] + 3 * f * f * g * p.P[2][i] +
                                f * f * f * p.P[3][i]);
  }
  return r;
}

int TZelPiecewiseFunc::GetParamIdx(std::string_view name) const {
  const size_t open = name.find('[');
  if (open == std::string_view::npos) return TZelMorphFunc::GetParamIdx(name);
  const size_t close = name.find(']', open);
  // Without a closing bracket the number runs to the end of the name. Only the lower bound is
  // checked here; SetParam refuses a node beyond the last.
  const std::string_view number =
      name.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  const auto n = StrToIntOrZero(number);
  if (n <= 0) FailParamName(name);
  return n;
}

void TZelPiecewiseFunc::SetParam(int index, const TVect& values) {
  if (index <= 0) return TZelMorphFunc::SetParam(index, values);
  // The node is looked up before any point moves, because FindNodes recognizes joints by comparing
  // the very coordinates changed below.
  const std::optional<TNode> found = FindNode(index);
  if (!found) FailParamIndex(index);
  const TNode& node = *found;
  const int dim = Components();
  for (int i = 0; i < dim; ++i) {
    if (node.Kind == TNodeKind::End) {
      Pieces[static_cast<size_t>(node.Starting)].P[3][i] = values[i];
      continue;
    }
    // Both copies of a shared point must move together, otherwise the pieces no longer meet and
    // FindNodes would split the run, renumbering later nodes.
    Pieces[static_cast<size_t>(node.Starting)].P[0][i] = values[i];
    if (node.Ending >= 0) Pieces[static_cast<size_t>(node.Ending)].P[3][i] = values[i];
  }
  if (node.Ending >= 0) RecomputeLength(node.Ending);
  SmoothNode(node, 1.0f, 1.0f, 0, 0);
  RecomputeTotals();
}

bool TZelPiecewiseFunc::SamePoint(const TVect& a, const TVect& b) const {
  // Only the components in use count, and a small distance is tolerated so that rounding does not
  // break a joint.
  return VectLength(VectSub(a, b, Components()), Components()) <= 1e-6f;
}

void TZelPiecewiseFunc::AddPiece(bool bezier, const TVect& from, const TVect& to) {
  TZelPiece piece;
  piece.Kind = bezier ? 1 : 0;
  piece.P[0] = from;
  piece.P[3] = to;
  for (int i = 0; i < 3; ++i) {
    const float d = to[i] - from[i];
    // Handles at one and two thirds of the chord make a new Bezier piece a straight line at even
    // speed until it is smoothed: from 0 to 3 they lie at 1 and 2.
    piece.P[1][i] = from[i] + d / 3;
    piece.P[2][i] = from[i] + 2 * d / 3;
  }
  // NodeCount counts positions not seen in earlier pieces, unlike FindNodes, which counts nodes
  // per run: a path that returns to an old point adds nothing here. The test must precede
  // push_back, or the new piece would match its own points.
  for (const TVect* point : {&from, &to}) {
    bool known = false;
    for (const TZelPiece& earlier : Pieces)
      if (SamePoint(*point, earlier.P[0]) || SamePoint(*point, earlier.P[3])) {
        known = true;
        break;
      }
    if (!known) ++NodeCount;
  }
  Pieces.push_back(piece);
  RecomputeLength(static_cast<int>(Pieces.size()) - 1);
  // This adds the default duration of a fresh piece; a caller that sets another one afterwards has
  // to refresh the totals.
  TotalDuration += piece.Duration;
}

void TZelPiecewiseFunc::RecomputeLength(int index) {
  TZelPiece& p = Pieces[static_cast<size_t>(index)];
  const float old = p.Length;
  p.Length = p.Kind == 0 ? VectLength(VectSub(p.P[3], p.P[0], Components()), Components())
                         : BezierLength(p.P, Components(), 1e-6);
  // Adjusting by the difference avoids a pass over all pieces, but rounding can build up in the
  // float; RecomputeTotals sums afresh in double.
  TotalLength += p.Length - old;
}

void TZelPiecewiseFunc::RecomputeTotals() {
  TotalDuration = 0;
  double length = 0;
  for (const TZelPiece& p : Pieces) {
    TotalDuration += p.Duration;
    length += p.Length;
  }
  TotalLength = static_cast<float>(length);
}

std::optional<TZelPiecewiseFunc::TNode> TZelPiecewiseFunc::FindNode(int n) const {
  const std::vector<TNode> nodes = FindNodes();
  if (n < 1 || static_cast<size_t>(n) > nodes.size()) return std::nullopt;
  return nodes[static_cast<size_t>(n) - 1];
}

// The order of this list is the node numbering that FindNode and SetParam use. Pieces A-B and B-C
// give Start(-1,0), Joint(0,1), End(1,1); adding C-A gives ClosedStart(2,0), Joint(0,1),
// Joint(1,2) and no end node.
std::vector<TZelPiecewiseFunc::TNode> TZelPiecewiseFunc::FindNodes() const {
  std::vector<TNode> nodes;
  const int n = static_cast<int>(Pieces.size());
  for (int first = 0; first < n;) {
    int last = first;
    while (last + 1 < n &&
           SamePoint(Pieces[static_cast<size_t>(last)].P[3], Pieces[static_cast<size_t>(last) + 1].P[0]))
      ++last;
    const bool closed = SamePoint(Pieces[static_cast<size_t>(last)].P[3], Pieces[static_cast<size_t>(first)].P[0]);
    nodes.push_back(closed ? TNode{TNodeKind::ClosedStart, last, first} : TNode{TNodeKind::Start, -1, first});
    for (int i = first; i < last; ++i) nodes.push_back({TNodeKind::Joint, i, i + 1});
    if (!closed) nodes.push_back({TNodeKind::End, last, last});
    first = last + 1;
  }
  return nodes;
}

namespace {

// `v` at the given length along its own direction; a zero vector stays zero.
TVect ToLength(const TVect& v, int dim, float length) { return VectScale(VectNormalize(v, dim), dim, length); }

TVect Negated(const TVect& v, int dim) { return VectScale(v, dim, -1.0f); }

// Tiny angles skip the rotation, which also keeps the zero axis of parallel vectors out of it when
// no turn is asked for.
TVect Turned(const TVect& v, const TVect& axis, int dim, double angle) {
  return std::fabs(angle) > 1e-6 ? RotateVect(v, axis, dim, angle) : v;
}

// The handle mirrored across the normal of the chord direction u.
TVect Mirrored(const TVect& h, const TVect& u, int dim) {
  // Subtracting twice the part along u flips that part and keeps the rest: h = (1,2) with u =
  // (1,0) becomes (-1,2).
  return VectSub(h, VectScale(u, dim, 2 * VectDot(h, u, dim)), dim);
}

}  // namespace

void TZelPiecewiseFunc::SmoothNode(const TNode& node, float firstCorrection, float secondCorrection, double firstAngle,
                                   double secondAngle) {
  const int dim = Components();
  TZelPiece& b = Pieces[static_cast<size_t>(node.Starting)];
  if (node.Kind == TNodeKind::End || node.Kind == TNodeKind::Start) {
    if (b.Kind != 1) return;
    const bool end = node.Kind == TNodeKind::End;
    // An open end has no neighbour to align with, so its handle mirrors the one at the piece's
    // other end. The result depends on that handle's current value, so set the far handle first.
    const TVect h = end ? VectSub(b.P[1], b.P[0], dim) : VectSub(b.P[2], b.P[3], dim);
    const TVect u =
        end ? VectNormalize(VectSub(b.P[3], b.P[0], dim), dim) : VectNormalize(VectSub(b.P[0], b.P[3], dim), dim);
    const TVect axis = VectNormalize(VectCross(h, VectScale(u, dim, VectDot(h, u, dim))), 3);
    const TVect m = Turned(VectScale(Mirrored(h, u, dim), dim, end ? firstCorrection : secondCorrection), axis, dim,
                           end ? firstAngle : secondAngle);
    if (end)
      b.P[2] = VectAdd(b.P[3], m, dim);
    else
      b.P[1] = VectAdd(b.P[0], m, dim);
    RecomputeLength(node.Starting);
    return;
  }
  TZelPiece& e = Pieces[static_cast<size_t>(node.Ending)];
  // Both chords point away from the node, so opposite handle directions form a smooth passage
  // through it.
  const TVect cin = VectSub(e.P[0], e.P[3], dim);
  const TVect cout = VectSub(b.P[3], b.P[0], dim);
  const float lin = VectLength(cin, dim);
  const float lout = VectLength(cout, dim);
  const TVect axis = VectNormalize(VectCross(cin, cout), 3);
  TVect din, dout;
  const bool setE = e.Kind == 1;
  const bool setB = b.Kind == 1;
  if (setE && setB) {
    const TVect t = VectNormalize(VectSub(b.P[3], e.P[0], dim), dim);
    // The tangent blends the shorter chord's direction with the direction from the previous point
    // to the next, by the ratio of shorter to longer: chords of 10 and 5 blend with 0.5. The test
    // on lin covers two zero chords; in the other branch lout is above zero.
    if (lin >= lout) {
      dout = VectNormalize(VectLerp(VectNormalize(cout, dim), t, dim, lin > 0 ? lout / lin : 0), dim);
      din = Negated(dout, dim);
    } else {
      din = VectNormalize(VectLerp(VectNormalize(cin, dim), Negated(t, dim), dim, lin / lout), dim);
      dout = Negated(din, dim);
    }
  } else if (setE) {
    // Beside a straight piece the handle continues that piece's line backwards, so the curve meets
    // it without a corner.
    din = Negated(VectNormalize(cout, dim), dim);
  } else if (setB) {
    dout = Negated(VectNormalize(cin, dim), dim);
  } else {
    return;
  }
  if (setE) {
    // A handle is 0.4 of its own chord times the correction, so a chord of 10 with correction 1
    // gives 4. Each side turns by its own angle, so unequal angles put a corner at the node.
    din = Turned(ToLength(din, dim, 0.4f * firstCorrection * lin), axis, dim, firstAngle);
    e.P[2] = VectAdd(e.P[3], din, dim);
    RecomputeLength(node.Ending);
  }
  if (setB) {
    dout = Turned(ToLength(dout, dim, 0.4f * secondCorrection * lout), axis, dim, secondAngle);
    b.P[1] = VectAdd(b.P[0], dout, dim);
  }
  // This runs for a straight piece too, since SetParam may have just moved its start.
  RecomputeLength(node.Starting);
}

}  // namespace bf
