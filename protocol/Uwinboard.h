#pragma once
// Twinboard: the protocol thread. Reads WinBoard/xboard commands one line at a time, changes the
// settings and the game state, and when a move is due runs the whole search in the same pass.
// The line "uci" hands the rest of the run to the UCI door (protocol/uciDoor.h), which reads through
// readCommand and writes through sendVerbatim: sendLine and sendVerbatim are the only writers of
// replies. One object per run, reached through `winboard`, whose result flags the computer move sets.

#include <cstdint>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>

#include "protocol/fenFile.h"  // loadPositionFile, which the start sequence also calls

class TForm1;

std::string firstWord(const std::string& line);   // text before the first blank, empty without one
std::string argumentOf(const std::string& line);  // text after the first blank, empty without one

class Twinboard {
public:
    Twinboard(TForm1* form, std::istream& in, std::ostream& out);  // becomes `winboard`
    ~Twinboard();
    Twinboard(const Twinboard&)            = delete;
    Twinboard& operator=(const Twinboard&) = delete;

    void Execute();  // the command loop; returns after "quit" or at the end of input

    bool readLine(std::string& line);     // trimmed; false once the input has ended
    bool readCommand(std::string& line);  // readLine, and the line into the protocol trace
    void sendLine(const std::string& message);
    void sendVerbatim(const std::string& message);  // as sendLine, without the change of case (UCI door)
    void parseTime(const std::string& line);
    bool placePiece(const std::string& text);  // false, and no change, for a malformed text

    TForm1*     form;
    bool        editing;
    int32_t     placingWhite;  // edit mode: 1 while White pieces are placed, 0 for Black
    bool        whiteMates;
    bool        blackMates;
    bool        drawByRepetition;
    bool        stalemate;    // the side to move is finished without its king attacked
    std::string pendingMove;  // "*": a move may be asked for; empty: nothing waits; else the opponent's
    bool        goPending;

private:
    enum class Test { Prefix, Line, LineOrFirstWord, FirstWord, Custom };
    struct Row {
        Test        test;
        const char* text;
        bool (Twinboard::*matcher)(const std::string& line) const;
        bool (Twinboard::*handler)(const std::string& line);  // false: not a command after all
    };
    static const Row COMMAND_TABLE[];

    bool matches(const Row& row, const std::string& line) const;
    bool isPlacement(const std::string& line) const;
    bool isMoveShape(const std::string& line) const;

    bool doNothing(const std::string& line);
    bool doResult(const std::string& line);
    bool doLoad(const std::string& line);
    bool doSt(const std::string& line);
    bool doPing(const std::string& line);
    bool doSd(const std::string& line);
    bool doPost(const std::string& line);
    bool doNopost(const std::string& line);
    bool doEdit(const std::string& line);
    bool doBlackPieces(const std::string& line);
    bool doClearBoard(const std::string& line);
    bool doLeaveEdit(const std::string& line);
    bool doPlacePiece(const std::string& line);
    bool doDraw(const std::string& line);
    bool doTime(const std::string& line);
    bool doXboard(const std::string& line);
    bool doWhite(const std::string& line);
    bool doBlack(const std::string& line);
    bool doNew(const std::string& line);
    bool doMove(const std::string& line);

    void answerPending();
    void send(const std::string& trace, const std::string& wire);

    std::istream& in;
    std::ostream& out;
    std::mutex    outMutex;  // a search thread of the UCI door writes too: one line at a time
};

extern Twinboard* winboard;  // the running protocol thread's object, null when there is none

// Starts the protocol thread on standard input and output; it frees itself when its loop ends.
void startProtocolThread(TForm1* form);
