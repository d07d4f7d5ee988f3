// Archive reader and writer: format, lookups and every damaged-file path.
#include "storage/file_folder.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TFileFolder;
using bf::TMemoryStream;
using bftest::ReadFile;
using bftest::TTempDir;
using bftest::WriteFile;

// Writes an archive of the given members and returns its path.
std::string MakeArchive(const TTempDir& dir, const std::vector<std::pair<std::string, std::string>>& members) {
  const std::string path = dir.File("a.zxc");
  auto folder = TFileFolder::NewFolder(path);
  for (const auto& [name, bytes] : members) folder->AddFile(name, 2, TMemoryStream(bytes));
  folder->SaveFolder();
  return path;
}

TEST(FileFolder, EmptyArchiveIsEightBytes) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {});
  EXPECT_EQ(ReadFile(path), std::string("\x39\x30\x00\x00\x00\x00\xFF\xFF", 8));
  auto folder = TFileFolder::OpenFolder(path);
  EXPECT_EQ(folder->Count(), 0);
  EXPECT_EQ(folder->FileIndex("x"), -1);
  EXPECT_TRUE(folder->OpenError.empty());
}

TEST(FileFolder, WritesOffsetsAndReadsMembersBack) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"One.png", "abc"}, {"two.xml", ""}, {"Three", "defgh"}});
  auto folder = TFileFolder::OpenFolder(path);
  ASSERT_EQ(folder->Count(), 3);
  EXPECT_EQ(folder->DataStart, 8u + 48u * 3u);
  EXPECT_EQ(folder->Entry(0).Offset, 0);
  EXPECT_EQ(folder->Entry(1).Offset, 3);
  EXPECT_EQ(folder->Entry(2).Offset, 3);
  EXPECT_EQ(folder->Entry(0).Kind, 2);
  EXPECT_EQ(folder->State(2), bf::fsNotLoaded);
  for (int pass = 0; pass < 2; ++pass) {  // a second load reads the file again, same bytes
    folder->LoadFile("THREE");
    EXPECT_EQ(folder->State(2), bf::fsLoaded);
    EXPECT_EQ(folder->Bytes(2).Text(), "defgh");
  }
  folder->LoadFile("two.xml");
  EXPECT_EQ(folder->Bytes(1).Size(), 0u);
  EXPECT_EQ(ReadFile(path).size(), 8u + 48u * 3u + 8u);
}

TEST(FileFolder, LookupIgnoresCaseAndRefusesDuplicates) {
  TTempDir dir;
  auto folder = TFileFolder::NewFolder(dir.File("a.zxc"));
  folder->AddFile("MixedCase.Png", 2, TMemoryStream(std::string("x")));
  EXPECT_EQ(folder->FileIndex("mixedcase.png"), 0);
  try {
    folder->AddFile("MIXEDCASE.PNG", 2, TMemoryStream(std::string("y")));
    FAIL() << "duplicate accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot add file (dublicate)");
  }
  EXPECT_EQ(folder->Count(), 1);
  EXPECT_EQ(folder->CountCheck, 0xFFFE);
}

