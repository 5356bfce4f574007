#pragma once
// The program's three windows as design data.
#include "ui/design.h"

const WindowDesign& ControlPanelDesign();
const WindowDesign& LibraryWindowDesign();
const WindowDesign& AddVideoDialogDesign();
