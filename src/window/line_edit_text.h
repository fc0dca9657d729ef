#pragma once

#include "tree/traversal_listing.h"

#include <QLineEdit>

// The text of a QLineEdit as a TextHolder, for the traversal listings.
class LineEditText : public TextHolder {
public:
    explicit LineEditText(QLineEdit& edit) : edit_(edit) {}

    std::string text() const override { return edit_.text().toStdString(); }
    void setText(std::string text) override { edit_.setText(QString::fromStdString(text)); }

private:
    QLineEdit& edit_;
};
