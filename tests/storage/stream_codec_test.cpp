// Save-file codec: block coding, the plain-text test and the line rotation.
#include "storage/stream_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using bf::CodeStream;
using bf::TMemoryStream;

// Runs the save-file codec, the plain-text test and the line rotation on small inputs and compares
// the results with values worked out here. Code passes a string through CodeStream with fresh
// streams, and XorWithKey models the XOR step separately, so expected bytes do not depend on the
// codec itself.
std::string Code(const std::string& input, std::string_view key) {
  TMemoryStream source(input), target;
  CodeStream(source, target, key);
  return target.Text();
}

// The key must have at least 8 bytes, as the index runs from 0 to 7 and then starts again.
std::string XorWithKey(std::string s, std::string_view key8) {
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(s[i] ^ key8[i % 8]);
  return s;
}

TEST(StreamCodec, ShortInputIsXoredOnce) {
  // Seven bytes do not fill a block of eight, so neither the transposition nor the second XOR
  // applies.
  const std::string input = "Players";
  EXPECT_EQ(Code(input, "abcdefgh"), XorWithKey(input, "abcdefgh"));
}

TEST(StreamCodec, FullBlocksAreTransposedBetweenTwoXors) {
  const std::string key = "abcdefgh";
  // After the first XOR, block 1 is 0xFF then seven zeros: its transpose has bit 0 set in every
  // byte. Block 2 is the diagonal, which the transposition leaves as it is.
  std::string first(8, '\0'), diagonal(8, '\0');
  first[0] = '\xFF';
  for (int j = 0; j < 8; ++j) diagonal[j] = static_cast<char>(1 << j);
  // XORing beforehand cancels the codec's first XOR, so the transposition sees exactly `first` and
  // `diagonal`.
  const std::string input = XorWithKey(first + diagonal, key);
  EXPECT_EQ(Code(input, key), XorWithKey(std::string(8, '\x01') + diagonal, key));
}

TEST(StreamCodec, CodingTwiceGivesTheInputForEveryLength) {
  std::mt19937 random(7);
  // Lengths lie on and around block edges: 17, for one, is two full blocks and a tail of one byte.
  for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 100}) {
    std::string input(length, '\0');
    for (char& c : input) c = static_cast<char>(random());
    const std::string coded = Code(input, bf::SaveFileKey);
    EXPECT_EQ(coded.size(), length);
    EXPECT_EQ(Code(coded, bf::SaveFileKey), input) << "length " << length;
  }
}

TEST(StreamCodec, ShortKeysRepeatAndTheEmptyKeyIsOne) {
  const std::string input = "0123456789abcdefXYZ";
  EXPECT_EQ(Code(input, ""), Code(input, "1"));
  // The key starts over with each block: byte 8 is coded with 'a' again, not with the 'c' that an
  // unbroken repeat would give.
  EXPECT_EQ(Code(input, "abc"), Code(input, "abcabcab"));
  EXPECT_NE(Code(input, "abc"), Code(input, "abd"));
}

TEST(StreamCodec, EmptiesTheSourceAndRewindsTheTarget) {
  TMemoryStream source(std::string_view("some bytes")), target(std::string_view("old content here"));
  source.SetPosition(4);
  CodeStream(source, target, "k");
  EXPECT_EQ(source.Size(), 0u);
  // All ten source bytes are coded despite the position of 4, and none of the target's sixteen old
  // bytes remain.
  EXPECT_EQ(target.Size(), 10u);
  EXPECT_EQ(target.Position(), 0u);
  // The position of the source does not matter: the whole stream is coded.
  TMemoryStream back;
  CodeStream(target, back, "k");
  EXPECT_EQ(back.Text(), "some bytes");
}

TEST(StreamCodec, CodesInPlaceWhenSourceIsTarget) {
  TMemoryStream stream(std::string_view("in place, longer than a block"));
  CodeStream(stream, stream, "key");
  CodeStream(stream, stream, "key");
  EXPECT_EQ(stream.Text(), "in place, longer than a block");
}

TEST(StreamCodec, PlainTextTest) {
  // A line feed passes only straight after a carriage return, while a carriage return may stand
  // alone. Tabs and bytes such as 0xE9 pass; 0 and 0x1F do not.
  const struct {
    std::string Text;
    bool Plain;
  } cases[] = {
      {"", true},
      {"<a>\tx</a>\r\n<b/>\r\n", true},
      {"\xE9t\xE9\r", true},
      {"<a/>\n", false},
      {"\n<a/>", false},
      {"a\r\r\n", true},
      {"a\n\r", false},
      {std::string("a\0b", 3), false},
      {"\x1F", false},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.Text);
    // Placed at the end, so a check that read from the current position would find nothing to
    // refuse.
    stream.SetPosition(stream.Size());
    EXPECT_EQ(bf::IsPlainText(stream), c.Plain) << testing::PrintToString(c.Text);
  }
}

TEST(LineRotation, EveryByteValueComesBack) {
  for (int c = 0; c < 256; ++c) {
    const std::string line(1, static_cast<char>(c));
    const std::string encoded = bf::EncodeLine(line);
    ASSERT_EQ(encoded.size(), 1u);
    const int e = static_cast<unsigned char>(encoded[0]);
    // Bytes below 32 stay, and the other 224 values rotate among themselves, so encoding never
    // creates a line break inside a line.
    EXPECT_EQ(e, c < 32 ? c : (c - 32 + bf::LineRotation) % 224 + 32) << c;
    EXPECT_EQ(bf::DecodeLine(encoded), line) << c;
  }
}

}  // namespace
