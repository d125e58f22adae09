#pragma once
// The help viewer: a topic of the help file in the text viewer, with a small
// menu of the topic and the help index when help is asked for from a field or
// from the menu bar.

#include <string>

#include "ui/help_file.h"

namespace fin {

class Ui;

// Shows help page `helpNumber` (file topic helpNumber + 12) of the help file
// at `path`. With `fromField` 1 a menu first offers "Topic:" and the topic's
// name (not for page 1) and "Index"; the index lists topics 1-13.
void ShowHelpPage(Ui& ui, const HelpIndex& index, const std::string& path, int helpNumber, int fromField);

}  // namespace fin
