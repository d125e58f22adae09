/*
 * Describes the graphics modes bar graphs use and finds which of them the display can set. It also
 * builds and runs the Options pick list. Available modes are stored as a string of hexadecimal
 * digits, and ModeOfDigit turns each digit back into a mode number for a FindGraphMode lookup. The
 * item list and the list of modes behind it are filtered the same way, so a selection number maps
 * to its mode.
 */
#include "graphs/graph_modes.h"

#include <array>
#include <cstdlib>

#include "base/text.h"
#include "ui/prompts.h"
#include "ui/ui.h"

namespace fin {

namespace {

constexpr std::array<GraphModeStyle, 10> kStyles{{
    {1, "Cga 4 color", '1', 3, 23, 0, 1, {1, 2, 3}, false},
    {2, "Cga 2 color", '5', 3, 23, 0, 1, {1, 2, 3}, true},
    {3, "Hercules", '1', 3, 23, 0, 1, {1, 2, 3}, true},
    {7, "Ega low resolution", '5', 3, 23, 5, 14, {1, 2, 3}, false},
    {8, "Ega med resolution", '5', 3, 23, 5, 14, {1, 2, 3}, false},
    {9, "Ega high resolution", '5', 3, 23, 5, 14, {1, 2, 3}, false},
    {10, "Monochrome", '3', 3, 23, 0, 1, {1, 2, 3}, true},
    {11, "Mcga high resolution", '3', 4, 28, 0, 1, {1, 2, 3}, true},
    {12, "Vga", '1', 4, 28, 0, 14, {9, 11, 10}, false},
    {13, "Mcga low resolution", '4', 3, 23, 5, 5, {12, 13, 14}, false},
}};

constexpr char kCheckMark = '\xFB';  // √
constexpr size_t kPickTextWidth = 21;

}  // namespace

const GraphModeStyle* FindGraphMode(int mode) {
  for (const GraphModeStyle& s : kStyles)
    if (s.mode == mode) return &s;
  return nullptr;
}

GraphicsModes DetectGraphics(const std::function<bool(int mode)>& canSet) {
  // The first mode canSet accepts decides the whole result. For example, if only mode 9 can be
  // set, the result is the digits "12789" (modes 1, 2, 7, 8, 9) with graphs drawn in mode 9.
  static const std::pair<int, const char*> kTries[] = {{12, "12789BCD"}, {11, "12BD"}, {9, "12789"},
                                                       {1, "12"},        {10, "A"},    {3, "3"}};
  for (const auto& [mode, available] : kTries)
    if (canSet(mode)) return {available, mode};
  return {};
}

int ModeOfDigit(char digit) {
  char text[2] = {digit, 0};
  char* end = nullptr;
  long v = std::strtol(text, &end, 16);
  // The digit is read as hexadecimal, so 'B' or 'b' gives 11. A character that is not a hex digit
  // leaves end at text, which gives 0.
  return end == text + 1 ? static_cast<int>(v) : 0;
}

std::vector<std::string> GraphicsModeItems(const GraphicsModes& modes) {
  std::vector<std::string> items;
  for (char digit : modes.AvailableModes) {
    int mode = ModeOfDigit(digit);
    const GraphModeStyle* style = FindGraphMode(mode);
    // A digit naming a mode with no style, such as '4', gets no item.
    if (!style) continue;
    std::string item = std::string(1, style->hotDigit) + Pad(style->pickText, kPickTextWidth);
    if (mode == modes.GraphMode) item += std::string(" ") + kCheckMark;
    items.push_back(item);
  }
  return items;
}

void ChooseGraphicsMode(Ui& ui, GraphicsModes& modes, int leftColumn) {
  std::vector<std::string> items = GraphicsModeItems(modes);
  if (items.empty()) return;
  std::vector<int> itemModes;
  // This uses the same filter as GraphicsModeItems, so itemModes[i] is the mode of item i + 1. The
  // mode is then read from selection, not from ShowMenu's return value.
  for (char digit : modes.AvailableModes)
    if (FindGraphMode(ModeOfDigit(digit))) itemModes.push_back(ModeOfDigit(digit));
  int selection = 1;
  int chosen = ShowMenu(ui, items, leftColumn, selection);
  (void)chosen;
  if (selection >= 1 && selection <= static_cast<int>(itemModes.size()))
    modes.GraphMode = itemModes[static_cast<size_t>(selection - 1)];
}

}  // namespace fin
