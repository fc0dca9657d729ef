#pragma once

#include "tree/traversal_listing.h"
#include "widgets/line_field/line_field.h"

// The text of a LineField as a TextHolder, for the traversal listings. Reading
// and writing each cost one conversion of the text, nothing more: the field
// shows a new text from its start without laying it out.
class LineFieldText : public TextHolder {
public:
    explicit LineFieldText(LineField& field) : field_(field) {}

    std::string text() const override { return field_.text().toStdString(); }
    void setText(std::string text) override
    {
        field_.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    LineField& field_;
};
