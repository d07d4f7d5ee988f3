// engine_fixture.h: the engine object over the headless platform, with a data directory whose
// small archive holds a text and the three fonts, each with its sheet, and a user directory.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "graphics/picture_codec.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "storage/file_folder.h"
#include "tests/support/temp_dir.h"

namespace bftest {

// A glyph sheet of 6 x 4 pixels whose alpha runs from 0 to 230 across it, so a lost or flattened
// alpha map shows.
inline bf::TPicture FontSheet() {
  bf::TPicture sheet;
  sheet.Width = 6;
  sheet.Height = 4;
  sheet.HasAlpha = true;
  sheet.Colour.assign(sheet.PixelCount() * 3, 255);
  for (int i = 0; i < 24; ++i) sheet.Alpha.push_back(static_cast<uint8_t>(i * 10));
  return sheet;
}

inline std::string FontDocument(const std::string& name) {
  return "<Font Name=\"" + name + "\" Height=\"4\" Picture=\"" + name + ".png\" Metrics=\"0:0:0:0:2:1,65:2:0:0:4:1\"/>\r\n";
}

// A data directory with a small archive (a text and the three fonts, each with its sheet), a user
// directory, and the engine over the headless platform.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Data = Dir.File("data");
    User = Dir.File("user");
    platform::CreateDirectories(Data);
    WriteArchive({});
  }

  // The archive with the members of `replaced` in place of the fixture's; an empty text leaves
  // that member out.
  void WriteArchive(const std::map<std::string, std::string>& replaced) {
    std::map<std::string, std::string> members = {{"Readme.txt", "hello"}};
    const std::vector<uint8_t> sheet = bf::EncodePng(FontSheet());
    for (const char* font : {"ZelUnicode", "Artistik", "ArtistikDigits"}) {
      members[std::string(font) + ".xml"] = FontDocument(font);
      members[std::string(font) + ".png"] = std::string(sheet.begin(), sheet.end());
    }
    for (const auto& [name, text] : replaced) members[name] = text;
    auto folder = bf::TFileFolder::NewFolder(Data + "/game.zxc");
    for (const auto& [name, text] : members)
      if (!text.empty()) folder->AddFile(name, 1, bf::TMemoryStream(text));
    folder->SaveFolder();
  }

  void WriteOptions(const std::string& text) {
    platform::CreateDirectories(User);
    bftest::WriteFile(User + "/options.cfg", text);
  }

  bf::TZelGameEngine& Engine() {
    if (!Game) Game = std::make_unique<bf::TZelGameEngine>(*Host, *Loop, platform::ResolveDirectories("", Data, User));
    return *Game;
  }

  // FormCreate, the first activation and a few passes of the loop.
  bool Start() {
    if (!Engine().FormCreate()) return false;
    Host->InjectActivation(true);
    for (int i = 0; i < 3 && !Loop->IsTerminated(); ++i) Loop->RunOnce(0);
    return !Loop->IsTerminated();
  }

  void Stop() {
    platform::TEvent close;
    close.Kind = platform::TEventKind::Close;
    Host->Inject(close);
    Loop->RunOnce(0);
    EXPECT_TRUE(Loop->IsTerminated());
    Engine().FormDestroy();
  }

  // The log's messages without their time prefix.
  std::vector<std::string> LogMessages() const {
    std::vector<std::string> lines;
    const std::string text = bftest::ReadFile(User + "/Brackenfold.log");
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t end = text.find("\r\n", pos);
      const std::string line = text.substr(pos, end - pos);
      lines.push_back(line.substr(line.find("} ") + 2));
      if (end == std::string::npos) break;
      pos = end + 2;
    }
    return lines;
  }

  bftest::TTempDir Dir;
  std::string Data, User;
  // A fresh platform, application and engine (for cases that start several times).
  void Reset() {
    Game.reset();
    Host = std::make_unique<platform::THeadlessPlatform>();
    Loop = std::make_unique<platform::TApplication>(*Host);
  }

  std::unique_ptr<platform::THeadlessPlatform> Host = std::make_unique<platform::THeadlessPlatform>();
  std::unique_ptr<platform::TApplication> Loop = std::make_unique<platform::TApplication>(*Host);
  std::unique_ptr<bf::TZelGameEngine> Game;
};

}  // namespace bftest