// Every spelling of a name finds the first member of that name; names that only look alike do not.
TEST(FileFolder, LookupByNameFoldsOnlyLetterCase) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"Alpha.PNG", "a"}, {"beta.xml", "b"}, {"alpha.png_", "c"}, {"zLPHA.png", "d"}});
  std::string bytes = ReadFile(path);
  bytes[8 + 2 * 48 + 1 + 9] = ' ';  // the third entry's name becomes "alpha.png " with a blank
  bytes[8 + 3 * 48 + 1] = 'A';      // the fourth one's "ALPHA.png" repeats the first name
  WriteFile(path, bytes);
  auto folder = TFileFolder::OpenFolder(path);
  const struct {
    std::string name;
    int index;
  } cases[] = {{"alpha.png", 0}, {"ALPHA.PNG", 0}, {"aLpHa.PnG", 0}, {"BETA.XML", 1},
               {"alpha.png ", 2}, {"alpha", -1},   {"alpha.pn", -1},  {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(folder->FileIndex(c.name), c.index) << '"' << c.name << '"';
  EXPECT_EQ(folder->ReadMember(folder->FileIndex("BETA.xml")).Text(), "b");
}

// Bytes handed out belong to their holders: loading the member again, reopening the archive or
// freeing it leaves them readable (ASan reports any read of freed memory here).
TEST(FileFolder, MemberBytesOutliveReloadsAndReopening) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"Sound.ogg", "first bytes"}, {"b", "x"}});
  auto folder = TFileFolder::OpenFolder(path);
  const bf::TMemberBytes kept = folder->ReadMember(folder->FileIndex("sound.OGG"));
  bf::TByteReader first = kept.Reader(), second = kept.Reader();
  char word[6] = {};  // five bytes and the terminator
  EXPECT_EQ(first.Read(word, 5), 5u);
  folder->LoadFile("Sound.ogg");
  folder = TFileFolder::OpenFolder(path);
  folder->LoadAllFiles();
  folder.reset();
  EXPECT_EQ(std::string(word), "first");
  EXPECT_EQ(first.Position(), 5u);
  EXPECT_EQ(second.Position(), 0u);  // each reader keeps its own position
  EXPECT_EQ(std::string(first.Rest().begin(), first.Rest().end()), " bytes");
  EXPECT_EQ(kept.Text(), "first bytes");
}

TEST(FileFolder, LongNamesAreCutToThirtyTwoCharacters) {
  TTempDir dir;
  const std::string forty(40, 'n');
  const std::string path = MakeArchive(dir, {{forty, "data"}});
  auto folder = TFileFolder::OpenFolder(path);
  EXPECT_EQ(folder->Entry(0).Name(), std::string(32, 'n'));
  EXPECT_EQ(folder->FileIndex(forty), -1);
  EXPECT_EQ(folder->FileIndex(std::string(32, 'N')), 0);
}

TEST(FileFolder, AddedMemberCopiesTheWholeStream) {
  TTempDir dir;
  auto folder = TFileFolder::NewFolder(dir.File("a.zxc"));
  TMemoryStream source(std::string("whole"));
  source.SetPosition(3);
  folder->AddFile("m", 1, source);
  EXPECT_EQ(folder->Bytes(0).Text(), "whole");
  EXPECT_EQ(folder->State(0), bf::fsAdded);
  EXPECT_EQ(folder->Entry(0).Offset, 0);
}

// Each damaged header or directory is absorbed into an empty archive with its message.
TEST(FileFolder, DamagedHeadersOpenAsEmptyArchives) {
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {std::string("\x39\x30\x00", 3), "Cannot open FileFolder (wrong file size)"},
      {std::string("\x38\x30\x00\x00\x00\x00\xFF\xFF", 8), "Cannot open FileFolder (broked label)"},
      {std::string("\x39\x30\x01\x00\x00\x00\xFF\xFF", 8), "Cannot open FileFolder (wrong version)"},
      {std::string("\x39\x30\x00\x00\x01\x00\xFF\xFF", 8), "Cannot open FileFolder (wrong sizing)"},
      {std::string("\x39\x30\x00\x00\x01\x00\xFE\xFF", 8) + std::string(47, '\0'), "Cannot open Dir (wrong size)"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    WriteFile(dir.File("bad.zxc"), c.bytes);
    bf::TLogCapture log;
    auto folder = TFileFolder::OpenFolder(dir.File("bad.zxc"));
    EXPECT_EQ(folder->OpenError, c.message);
    EXPECT_EQ(folder->Count(), 0) << c.message;
    EXPECT_EQ(folder->FileIndex("anything"), -1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind(c.message, 0), 0u);
  }
}

TEST(FileFolder, MissingFileRaises) {
  TTempDir dir;
  EXPECT_THROW(TFileFolder::OpenFolder(dir.File("missing.zxc")), std::runtime_error);
}

