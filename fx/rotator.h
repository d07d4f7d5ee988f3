// rotator.h: a chain of axis rotations for three-component morphs, described by a pattern such as
// "(0,40,0);X=1.5708;Y[2]": items turn by a fixed angle or by one component of the morph's
// Rotation value, and the chain's product turns a point by the first item first.
#pragma once

#include <string_view>
#include <vector>

#include "fx/fx_vector.h"
#include "fx/zel_object.h"

namespace bf {

constexpr size_t MaxRotatorItems = 32;

class TZelRotator : public TZelBaseObject {
 public:
  struct TItem {
    char Axis = 'X';
    float Angle = 0;
    uint8_t Drive = 0;  // 0: fixed; 1..3: the component of the Rotation value
    TVect Position;
    TMatrix4 Matrix;
  };
  using TZelRotationItems = std::vector<TItem>;

  TZelRotator() : TZelBaseObject("TZelRotator") {}
  std::string_view ClassName() const override { return "TZelRotator"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelRotator>(); }
  bool Assign(const TZelBaseObject& source) override;

  void Clear();
  void AddItem(char axis, int drive, float angle, const TVect& position);
  void SetRotationPattern(std::string_view pattern);
  // Driven items take the angle of their component (1 is x). Allocates nothing.
  void SetAngles(const TVect& angles);

  TZelRotationItems Items;
  TMatrix4 Total;

 private:
  void RebuildTotal();
};

}  // namespace bf
