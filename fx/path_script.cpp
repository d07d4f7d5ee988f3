// path_script.cpp: the path-script language of piecewise functions: "Set" changes the settings
// for the points that follow, "Path" lists points, "Ending" says what happens after the end.
// Numbers in scripts are lenient (text that is no number reads as 0), because the game builds
// scripts in code and a bad number must not stop a flight.
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/float_text.h"
#include "base/helpers.h"
#include "fx/fx_text.h"
#include "fx/piecewise_func.h"
#include "storage/xml_strings.h"

namespace bf {

namespace {

// A timing whose text starts with "+" is a speed, kept negated.
float TimingValue(std::string_view text) {
  const std::string t = Trim(text);
  const float v = static_cast<float>(StrToFloatOrZero(t));
  return !t.empty() && t.front() == '+' ? -v : v;
}

// "a", "a,b", ",b" or "a,": an empty side keeps its value; a lone value sets both.
void ReadPair(std::string_view text, float& first, float& second) {
  // With the pair at 10 and 20, "5" gives 5 and 5, while ",5" gives 10 and 5.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    if (Trim(text).empty()) return;
    first = second = static_cast<float>(StrToFloatOrZero(text));
    return;
  }
  if (!Trim(text.substr(0, comma)).empty()) first = static_cast<float>(StrToFloatOrZero(text.substr(0, comma)));
  if (!Trim(text.substr(comma + 1)).empty()) second = static_cast<float>(StrToFloatOrZero(text.substr(comma + 1)));
}

// The text between `open` at or after `from` and the next `close`; `from` moves behind it.
bool Enclosed(std::string_view s, char open, char close, size_t& from, std::string_view& inside) {
  // There is no nesting: the first closing character ends the text. Searching from a + 1 lets the
  // opening and closing character be the same, as with quotes. On failure `from` stays put, and
  // the false result ends the callers' loops.
  const size_t a = s.find(open, from);
  if (a == std::string_view::npos) return false;
  const size_t b = s.find(close, a + 1);
  if (b == std::string_view::npos) return false;
  inside = s.substr(a + 1, b - a - 1);
  from = b + 1;
  return true;
}

// Reads at most three numbers and ignores what follows the third. With "10,20" the third component
// keeps the value TVect starts with.
TVect ReadNumbers(std::string_view text) {
  TVect v;
  int k = 0;
  size_t start = 0;
  while (k < 3) {
    const size_t comma = text.find(',', start);
    v[k++] = static_cast<float>(
        StrToFloatOrZero(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return v;
}

// Starts from a copy of the current settings, so what is written at one point overrides them for
// that point alone. The text must begin with "(", which ReadPath ensures by cutting there.
PathNode ReadPoint(std::string_view text, const PathNode& settings) {
  PathNode node = settings;
  const size_t close = text.find(')');
  // For "(10,20)[5]" the bracket closes at 6, so the 5 characters from 1 are taken: "10,20".
  // Without a closing bracket the whole remainder is read as numbers and no items follow.
  node.Point = ReadNumbers(text.substr(1, close == std::string_view::npos ? close : close - 1));
  const std::string_view items = close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
  std::string_view inside;
  // Each kind of item is scanned from the start on its own, so angles, corrections and timing may
  // come in any order. Where a kind is repeated, the later one overrides the earlier.
  for (size_t at = 0; Enclosed(items, '[', ']', at, inside);) ReadPair(inside, node.FirstAngle, node.SecondAngle);
  for (size_t at = 0; Enclosed(items, '{', '}', at, inside);)
    ReadPair(inside, node.PosCorrectionFirst, node.PosCorrectionSecond);
  for (size_t at = 0; Enclosed(items, '"', '"', at, inside);)
    if (!Trim(inside).empty()) node.Timing = TimingValue(inside);
  // The sign between two points belongs to the point before it, and ApplyPoints uses it for the
  // piece that starts there. If both signs occur, ".." wins.
  if (text.find("..") != std::string_view::npos)
    node.BezierMode = true;
  else if (text.find("--") != std::string_view::npos)
    node.BezierMode = false;
  return node;
}

// Cuts the argument at each "(" and appends to the shared list, so several Path commands form one
// continuous path. Each point takes the settings in force at this moment, and a later Set does not
// reach it.
void ReadPath(TZelPiecewiseFunc& f, std::string_view arg, TParserNodes& points) {
  for (size_t at = arg.find('('); at != std::string_view::npos;) {
    const size_t next = arg.find('(', at + 1);
    // One path of n points makes n - 1 pieces, hence the + 1: the pieces already there plus the
    // new ones stay within MaxPathPieces. It throws before the script has added a piece.
    if (f.Pieces.size() + points.size() >= MaxPathPieces + 1)
      throw std::runtime_error("[ApplyScript]: Too many path points");
    points.push_back(ReadPoint(arg.substr(at, next == std::string_view::npos ? next : next - at), f.Settings));
    at = next;
  }
}

// Expects the argument already trimmed. Unknown names and missing values are ignored and leave the
// settings as they were.
void ReadSet(TZelPiecewiseFunc& f, std::string_view arg) {
  if (SameTextIgnoringCase(arg, "bezier")) {
    f.Settings.BezierMode = true;
    return;
  }
  if (SameTextIgnoringCase(arg, "linear")) {
    f.Settings.BezierMode = false;
    return;
  }
  const size_t space = arg.find(' ');
  if (space == std::string_view::npos) return;
  const std::string name = LowerCase(arg.substr(0, space));
  const std::string value = Trim(arg.substr(space + 1));
  if (value.empty()) return;
  const float v = static_cast<float>(StrToFloatOrZero(value));
  // Timing is read again from the text because its leading "+" carries a meaning that the plain
  // number v loses.
  if (name == "timing")
    f.Settings.Timing = TimingValue(value);
  else if (name == "firstangle")
    f.Settings.FirstAngle = v;
  else if (name == "secondangle")
    f.Settings.SecondAngle = v;
  else if (name == "poscorrectionfirst")
    f.Settings.PosCorrectionFirst = v;
  else if (name == "poscorrectionsecond")
    f.Settings.PosCorrectionSecond = v;
}

// Loop and Reverse stand alone. The other two need a vector, as in "Stop (10,0)"; without one, or
// with empty brackets, the ending stays unchanged.
void ReadEnding(TZelPiecewiseFunc& f, std::string_view arg) {
  if (SameTextIgnoringCase(arg, "loop")) {
    f.Ending = TPathEnding::Loop;
    return;
  }
  if (SameTextIgnoringCase(arg, "reverse")) {
    f.Ending = TPathEnding::Reverse;
    return;
  }
  const size_t space = arg.find(' ');
  if (space == std::string_view::npos) return;
  size_t at = space;
  std::string_view inside;
  if (!Enclosed(arg, '(', ')', at, inside) || Trim(inside).empty()) return;
  f.EndVector = ReadNumbers(inside);
  const std::string_view word = arg.substr(0, space);
  if (SameTextIgnoringCase(word, "reversestop"))
    f.Ending = TPathEnding::ReverseStop;
  else if (SameTextIgnoringCase(word, "stop"))
    f.Ending = TPathEnding::Stop;
}

int64_t PieceDuration(const TZelPiece& piece, float timing) {
  if (timing >= 0) return RoundEvenSat(static_cast<double>(timing) * 1000, 0, MaxPieceDuration);
  const double speed = -static_cast<double>(timing);
  return speed <= 1e-6 ? 0 : RoundEvenSat(piece.Length / speed, 0, MaxPieceDuration);
}

// Pieces between consecutive points; then the handles: the new joints and the end first, the
// start last, because the start's mirror reads the handle its neighbour was given.
void ApplyPoints(TZelPiecewiseFunc& f, const TParserNodes& points) {
  // Both counts are taken before pieces are added, as they tie the new points to their nodes and
  // pieces: point k is node n0 + 1 + k and starts piece k0 + k.
  const int n0 = f.NodeCount;
  const size_t k0 = f.Pieces.size();
  for (size_t k = 0; k + 1 < points.size(); ++k) f.AddPiece(points[k].BezierMode, points[k].Point, points[k + 1].Point);
  // Fetched once all pieces exist, so that the new joints are included. Node numbers count from 1,
  // hence the - 1 when this vector is indexed.
  const std::vector<TZelPiecewiseFunc::TNode> nodes = f.FindNodes();
  const auto smooth = [&](int node, const PathNode& p) {
    if (node < 1 || static_cast<size_t>(node) > nodes.size()) return;
    constexpr double degree = std::numbers::pi / 180;
    f.SmoothNode(nodes[static_cast<size_t>(node) - 1], p.PosCorrectionFirst, p.PosCorrectionSecond,
                 p.FirstAngle * degree, p.SecondAngle * degree);
  };
  // With n0 = 3 and three points the new nodes are 4, 5 and 6: the loop smooths 5 and 6 with
  // points 1 and 2, and node 4 follows with point 0.
  for (int i = n0 + 2; i <= f.NodeCount; ++i)
    if (static_cast<size_t>(i - n0 - 1) < points.size()) smooth(i, points[static_cast<size_t>(i - n0 - 1)]);
  smooth(n0 + 1, points[0]);
  // Durations come after the smoothing because a speed is divided into the piece's length. The
  // last point starts no piece, so its timing is not used.
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    TZelPiece& piece = f.Pieces[k0 + k];
    piece.Duration = static_cast<int32_t>(PieceDuration(piece, points[k].Timing));
  }
  // Needed because the durations were written straight into the pieces.
  f.RecomputeTotals();
}

}  // namespace

// Runs the commands in order: Set and Ending act on the function at once, while Path only collects
// points, which become pieces together at the end. An Ending may therefore stand before or after
// the Path. Existing pieces are kept and the new ones added behind them.
void ApplyScript(TZelPiecewiseFunc& f, std::string_view script) {
  const std::string text = CollapseBreaks(script);
  if (Trim(text).empty()) return;
  TParserNodes points;
  // A command counts only when its ";" is found; text after the last one is not run.
  for (size_t start = 0, end; (end = text.find(';', start)) != std::string::npos; start = end + 1) {
    const std::string command = Trim(std::string_view(text).substr(start, end - start));
    const size_t space = command.find(' ');
    // Each command needs an argument, so empty commands and single words are passed over.
    if (space == std::string::npos) continue;
    const std::string keyword = LowerCase(command.substr(0, space));
    const std::string arg = Trim(command.substr(space + 1));
    if (keyword == "set")
      ReadSet(f, arg);
    else if (keyword == "path")
      ReadPath(f, arg, points);
    else if (keyword == "ending")
      ReadEnding(f, arg);
  }
  // ApplyPoints reads the first point without a test and one point makes no piece, so fewer than
  // two are dropped. Settings and ending from the same script still hold.
  if (points.size() >= 2) ApplyPoints(f, points);
}

}  // namespace bf
