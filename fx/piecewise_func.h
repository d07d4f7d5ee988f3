// piecewise_func.h: the path function, a chain of straight and cubic Bezier pieces read from a
// path script (path_script.cpp), with the smoothing of the handles at its nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fx/morph_func.h"

namespace bf {

enum class TPathEnding : uint8_t { Stop, Loop, ReverseStop, Reverse };

struct TZelPiece {
  int32_t Duration = 1000;  // ms
  float Length = 0;
  uint8_t Kind = 0;  // 0 linear, 1 Bezier
  TVect P[4];        // start, two handles, end
};

using TZelPieces = std::vector<TZelPiece>;

// A point of the path as it is read, with the settings in force for it.
struct PathNode {
  float Timing = 1.0f;                    // >= 0 seconds; negative: a speed in length units per millisecond
  float FirstAngle = 0, SecondAngle = 0;  // degrees
  float PosCorrectionFirst = 1.0f, PosCorrectionSecond = 1.0f;
  TVect Point;
  bool BezierMode = true;
};

using TParserNodes = std::vector<PathNode>;

// Hostile scripts are bounded: a function holds at most this many pieces (the script that would
// pass it is refused) and every piece lasts at most MaxPieceDuration ms (about 28 hours).
constexpr size_t MaxPathPieces = 4096;
constexpr int64_t MaxPieceDuration = 100'000'000;

class TZelPiecewiseFunc : public TZelMorphFunc {
 public:
  enum class TNodeKind : uint8_t { Start, ClosedStart, Joint, End };
  struct TNode {
    TNodeKind Kind;
    int Ending;    // the piece that ends at the node; -1 for an open start
    int Starting;  // the piece that starts there; for an end node the piece that ends there
  };

  TZelPiecewiseFunc() : TZelMorphFunc("TZelPiecewiseFunc") {}
  std::string_view ClassName() const override { return "TZelPiecewiseFunc"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelPiecewiseFunc>(); }
  bool Assign(const TZelBaseObject& source) override;
  TVect GetValue(uint32_t timeMs) const override;
  // "Weight", or any name holding "[n]" for node n.
  int GetParamIdx(std::string_view name) const override;
  // n > 0 moves node n to the values and smooths it again.
  void SetParam(int index, const TVect& values) override;

  void AddPiece(bool bezier, const TVect& from, const TVect& to);
  // The piece at time t and the fraction along it, after the ending has mapped times past the
  // end; false when t lies past the end under Stop or ReverseStop, or there are no pieces.
  bool FindPiece(uint32_t t, size_t& piece, double& fraction) const;
  // Node n counted from 1; nothing beyond the last.
  std::optional<TNode> FindNode(int n) const;
  // The nodes of the path in order: a start, its joints and an end for each run of pieces that
  // continue one another; a run that ends where it started is closed, and its closing joint is the
  // run's first node.
  std::vector<TNode> FindNodes() const;
  void SmoothNode(const TNode& node, float firstCorrection, float secondCorrection, double firstAngle,
                  double secondAngle);
  void RecomputeLength(int piece);
  void RecomputeTotals();

  TZelPieces Pieces;
  int64_t TotalDuration = 0;
  float TotalLength = 0;
  int NodeCount = 0;
  TVect EndVector;
  TPathEnding Ending = TPathEnding::Stop;
  // The settings a path script applies to the points it reads from now on.
  PathNode Settings;

 private:
  bool SamePoint(const TVect& a, const TVect& b) const;
};

// Parses a path script and appends its pieces; an empty script does nothing. A script that would
// take the function past MaxPathPieces raises "[ApplyScript]: Too many path points".
void ApplyScript(TZelPiecewiseFunc& func, std::string_view script);

}  // namespace bf
