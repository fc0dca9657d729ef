#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

// A titled group of exclusive radio buttons side by side, one column per
// item. No item is chosen at first; once the user has chosen one, one stays
// chosen. The Tab key stops at the chosen item only, so it passes over the
// group until an item is chosen; the arrow keys move between the items.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    // The chosen item, 0 for the first, or -1 when none is chosen.
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int itemCount() const { return static_cast<int>(items_.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeItems();
    void updateTabStop();

    QButtonGroup group_;
    std::vector<QRadioButton*> items_;
};
