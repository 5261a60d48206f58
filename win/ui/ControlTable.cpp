/*
 * Creates each row's control under parent, in table order, with parent filled in.
 */
#include "win/ui/ControlTable.h"

void CreateControlTable(HWND parent, std::initializer_list<TControlRow> rows) {
  for (const TControlRow& row : rows) {
    TControlParams p = row.Params;
    p.Parent = parent;
    row.Create(p);
  }
}
