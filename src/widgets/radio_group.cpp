#include "widgets/radio_group.h"

#include <algorithm>

namespace {

// Margins left and right of the columns, and the space kept for the title.
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 4;
constexpr int kTitleHeight = 14;

} // namespace

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent)
{
    group_.setExclusive(true);
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group_.addButton(button, static_cast<int>(items_.size()));
        items_.push_back(button);
    }
    connect(&group_, &QButtonGroup::idToggled, this, [this] { updateTabStop(); });
    updateTabStop();
    placeItems();
}

int RadioGroup::itemIndex() const
{
    return group_.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < itemCount())
        item(index)->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeItems();
}

void RadioGroup::placeItems()
{
    if (items_.empty())
        return;
    int columnWidth = (width() - kLeftMargin - kRightMargin) / itemCount();
    int itemHeight = std::max(0, height() - kTitleHeight - 4);
    for (int i = 0; i < itemCount(); ++i)
        item(i)->setGeometry(kLeftMargin + i * columnWidth, kTitleHeight, columnWidth, itemHeight);
}

void RadioGroup::updateTabStop()
{
    for (QRadioButton* button : items_)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
