// zel_parser.cpp: the XML document: text to typified lines, lines to the tag tree, tree to text.
#include <stdexcept>

#include "base/log.h"
#include "platform/file_system.h"
#include "storage/xml_strings.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// The first character of a typified line says what the rest of it is.
enum TLineKind : char { lkText = 0, lkClose = 1, lkEmpty = 2, lkStart = 3, lkHead = 4 };

std::string Typified(TLineKind kind, std::string_view rest) {
  std::string line(1, kind);
  line += rest;
  return line;
}

// Lines of a text ended by CR, LF or CR LF; a line end at the very end adds no empty line.
std::vector<std::string> SplitAtLineEnds(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

void AddTextLine(std::vector<std::string>& out, std::string_view raw) {
  const std::string_view text = TrimControls(raw);
  if (!text.empty()) out.push_back(Typified(lkText, DecodeEntities(CollapseBreaks(text))));
}

// The typified lines of a joined text; "" in `error` when the markup could be read.
std::vector<std::string> Typify(std::string_view text, std::string& error) {
  const std::string where = "[TZelXMLTag.MakeTypifiedLines] ";
  std::vector<std::string> out;
  // Once no '>' follows some '<', none follows any later one: remembering it keeps a text full of
  // unmatched '<' linear.
  bool noMoreClose = false;
  size_t p = 0;
  while (p < text.size()) {
    const size_t open = text.find('<', p);
    if (open == std::string_view::npos) {
      AddTextLine(out, text.substr(p));
      break;
    }
    AddTextLine(out, text.substr(p, open - p));
    const std::string_view markup = text.substr(open);
    if (markup.starts_with("<!--")) {
      const size_t end = text.find("-->", open + 4);
      if (end == std::string_view::npos) {
        error = where + "Comments started, but never ended!";
        break;
      }
      p = end + 3;
    } else if (markup.starts_with("<?")) {
      const size_t end = text.find("?>", open + 2);
      if (end == std::string_view::npos) {
        error = where + "XML Head started, but never ended!";
        break;
      }
      out.push_back(Typified(lkHead, CollapseBreaks(text.substr(open + 2, end - open - 2))));
      p = end + 2;
    } else {
      const size_t close = noMoreClose ? std::string_view::npos : text.find('>', open + 1);
      if (close == std::string_view::npos) {
        noMoreClose = true;
        p = open + 1;
        continue;
      }
      const std::string_view d = text.substr(open + 1, close - open - 1);
      p = close + 1;
      if (d.empty()) {
        error = where + "Empty tag found!";
        break;
      }
      if (d.front() == '/')
        out.push_back(Typified(lkClose, CollapseBreaks(d.substr(1))));
      else if (d.back() == '/')
        out.push_back(Typified(lkEmpty, CollapseBreaks(TrimControls(d.substr(0, d.size() - 1)))));
      else
        out.push_back(Typified(lkStart, CollapseBreaks(TrimControls(d))));
    }
  }
  return out;
}

}  // namespace

void TZelParser::ResetTree() {
  Name = "root";
  Text.clear();
  ClearChildren();
  ClearAttributes();
}

void TZelParser::LoadLines(std::string_view text) {
  ResetTree();
  Lines = SplitAtLineEnds(text);
  MakeTypifiedLines();
  try {
    BuildTree();
  } catch (const std::runtime_error& e) {
    WriteLog(e.what());
  }
}

void TZelParser::LoadFromStream(const TMemoryStream& stream) {
  const auto* bytes = reinterpret_cast<const char*>(stream.Memory());
  LoadLines(std::string_view(bytes + stream.Position(), stream.Size() - stream.Position()));
}

void TZelParser::LoadFromBytes(std::span<const uint8_t> bytes) {
  LoadLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TZelParser::LoadFromText(std::string_view text) { LoadLines(text); }

void TZelParser::LoadFromFile(const std::string& path) {
  const auto text = platform::ReadFileText(path);
  if (!text) throw std::runtime_error("Cannot open file " + path);
  LoadLines(*text);
}

void TZelParser::MakeTypifiedLines() {
  std::string error;
  std::vector<std::string> typified = Typify(JoinLines(Lines), error);
  if (error.empty()) {
    Lines = std::move(typified);
  } else {
    WriteLog(error);
    Lines.clear();
  }
}

void TZelParser::BuildTree() {
  ClearChildren();
  ClearAttributes();
  TZelXMLTag* current = this;
  int depth = 0;
  auto fail = [this](const std::string& message) {
    ResetTree();
    throw std::runtime_error("[TZelXMLTag.BuildTree] " + message);
  };
  for (const std::string& line : Lines) {
    if (line.empty()) continue;
    const std::string_view rest = std::string_view(line).substr(1);
    switch (line.front()) {
      case lkHead: {
        // The head gives the root its name and attributes; any other processing instruction only
        // has its place kept. Either way the tags read so far stay, and reading goes on at the top.
        if (FrontTagName(rest) == "xml") {
          TZelXMLTag scratch;
          TZelXMLTag* head = scratch.AddTagByString(rest);
          Name = head->Name;
          Attributes = std::move(head->Attributes);
        }
        current = this;
        depth = 0;
        break;
      }
      case lkStart:
        if (depth >= MaxTagDepth) fail("Tags nested deeper than " + std::to_string(MaxTagDepth) + " levels!");
        current = current->AddTagByString(rest);
        ++depth;
        break;
      case lkEmpty:
        if (depth >= MaxTagDepth) fail("Tags nested deeper than " + std::to_string(MaxTagDepth) + " levels!");
        current->AddTagByString(rest);
        break;
      case lkClose:
        if (current->Parent == nullptr) fail("Closing tag without an open tag! Tag name: \"" + std::string(rest) + "\".");
        current = current->Parent;
        --depth;
        break;
      case lkText:
        // The written document has no place for text outside every element, so it is not kept.
        if (current != this) current->Text = std::string(rest);
        break;
      default:
        break;
    }
  }
}

void TZelParser::MakeText() {
  const std::string where = "[TZelParser.MakeText] ";
  std::string text;
  if (Name == "xml") {
    text = "<?" + Name;
    AppendAttributesText(text, true);
    text += "?>\r\n";
  } else if (!Attributes.empty()) {
    WriteLog(where + "Only a root named \"xml\" is written, as the head; the attributes of \"" + Name + "\" are left out.");
  }
  if (!Text.empty()) WriteLog(where + "Text outside every element is never written; it is left out.");
  for (const auto& child : Children) child->AppendTagText(text, 0);
  Lines = SplitAtLineEnds(text);
}

void TZelParser::SaveToStream(TMemoryStream& stream) {
  const std::string text = SaveToText();
  stream.WriteText(text);
}

std::string TZelParser::SaveToText() {
  MakeText();
  std::string text = JoinLines(Lines);
  if (!Lines.empty()) text += "\r\n";
  return text;
}

}  // namespace bf
