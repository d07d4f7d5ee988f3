// Keys and clicks as the platform sends them: the characters a key down types besides text
// input (the edit's Ctrl shortcuts among them) and the double-click flag of a run of presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace {

using platform::TEvent;
using platform::TEventKind;

// Injects keys and clicks into a headless platform and checks the events that come out. Each case
// injects first, then Drain polls until the queue is empty and hands back the events in order, so
// a test can check their number and position. Draining uses the events up, so a second call sees
// only what was injected since.
std::vector<TEvent> Drain(platform::THeadlessPlatform& p) {
  std::vector<TEvent> events;
  TEvent e;
  while (p.PollEvent(e)) events.push_back(e);
  return events;
}

TEST(HeadlessInput, AKeyTypesItsControlCharacter) {
  struct TCase {
    int Key;
    uint32_t Shift;
    char16_t Typed;  // 0: no character event between down and up
  };
  // Ctrl with a letter types its place in the alphabet, as V gives 22, but only for some letters:
  // Ctrl+B types nothing, and neither does Ctrl+Alt+A. A plain A has no character here because
  // text input delivers it.
  const TCase cases[] = {
      {'A', platform::ssCtrl, 1},  {'C', platform::ssCtrl, 3},  {'X', platform::ssCtrl, 24},
      {'V', platform::ssCtrl, 22}, {'V', platform::ssCtrl | platform::ssShift, 22},
      {'B', platform::ssCtrl, 0},  {'A', 0, 0},                 {'A', platform::ssCtrl | platform::ssAlt, 0},
      {platform::VK_RETURN, 0, 13}, {platform::VK_ESCAPE, 0, 27}, {platform::VK_BACK, 0, 8},
      {platform::VK_TAB, platform::ssShift, 9}, {platform::VK_LEFT, 0, 0},
  };
  for (const TCase& c : cases) {
    platform::THeadlessPlatform p;
    p.InjectKey(c.Key, c.Shift);
    const std::vector<TEvent> events = Drain(p);
    // This must stop the test on a mismatch, since events[1] below is the character only when
    // there are three events.
    ASSERT_EQ(events.size(), c.Typed ? 3u : 2u) << c.Key << " " << c.Shift;
    EXPECT_EQ(events.front().Kind, TEventKind::KeyDown);
    EXPECT_EQ(events.front().Shift, c.Shift);
    EXPECT_EQ(events.back().Kind, TEventKind::KeyUp);
    if (c.Typed) {
      EXPECT_EQ(events[1].Kind, TEventKind::KeyPress);
      EXPECT_EQ(events[1].Char, c.Typed) << c.Key << " " << c.Shift;
    }
  }
}

TEST(HeadlessInput, EverySecondPressOfARunIsADoubleClick) {
  platform::THeadlessPlatform p;
  p.InjectClick(10, 20, platform::TMouseButton::Left, 3);
  std::vector<bool> doubles;
  for (const TEvent& e : Drain(p)) {
    if (e.Kind != TEventKind::MouseDown) {
      EXPECT_FALSE(e.DoubleClick);
      continue;
    }
    EXPECT_EQ(e.Shift & platform::ssLeft, platform::ssLeft) << "a press holds its button";
    EXPECT_EQ(e.X, 10);
    doubles.push_back(e.DoubleClick);
  }
  // The third press starts a new pair instead of extending the double click.
  EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

}  // namespace
