#include "view/boardView.h"

#include <FL/fl_draw.H>

#include <cstring>
#include <mutex>

#include "view/uchess.h"
#include "view/uchessView.h"

namespace {

void setColor(Rgb c) {
    fl_color(c.red, c.green, c.blue);
}

// The font size whose cell (ascent + descent) is `cell` pixels high, as near as whole sizes allow.
Fl_Fontsize sizeForCell(Fl_Font face, int cell) {
    fl_font(face, cell);
    const int measured = fl_height();
    return measured > cell ? cell * cell / measured : cell;
}

}  // namespace

BoardView::BoardView(TForm1& form, int width, int height) : Fl_Widget(0, 0, width, height), form_(form) {
    box(FL_FLAT_BOX);
}

void BoardView::draw() {
    // A copy taken under the lock: the protocol thread may write the board while this paints.
    uint8_t board[8][8];
    int32_t line[4];
    int32_t halfSquare;
    {
        std::lock_guard<std::mutex> lock(form_.boardMutex);
        std::memcpy(board, form_.windowBoard, sizeof board);
        std::memcpy(line, form_.lastMoveLine, sizeof line);
        halfSquare = form_.halfSquare;
    }

    fl_push_clip(x(), y(), w(), h());
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    // A window too low for a square of one pixel shows no board at all.
    if (halfSquare > 0) {
        const int         d         = 2 * halfSquare;
        const int         boardX    = x() + BOARD_ORIGIN_X;
        const int         boardY    = y() + BOARD_ORIGIN_Y;
        const Fl_Fontsize pieceSize = sizeForCell(pieceFace, d);
        fl_line_style(FL_SOLID, 1);
        for (int c = 1; c <= 8; ++c) {
            for (int r = 1; r <= 8; ++r) {
                const Rgb square = (c + r) % 2 == 0 ? lightSquareColor : darkSquareColor;
                const int left   = boardX + (c - 1) * d;
                const int top    = boardY + (r - 1) * d;
                // Outlines run on the first and last pixel, so neighbouring squares share theirs.
                setColor(square);
                fl_rectf(left + 1, top + 1, d - 1, d - 1);
                fl_color(FL_BLACK);
                fl_rect(left, top, d + 1, d + 1);

                const uint8_t code      = board[r - 1][c - 1];
                const char    letter[2] = {viewPieceLetter(code), '\0'};
                if (letter[0] == ' ' || pieceSize < 1) continue;  // a blank on the square's colour
                fl_push_clip(left + 1, top + 1, d - 1, d - 1);
                fl_font(pieceFace, pieceSize);
                setColor(code % 2 == 1 ? whitePieceColor : blackPieceColor);
                fl_draw(letter, left + 2, top + 2 + fl_height() - fl_descent());
                fl_pop_clip();
            }
        }
        // The line's points are pixels from the board's corner, drawn without the board origin.
        if (line[0] != -1) {
            fl_color(255, 0, 0);
            fl_line_style(FL_SOLID | FL_CAP_ROUND, halfSquare / 4);
            const int offset = halfSquare + halfSquare / 2;
            fl_line(x() + line[0] + offset, y() + line[1] + 2 * halfSquare, x() + line[2] + offset,
                    y() + line[3] + 2 * halfSquare);
        }
        fl_line_style(0);
    }
    fl_pop_clip();
}
