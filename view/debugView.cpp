#include "view/debugView.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "view/boardView.h"
#include "view/pieceFont.h"
#include "view/timerLoop.h"
#include "view/uchess.h"
#include "view/uchessView.h"

namespace {

constexpr double  POLL_SECONDS   = 0.05;  // how soon texts, repaints and timers are taken up
const char* const WINDOW_TITLE   = "Tarn";
const char* const WINDOW_CLASS   = "tarn";
const char* const NO_DISPLAY     = "tarn: no display, the debug view stays hidden\n";
constexpr int     STATUS_HEIGHT  = 22;
constexpr int     MEMO_TEXT_SIZE = 12;
// Layout at the full size, in client pixels; the memos keep their distance to the right and bottom edges.
constexpr int PLYMEMO_X = 428, PLYMEMO_Y = 40, PLYMEMO_W = 223, PLYMEMO_H = 418;
constexpr int MEMO1_X = 20, MEMO1_Y = 465, MEMO1_W = 633, MEMO1_H = 185;

Fl_Color toFl(Rgb c) {
    return fl_rgb_color(c.red, c.green, c.blue);
}
const Fl_Color BUTTON_FACE = fl_rgb_color(240, 240, 240);

// Line breaks arrive as CR LF, the display wants LF alone; a NUL from the input would cut the text short.
std::string displayable(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// One memo: a read-only text display that follows a SharedText and keeps its newest lines in sight.
class Memo {
public:
    Memo(int x, int y, int w, int h) : display(new Fl_Text_Display(x, y, w, h)) {
        display->buffer(&buffer_);
        display->color(toFl(lightSquareColor));
        display->textcolor(toFl(darkSquareColor));
        display->textsize(MEMO_TEXT_SIZE);
        display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);  // so only the vertical bar is needed
    }

    // Only the new text is copied; the display keeps at most the source's own bound, cut at a line start.
    void follow(const SharedText& source) {
        const SharedText::Update update = source.readSince(seen_);
        if (!update.replace && update.text.empty()) return;
        const std::string text = displayable(update.text);
        if (update.replace) {
            buffer_.text(text.c_str());
        } else {
            buffer_.append(text.c_str());
        }
        const int limit = static_cast<int>(SHARED_TEXT_LIMIT);
        if (buffer_.length() > limit) {
            const int overflow = buffer_.length() - limit;
            // The line break that ends the line holding the overflow, or the end of the text.
            const int lineEnd = buffer_.line_end(overflow - 1);
            buffer_.remove(0, lineEnd < buffer_.length() ? lineEnd + 1 : overflow);
        }
        showEnd();
    }

    void showEnd() {
        display->insert_position(buffer_.length());
        display->show_insert_position();
    }

    Fl_Text_Display* display;  // a child of the window, which deletes it

private:
    Fl_Text_Buffer   buffer_;
    SharedText::Mark seen_;
};

class DebugWindow : public Fl_Double_Window {
public:
    explicit DebugWindow(TForm1& form)
        : Fl_Double_Window(VIEW_WIDTH, VIEW_HEIGHT, WINDOW_TITLE),
          form_(form),
          board_(new BoardView(form, PLYMEMO_X, MEMO1_Y)),
          plymemo_(PLYMEMO_X, PLYMEMO_Y, PLYMEMO_W, PLYMEMO_H),
          memo1_(MEMO1_X, MEMO1_Y, MEMO1_W, MEMO1_H),
          status_(new Fl_Box(0, VIEW_HEIGHT - STATUS_HEIGHT, VIEW_WIDTH, STATUS_HEIGHT)) {
        end();
        xclass(WINDOW_CLASS);
        color(BUTTON_FACE);
        board_->color(BUTTON_FACE);
        status_->box(FL_THIN_DOWN_BOX);
        status_->color(BUTTON_FACE);
        status_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        status_->labelsize(MEMO_TEXT_SIZE);
        callback(closeClicked, &form_);
        // The rules of resize() decide the size; the children are placed by layout().
        resizable(this);
        size_range(1, 1);
        refresh();
    }

    // The memos and their buffers are members; the widgets go first.
    ~DebugWindow() override { clear(); }

    // Every new size passes the resize rules, and the window follows what they leave; a move is only a move.
    void resize(int x, int y, int w, int h) override {
        if (w == this->w() && h == this->h()) {
            Fl_Double_Window::resize(x, y, w, h);
            return;
        }
        form_.width  = w;
        form_.height = h;
        form_.FormResize();
        Fl_Double_Window::resize(x, y, w, h);
        layout();
        // A size the rules refuse goes back to the window system as the window's own request.
        if (form_.width != w || form_.height != h) size(form_.width, form_.height);
    }

    // Takes up whatever the protocol thread changed since the last call.
    void refresh() {
        plymemo_.follow(form_.plymemo);
        memo1_.follow(form_.Memo1);
        if (const uint64_t v = form_.StatusBar1.version(); v != statusVersion_) {
            statusVersion_ = v;
            std::string text;
            for (char c : displayable(form_.StatusBar1.get())) {
                if (c == '\n') c = ' ';
                text += c;
                if (c == '@') text += '@';  // a lone @ starts a symbol in labels
            }
            status_->copy_label(text.c_str());
        }
        if (const uint64_t v = form_.caption.version(); v != captionVersion_) {
            captionVersion_ = v;
            copy_label(form_.caption.get().c_str());
        }
        if (form_.repaintRequested.exchange(false)) board_->redraw();
    }

    BoardView* board() { return board_; }

private:
    static void closeClicked(Fl_Widget*, void* form) {
        // Escape also asks a window to close; only the window's close button ends the run.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<TForm1*>(form)->closed = true;
    }

    void layout() {
        const int dw = w() - VIEW_WIDTH;
        const int dh = h() - VIEW_HEIGHT;
        board_->resize(0, 0, std::max(0, PLYMEMO_X + dw), std::max(0, MEMO1_Y + dh));
        plymemo_.display->resize(PLYMEMO_X + dw, PLYMEMO_Y, PLYMEMO_W, std::max(1, PLYMEMO_H + dh));
        memo1_.display->resize(MEMO1_X + dw, MEMO1_Y + dh, MEMO1_W, MEMO1_H);
        status_->resize(0, h() - STATUS_HEIGHT, w(), STATUS_HEIGHT);
        plymemo_.showEnd();
        memo1_.showEnd();
        redraw();
    }

    TForm1&    form_;
    BoardView* board_;
    Memo       plymemo_;
    Memo       memo1_;
    Fl_Box*    status_;
    uint64_t   statusVersion_  = UINT64_MAX;
    uint64_t   captionVersion_ = UINT64_MAX;
};

DebugWindow* window = nullptr;  // while runDebugView runs

}  // namespace

void showDebugView(TForm1* form) {
    if (window == nullptr) return;
    window->board()->pieceFace = pieceFontFace(form->pieceFontName);
    window->size(form->width, form->height);
    form->FormResize();  // the size may have been the window's already
    window->show();
}

void runDebugView(TForm1* form) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs(NO_DISPLAY, stderr);
        runTimerLoop(form);
        return;
    }
    fl_open_display(display);
    DebugWindow view(*form);
    window = &view;
    while (!form->closed) {
        Fl::wait(POLL_SECONDS);
        fireDueTimers(form);
        view.refresh();
    }
    window = nullptr;
    view.hide();
}
