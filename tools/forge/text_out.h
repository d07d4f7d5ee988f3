// text_out.h: builds the text members line by line with CR LF line ends, the form every text
// reader of the game accepts (the plain-text test of "GameParams.xml" requires it).
#pragma once

#include <string>
#include <string_view>

namespace forge {

class TTextOut {
 public:
  void Line(std::string_view line) {
    Buffer.append(line);
    Buffer.append("\r\n");
  }
  const std::string& Text() const { return Buffer; }

 private:
  std::string Buffer;
};

}  // namespace forge
