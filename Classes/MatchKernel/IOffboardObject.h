#pragma once
// An object that can live beside the board: it leaves the board, waits off it for a number
// of moves and comes back. Such an object starts off the board.

class IOffboardObject {
public:
    virtual ~IOffboardObject() = default;

    bool IsOffBoard() const { return m_bIsOffBoard; }

protected:
    bool m_bIsOffBoard = true;
};
