// players_store.cpp
#include "saves/players_store.h"

#include "base/zel_exception.h"
#include "saves/player_name.h"

namespace bf {

namespace {

// Keeps the players list in Document and carries out the player windows' operations on it. An
// operation that changes the list alters Document first and then writes the whole list, so after a
// failed write the change is still in memory. Players are found by exact name through IndexOf,
// while CurrentIndex turns the stored CurrentPlayer into a usable index. Open comes first: without
// it EnterName or Create would start a new document and write that over the file.
const TPlayersList EmptyList;

std::string Message(const std::string& operation) { return "Exception error in TZelGameEngine." + operation + "!"; }

}  // namespace

TPlayersStore::TPlayersStore(const std::string& userDir) : PlayersFile(userDir + "players.dat", "players") {}

TOpenedSaveFile TPlayersStore::Open() {
  // Dropped before reading, so a second Open that loads nothing does not leave the earlier list in
  // place.
  Document.reset();
  TPlayersList list;
  TOpenedSaveFile opened = PlayersFile.Open([&list](std::string_view bytes) {
    TPlayersRead read = ReadPlayersFile(bytes);
    list = std::move(read.List);
    return read.Damage;
  });
  // The check ran on the file and then on the backup; `list` holds the last one read.
  if (opened.Loaded()) Document = std::move(list);
  return opened;
}

const TPlayersList& TPlayersStore::List() const { return Document ? *Document : EmptyList; }

// The reader lets through an index beyond the players, so it is settled here: with three players,
// a CurrentPlayer of 5 gives 0, and -1 stays -1.
int TPlayersStore::CurrentIndex() const {
  if (!Document || Document->Players.empty() || Document->CurrentPlayer < 0) return -1;
  return Document->CurrentPlayer < static_cast<int>(Document->Players.size()) ? Document->CurrentPlayer : 0;
}

std::string TPlayersStore::CurrentName() const {
  const int index = CurrentIndex();
  return index < 0 ? std::string() : Document->Players[static_cast<size_t>(index)].Name;
}

// Leaving out unnamed players shifts the rows: with "", "Ann" and "Bob", Bob has index 2 but row
// 1.
std::vector<std::string> TPlayersStore::GridNames() const {
  std::vector<std::string> names;
  for (const TPlayer& player : List().Players)
    if (!player.Name.empty()) names.push_back(player.Name);
  return names;
}

// Gives the first match, and -1 also when there is no document. A result of 0 or more therefore
// proves that Document exists, which EnterName, Choose and Delete rely on when they use it
// unchecked.
int TPlayersStore::IndexOf(std::string_view name) const {
  const auto& players = List().Players;
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].Name == name) return static_cast<int>(i);
  return -1;
}

void TPlayersStore::AddCurrent(std::string name) {
  if (!Document) Document.emplace();
  Document->Players.push_back({std::move(name), std::nullopt});
  Document->CurrentPlayer = static_cast<int32_t>(Document->Players.size() - 1);
}

// Document must exist here; each caller has found a player in it or added one before the call.
void TPlayersStore::Write(const std::string& operation) {
  GuardOperation(Message(operation), [this] {
    std::string error;
    if (!PlayersFile.Write(PlayersFileBytes(*Document), error)) throw ZelException(error);
  });
}

TNameResult TPlayersStore::EnterName(std::string_view typed) {
  std::string name = CleanPlayerName(typed);
  if (name.empty()) return TNameResult::Empty;
  // Noted before AddCurrent, which makes the document; afterwards the two operation names could
  // not be told apart.
  const bool first = !Document;
  const int known = IndexOf(name);
  if (known >= 0) {
    Document->CurrentPlayer = known;
    Write("SelectPlayer");
  } else {
    AddCurrent(std::move(name));
    Write(first ? "MakeNewPlayersFile" : "AddNewPlayer");
  }
  return TNameResult::Done;
}

// Unlike EnterName, a known name is refused and not selected. Both checks come before the first
// change.
TNameResult TPlayersStore::Create(std::string_view typed) {
  std::string name = CleanPlayerName(typed);
  if (name.empty()) return TNameResult::Empty;
  if (IndexOf(name) >= 0) return TNameResult::Taken;
  AddCurrent(std::move(name));
  Write("AddNewPlayer");
  return TNameResult::Done;
}

bool TPlayersStore::Choose(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) return false;
  Document->CurrentPlayer = index;
  Write("SelectPlayer");
  return true;
}

TNameResult TPlayersStore::Rename(std::string_view typed) {
  const int current = CurrentIndex();
  if (current < 0) return TNameResult::NoPlayer;
  std::string name = CleanPlayerName(typed);
  if (name.empty()) return TNameResult::Empty;
  std::string& own = Document->Players[static_cast<size_t>(current)].Name;
  // Must come before the Taken test, since IndexOf would find the player's own entry and report
  // the name as taken.
  if (name == own) return TNameResult::Unchanged;
  if (IndexOf(name) >= 0) return TNameResult::Taken;
  // Compares with the old name and copies the new one, so it has to run before `own` is
  // overwritten and `name` is moved from. CancelChange looks the player up by this name.
  if (NameAtOpen == own) NameAtOpen = name;
  own = std::move(name);
  Write("RenamePlayer");
  return TNameResult::Done;
}

bool TPlayersStore::Delete(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) return false;
  Document->Players.erase(Document->Players.begin() + index);
  // Set whichever player was removed, so deleting another player also makes the first one current.
  // With an empty list CurrentIndex gives -1, though the document remains.
  Document->CurrentPlayer = 0;
  Write("DeletePlayer");
  return true;
}

bool TPlayersStore::Resume(TSavedProgress& progress) const {
  const int current = CurrentIndex();
  if (current < 0) return false;
  const TPlayer& player = Document->Players[static_cast<size_t>(current)];
  if (!player.State) {
    // A player who never saved starts a new game; the level counter and the mode stay.
    progress.CurrentScene = 1;
    progress.CurrentLevel = 0;
    progress.CurrentScore = 0;
    progress.PrevScore = 0;
    return true;
  }
  // Set before the loop, so a state without a GameMode does not inherit the mode already in
  // `progress`. Other missing values leave their fields as they were.
  progress.GameMode = 2;
  for (size_t i = 0; i < StateFields.size(); ++i)
    if ((*player.State)[i]) progress.*StateFields[i] = *(*player.State)[i];
  return true;
}

bool TPlayersStore::SaveProgress(const TSavedProgress& progress) {
  const std::string name = CurrentName();
  if (name.empty()) return false;
  // Goes by name and not by index, because a file may hold the same name twice. Choose takes the
  // first match, so saving to all of them keeps the progress within its reach.
  for (TPlayer& player : Document->Players)
    if (player.Name == name) player.State = StoredState(progress);
  Write("SavePlayerState");
  return true;
}

}  // namespace bf
