#pragma once
// BoardView: the debug view's board picture, painted from windowBoard with the last-move line.
// An FLTK widget at the window's top-left corner; it reads TForm1's board state under boardMutex.

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

class TForm1;

class BoardView : public Fl_Widget {
public:
    BoardView(TForm1& form, int width, int height);  // at the window's (0, 0), so client = widget pixels
    void draw() override;
    int  handle(int) override { return 0; }  // the view is passive: clicks do nothing

    Fl_Font pieceFace = FL_HELVETICA;  // font of the piece letters

private:
    TForm1& form_;
};