TEST(FileFolder, MemberPastTheEndFailsAndStaysEmpty) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"a", "12345"}, {"b", "678"}});
  std::string bytes = ReadFile(path);
  bytes.resize(bytes.size() - 1);  // "b" now runs one byte past the end
  WriteFile(path, bytes);
  auto folder = TFileFolder::OpenFolder(path);
  try {
    folder->LoadFile("b");
    FAIL() << "short member accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot load file (wrong file size)");
  }
  EXPECT_EQ(folder->Bytes(1).Size(), 0u);
  EXPECT_EQ(folder->State(1), bf::fsNotLoaded);
  folder->LoadFile("a");
  EXPECT_EQ(folder->Bytes(0).Text(), "12345");
  EXPECT_THROW(folder->LoadFile("c"), std::runtime_error);
}

// A zero-byte member has nothing to read wherever its offset points, and the archive stays
// savable.
TEST(FileFolder, EmptyMemberWithOffsetPastTheEndLoadsAndSaves) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"a", ""}, {"b", ""}});
  std::string bytes = ReadFile(path);
  ASSERT_EQ(bytes.size(), 8u + 48u * 2u);  // the file ends at its directory
  bytes[8 + 48 + 36] = '\x09';             // "b" claims offset 9
  WriteFile(path, bytes);
  auto folder = TFileFolder::OpenFolder(path);
  folder->LoadFile("b");
  EXPECT_EQ(folder->State(1), bf::fsLoaded);
  EXPECT_EQ(folder->Bytes(1).Size(), 0u);
  folder->AddFile("c", 1, TMemoryStream(std::string("xyz")));
  folder->SaveFolder();
  auto again = TFileFolder::OpenFolder(path);
  ASSERT_EQ(again->Count(), 3);
  EXPECT_EQ(again->Entry(1).Offset, 0);
  again->LoadAllFiles();
  EXPECT_EQ(again->Bytes(1).Size(), 0u);
  EXPECT_EQ(again->Bytes(2).Text(), "xyz");
}

TEST(FileFolder, HugeClaimedSizeFailsWithoutAllocating) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"a", "1"}});
  std::string bytes = ReadFile(path);
  bytes[8 + 40] = '\xFF';
  bytes[8 + 41] = '\xFF';
  bytes[8 + 42] = '\xFF';
  bytes[8 + 43] = '\x7F';
  WriteFile(path, bytes);
  auto folder = TFileFolder::OpenFolder(path);
  EXPECT_THROW(folder->LoadFile("a"), std::runtime_error);
}

TEST(FileFolder, SavingOverTheOpenArchiveKeepsEveryMember) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"a", "one"}, {"b", "two"}});
  auto folder = TFileFolder::OpenFolder(path);
  folder->AddFile("c", 1, TMemoryStream(std::string("three")));
  folder->SaveFolder();
  auto again = TFileFolder::OpenFolder(path);
  ASSERT_EQ(again->Count(), 3);
  again->LoadAllFiles();
  EXPECT_EQ(again->Bytes(0).Text(), "one");
  EXPECT_EQ(again->Bytes(1).Text(), "two");
  EXPECT_EQ(again->Bytes(2).Text(), "three");
}

// An archive written elsewhere may hold two names that differ only in letter case; rewriting it
// must still carry both members' bytes.
TEST(FileFolder, SavingKeepsMembersWhoseNamesDifferOnlyInCase) {
  TTempDir dir;
  const std::string path = MakeArchive(dir, {{"a", "first"}, {"b", "second"}});
  std::string bytes = ReadFile(path);
  bytes[8 + 48 + 1] = 'A';  // the second entry's name becomes "A"
  WriteFile(path, bytes);
  auto folder = TFileFolder::OpenFolder(path);
  folder->SaveFolder();
  auto again = TFileFolder::OpenFolder(path);
  again->LoadAllFiles();
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(again->Bytes(0).Text(), "first");
  EXPECT_EQ(again->Bytes(1).Text(), "second");
}

}  // namespace
