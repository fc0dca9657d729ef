// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class SpinField;

// A SpinField as screen readers see it: a spin box whose value is the number
// its text holds, as SpinField::value() reads it, within the field's range
// and with steps of 1. Its text and editable-text interfaces read and edit
// the text of the field's editor (Qt gives that editor no text interface of
// its own), told as accessibleText() has it; offsets are UTF-16 code units,
// and as in Qt's own text interfaces -2 means the caret and -1 the end.
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit SpinFieldAccessible(SpinField* field);

    // Editable, with text that can be selected: the field takes typing.
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    // Sets the number, brought into the range as a step is.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    enum class Item { Before, At, After };

    SpinField* field() const;
    QLineEdit* editor() const;
    // The offset in the text that `offset` stands for: -2 the caret, -1 the end.
    qsizetype resolve(int offset) const;
    // `offset` held within the text.
    int clamp(int offset) const;
    QString findItem(Item item, int offset, QAccessible::TextBoundaryType boundaryType,
                     int* startOffset, int* endOffset) const;
};
