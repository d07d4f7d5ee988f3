// players_file.cpp
#include "saves/players_file.h"

#include <algorithm>

#include "base/helpers.h"
#include "storage/stream_codec.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

constexpr std::string_view RootTag = "PlayersListXML";

std::string Coded(std::string_view text) {
  TMemoryStream source(text), target;
  CodeStream(source, target, SaveFileKey);
  return target.Text();
}

int32_t InRange(size_t tag, int32_t value) {
  switch (tag) {
    case 0: return std::clamp(value, 1, LastScene);
    case 1:
    case 2: return std::max(value, 0);
    case 5: return value == 1 || value == 2 ? value : 2;
    default: return value;
  }
}

TPlayer ReadPlayer(const TZelXMLTag& tag) {
  TPlayer player;
  if (const TZelParserAttribute* name = tag.FindAttribute("Name")) player.Name = name->Value;
  if (const TZelXMLTag* state = tag.FindChild("CurrentState")) {
    player.State.emplace();
    for (size_t i = 0; i < StateTags.size(); ++i)
      if (const TZelXMLTag* value = state->FindChild(StateTags[i])) (*player.State)[i] = InRange(i, StrToIntOrZero(value->Text));
  }
  return player;
}

// One reading of the text; Damage says why it is no players file.
TPlayersRead ReadText(std::string_view text) {
  TPlayersRead read;
  TZelParser doc;
  doc.LoadFromText(text);
  if (doc.Children.empty()) {
    read.Damage = "no tags";
    return read;
  }
  const TZelXMLTag& root = *doc.Children.front();
  if (root.Name != RootTag) {
    read.Damage = "not a players list";
    return read;
  }
  // The reader closes elements left open at the end, so a text cut short would load a part of
  // the players, and the next write would drop the rest.
  const std::string end = Trim(text);
  const bool closed = end.ends_with("</" + std::string(RootTag) + ">") || (root.Children.empty() && end.ends_with("/>"));
  if (!closed) {
    read.Damage = "cut short";
    return read;
  }
  if (const TZelParserAttribute* current = root.FindAttribute("CurrentPlayer")) {
    read.List.CurrentPlayer = StrToIntOrZero(current->Value);
    if (read.List.CurrentPlayer < -1) read.List.CurrentPlayer = 0;
  }
  for (const auto& child : root.Children)
    if (child->Name == "Player") read.List.Players.push_back(ReadPlayer(*child));
  return read;
}

}  // namespace

TStoredState StoredState(const TSavedProgress& progress) {
  TStoredState state;
  for (size_t i = 0; i < StateFields.size(); ++i) state[i] = progress.*StateFields[i];
  return state;
}

TPlayersRead ReadPlayersFile(std::string_view bytes) {
  const TMemoryStream stream(bytes);
  const std::string decoded = Coded(bytes);
  // The plain-text test decides which reading comes first; the other is tried when the first
  // gives no players file (a plain file with LF line ends, or a coded one that looks plain).
  const bool plain = IsPlainText(stream);
  TPlayersRead first = ReadText(plain ? bytes : std::string_view(decoded));
  if (first.Damage.empty()) return first;
  TPlayersRead second = ReadText(plain ? std::string_view(decoded) : bytes);
  return second.Damage.empty() ? second : first;
}

std::string PlayersText(const TPlayersList& list) {
  TZelParser doc;
  TZelXMLTag* root = doc.AddChild(std::string(RootTag));
  root->AddAttribute("CurrentPlayer", std::to_string(list.CurrentPlayer));
  for (const TPlayer& player : list.Players) {
    TZelXMLTag* tag = root->AddChild("Player");
    tag->AddAttribute("Name", player.Name);
    if (!player.State) continue;
    TZelXMLTag* state = tag->AddChild("CurrentState");
    for (size_t i = 0; i < StateTags.size(); ++i)
      if ((*player.State)[i]) state->AddChild(StateTags[i], std::to_string(*(*player.State)[i]));
  }
  return doc.SaveToText();
}

std::string PlayersFileBytes(const TPlayersList& list) { return Coded(PlayersText(list)); }

}  // namespace bf
