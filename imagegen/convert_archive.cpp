// convert_archive.cpp: TPNGMorf::ConvertArchive and its member-name table. The base of a member
// name is the text up to its first ".", the extension the text after it, compared exactly.
//
// Packing a "PnG" member writes its alpha as base + "._PnG" and the colours, the bytes of the
// member base + ".jpg", as base + "._jpg": the pair unpacking expects. The ".jpg" member itself
// is copied like any other member in its turn, so both directions keep the same members.
// A lower-case ".png" member matches no rule and is copied whole both ways: the lossless form
// of pictures whose alpha must stay exact, such as font sheets.
#include <stdexcept>

#include "base/helpers.h"
#include "graphics/picture_codec.h"
#include "imagegen/png_morf.h"

namespace bf {

namespace {

constexpr int16_t PictureKind = 2;
constexpr int16_t ScriptKind = 1;

struct TConversion {
  TFileFolder& Source;
  TFileFolder& Dest;
  int Quality;
  int Index;          // of the member in Source
  std::string Name;   // the member's name
  std::string Base;   // up to the first "."

  TMemberBytes Bytes() { return MemberBytes(Source, Index); }
  // The bytes of a member that must exist beside this one.
  TMemberBytes PartnerBytes(const std::string& partner) {
    const int index = Source.FileIndex(partner);
    if (index < 0) throw std::runtime_error("File " + partner + " does not exist!");
    return MemberBytes(Source, index);
  }
  void Add(const std::string& name, int16_t kind, const std::vector<uint8_t>& bytes) {
    Dest.AddFile(name, kind, TMemoryStream(bytes));
  }
};

// The picture's alpha as greyscale bytes; opaque for a picture without alpha.
std::vector<uint8_t> AlphaBytes(const TPicture& picture) {
  return picture.HasAlpha ? picture.Alpha : std::vector<uint8_t>(picture.PixelCount(), 255);
}

TPicture DecodeMember(TPicture (*decode)(const std::vector<uint8_t>&), const TMemberBytes& bytes, const std::string& name) {
  try {
    return decode(bytes.Vector());
  } catch (const TPictureError& e) {
    throw std::runtime_error("Can not read picture " + name + " (" + e.what() + ")");
  }
}

// A whole picture from a JPEG of its colours and a greyscale PNG whose grey values are its alpha.
void JoinPicture(TConversion& c, const std::string& colourName, const std::string& resultName) {
  TPicture picture = DecodeMember(DecodeJpeg, c.PartnerBytes(colourName), colourName);
  const TPicture alpha = DecodeMember(DecodePng, c.Bytes(), c.Name);
  if (alpha.Width != picture.Width || alpha.Height != picture.Height)
    throw std::runtime_error("Pictures " + colourName + " and " + c.Name + " differ in size!");
  picture.Alpha.resize(picture.PixelCount());
  for (size_t i = 0; i < picture.PixelCount(); ++i) picture.Alpha[i] = alpha.Colour[i * 3];
  picture.HasAlpha = true;
  c.Add(resultName, PictureKind, EncodePng(picture));
}

void SplitPng(TConversion& c) {
  const TPicture picture = DecodeMember(DecodePng, c.Bytes(), c.Name);
  c.Add(c.Base + "._JPG", PictureKind, EncodeJpeg(picture, c.Quality));
  c.Add(c.Base + "._PNG", PictureKind, EncodeGreyPng(picture.Width, picture.Height, AlphaBytes(picture).data()));
}

void JoinPng(TConversion& c) { JoinPicture(c, c.Base + "._JPG", c.Base + ".PNG"); }

void SplitSeparatePng(TConversion& c) {
  const TMemberBytes colours = c.PartnerBytes(c.Base + ".jpg");
  const TPicture picture = DecodeMember(DecodePng, c.Bytes(), c.Name);
  c.Add(c.Base + "._PnG", PictureKind, EncodeGreyPng(picture.Width, picture.Height, AlphaBytes(picture).data()));
  c.Add(c.Base + "._jpg", PictureKind, colours.Vector());
}

void JoinSeparatePng(TConversion& c) { JoinPicture(c, c.Base + "._jpg", c.Base + ".PnG"); }

void PackScript(TConversion& c) { c.Add(c.Base + "._aim", ScriptKind, c.Bytes().Vector()); }
void UnpackScript(TConversion& c) { c.Add(c.Base + ".aim", ScriptKind, c.Bytes().Vector()); }
void Skip(TConversion&) {}

struct TMemberRule {
  const char* Extension;
  void (*Convert)(TConversion&);
};

constexpr TMemberRule MemberRules[] = {
    {"PNG", SplitPng},          // picture with alpha -> "._JPG" colours + "._PNG" alpha
    {"_PNG", JoinPng},          // packed alpha + "._JPG" -> ".PNG"
    {"_JPG", Skip},             // used by its "_PNG" partner
    {"PnG", SplitSeparatePng},  // picture whose colours are ".jpg" -> "._PnG" alpha + "._jpg"
    {"_PnG", JoinSeparatePng},  // packed alpha + "._jpg" -> ".PnG"
    {"_jpg", Skip},             // used by its "_PnG" partner
    {"aim", PackScript},        // image script -> "._aim"
    {"_aim", UnpackScript},     // packed image script -> ".aim"
    {"pNg", Skip},              // made by an image script, made again from it
};

void CopyMember(TConversion& c) {
  c.Add(c.Name, c.Source.Entry(c.Index).Kind, c.Bytes().Vector());
}

}  // namespace

void TPNGMorf::ConvertArchive(TFileFolder& source, TFileFolder& dest) {
  const int count = source.Count();
  for (int i = 0; i < count; ++i) {
    const std::string name = source.Entry(i).Name();
    if (count > 1)
      Progress("Done: " + FormatGeneral(i * 100.0 / (count - 1), 4) + "% ( " + name + ")", i * 100 / (count - 1));
    const size_t dot = name.find('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    TConversion conversion{source, dest, Quality, i, name, name.substr(0, dot)};
    void (*convert)(TConversion&) = CopyMember;
    for (const TMemberRule& rule : MemberRules)
      if (extension == rule.Extension) convert = rule.Convert;
    // A picture that cannot be read ends the whole conversion with its error, so no archive
    // missing pictures is ever written.
    convert(conversion);
  }
}

}  // namespace bf
