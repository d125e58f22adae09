#pragma once
// The graphics modes bar graphs can be drawn in: what each looks like, which
// ones the display offers, and the Options menu's choice among them.

#include <functional>
#include <string>
#include <vector>

namespace fin {

class Ui;

struct GraphModeStyle {
  int mode;
  const char* pickText;
  char hotDigit;
  int scaleTopRow, scaleBottomRow;
  int plotFill, border;
  int seriesColours[3];
  bool twoColour;
};

// The style of a mode, or nullptr for a mode bar graphs do not use.
const GraphModeStyle* FindGraphMode(int mode);

// The modes found at start: hexadecimal digits, one per usable mode, and the
// mode graphs are drawn in (0: none).
struct GraphicsModes {
  std::string AvailableModes;
  int GraphMode = 0;
};

// Tries the adapters' best modes in turn; the first that can be set decides
// which modes are there.
GraphicsModes DetectGraphics(const std::function<bool(int mode)>& canSet);

// The mode a digit of AvailableModes names.
int ModeOfDigit(char digit);

// The pick list of "Graphics screen mode...": one item per available mode,
// the current one marked.
std::vector<std::string> GraphicsModeItems(const GraphicsModes& modes);

// "Graphics screen mode...": the pick list under the Options title; a choice
// (or leaving the list sideways on an item) sets the mode, Esc keeps it.
void ChooseGraphicsMode(Ui& ui, GraphicsModes& modes, int leftColumn);

}  // namespace fin
