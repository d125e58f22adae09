#pragma once
// Sets the kit's flag that chooses the new-item or existing-item texts of the
// account and transaction forms for the length of a command, and puts the
// caller's value back when the command ends.

#include "ui/ui.h"

namespace fin {

class EditingFlag {
 public:
  EditingFlag(Ui& ui, int value) : ui_(ui), old_(ui.EditingExisting) { ui_.EditingExisting = value; }
  ~EditingFlag() { ui_.EditingExisting = old_; }
  EditingFlag(const EditingFlag&) = delete;
  EditingFlag& operator=(const EditingFlag&) = delete;

 private:
  Ui& ui_;
  int old_;
};

}  // namespace fin
