#pragma once
// Undo and redo of the user's actions (Ctrl-Z, Ctrl-Y and the File menu),
// and the history list from which any number of actions are undone or
// redone at once. Each is one action of its own through the journal; one
// that can no longer apply says why and changes nothing.

#include <string>

namespace fin {

class App;

void UndoLastAction(App& app);
void RedoLastAction(App& app);
void UndoHistoryList(App& app);

// What the File menu's undo and redo items name: the action each would take
// back or make again, empty when there is none.
struct UndoMenuNames {
  std::string undo, redo;
};
UndoMenuNames UndoMenuTexts(App& app);

}  // namespace fin
