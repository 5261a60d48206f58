#ifndef BRIVOLAN_WIN_UI_CONTROLTABLE_H_
#define BRIVOLAN_WIN_UI_CONTROLTABLE_H_

#include <functional>
#include <initializer_list>
#include <string>

#include "win/base/Win.h"
#include "win/ui/Control.h"

// A form's controls declared as a table: a row a control, with where it goes and how it
// looks. Rows are created in table order, which is the order of the Tab key.
struct TControlPlace {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

struct TControlRow {
  // unicode: a box that holds a path (TControlParams::Unicode).
  template <class C>
  TControlRow(C& control, TControlPlace place, std::string text = {}, DWORD style = 0,
              DWORD exStyle = 0, int id = 0, bool unicode = false)
      : Create([&control](const TControlParams& p) { control.Create(p); }) {
    Params.X = place.X;
    Params.Y = place.Y;
    Params.Width = place.Width;
    Params.Height = place.Height;
    Params.Text = std::move(text);
    Params.Style = style;
    Params.ExStyle = exStyle;
    Params.Id = id;
    Params.Unicode = unicode;
  }

  std::function<void(const TControlParams&)> Create;
  TControlParams Params;  // all but the parent
};

void CreateControlTable(HWND parent, std::initializer_list<TControlRow> rows);

#endif  // BRIVOLAN_WIN_UI_CONTROLTABLE_H_
