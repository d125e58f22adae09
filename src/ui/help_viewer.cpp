/*
 * Shows one help topic in the menu box's read-only viewer. ShowHelpPage turns the page number into
 * a file topic and, when asked from a field, lets ChooseTopic offer that topic or the index first.
 * It then reads the chosen topic's lines from the file and hands them to ShowMenu with a left
 * column of -1, which makes the box a viewer.
 */
#include "ui/help_viewer.h"

#include <vector>

#include "base/scope_guard.h"
#include "ui/menu_bar.h"
#include "ui/mouse.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

constexpr int kHelpTitleRight = 62;
constexpr int kIndexTopics = 13;
const char kHelpTitle[] = " Help ";

std::string TopicName(const HelpIndex& index, int topic) {
  return topic >= 1 && topic <= index.Count() ? index.topics[static_cast<size_t>(topic - 1)].name : std::string();
}

// The topic to show after the small menu, or 0 when help ends there.
int ChooseTopic(Ui& ui, const HelpIndex& index, int helpNumber, int topic) {
  HighlightMenuTitle(ui, kHelpTitleRight, kHelpTitle);
  WaitMouseRelease(ui);
  std::vector<std::string> items;
  if (helpNumber != 1) items.push_back("1Topic:" + TopicName(index, topic));
  items.push_back("1Index");
  int chosen = 1;
  // Page 1 leaves only "Index", so no menu is drawn and the index opens at once.
  if (items.size() > 1) {
    int left = kHelpTitleRight - static_cast<int>(items[0].size());
    ShowMenu(ui, items, left, chosen);
    if (chosen == 0 || ui.MenuKeyPressed != MenuExit::None) return 0;
  }
  // Index is always the last item, so any other pick keeps the current topic.
  if (chosen != static_cast<int>(items.size())) return topic;

  HighlightMenuTitle(ui, kHelpTitleRight, kHelpTitle);
  std::vector<std::string> entries;
  for (int t = 1; t <= kIndexTopics; ++t) {
    std::string name = TopicName(index, t);
    // Separator titles stay as they are. Every other name gets the hot digit 1, so the name's
    // first letter picks it.
    entries.push_back(name.rfind("\xC4", 0) == 0 ? name : "1" + name);
  }
  int entry = 1;
  ShowMenu(ui, entries, 45, entry);
  if (entry == 0 || ui.MenuKeyPressed != MenuExit::None) return 0;
  return entry;
}

}  // namespace

void ShowHelpPage(Ui& ui, const HelpIndex& index, const std::string& path, int helpNumber, int fromField) {
  int topic = helpNumber + 12;
  if (fromField == 1) {
    topic = ChooseTopic(ui, index, helpNumber, topic);
    if (topic == 0) return;
  }
  std::vector<std::string> lines;
  {
    ui.ShowBusyLabel(1);
    // The guard clears the busy label even when ReadHelpTopic throws.
    ScopeGuard busyEnds([&] { ui.ShowBusyLabel(0); });
    lines = ReadHelpTopic(path, index, topic);
  }
  if (lines.empty()) {
    // No such page in the help file: say so rather than show nothing.
    ui.ErrorBeep();
    return;
  }
  std::vector<std::string> items;
  for (const std::string& line : lines) items.push_back(" " + line);
  // Each line gets a leading blank because the menu drops an item's first character. A topic whose
  // title line is a separator is not shown.
  if (items[0].rfind(" \xC4", 0) == 0) return;
  HighlightMenuTitle(ui, kHelpTitleRight, kHelpTitle);
  int selection = 1;
  ShowMenu(ui, items, -1, selection);
  ShowMousePointer(ui, true);
}

}  // namespace fin
