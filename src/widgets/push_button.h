#pragma once

#include <QPushButton>

// A push button that Enter and the keypad's Enter press while it has the
// focus, as Space does. Unlike an auto-default button it never becomes a
// dialog's default button and draws no default frame.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
