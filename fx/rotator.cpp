// rotator.cpp
#include "fx/rotator.h"

#include <stdexcept>
#include <string>

#include "base/float_text.h"
#include "base/helpers.h"
#include "fx/fx_text.h"
#include "storage/xml_strings.h"

namespace bf {

// Builds a chain of axis rotations from a text pattern and keeps their combined matrix ready for
// use. SetRotationPattern empties the chain and feeds each parsed piece to AddItem; SetAngles
// later re-angles the driven items only. Total is derived from Items, so every change to an item's
// matrix must be followed by RebuildTotal.
bool TZelRotator::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelRotator*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  Items = other->Items;
  Total = other->Total;
  return true;
}

void TZelRotator::Clear() {
  Items.clear();
  // This is the same starting value RebuildTotal multiplies from, so an empty chain and its
  // product agree.
  Total = TMatrix4();
}

void TZelRotator::AddItem(char axis, int drive, float angle, const TVect& position) {
  // Both checks come before any change, so a refused item leaves the chain as it was.
  if (std::string_view("XYZxyz").find(axis) == std::string_view::npos)
    throw std::runtime_error("[TZelRotator.AddItem]: Invalid base axis value " + Quoted(std::string(1, axis)));
  if (Items.size() >= MaxRotatorItems)
    throw std::runtime_error("[TZelRotator.AddItem]: More than " + std::to_string(MaxRotatorItems) + " rotation items");
  TItem item;
  item.Axis = axis;
  item.Angle = angle;
  item.Drive = static_cast<uint8_t>(drive);
  item.Position = position;
  item.Matrix = AxisRotation4(axis, position, angle);
  Items.push_back(item);
  RebuildTotal();
}

void TZelRotator::SetRotationPattern(std::string_view pattern) {
  // The old chain is gone before parsing starts; if a piece throws, the items added before it
  // remain.
  Clear();
  const std::string text = CollapseBreaks(pattern);
  TVect position;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    const std::string piece = Trim(std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
    if (!piece.empty()) {
      if (piece.find('(') != std::string::npos) {
        // A position applies to all items after it until the next one. In "(0,40,0);X=1.5708;Y[2]"
        // both items turn about (0,40,0); X is fixed, and Y has angle 0 until SetAngles gives it
        // component 2.
        position = StrToVect(piece);
      } else {
        int drive = 0;
        const size_t open = piece.find('[');
        if (open != std::string::npos) {
          const size_t close = piece.find(']', open);
          const std::string_view n = std::string_view(piece).substr(
              open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
          drive = StrToIntOrZero(n);
          // An explicit 0 is refused, although a drive of 0 marks a fixed item internally; fixed
          // items are written without brackets.
          if (drive < 1 || drive > 3)
            throw std::runtime_error("[TZelRotator.SetRotationPattern]: Invalid rotation pattern parameter index");
        }
        const size_t equals = piece.find('=');
        const float angle =
            equals == std::string::npos ? 0.0f : static_cast<float>(StrToFloatStrict(piece.substr(equals + 1)));
        AddItem(piece[0], drive, angle, position);
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void TZelRotator::SetAngles(const TVect& angles) {
  bool changed = false;
  for (TItem& item : Items)
    if (item.Drive >= 1 && item.Drive <= 3) {
      item.Angle = angles[item.Drive - 1];
      item.Matrix = AxisRotation4(item.Axis, item.Position, item.Angle);
      changed = true;
    }
  // A chain of fixed items skips the product altogether.
  if (changed) RebuildTotal();
}

// The plain product of the items' current matrices, so a driven item after a translated one
// always composes the same way.
void TZelRotator::RebuildTotal() {
  Total = TMatrix4();
  // Matrix products do not commute, so swapping the operands would reverse the order of the turns.
  for (const TItem& item : Items) Total = MatrixProduct(Total, item.Matrix);
}

}  // namespace bf
