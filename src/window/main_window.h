// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/tree_picture.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class Announcer;
class QGroupBox;
class QLabel;
class QPushButton;
class LineField;
class PaintBox;
class RadioGroup;
class SpinField;

// The program's one window. Every control is a field of its own; the window
// creates and owns them all. The handlers below are the commands behind the
// controls; each may throw, and the window shows what it throws in the error
// box (see runCommand()).
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLabel* Label3;
    LineField* Edit1;
    LineField* Edit3;
    QPushButton* Button1;
    QPushButton* Button3;
    QGroupBox* Ausgabe;
    QPushButton* Button2;
    LineField* Edit2;
    PaintBox* Box;
    RadioGroup* RadioGroup2;
    QLabel* Label5;
    QGroupBox* GroupBox2;
    QPushButton* Button4;
    LineField* Edit4;
    QPushButton* Button5;
    SpinField* SpinEdit1;
    QLabel* Label4;

    // "einfügen": inserts the numbers of Edit1, then draws the tree.
    void Button1Click(QObject* Sender);
    // "Ausgeben": lists the tree into Edit2 in the order chosen in RadioGroup2,
    // and tells a screen reader the order and the first numbers.
    void Button2Click(QObject* Sender);
    // "löschen": deletes the number of Edit3, then draws the tree.
    void Button3Click(QObject* Sender);
    // A press into Box: draws the tree, picks the node under (X, Y) and
    // copies its number into Edit3.
    void BoxMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                      int Y);
    // A left double-click on the bare client area: empties the tree.
    void FormDblClick(QObject* Sender);
    // "Suche": tells whether the number of Edit4 is in the tree.
    void Button4Click(QObject* Sender);
    // "Baum löschen": empties the tree.
    void Button5Click(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void createControls();
    void arrangeTabOrder();
    void connectCommands();
    void nameForScreenReaders();

    // Tells a screen reader what a command changed; `sentence` is asked only
    // when one listens.
    template <typename Sentence> void announce(Sentence sentence);

    // Clears Box and draws the whole tree again, with SpinEdit1's spread,
    // picking at (clickX, clickY).
    void redrawTree(std::int32_t clickX, std::int32_t clickY);

    // The picture of the tree in Box; made right after Box, the first control.
    TreePicture picture_;
    Announcer* announcer_;
};

// The one main window; set while it exists.
extern TForm1* Form1;
