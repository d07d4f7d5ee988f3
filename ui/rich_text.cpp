// rich_text.cpp: the rich caption reader: one pass over the text with stacks of colours, fonts
// and alignments, placing each word as it ends.
#include "ui/rich_text.h"

#include <algorithm>
#include <cmath>

#include "base/helpers.h"
#include "base/utf_text.h"
#include "ui/zel_font_engine.h"

namespace bf {

namespace {

// A stack whose first entry is never popped; pushes past the depth are counted, not stored, so
// their pops take nothing that was stored before them.
template <typename T>
class TTagStack {
 public:
  explicit TTagStack(T base) : Entries{std::move(base)} {}
  const T& Top() const { return Entries.back(); }
  // The base counts towards the depth: with MaxRichDepth at 64, 63 pushes are stored and the 64th
  // only raises Ignored.
  void Push(T value) {
    if (Entries.size() < MaxRichDepth) {
      Entries.push_back(std::move(value));
    } else {
      ++Ignored;
    }
  }
  void Pop() {
    // Ignored pushes are the innermost ones, so their pops come first and leave the stored entries
    // matched with their own closing tags.
    if (Ignored > 0) {
      --Ignored;
    } else if (Entries.size() > 1) {
      Entries.pop_back();
    }
  }

 private:
  std::vector<T> Entries;
  size_t Ignored = 0;
};

// substr cuts the count to what s holds, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::u16string_view s, std::u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "$BBGGRR": up to eight hexadecimal digits after the dollar sign.
bool ReadColour(std::u16string_view tag, uint32_t& colour) {
  // Eight digits fill 32 bits exactly, so the sum below cannot overflow. On failure colour keeps
  // the caller's value.
  if (tag.size() < 2 || tag.size() > 9 || tag[0] != u'$') return false;
  uint32_t v = 0;
  for (char16_t c : tag.substr(1)) {
    const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : c >= u'A' && c <= u'F'                                 ? c - u'A' + 10
                                                                           : -1;
    if (d < 0) return false;
    // For "$1F" v goes 0, 1, then 1 * 16 + 15 = 31.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  colour = v;
  return true;
}

// The number of "PREFIX n/" tags, within the space bounds; 0 when it is no number.
int ReadSize(std::u16string_view tag, size_t prefix) {
  // substr throws when the tag is shorter than the prefix, so callers test the prefix first. "BR
  // 12/" with prefix 3 leaves "12/", then 12.
  std::u16string_view n = tag.substr(prefix);
  if (!n.empty() && n.back() == u'/') n.remove_suffix(1);
  return std::clamp(StrToIntOrZero(Utf16ToUtf8(n)), -MaxRichSpace, MaxRichSpace);
}

// Walks the caption once. Characters gather in Word; FinishWord places it at X + Pending on line Y
// with the colour, font and link then in force; tags change that state between words. Lines are
// laid from x 0 and shifted only when they end, by AlignLine, or cell by cell by EndCell inside a
// table. Run moves the result out, so a reader serves one caption.
class TRichReader {
 public:
  TRichReader(const TRichArea& area, const TZelFontEngine& fonts)
      : Fonts(fonts),
        Avail(int64_t{area.Width} - area.TextShiftLeft),
        Colours(area.Color),
        FontNames(area.FontName),
        Aligns(area.Alignment) {
    Font = Fonts.FindFont(area.FontName);
  }

  TRichLayout Run(std::u16string_view caption) {
    // Past this test Font is never null: a font tag replaces it only with a font that was found.
    if (!Font || Avail < 1) return {};
    for (size_t i = 0; i < caption.size() && !Full(); ++i) {
      char16_t c = caption[i];
      if (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') ++i;  // CR LF is one blank
      if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
      if (c == u'{' || c == u'}') {
        if (i + 1 < caption.size() && caption[i + 1] == c) {
          AddChar(c);
          ++i;
          continue;
        }
        if (c == u'}') {
          AddChar(c);  // a lone closing brace is text
          continue;
        }
        // A tag with no closing brace runs to the end of the caption and ends the loop.
        const size_t end = std::min(caption.find(u'}', i + 1), caption.size());
        const std::u16string_view tag = caption.substr(i + 1, end - i - 1);
        // The word must end before the tag applies, or it would take the new colour, font or link.
        // A tag inside a word thus makes two words, with no gap between them but with a possible
        // wrap.
        FinishWord();
        ApplyTag(tag, caption.substr(std::min(end + 1, caption.size())));
        i = end;
        continue;
      }
      // Inside a link blanks are ordinary characters, so a link's text stays one word unless it
      // outgrows the line or a tag splits it.
      if (c == u' ' && !InLink) {
        FinishWord();
        AddBlank();
        continue;
      }
      AddChar(c);
    }
    FinishWord();
    // A table left open still needs its last cell moved to its anchor.
    if (InTable) EndCell();
    const TTextAlignment last = Aligns.Top();
    AlignLine(last == TTextAlignment::taJustify ? TTextAlignment::taLeft : last);
    for (const TRichWord& w : Out.Words) {
      const TZelFont* f = Fonts.FindFont(w.FontName);
      // Overwritten on each pass, so the last word decides it, even when a negative break put that
      // word higher than others.
      Out.TextBottom = w.Y + (f ? f->Height : 0);
      Out.TextRight = std::max(Out.TextRight, w.X + w.Width);
    }
    return std::move(Out);
  }

 private:
  bool Full() const { return Out.Words.size() >= MaxRichWords; }
  int CharWidth(char16_t c) const { return Font->CharWidth(c); }
  bool LineHasWords() const { return Out.Words.size() > LineStart; }
  int FontHeight() const { return Font->Height; }

  void AddChar(char16_t c) {
    const int w = CharWidth(c);
    // A word never grows wider than a line: the character that would overflow it starts the
    // next word, and a character wider than a line stands alone.
    if (!Word.empty() && int64_t{WordWidth} + w > Avail) FinishWord();
    Word.push_back(c);
    WordWidth += w;
  }

  // A blank only adds to Pending, and the next word turns that into distance. Blanks at the end of
  // a line therefore take no room, and those at the start of a line or cell are dropped. Trailing
  // keeps the count for justifying.
  void AddBlank() {
    if (!LineHasWords() || (InTable && Out.Words.size() == CellStart)) return;
    ++Out.Words.back().Trailing;
    Pending += CharWidth(u' ');
  }

  // Places the gathered word, or drops it once the word limit is reached.
  void FinishWord() {
    if (Word.empty() || Full()) {
      Word.clear();
      WordWidth = 0;
      return;
    }
    // With Avail 100, X 60, Pending 5 and a word of 40, 105 > 100 wraps, and NewLine clears X and
    // Pending. Cells never wrap, since their X counts from the cell's own start, not the line's.
    if (!InTable && LineHasWords() && X + Pending + WordWidth > Avail) NewLine(true, FontHeight());
    TRichWord w;
    w.Text = std::move(Word);
    w.Width = WordWidth;
    w.X = static_cast<int>(std::clamp<int64_t>(X + Pending, -MaxLayoutOffset, MaxLayoutOffset));
    w.Y = static_cast<int>(std::clamp<int64_t>(Y, -MaxLayoutOffset, MaxLayoutOffset));
    w.Color = Colours.Top();
    w.FontName = FontNames.Top();
    // The newest link is the open one, because a link tag inside an open link adds none.
    w.Link = InLink ? static_cast<int>(Out.Links.size()) - 1 : -1;
    X = int64_t{w.X} + w.Width;
    Pending = 0;
    Out.Words.push_back(std::move(w));
    // A moved-from string has unspecified contents, so it is cleared before the next word.
    Word.clear();
    WordWidth = 0;
  }

  // Ends the line: a wrapped line takes the alignment in force, a line ended by a tag or the end
  // of the text is not justified.
  void NewLine(bool wrapped, int64_t dy) {
    const TTextAlignment a = Aligns.Top();
    // Must run before Break, which moves LineStart past the words to be aligned.
    AlignLine(!wrapped && a == TTextAlignment::taJustify ? TTextAlignment::taLeft : a);
    Break(dy);
  }

  void Break(int64_t dy) {
    Y = std::clamp<int64_t>(Y + dy, -MaxLayoutOffset, MaxLayoutOffset);
    X = 0;
    Pending = 0;
    LineStart = Out.Words.size();
  }

  void AlignLine(TTextAlignment alignment) {
    // Table rows are skipped because EndCell has already placed their words.
    if (!LineHasWords() || InTable) return;
    std::vector<TRichWord>& words = Out.Words;
    const TRichWord& last = words.back();
    // The right edge of the last word, without blanks still pending after it.
    const int64_t total = int64_t{last.X} + last.Width;
    const int64_t diff = Avail - total;
    switch (alignment) {
      case TTextAlignment::taLeft: return;
      case TTextAlignment::taCenter: Shift(diff / 2); return;
      case TTextAlignment::taRight: Shift(diff); return;
      case TTextAlignment::taJustify: break;
    }
    int64_t blanks = 0;
    // The last word's trailing blanks lie outside the line and get no share.
    for (size_t k = LineStart; k + 1 < words.size(); ++k) blanks += words[k].Trailing;
    if (blanks == 0 || diff <= 0) return;
    // Every blank gets diff div blanks; the remainder goes one pixel at a time to the blanks
    // numbered round(g) for g = blanks / remainder, 2 * blanks / remainder, ...
    const int64_t each = diff / blanks, rest = diff % blanks;
    // With diff 17 and 5 blanks, each is 3, rest 2 and step 2.5. The extra pixels fall on blank 2
    // (2.5 rounds to even in the default mode) and blank 5, so moved ends at 15 + 2 = 17 and the
    // last word touches the edge.
    const double step = rest > 0 ? static_cast<double>(blanks) / static_cast<double>(rest) : 0;
    double next = step;
    int64_t number = 0, moved = 0;
    for (size_t k = LineStart; k + 1 < words.size(); ++k) {
      for (int b = 0; b < words[k].Trailing; ++b) {
        ++number;
        moved += each;
        if (rest > 0 && number == static_cast<int64_t>(std::nearbyint(next))) {
          ++moved;
          next += step;
        }
      }
      // moved is the running total, so each word shifts by everything added to the blanks before
      // it.
      words[k + 1].X = static_cast<int>(std::clamp<int64_t>(words[k + 1].X + moved, -MaxLayoutOffset, MaxLayoutOffset));
    }
  }

  void Shift(int64_t dx) { ShiftWords(LineStart, dx); }
  void ShiftWords(size_t from, int64_t dx) {
    for (size_t k = from; k < Out.Words.size(); ++k) {
      Out.Words[k].X = static_cast<int>(std::clamp<int64_t>(Out.Words[k].X + dx, -MaxLayoutOffset, MaxLayoutOffset));
    }
  }

  // Moves the finished cell's words, laid from x 0, to their anchor. For anchor 200 and width 50
  // they start at 200 (left), 175 (centre) or 150 (right). LineStart stays, so the next cell
  // shares the row.
  void EndCell() {
    if (Out.Words.size() > CellStart) {
      const TRichWord& last = Out.Words.back();
      const int64_t width = int64_t{last.X} + last.Width;
      const int64_t dx = CellKind == TTextAlignment::taCenter ? CellAnchor - width / 2
                         : CellKind == TTextAlignment::taRight ? CellAnchor - width
                                                               : CellAnchor;
      ShiftWords(CellStart, dx);
    }
    CellStart = Out.Words.size();
    X = 0;
    Pending = 0;
  }

  void StartCell(TTextAlignment kind, int anchor) {
    // The old cell must be placed with its own kind and anchor before these are replaced.
    EndCell();
    CellKind = kind;
    CellAnchor = anchor;
  }

  void ApplyTag(std::u16string_view tag, std::u16string_view after) {
    uint32_t colour = 0;
    if (StartsWith(tag, u"/$")) {
      Colours.Pop();
    } else if (!tag.empty() && tag[0] == u'$') {
      // A colour that cannot be read still pushes an entry, so its closing tag pops that one and
      // not an outer colour.
      Colours.Push(ReadColour(tag, colour) ? colour : Colours.Top());
    } else if (tag.find(u"Link Action") != std::u16string_view::npos) {
      // Past the link limit the text stays, as plain words with Link -1.
      if (Out.Links.size() < MaxRichLinks && !InLink) {
        TRichLink link;
        // "Link Action=" is 12 characters long, so "Link Action=quit" gives "quit".
        link.Action = Utf16ToUtf8(tag.substr(std::min<size_t>(12, tag.size())));
        link.Caption = std::u16string(after.substr(0, std::min(after.find(u'{'), after.size())));
        link.FontName = FontNames.Top();
        Out.Links.push_back(std::move(link));
        InLink = true;
      }
    } else if (tag == u"/Link") {
      // The last word counts only if it carries this link's index; a link without words would
      // otherwise claim the word before it.
      if (InLink && !Out.Links.empty() && !Out.Words.empty() && Out.Words.back().Link == static_cast<int>(Out.Links.size()) - 1) {
        Out.Links.back().Word = static_cast<int>(Out.Words.size()) - 1;
      }
      InLink = false;
    } else if (StartsWith(tag, u"/F")) {
      FontNames.Pop();
      // Only names that were found are pushed, so this lookup succeeds again.
      Font = Fonts.FindFont(FontNames.Top());
    } else if (!tag.empty() && tag[0] == u'F') {
      // The name runs from the sixth character to the next blank, or to the end of the tag.
      const std::u16string_view rest = tag.substr(std::min<size_t>(5, tag.size()));
      const std::string name = Utf16ToUtf8(rest.substr(0, std::min(rest.find(u' '), rest.size())));
      if (const TZelFont* found = Fonts.FindFont(name)) {
        FontNames.Push(name);
        Font = found;
      } else {
        FontNames.Push(FontNames.Top());
      }
    } else if (const int a = AlignmentOf(tag); a >= 0) {
      // The words so far end their line under the old alignment, so this comes before the push. An
      // empty line is not broken, so the tag costs no height there.
      if (LineHasWords()) NewLine(false, FontHeight());
      Aligns.Push(static_cast<TTextAlignment>(a));
    } else if (!tag.empty() && tag[0] == u'/' && AlignmentOf(tag.substr(1)) >= 0) {
      const TTextAlignment closing = static_cast<TTextAlignment>(AlignmentOf(tag.substr(1)));
      // Aligned before the pop, while the closing alignment is still on top. The break below comes
      // even on an empty line, unlike at the opening tag.
      if (closing != TTextAlignment::taJustify) AlignLine(Aligns.Top());
      Aligns.Pop();
      Break(FontHeight());
    } else if (tag == u"BR/") {
      LineBreak(FontHeight());
    } else if (StartsWith(tag, u"BR ")) {
      // The size replaces the font's height: 0 starts again at the left on the same y, and a
      // negative size moves up.
      LineBreak(ReadSize(tag, 3));
    } else if (StartsWith(tag, u"HR ")) {
      // Unlike a blank, this space also counts at the start of a line, where it indents the first
      // word. A line break before the next word discards it.
      Pending += ReadSize(tag, 3);
    } else if (tag == u"Table") {
      if (LineHasWords()) NewLine(false, FontHeight());
      InTable = true;
      CellStart = Out.Words.size();
      CellKind = TTextAlignment::taLeft;
      CellAnchor = 0;
    } else if (InTable && StartsWith(tag, u"TLeft ")) {
      // The prefix length includes the blank: "TLeft 40/" with 6 leaves "40/", so the anchor is
      // 40.
      StartCell(TTextAlignment::taLeft, ReadSize(tag, 6));
    } else if (InTable && StartsWith(tag, u"TCenter ")) {
      StartCell(TTextAlignment::taCenter, ReadSize(tag, 8));
    } else if (InTable && StartsWith(tag, u"TRight ")) {
      StartCell(TTextAlignment::taRight, ReadSize(tag, 7));
    } else if (tag == u"/Table") {
      if (InTable) EndCell();
      InTable = false;
      Break(FontHeight());
    }
    // any other tag is ignored
  }

  void LineBreak(int64_t dy) {
    if (InTable) {
      // Ends the cell under its old settings; the new row then opens with a left cell at 0.
      EndCell();
      CellKind = TTextAlignment::taLeft;
      CellAnchor = 0;
      Break(dy);
      CellStart = Out.Words.size();
    } else {
      NewLine(false, dy);
    }
  }

  // Matches whole, case-sensitive names; -1 lets the tag fall through to the later tests.
  static int AlignmentOf(std::u16string_view tag) {
    if (tag == u"Left") return static_cast<int>(TTextAlignment::taLeft);
    if (tag == u"Center") return static_cast<int>(TTextAlignment::taCenter);
    if (tag == u"Right") return static_cast<int>(TTextAlignment::taRight);
    if (tag == u"Justify") return static_cast<int>(TTextAlignment::taJustify);
    return -1;
  }

  const TZelFontEngine& Fonts;
  // 64 bits wide, so that subtracting the shift from the width cannot overflow.
  const int64_t Avail;
  TTagStack<uint32_t> Colours;
  TTagStack<std::string> FontNames;
  TTagStack<TTextAlignment> Aligns;
  const TZelFont* Font = nullptr;
  TRichLayout Out;
  std::u16string Word;
  int WordWidth = 0;
  // X is the right edge of the last word placed, from the start of the line or cell; Y is the
  // line's top; Pending is the gap owed before the next word.
  int64_t X = 0, Y = 0, Pending = 0;
  // Index in Out.Words of the current line's first word; CellStart is the same for the current
  // cell.
  size_t LineStart = 0;
  bool InTable = false;
  size_t CellStart = 0;
  TTextAlignment CellKind = TTextAlignment::taLeft;
  int CellAnchor = 0;
  bool InLink = false;
};

}  // namespace

TRichLayout LayoutRichText(std::u16string_view caption, const TRichArea& area, const TZelFontEngine& fonts) {
  return TRichReader(area, fonts).Run(caption);
}

}  // namespace bf
